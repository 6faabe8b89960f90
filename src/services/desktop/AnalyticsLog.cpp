/*
 * Builds each event into one JSON line, writes it and counts its bytes. Open runs at construction
 * and again whenever the count reaches the limit, so rotation happens between lines and never
 * inside one.
 */
#include "src/services/desktop/AnalyticsLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"

namespace mb {

AnalyticsLog::AnalyticsLog(std::string path, std::function<double()> realClock, std::size_t rotateAtBytes)
    : path_(std::move(path)), realClock_(std::move(realClock)), rotateAtBytes_(rotateAtBytes) {
  std::error_code ec;
  const auto dir = std::filesystem::path(path_).parent_path();
  // A failure here is not reported at once; it shows when the first Append cannot write.
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // Opening a named pipe for writing would wait for a reader forever.
  if (const std::string kind = NonRegularFileKind(path_); !kind.empty()) {
    // The stream stays unopened, so every Append fails its check; setting this keeps it from
    // warning a second time.
    warned_ = true;
    Log::Warning(path_ + ": is " + kind + ", not a regular file; analytics lines are not kept");
    return;
  }
  Open();
}

void AnalyticsLog::Open() {
  const bool movedIfFull = MoveFullFileAside(path_, rotateAtBytes_);
  // True keeps the file's content and appends; false starts it empty.
  file_.open(path_, movedIfFull ? std::ios::app : std::ios::trunc);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  // Read after opening, so the count starts from what was kept.
  fileBytes_ = ec ? 0 : static_cast<std::size_t>(size);
}

void AnalyticsLog::Append(std::string_view service, std::string_view kind, std::string_view name,
                          const nlohmann::json& fields) {
  const nlohmann::json line = {
      {"time", UtcTimestamp()},
      {"realTime", realClock_ ? realClock_() : 0.0},
      {"service", service},
      {"kind", kind},
      {"name", name},
      {"fields", fields},
  };
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  file_ << text << '\n';
  file_.flush();
  // The stream keeps its error state, so later lines are dropped too.
  if (!file_) {
    if (!warned_) Log::Warning(path_ + ": cannot append analytics lines");
    warned_ = true;
    return;
  }
  // The extra byte is the newline: with a limit of 1000, 950 bytes plus a 60-byte text make 1011,
  // and the file is reopened.
  fileBytes_ += text.size() + 1;
  if (fileBytes_ < rotateAtBytes_) return;
  file_.close();
  Open();
}

std::string UtcTimestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // Taken from the same `now` as the seconds, so both parts agree: 2125 ms gives second 2 and 125.
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(millis));
  return text;
}

}  // namespace mb
