/*
 * Keeps recorded calls in order and gives them back as text, as names or as a count, so that a
 * test can compare them.
 */
#include "src/services/testing/CallLog.h"

#include <algorithm>

namespace mb {

std::string RecordedCall::ToString() const {
  std::string text = name + "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) text += ", ";
    text += args[i];
  }
  return text + ")";
}

std::ostream& operator<<(std::ostream& out, const RecordedCall& call) {
  return out << call.ToString();
}

void CallLog::Record(std::string name, std::vector<std::string> args) {
  // The mirror goes first because the moves below empty `name` and `args`. The shared log is not
  // owned: it must outlive the link, and its own mirrors must not lead back here.
  if (mirror_ != nullptr) mirror_->Record(name, args);
  calls_.push_back({std::move(name), std::move(args)});
}

std::vector<std::string> CallLog::GetLines() const {
  std::vector<std::string> lines;
  for (const auto& c : calls_) lines.push_back(c.ToString());
  return lines;
}

std::vector<std::string> CallLog::GetNames() const {
  std::vector<std::string> names;
  for (const auto& c : calls_) names.push_back(c.name);
  return names;
}

int CallLog::Count(const std::string& name) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const RecordedCall& c) { return c.name == name; }));
}

}  // namespace mb
