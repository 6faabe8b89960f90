#pragma once
// The vertices of a crowd's squares (SphereCrowd.h, StarCrowd.h): one buffer that every frame
// refills, read as float attributes 0, 1, ... packed one after the other in each vertex.

#include <cstddef>
#include <initializer_list>

namespace mb {

class CornerStream {
 public:
  CornerStream() = default;
  CornerStream(const CornerStream&) = delete;
  CornerStream& operator=(const CornerStream&) = delete;
  ~CornerStream();

  /// Makes the buffer for vertices of `stride` bytes whose attributes hold `sizes` floats.
  void Init(std::initializer_list<int> sizes, std::size_t stride);
  /// Uploads `count` vertices and draws them as triangles of either winding, with the program
  /// in use.
  void Draw(const void* vertices, std::size_t count);

 private:
  unsigned vao_ = 0, buffer_ = 0;
  std::size_t stride_ = 0, capacity_ = 0;
};

}  // namespace mb
