#pragma once
// The platform's rate-the-game prompt. What it shows and stores is the platform's.

namespace mb {

class RatePrompt {
 public:
  virtual ~RatePrompt() = default;

  /// Called after the chosen levels: show the prompt now, whatever the prompt's own rules
  /// about when to ask would say. No answer comes back to the game.
  virtual void ForceShow() = 0;
};

}  // namespace mb
