// The runner's calls that make tweens of transforms and of values.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenAccessors.h"
#include "engine/tween/TweenRunner.h"

namespace mb {

using detail::Channel;
using detail::Mix;
using detail::Pack;

namespace {

// NaN, infinities and negative values become 0, so -0.5f gives 0.0. Step could never count an
// infinite or NaN duration as reached.
double CleanSeconds(float seconds) {
  return std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
}

}  // namespace

// The factories here all end up in this call, which fills the shared fields and queues the record;
// they then add what their channel needs before anything can step it.
Tween TweenRunner::Make(Channel channel, Mix mix, TweenTarget target, float duration) {
  // Must come before the new record exists: a new object can have the address of a freed one, and
  // a pending entry in freed_ would then drop the fresh tween.
  DropFreedTargets();
  const TweenHandle handle = pool_.Acquire();
  // Records in use are at most the pool's slots: room for them all, taken as the pool grows.
  if (running_.capacity() < pool_.GetCapacity()) running_.reserve(pool_.GetCapacity());
  // New and released slots both hold TweenRecord's defaults, so fields not set here mean no delay,
  // the scaled clock and no callbacks.
  detail::TweenRecord& r = pool_.At(handle.index);
  r.channel = channel;
  r.mix = mix;
  r.target = target.pointer;
  r.link = target.link;
  r.duration = CleanSeconds(duration);
  running_.push_back(handle);
  return Tween(this, handle);
}

Tween TweenRunner::MakeTransform(Channel channel, Mix mix, GameObject* object,
                                 detail::TweenValue to, float duration) {
  // Returns a Tween without a runner, so chained setters do nothing and no slot is used.
  if (!object) {
    Log::Warning("tween of a null object ignored");
    return {};
  }
  Tween tween = Make(channel, mix, object, duration);
  detail::TweenRecord& r = pool_.At(tween.GetHandle().index);
  r.object = object;
  r.to = to;
  return tween;
}

Tween TweenRunner::MakeAccessor(Mix mix, TweenTarget target,
                                detail::InlineFunction<detail::TweenValue()> getter,
                                detail::InlineFunction<void(const detail::TweenValue&)> setter,
                                detail::TweenValue to, float duration) {
  Tween tween = Make(Channel::Accessor, mix, target, duration);
  detail::TweenRecord& r = pool_.At(tween.GetHandle().index);
  r.getter = std::move(getter);
  r.setter = std::move(setter);
  r.to = to;
  return tween;
}

Tween TweenRunner::Move(GameObject* object, Vec3 to, float duration) {
  return MakeTransform(Channel::Position, Mix::Lerp, object, Pack(to), duration);
}

Tween TweenRunner::MoveLocal(GameObject* object, Vec3 to, float duration) {
  return MakeTransform(Channel::LocalPosition, Mix::Lerp, object, Pack(to), duration);
}

Tween TweenRunner::ScaleTo(GameObject* object, Vec3 to, float duration) {
  return MakeTransform(Channel::LocalScale, Mix::Lerp, object, Pack(to), duration);
}

Tween TweenRunner::ScaleTo(GameObject* object, float to, float duration) {
  return ScaleTo(object, Vec3{to, to, to}, duration);
}

namespace {

Mix RotationMix(RotateMode mode) {
  switch (mode) {
    case RotateMode::FastBeyond360: return Mix::EulerLerp;
    case RotateMode::LocalAxisAdd: return Mix::AxisAdd;
    case RotateMode::Fast: break;
  }
  return Mix::Slerp;
}

// The packed form must match RotationMix: Slerp takes a quaternion, the other two take degrees.
// Packing {0, 0, 720} as a quaternion would lose the two turns, since it is the same orientation
// as no rotation.
detail::TweenValue RotationEnd(Vec3 euler, RotateMode mode) {
  return mode == RotateMode::Fast ? Pack(Quat::Euler(euler)) : Pack(euler);
}

}  // namespace

Tween TweenRunner::RotateTo(GameObject* object, Vec3 eulerTo, float duration, RotateMode mode) {
  return MakeTransform(Channel::Rotation, RotationMix(mode), object, RotationEnd(eulerTo, mode),
                       duration);
}

Tween TweenRunner::RotateTo(GameObject* object, Quat to, float duration) {
  // A quaternion from the caller may not have unit length, and Slerp needs one that has.
  return MakeTransform(Channel::Rotation, Mix::Slerp, object, Pack(to.Normalized()), duration);
}

Tween TweenRunner::RotateLocal(GameObject* object, Vec3 eulerTo, float duration,
                               RotateMode mode) {
  return MakeTransform(Channel::LocalRotation, RotationMix(mode), object,
                       RotationEnd(eulerTo, mode), duration);
}

Tween TweenRunner::RotateLocal(GameObject* object, Quat to, float duration) {
  return MakeTransform(Channel::LocalRotation, Mix::Slerp, object, Pack(to.Normalized()),
                       duration);
}

Tween TweenRunner::Float(float from, float to, float duration,
                         std::function<void(float)> onValue) {
  // With a null target, KillTarget and IsTweening cannot match this tween until SetTarget names
  // one.
  Tween tween = MakeAccessor(Mix::Lerp, nullptr, {}, detail::PackSetter(std::move(onValue)),
                             Pack(to), duration);
  detail::TweenRecord& r = pool_.At(tween.GetHandle().index);
  // There is no getter to read a start from, so the start is stored now and hasFrom marks it as
  // given.
  r.from = Pack(from);
  r.hasFrom = true;
  return tween;
}

Tween TweenRunner::TweenFloat(TweenTarget target, TweenGetter<float> getter,
                              TweenSetter<float> setter, float to, float duration) {
  return MakeTypedAccessor(Mix::Lerp, target, std::move(getter), std::move(setter), Pack(to),
                           duration);
}

Tween TweenRunner::TweenVec2(TweenTarget target, TweenGetter<Vec2> getter,
                             TweenSetter<Vec2> setter, Vec2 to, float duration) {
  return MakeTypedAccessor(Mix::Lerp, target, std::move(getter), std::move(setter), Pack(to),
                           duration);
}

Tween TweenRunner::TweenVec3(TweenTarget target, TweenGetter<Vec3> getter,
                             TweenSetter<Vec3> setter, Vec3 to, float duration) {
  return MakeTypedAccessor(Mix::Lerp, target, std::move(getter), std::move(setter), Pack(to),
                           duration);
}

Tween TweenRunner::TweenColor(TweenTarget target, TweenGetter<Color> getter,
                              TweenSetter<Color> setter, Color to, float duration) {
  return MakeTypedAccessor(Mix::Lerp, target, std::move(getter), std::move(setter), Pack(to),
                           duration);
}

Tween TweenRunner::TweenAlpha(TweenTarget target, TweenGetter<Color> getter,
                              TweenSetter<Color> setter, float to, float duration) {
  // Just the fourth float carries a goal; the zeros are filler, not black. A target alpha of 0.5
  // packs as {0, 0, 0, 0.5}.
  return MakeTypedAccessor(Mix::AlphaOnly, target, std::move(getter), std::move(setter),
                           Pack(Color{0, 0, 0, to}), duration);
}

Tween TweenRunner::DelayedCall(float seconds, std::function<void()> fn, TimeClock clock) {
  // The wait is the duration, not the delay, so SetDelay adds to it: 2 seconds with SetDelay(1)
  // calls after 3.
  Tween tween = Make(Channel::None, Mix::Lerp, nullptr, seconds);
  // ApplyAt calls the record's setter once, when the duration is reached, with an empty value that
  // is ignored. A null fn leaves it unset, and the tween still waits and runs OnComplete.
  detail::TweenRecord& r = pool_.At(tween.GetHandle().index);
  // The call is the record's setter, so OnComplete stays free for the caller.
  if (fn) r.setter = [call = std::move(fn)](const detail::TweenValue&) { call(); };
  r.clock = clock;
  return tween;
}

Sequence TweenRunner::CreateSequence() {
  // Length 0 until items extend it; with nothing added and no delay it finishes on its first step.
  const Tween tween = Make(Channel::Sequence, Mix::Lerp, nullptr, 0);
  return Sequence(this, tween.GetHandle());
}

}  // namespace mb
