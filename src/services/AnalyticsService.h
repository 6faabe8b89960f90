#pragma once
// The analytics service: level progression and design events.

#include <optional>
#include <string>

namespace mb {

enum class ProgressionStatus { Start = 1, Complete = 2 };

/// "Start" or "Complete".
const char* ProgressionStatusName(ProgressionStatus status);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  /// Called once while the game is prepared, before any event.
  virtual void InitAnalytics() = 0;

  /// Called when a level has been loaded (Start) and when it completes (Complete); `name` is
  /// "level" followed by the level number the player sees ("level7").
  virtual void SendProgressionEvent(ProgressionStatus status, const std::string& name) = 0;

  /// Called for a design event; the game passes integer counts or ids as the value.
  virtual void SendDesignEvent(const std::string& name, std::optional<float> value = {}) = 0;
};

}  // namespace mb
