#pragma once
// The desktop stand-ins' record of analytics: `<profile>/analytics.jsonl`, one JSON object
// per line, appended and flushed at once:
//   {"time":"2025-01-31T09:15:02.125Z","realTime":12.5,"service":"host","kind":"point",
//    "name":"onVideoShow","fields":{"label":"hvdr_AD_double"}}
// "time" is the wall clock in UTC, "realTime" the game's real clock in seconds; text that is
// not valid UTF-8 is written with replacement characters. Like the game's log, a full file
// becomes `analytics.jsonl.1` (replacing the one before) and a fresh one starts, so that
// hours of play every day do not fill the disk.

#include <cstddef>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace mb {

class AnalyticsLog {
 public:
  /// `realClock` gives the game's real seconds for "realTime" (0 when empty). The file is
  /// moved aside once it holds `rotateAtBytes` or more.
  AnalyticsLog(std::string path, std::function<double()> realClock = {},
               std::size_t rotateAtBytes = Log::kRotateAtBytes);

  void Append(std::string_view service, std::string_view kind, std::string_view name,
              const nlohmann::json& fields = nlohmann::json::object());

  const std::string& GetPath() const { return path_; }

 private:
  void Open();

  std::string path_;
  std::function<double()> realClock_;
  std::size_t rotateAtBytes_;
  std::size_t fileBytes_ = 0;
  std::ofstream file_;
  bool warned_ = false;
};

/// The current wall-clock time in UTC, ISO 8601 with milliseconds.
std::string UtcTimestamp();

}  // namespace mb
