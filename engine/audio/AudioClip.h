#pragma once
// A sound in memory: float PCM in -1..1, one or two channels interleaved.

#include <cstddef>
#include <vector>

namespace mb {

struct AudioClip {
  int sampleRate = 44100;      ///< frames per second
  int channels = 1;            ///< 1 mono, 2 stereo (left, right interleaved)
  std::vector<float> samples;  ///< frames x channels values

  std::size_t GetFrameCount() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  /// Seconds at pitch 1.
  double GetLength() const {
    return sampleRate > 0 ? static_cast<double>(GetFrameCount()) / sampleRate : 0.0;
  }
};

}  // namespace mb
