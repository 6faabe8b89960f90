#pragma once
// The corners of a crowd's squares (SphereCrowd.h, StarCrowd.h): one buffer that every frame
// refills with four corners a square, read as float attributes 0, 1, ... packed one after the
// other in each corner, and drawn as two triangles a square through a list of indices that
// grows with the crowd. Four corners instead of six: a software renderer (Mesa's llvmpipe)
// runs the vertex shader on the thread that draws, once per corner an index list names.

#include <cstddef>
#include <initializer_list>

namespace mb {

class CornerStream {
 public:
  /// The corners of a square, in the order each square's four are uploaded.
  static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};

  CornerStream() = default;
  CornerStream(const CornerStream&) = delete;
  CornerStream& operator=(const CornerStream&) = delete;
  ~CornerStream();

  /// Makes the buffers for corners of `stride` bytes whose attributes hold `sizes` floats.
  void Init(std::initializer_list<int> sizes, std::size_t stride);
  /// Uploads `count` corners (four a square, in kCorners' order) and draws their squares as
  /// triangles of either winding, with the program in use.
  void Draw(const void* corners, std::size_t count);

 private:
  void GrowIndices(std::size_t squares);

  unsigned vao_ = 0, buffer_ = 0, indices_ = 0;
  std::size_t stride_ = 0, capacity_ = 0, squares_ = 0;
};

}  // namespace mb
