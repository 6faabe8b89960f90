#pragma once
// The game's exit panel, cloned from the "ExitPanel" template: confirm, no and close. Every
// answer closes the panel and lets the game run again; confirm and close open the
// "load_msg" ad first, and confirm then quits where the game is a device's player. The
// panel's native ad goes with it.

#include "engine/core/Component.h"

namespace mb {

class Button;
class HostAds;
class HostChannel;

class ExitPanelUI : public Component {
 public:
  HostAds* ads = nullptr;
  HostChannel* channel = nullptr;
  /// Set by the spawner: confirming quits the application.
  bool quitOnConfirm = false;
  // The panel's controls, wired to the handlers below when the panel wakes.
  Button* yesButton = nullptr;
  Button* noButton = nullptr;
  Button* closeButton = nullptr;

  void Btn_Yes();
  void Btn_No();
  void Btn_Close();

 protected:
  void Awake() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ClosePanel();
};

}  // namespace mb
