/*
 * Moves a tween record along its run: CaptureStart settles the start and end values, then
 * ApplyValue turns a time into a value and writes it to the target. Read and Write map the channel
 * to a transform property or to the record's getter and setter, with vectors, rotations and colors
 * all carried as four floats. CaptureStart has to come first, since it rewrites from and to in the
 * record and ApplyValue relies on the form it leaves them in.
 */
#include "engine/tween/TweenValues.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Punch.h"

namespace mb::detail {
namespace {

TweenValue Add(const TweenValue& a, const TweenValue& b) {
  return {{a.v[0] + b.v[0], a.v[1] + b.v[1], a.v[2] + b.v[2], a.v[3] + b.v[3]}};
}

// a * (1 - e) + b * e lands exactly on a at 0 and on b at 1.
float Blend(float a, float b, float e) { return a * (1 - e) + b * e; }

TweenValue Blend(const TweenValue& a, const TweenValue& b, float e) {
  return {{Blend(a.v[0], b.v[0], e), Blend(a.v[1], b.v[1], e), Blend(a.v[2], b.v[2], e),
           Blend(a.v[3], b.v[3], e)}};
}

TweenValue Offset(const TweenValue& base, const TweenValue& by, float f) {
  return {{base.v[0] + by.v[0] * f, base.v[1] + by.v[1] * f, base.v[2] + by.v[2] * f,
           base.v[3] + by.v[3] * f}};
}

TweenValue Read(const TweenRecord& r) {
  // The five transform channels need r.object to be set; the other channels leave t unused, so a
  // null object is fine there.
  const Transform* t = r.object ? &r.object->GetTransform() : nullptr;
  switch (r.channel) {
    case Channel::Position: return Pack(t->GetPosition());
    case Channel::LocalPosition: return Pack(t->GetLocalPosition());
    case Channel::LocalScale: return Pack(t->GetLocalScale());
    case Channel::Rotation: return Pack(t->GetRotation());
    case Channel::LocalRotation: return Pack(t->GetLocalRotation());
    case Channel::Accessor: return r.getter ? r.getter() : r.from;
    case Channel::None:
    case Channel::Sequence: break;
  }
  return {};
}

void Write(TweenRecord& r, const TweenValue& value) {
  Transform* t = r.object ? &r.object->GetTransform() : nullptr;
  switch (r.channel) {
    case Channel::Position: t->SetPosition(AsVec3(value)); break;
    case Channel::LocalPosition: t->SetLocalPosition(AsVec3(value)); break;
    case Channel::LocalScale: t->SetLocalScale(AsVec3(value)); break;
    case Channel::Rotation: t->SetRotation(AsQuat(value)); break;
    case Channel::LocalRotation: t->SetLocalRotation(AsQuat(value)); break;
    case Channel::Accessor:
      if (r.setter) r.setter(value);
      break;
    case Channel::None:
    case Channel::Sequence: break;
  }
}

}  // namespace

void CaptureStart(TweenRecord& r) {
  if (!r.hasFrom) r.from = Read(r);
  switch (r.mix) {
    case Mix::Lerp:
      // Overwrites the relative end, so this must run once per start: with a preset from of 2 and
      // to of 3, one pass gives 5 and a second would give 7.
      if (r.relative) r.to = Add(r.from, r.to);
      break;
    case Mix::Slerp:
      if (r.relative) r.to = Pack(AsQuat(r.from) * AsQuat(r.to));
      break;
    case Mix::EulerLerp:
      // From here on from holds angles, not a quaternion. ApplyValue blends them as plain numbers,
      // so 10 to 350 passes 180 at e = 0.5 instead of taking the short way round.
      r.from = Pack(AsQuat(r.from).EulerAngles());
      if (r.relative) r.to = Add(r.from, r.to);
      break;
    case Mix::AlphaOnly:
      if (r.relative) r.to.v[3] += r.from.v[3];
      break;
    case Mix::AxisAdd:
    case Mix::Punch:
    case Mix::PunchEuler: break;
  }
}

void ApplyValue(TweenRecord& r, double t, bool done) {
  const float u = r.duration > 0 ? static_cast<float>(t / r.duration) : 1.0f;
  const float e = done ? 1.0f : Evaluate(r.ease, u, r.easeParams);
  switch (r.mix) {
    case Mix::Lerp: Write(r, done ? r.to : Blend(r.from, r.to, e)); break;
    case Mix::Slerp:
      Write(r, done ? r.to : Pack(Slerp(AsQuat(r.from), AsQuat(r.to), e)));
      break;
    case Mix::EulerLerp:
      Write(r, Pack(Quat::Euler(AsVec3(done ? r.to : Blend(r.from, r.to, e)))));
      break;
    case Mix::AxisAdd:
      // Here to stays a turn relative to the start, which is why CaptureStart leaves it alone; e =
      // 1 gives the full turn.
      Write(r, Pack(AsQuat(r.from) * Quat::Euler(AsVec3(r.to) * e)));
      break;
    case Mix::AlphaOnly: {
      // With a getter the color is read afresh, so changes made elsewhere to the other three
      // components survive the tween.
      TweenValue color = r.getter ? r.getter() : r.from;
      color.v[3] = done ? r.to.v[3] : Blend(r.from.v[3], r.to.v[3], e);
      Write(r, color);
      break;
    }
    case Mix::Punch: {
      const float f = done ? 0.0f : PunchFactor(e, r.swings, r.elasticity);
      // A punch ends where it began, so done writes from itself.
      Write(r, done ? r.from : Offset(r.from, r.punch, f));
      break;
    }
    case Mix::PunchEuler: {
      const float f = done ? 0.0f : PunchFactor(e, r.swings, r.elasticity);
      Write(r, done ? r.from : Pack(AsQuat(r.from) * Quat::Euler(AsVec3(r.punch) * f)));
      break;
    }
  }
}

}  // namespace mb::detail
