#pragma once
// The desktop stand-ins' record of analytics: `<profile>/analytics.jsonl`, one JSON object
// per line, appended and flushed at once:
//   {"time":"2025-01-31T09:15:02.125Z","realTime":12.5,"service":"host","kind":"point",
//    "name":"onVideoShow","fields":{"label":"hvdr_AD_double"}}
// "time" is the wall clock in UTC, "realTime" the game's real clock in seconds; text that is
// not valid UTF-8 is written with replacement characters.

#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace mb {

class AnalyticsLog {
 public:
  /// `realClock` gives the game's real seconds for "realTime" (0 when empty).
  AnalyticsLog(std::string path, std::function<double()> realClock = {});

  void Append(std::string_view service, std::string_view kind, std::string_view name,
              const nlohmann::json& fields = nlohmann::json::object());

  const std::string& GetPath() const { return path_; }

 private:
  std::string path_;
  std::function<double()> realClock_;
  std::ofstream file_;
  bool warned_ = false;
};

/// The current wall-clock time in UTC, ISO 8601 with milliseconds.
std::string UtcTimestamp();

}  // namespace mb
