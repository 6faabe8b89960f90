#pragma once
// Internal to the tween module: the pooled state of one tween, delayed call or sequence.
// Values of every kind travel as four floats (a float, Vec2, Vec3, Quat or Color).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/core/InlineFunction.h"
#include "engine/tween/TweenHandle.h"

namespace mb {

class GameObject;

namespace detail {

struct TweenValue {
  float v[4] = {0, 0, 0, 0};
};

inline TweenValue Pack(float f) { return {{f, 0, 0, 0}}; }
inline TweenValue Pack(Vec2 p) { return {{p.x, p.y, 0, 0}}; }
inline TweenValue Pack(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
inline TweenValue Pack(Quat q) { return {{q.x, q.y, q.z, q.w}}; }
inline TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}}; }
inline float AsFloat(const TweenValue& t) { return t.v[0]; }
inline Vec2 AsVec2(const TweenValue& t) { return {t.v[0], t.v[1]}; }
inline Vec3 AsVec3(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2]}; }
inline Quat AsQuat(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }
inline Color AsColor(const TweenValue& t) { return {t.v[0], t.v[1], t.v[2], t.v[3]}; }

/// Where the value is read from and written to.
enum class Channel : std::uint8_t {
  Position,
  LocalPosition,
  LocalScale,
  Rotation,
  LocalRotation,
  Accessor,  ///< through the record's getter and setter
  None,      ///< delayed calls and sequence callbacks
  Sequence,  ///< drives the child tweens in `items`
};

/// How the value moves from its start to its end.
enum class Mix : std::uint8_t {
  Lerp,        ///< component-wise
  Slerp,       ///< rotations along the shortest arc
  EulerLerp,   ///< rotations through interpolated Euler angles (can pass 360)
  AxisAdd,     ///< start rotation times Euler(change * fraction), in the object's own axes
  AlphaOnly,   ///< only the alpha of a color; the rest is read back at each step
  Punch,       ///< start + punch * decaying oscillation, back at start in the end
  PunchEuler,  ///< start rotation times Euler(punch * decaying oscillation)
};

enum class State : std::uint8_t {
  Free,        ///< in the pool's free list
  Active,      ///< waiting for its delay or running
  Completing,  ///< being jumped to its end by a kill
  Dead,        ///< finished or killed; reclaimed after the frame's walk
};

struct SequenceItem {
  double start = 0;  ///< seconds into the sequence
  TweenHandle child;
};

// Fields a frame's step reads come first, so a running tween touches few cache lines.
struct TweenRecord {
  std::uint32_t generation = 1;
  State state = State::Free;
  Channel channel = Channel::None;
  Mix mix = Mix::Lerp;
  Ease ease = kDefaultEase;
  TimeClock clock = TimeClock::Scaled;
  bool relative = false;
  bool hasFrom = false;  ///< start given at creation instead of read
  bool started = false;  ///< delay over, start value captured
  bool stepped = false;  ///< advanced at least once (its shape is fixed from then on)

  double delay = 0;     ///< seconds before it starts
  double duration = 0;  ///< seconds from start to end
  double elapsed = 0;   ///< seconds since creation, delay included
  GameObject* object = nullptr;  ///< transform channels only
  TweenValue from, to;
  TweenHandle parent;  ///< the sequence that owns it, if any
  InlineFunction<void(const TweenValue&)> setter;
  std::function<void()> onUpdate;

  EaseParams easeParams;
  TweenValue punch;
  float swings = 0;  ///< punches: half oscillations over the whole punch
  float elasticity = 1;
  const void* target = nullptr;
  const GameObject* link = nullptr;  ///< freeing this object drops the tween
  InlineFunction<TweenValue()> getter;
  std::function<void()> onStart, onComplete;

  std::vector<SequenceItem> items;  ///< sequences only, ordered by start
  double lastStart = 0;             ///< sequences: where Join places the next item
};

}  // namespace detail
}  // namespace mb
