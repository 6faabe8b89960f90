#pragma once
// A timeline of tweens, pauses and callbacks that plays as one tween: killable, with its
// own delay, clock, target and callbacks.
//   runner.CreateSequence()
//       .Append(runner.ScaleTo(button, 1.2f, 0.1f))
//       .Append(runner.ScaleTo(button, 1.0f, 0.1f))
//       .AppendInterval(0.5f)
//       .AppendCallback([&] { ShowReward(); });
// The sequence owns the tweens put into it and drives them on its own clock; a child's
// delay counts as part of its length. Build it right away: once it has been advanced, it
// takes no more items. A child reads its start value when its own turn comes, so a
// second move starts where the first one ended.

#include <functional>

#include "engine/tween/Tween.h"

namespace mb {

class Sequence : public Tween {
 public:
  Sequence() = default;
  Sequence(TweenRunner* runner, TweenHandle handle) : Tween(runner, handle) {}

  /// After everything so far.
  Sequence& Append(Tween tween);
  /// A pause after everything so far.
  Sequence& AppendInterval(float seconds);
  /// A call when the timeline reaches the current end.
  Sequence& AppendCallback(std::function<void()> fn);
  /// Starts together with the item added last.
  Sequence& Join(Tween tween);
  /// At `atSeconds` from the sequence's start, whatever else runs then.
  Sequence& Insert(float atSeconds, Tween tween);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

  /// Seconds from its start to its end (its own delay not included).
  float GetDuration() const;
};

}  // namespace mb
