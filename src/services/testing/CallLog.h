#pragma once
// What a recording fake was asked, in order, with its arguments as text. A log can also
// copy every call into a shared log, so that a test sees the order across services.

#include <ostream>
#include <string>
#include <vector>

namespace mb {

struct RecordedCall {
  std::string name;
  std::vector<std::string> args;

  /// "OpenPlacementAd(double_qtvk, callback)".
  std::string ToString() const;
  bool operator==(const RecordedCall& other) const = default;
};

std::ostream& operator<<(std::ostream& out, const RecordedCall& call);

class CallLog {
 public:
  void Record(std::string name, std::vector<std::string> args = {});

  const std::vector<RecordedCall>& GetCalls() const { return calls_; }
  /// Every call as ToString gives it.
  std::vector<std::string> GetLines() const;
  /// Only the calls' names.
  std::vector<std::string> GetNames() const;
  int Count(const std::string& name) const;
  void Clear() { calls_.clear(); }

  /// Also record every later call into `shared` (null stops it).
  void MirrorTo(CallLog* shared) { mirror_ = shared; }

 private:
  std::vector<RecordedCall> calls_;
  CallLog* mirror_ = nullptr;
};

}  // namespace mb
