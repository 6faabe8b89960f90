// Writing a picture: a write that fails, even only at the end, fails the call.
#include "engine/render/PixelImage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace mb {
namespace {

PixelImage SmallPicture() {
  PixelImage image;
  image.width = 64;
  image.height = 48;
  // Four bytes per pixel: 64 * 48 * 4 = 12288 bytes, so the buffer agrees with the width and
  // height set above.
  image.rgba.assign(static_cast<std::size_t>(image.width * image.height) * 4, 0x80);
  return image;
}

TEST(WritePngTest, WritesAPngFile) {
  char path[] = "/tmp/magbead-png-XXXXXX";
  // mkstemp writes the chosen name over the X's, so path has to be a writable array. It also
  // creates the file; only the name is needed after that, and the descriptor is closed.
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::string error;
  EXPECT_TRUE(WritePng(SmallPicture(), path, error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Opening /dev/full works, but writing to it reports a full disk. With buffered output that error
// may surface only at a flush or close, so checking the open alone would not catch it.
TEST(WritePngTest, ADeviceThatIsAlwaysFullFailsTheWrite) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full on this machine";
  std::string error;
  EXPECT_FALSE(WritePng(SmallPicture(), "/dev/full", error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

TEST(WritePngTest, AMissingFolderIsNamed) {
  std::string error;
  EXPECT_FALSE(WritePng(SmallPicture(), "/tmp/magbead-no-such-folder/x.png", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

}  // namespace
}  // namespace mb
