#pragma once
// Runs every tween, delayed call and sequence of the game. The game makes one, adds it to
// the engine and provides it:
//   TweenRunner tweens(engine);
//   engine.AddSystem(tweens);
//   engine.Provide(&tweens);
// Tweens advance in the frame's AfterUpdate, each by the scaled or the real frame time.
// A tween made during a frame (before AfterUpdate) takes its first step in that frame; one
// made from a tween callback waits for the next.
//
// Safety: callbacks may make, kill or complete any tween, themselves included. When a scene
// object is freed, the tweens linked to it are dropped without callbacks. Tween records are
// pooled: in the steady state a frame does not touch the heap.
//
// The runner must not outlive the engine's use of it: remove it from the engine first, or
// let it live as long as the engine.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/TweenTarget.h"

namespace mb {

class GameObject;

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(T)>;

/// How a rotation tween turns.
enum class RotateMode {
  Fast,           ///< along the shortest arc to the target rotation
  FastBeyond360,  ///< through the Euler angles from the current ones to the target ones,
                  ///< so {0, 0, 720} turns twice
  LocalAxisAdd,   ///< adds the Euler angles to the current rotation in the object's own
                  ///< axes ({0, 0, 360}: a full turn about its forward axis)
};

/// Defaults of the punches.
struct PunchDefaults {
  static constexpr int kVibrato = 10;          ///< swings per second of punch
  static constexpr float kElasticity = 1.0f;   ///< 0..1, see Punch.h
};

class TweenRunner : public EngineSystem {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void AfterUpdate(Engine& engine) override;
  /// Advances every tween by the frame's deltas; AfterUpdate calls it. Ignored when called
  /// from a tween callback.
  void Advance(float scaledDelta, float realDelta);

  // Transforms: the object is the target and the link.
  Tween Move(GameObject* object, Vec3 to, float duration);
  Tween MoveLocal(GameObject* object, Vec3 to, float duration);
  Tween ScaleTo(GameObject* object, Vec3 to, float duration);
  Tween ScaleTo(GameObject* object, float to, float duration);
  /// World rotation to Euler angles in degrees.
  Tween RotateTo(GameObject* object, Vec3 eulerTo, float duration,
                 RotateMode mode = RotateMode::Fast);
  Tween RotateTo(GameObject* object, Quat to, float duration);
  Tween RotateLocal(GameObject* object, Vec3 eulerTo, float duration,
                    RotateMode mode = RotateMode::Fast);
  Tween RotateLocal(GameObject* object, Quat to, float duration);

  // Values through a getter and a setter (UI colors, anchored positions, materials...).
  // The getter is read once when the tween starts; the setter is written at every step.
  /// `from` to `to`, handing each value to `onValue`. No target unless one is set.
  Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
  Tween TweenFloat(TweenTarget target, TweenGetter<float> getter, TweenSetter<float> setter,
                   float to, float duration);
  Tween TweenVec2(TweenTarget target, TweenGetter<Vec2> getter, TweenSetter<Vec2> setter,
                  Vec2 to, float duration);
  Tween TweenVec3(TweenTarget target, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                  Vec3 to, float duration);
  Tween TweenColor(TweenTarget target, TweenGetter<Color> getter, TweenSetter<Color> setter,
                   Color to, float duration);
  /// Only the alpha; the color's other channels are read back at each step, so a color
  /// tween can run alongside.
  Tween TweenAlpha(TweenTarget target, TweenGetter<Color> getter, TweenSetter<Color> setter,
                   float to, float duration);

