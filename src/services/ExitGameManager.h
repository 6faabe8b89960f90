#pragma once
// The back key, every frame: the game pauses, and either the channel's own exit dialog
// shows (the game then waits for the next touch to resume) or the game's exit panel is
// cloned from the "ExitPanel" template with its native ad; in both cases the "exit_game"
// ad opens. The object survives scene changes.

#include "engine/core/Component.h"

namespace mb {

class GameObject;
class HostAds;
class HostChannel;

class ExitGameManager : public Component {
 public:
  /// The game's exit panel is open.
  static bool isExistExitPanel;
  /// The channel's exit dialog is up.
  static bool isExistExit;

  HostAds* ads = nullptr;
  HostChannel* channel = nullptr;
  /// The game runs as the player of a device (the desktop window): confirming the exit
  /// panel quits. Headless runs and tests leave it off, so confirming closes the panel.
  bool quitOnConfirm = false;
  /// Waiting for a touch to resume after the channel's exit dialog.
  bool isGameExit = false;

  /// A clone of the "ExitPanel" template named "ExitPanel"; null without the template.
  GameObject* SpawnExitPanel();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnBackKey();
  void OpenExitPanel();
};

}  // namespace mb
