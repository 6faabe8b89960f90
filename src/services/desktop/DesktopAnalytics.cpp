/*
 * Writes events to the analytics log under one service name, with the kind telling them apart.
 * Both senders first check the flag that InitAnalytics sets.
 */
#include "src/services/desktop/DesktopAnalytics.h"

#include "engine/core/Log.h"

namespace mb {
namespace {
constexpr const char* kService = "analytics";
}

void DesktopAnalytics::InitAnalytics() {
  initialised_ = true;
  log_.Append(kService, "init", "");
}

void DesktopAnalytics::SendProgressionEvent(ProgressionStatus status, const std::string& name) {
  WarnIfNotInitialised(name);
  log_.Append(kService, "progression", name, {{"status", ProgressionStatusName(status)}});
}

void DesktopAnalytics::SendDesignEvent(const std::string& name, std::optional<float> value) {
  WarnIfNotInitialised(name);
  // Starts as an object because a default json is null; an event without a value gets {}.
  nlohmann::json fields = nlohmann::json::object();
  if (value) fields["value"] = *value;
  log_.Append(kService, "design", name, fields);
}

void DesktopAnalytics::WarnIfNotInitialised(const std::string& event) {
  // Both senders share the flag, so only the first early event is named.
  if (initialised_ || warned_) return;
  warned_ = true;
  Log::Warning("analytics: event \"" + event + "\" sent before InitAnalytics");
}

}  // namespace mb
