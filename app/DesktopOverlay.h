#pragma once
// What the desktop stand-ins show in the window, as UI over the game: a full-screen
// placeholder while a full-screen ad runs (its placement, its countdown, a close button),
// the rate prompt and the channel's pages as small panels with a close button (the exit
// dialog with quit and stay buttons instead, as a channel's dialog quits by itself). It follows the
// host's state every frame; its panels take the pointer, so presses on them never reach the
// game beneath.

#include <vector>

#include "engine/core/Component.h"

namespace mb {

class Button;
class DesktopHost;
class DesktopRatePrompt;
class GameObject;
class Scene;
class Text;

class DesktopOverlay : public Component {
 public:
  /// Draw order of its canvas, above the game's.
  static constexpr int kSortingOrder = 1000;

  /// A "DesktopOverlay" canvas at the scene's root, following `host` and `ratePrompt`
  /// (which must outlive it).
  static DesktopOverlay* Build(Scene& scene, DesktopHost& host, DesktopRatePrompt& ratePrompt);

  DesktopOverlay(DesktopHost& host, DesktopRatePrompt& ratePrompt)
      : host_(&host), ratePrompt_(&ratePrompt) {}
  /// Its panels and controls belong to one host; a copy would follow it without them.
  DesktopOverlay(const DesktopOverlay&) = delete;

  /// Shows, hides and fills the panels from the host's state now.
  void Sync();

  GameObject* adPanel = nullptr;
  Text* adLabel = nullptr;
  Text* adCountdown = nullptr;
  Button* adClose = nullptr;
  GameObject* ratePanel = nullptr;
  Button* rateClose = nullptr;
  std::vector<Button*> rateStars;  ///< one to five stars, left to right
  GameObject* pagePanel = nullptr;
  Text* pageTitle = nullptr;
  Button* pageClose = nullptr;
  Button* pageQuit = nullptr;  ///< on the channel's exit dialog, instead of the close button
  Button* pageStay = nullptr;  ///< the same

 protected:
  void Update() override { Sync(); }

 private:
  void Wire();

  DesktopHost* host_;
  DesktopRatePrompt* ratePrompt_;
};

}  // namespace mb
