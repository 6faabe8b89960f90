/*
 * Writes each service call into a CallLog as text, so that a test can compare it; the
 * remote-settings fake also keeps real handlers, which adding and removing do change.
 */
#include "src/services/testing/FakeAnalytics.h"

#include <sstream>

namespace mb {

void FakeAnalytics::SendProgressionEvent(ProgressionStatus status, const std::string& name) {
  log_.Record("SendProgressionEvent", {ProgressionStatusName(status), name});
}

void FakeAnalytics::SendDesignEvent(const std::string& name, std::optional<float> value) {
  std::ostringstream text;
  if (value) {
    // Stream formatting drops trailing zeros: 2.0f is recorded as "2" and 1.5f as "1.5", which is
    // what a test must expect.
    text << *value;
  } else {
    text << "none";
  }
  log_.Record("SendDesignEvent", {name, text.str()});
}

RemoteSettingsService::HandlerId FakeRemoteSettings::AddSettingsLoadedHandler(
    SettingsLoadedHandler handler) {
  // Registered before recording, since the id in the record is known only then.
  const HandlerId id = handlers_.AddLoaded(std::move(handler));
  log_.Record("AddSettingsLoadedHandler", {std::to_string(id)});
  return id;
}

RemoteSettingsService::HandlerId FakeRemoteSettings::AddSettingsErrorHandler(
    SettingsErrorHandler handler) {
  const HandlerId id = handlers_.AddError(std::move(handler));
  log_.Record("AddSettingsErrorHandler", {std::to_string(id)});
  return id;
}

void FakeRemoteSettings::RemoveHandler(HandlerId id) {
  // Recorded whether or not the id belongs to a registered handler.
  log_.Record("RemoveHandler", {std::to_string(id)});
  handlers_.Remove(id);
}

void FakeRemoteSettings::InitRemoteSettings(const std::string& applicationKey) {
  // Nothing is scheduled here; handlers hear something only through DeliverSettings or
  // DeliverError.
  log_.Record("InitRemoteSettings", {applicationKey});
}

void FakeRemoteSettings::TrackProgress(ProgressKind kind, int level) {
  log_.Record("TrackProgress", {std::to_string(static_cast<int>(kind)), std::to_string(level)});
}

void FakeRemoteSettings::TrackDesign(const std::string& name, const std::string& value) {
  log_.Record("TrackDesign", {name, value});
}

}  // namespace mb
