/*
 * Carries pictures from the GPU to PNG files. ReadFramebuffer turns OpenGL's bottom-up rows into a
 * top-first RGBA image; WritePng encodes such an image in memory, then writes the finished bytes
 * to disk, so encoding and file errors get separate messages.
 */
#include "engine/render/PixelImage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/render/GlApi.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#endif
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace mb {
namespace {

// Writes `bytes` to `path`, checking every write and the close (where a full disk shows).
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  // The flush pushes out what stdio still buffers, so a late write error shows up here; a short
  // fwrite skips it.
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                       std::fflush(file) == 0;
  // fclose can change errno, so the write's reason is saved first. The close runs even after a
  // failed write, to release the handle.
  const int writeErrno = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return true;
  error = std::strerror(written ? errno : writeErrno);
  return false;
}

}  // namespace

Color PixelImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  // In a picture 10 pixels wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Widening before
  // multiplying keeps large pictures from overflowing int.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) * 4;
  return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

PixelImage ReadFramebuffer(int width, int height) {
  PixelImage image;
  // A size of zero or less gives an empty image, which WritePng refuses.
  if (width <= 0 || height <= 0) return image;
  image.width = width;
  image.height = height;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  image.rgba.resize(bottomUp.size());
  for (int y = 0; y < height; ++y) {
    // With height 4, row 0 is taken from row 3 and row 3 from row 0.
    const std::size_t from = static_cast<std::size_t>(height - 1 - y) * row;
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row, bottomUp.data() + from, row);
  }
  for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
  return image;
}

bool WritePng(const PixelImage& image, const std::string& path, std::string& error) {
  if (image.width <= 0 || image.height <= 0) {
    error = "There is no picture to write.";
    return false;
  }
  // The caller's image is const, so alpha is set to 255 in a copy.
  std::vector<std::uint8_t> opaque = image.rgba;
  for (std::size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  std::string png;
  // The encoder takes a plain function pointer, so the lambda captures nothing and reaches `png`
  // through `context`. It appends, as output may come in pieces.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, opaque.data(),
                              image.width * 4)) {
    error = "Could not encode the picture for \"" + path + "\".";
    return false;
  }
  // The encoder's own file writing ignores failed writes; a full disk must fail the command.
  if (!WriteWholeFile(path, png, error)) {
    // `error` still holds the system's reason here and is wrapped into the full sentence.
    error = "Could not write \"" + path + "\" (" + error +
            "); check that its folder exists and is writable and that the disk has room.";
    return false;
  }
  return true;
}

}  // namespace mb
