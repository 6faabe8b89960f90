#pragma once
// Recording fakes of the analytics and remote-settings services. The remote-settings fake
// delivers only when the test says so (DeliverSettings, DeliverError), to the handlers
// registered at that moment.

#include <string>

#include "src/services/AnalyticsService.h"
#include "src/services/RemoteSettingsHandlers.h"
#include "src/services/RemoteSettingsService.h"
#include "src/services/testing/CallLog.h"

namespace mb {

class FakeAnalytics final : public AnalyticsService {
 public:
  void InitAnalytics() override { log_.Record("InitAnalytics"); }
  void SendProgressionEvent(ProgressionStatus status, const std::string& name) override;
  /// Records the value as "none" when absent.
  void SendDesignEvent(const std::string& name, std::optional<float> value = {}) override;

  CallLog& GetLog() { return log_; }

 private:
  CallLog log_;
};

class FakeRemoteSettings final : public RemoteSettingsService {
 public:
  HandlerId AddSettingsLoadedHandler(SettingsLoadedHandler handler) override;
  HandlerId AddSettingsErrorHandler(SettingsErrorHandler handler) override;
  void RemoveHandler(HandlerId id) override;
  void InitRemoteSettings(const std::string& applicationKey) override;
  void TrackProgress(ProgressKind kind, int level) override;
  void TrackDesign(const std::string& name, const std::string& value) override;

  void DeliverSettings(const RemoteSettings& settings) { handlers_.DeliverLoaded(settings); }
  void DeliverError(RemoteSettingsError error) { handlers_.DeliverError(error); }
  int GetHandlerCount() const { return static_cast<int>(handlers_.GetCount()); }

  CallLog& GetLog() { return log_; }

 private:
  CallLog log_;
  RemoteSettingsHandlers handlers_;
};

}  // namespace mb