  // Punches (see Punch.h): oscillate around the current value and end exactly on it.
  Tween PunchScale(GameObject* object, Vec3 punch, float duration,
                   int vibrato = PunchDefaults::kVibrato,
                   float elasticity = PunchDefaults::kElasticity);
  /// Local position.
  Tween PunchPosition(GameObject* object, Vec3 punch, float duration,
                      int vibrato = PunchDefaults::kVibrato,
                      float elasticity = PunchDefaults::kElasticity);
  /// Local rotation, by Euler angles in degrees.
  Tween PunchRotation(GameObject* object, Vec3 punchEuler, float duration,
                      int vibrato = PunchDefaults::kVibrato,
                      float elasticity = PunchDefaults::kElasticity);
  /// Anchored UI positions and other 2D values.
  Tween PunchVec2(TweenTarget target, TweenGetter<Vec2> getter, TweenSetter<Vec2> setter,
                  Vec2 punch, float duration, int vibrato = PunchDefaults::kVibrato,
                  float elasticity = PunchDefaults::kElasticity);
  Tween PunchVec3(TweenTarget target, TweenGetter<Vec3> getter, TweenSetter<Vec3> setter,
                  Vec3 punch, float duration, int vibrato = PunchDefaults::kVibrato,
                  float elasticity = PunchDefaults::kElasticity);

  Sequence CreateSequence();
  /// Calls `fn` after `seconds` on `clock` (just before its OnComplete); killing it with
  /// completion calls it at once.
  Tween DelayedCall(float seconds, std::function<void()> fn, TimeClock clock = TimeClock::Scaled);

  /// Stops the tween. With `complete`, it jumps to its end value and calls OnUpdate and
  /// OnComplete (a sequence plays its remaining children and callbacks to the end). Without,
  /// values stay where they are and nothing is called. False when it was not active.
  bool Kill(TweenHandle handle, bool complete = false);
  /// Kills every tween and sequence whose target is `target`; returns how many.
  int KillTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);

  bool IsActive(TweenHandle handle);
  /// Whether any active tween has this target.
  bool IsTweening(const void* target);
  /// Active tweens, sequences and delayed calls (children of sequences included).
  std::size_t GetActiveCount();

 private:
  friend class Tween;
  friend class Sequence;
  struct DestroyLink;
  enum class Placement { Append, Join, Insert };

  detail::TweenRecord* FindActive(TweenHandle handle);
  Tween Make(detail::Channel channel, detail::Mix mix, TweenTarget target, float duration);
  Tween MakeTransform(detail::Channel channel, detail::Mix mix, GameObject* object,
                      detail::TweenValue to, float duration);
  Tween MakeAccessor(detail::Mix mix, TweenTarget target,
                     detail::InlineFunction<detail::TweenValue()> getter,
                     detail::InlineFunction<void(const detail::TweenValue&)> setter,
                     detail::TweenValue to, float duration);
  /// MakeAccessor with the getter and setter still typed (defined in TweenAccessors.h).
  template <class T>
  Tween MakeTypedAccessor(detail::Mix mix, TweenTarget target, TweenGetter<T> getter,
                          TweenSetter<T> setter, detail::TweenValue to, float duration);
  Tween ShapePunch(Tween tween, detail::TweenValue punch, float duration, int vibrato,
                   float elasticity);

  void Step(detail::TweenRecord& record, double elapsed);
  bool BeginIfDue(detail::TweenRecord& record);
  void ApplyAt(detail::TweenRecord& record, double t, bool done);
  void Finish(detail::TweenRecord& record);
  void MarkDead(detail::TweenRecord& record);
  bool KillRecord(detail::TweenRecord& record, bool complete);

  // Sequences (Sequence.cpp).
  bool AddToSequence(TweenHandle sequence, TweenHandle child, Placement placement, double at);
  bool ExtendSequence(TweenHandle sequence, double seconds);
  void AdvanceSequence(detail::TweenRecord& sequence, double t);
  bool IsAncestorOrSelf(TweenHandle candidate, TweenHandle of);

  void OnObjectFreed(const GameObject& object);
  void DropFreedTargets();
  void Reclaim();
  void ReleaseTree(std::uint32_t index);

  detail::TweenPool pool_;
  std::vector<TweenHandle> running_;  ///< top-level records in creation order
  std::vector<const void*> freed_;    ///< objects freed since the last drop
  std::shared_ptr<DestroyLink> destroyLink_;
  int depth_ = 0;  ///< > 0 while a walk or a completing kill runs callbacks
  bool needsReclaim_ = false;
};

}  // namespace mb
