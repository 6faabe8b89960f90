#pragma once
// The publisher's remote-settings service: delivers remote settings (such as "Interstitials")
// through registered handlers, and takes progress and design events of its own. Handlers run
// on the main thread, after the call that started the fetch has returned.

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace mb {

/// A remote value as delivered: text, a number or a switch.
using RemoteValue = std::variant<std::string, double, bool>;
using RemoteSettings = std::map<std::string, RemoteValue>;

enum class RemoteSettingsError { NoError, EmptyConfiguration, NetworkError, RequestTimeout };

/// The error kind's name, as the game shows it ("NetworkError").
const char* RemoteSettingsErrorName(RemoteSettingsError error);

/// `key`'s value when it is present and text, else `fallback`.
std::string GetRemoteSetting(const RemoteSettings& settings, const std::string& key,
                             const std::string& fallback);

/// Progress kinds of TrackProgress.
enum class ProgressKind { GameStart = 100, LevelComplete = 200 };

using SettingsLoadedHandler = std::function<void(const RemoteSettings&)>;
using SettingsErrorHandler = std::function<void(RemoteSettingsError)>;

class RemoteSettingsService {
 public:
  using HandlerId = int;

  virtual ~RemoteSettingsService() = default;

  /// Called at start-up, before InitRemoteSettings; the handler runs on every delivery.
  virtual HandlerId AddSettingsLoadedHandler(SettingsLoadedHandler handler) = 0;
  /// Called at start-up, before InitRemoteSettings; the handler runs on every failed fetch.
  virtual HandlerId AddSettingsErrorHandler(SettingsErrorHandler handler) = 0;
  /// Called when the owner of a handler goes away before the service does.
  virtual void RemoveHandler(HandlerId id) = 0;

  /// Called right after the handlers are registered, with the application key of the game's
  /// settings (8 lowercase hexadecimal digits). Starts the fetch; one handler kind runs later.
  virtual void InitRemoteSettings(const std::string& applicationKey) = 0;

  /// Called when a level has been loaded (GameStart) and when it completes (LevelComplete),
  /// with the level number the player sees.
  virtual void TrackProgress(ProgressKind kind, int level) = 0;

  /// Called for a design event of the publisher, e.g. "SkinSelected" with the skin id.
  virtual void TrackDesign(const std::string& name, const std::string& value) = 0;
};

}  // namespace mb
