#pragma once
// Frame times in a fixed histogram (0.1 ms bins up to 250 ms, longer frames in the last bin),
// for percentiles over a whole run without keeping every frame: adding one allocates nothing.

#include <array>
#include <cstdint>

namespace mb {

class FrameHistogram {
 public:
  static constexpr double kBinMs = 0.1;
  static constexpr int kBins = 2500;

  void Add(double ms) {
    const double bin = ms / kBinMs;
    const int index = bin <= 0 ? 0 : (bin >= kBins - 1 ? kBins - 1 : static_cast<int>(bin));
    ++bins_[static_cast<std::size_t>(index)];
    ++count_;
  }
  std::int64_t GetCount() const { return count_; }
  /// The upper edge of the bin holding the q-th frame (q in 0..1); 0 without frames.
  double Percentile(double q) const {
    if (count_ == 0) return 0;
    const auto rank = static_cast<std::int64_t>(q * static_cast<double>(count_ - 1)) + 1;
    std::int64_t seen = 0;
    for (int i = 0; i < kBins; ++i) {
      seen += bins_[static_cast<std::size_t>(i)];
      if (seen >= rank) return (i + 1) * kBinMs;
    }
    return kBins * kBinMs;
  }
  /// The frames added since `earlier`, a copy of this histogram taken before (one level's
  /// frames out of a whole run's).
  FrameHistogram Since(const FrameHistogram& earlier) const {
    FrameHistogram since;
    for (std::size_t i = 0; i < bins_.size(); ++i) since.bins_[i] = bins_[i] - earlier.bins_[i];
    since.count_ = count_ - earlier.count_;
    return since;
  }
  /// Frames that took longer than `budgetMs` (to the bin's precision).
  std::int64_t CountOver(double budgetMs) const {
    std::int64_t over = 0;
    for (int i = 0; i < kBins; ++i) {
      if (i * kBinMs >= budgetMs) over += bins_[static_cast<std::size_t>(i)];
    }
    return over;
  }

 private:
  std::array<std::int64_t, kBins> bins_{};
  std::int64_t count_ = 0;
};

}  // namespace mb
