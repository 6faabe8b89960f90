/*
 * Hides the value type of an accessor tween from the runner. PackGetter and PackSetter wrap the
 * typed functions in lambdas that convert to and from TweenValue, and MakeTypedAccessor hands both
 * to MakeAccessor, which stores them in the record.
 */
#pragma once
// Internal to the tween module: wraps typed getters and setters into the records' packed
// form, once, when a tween is made.

#include <functional>
#include <utility>

#include "engine/core/InlineFunction.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenRunner.h"

namespace mb::detail {

// No general body: a type without a specialization below fails to link.
template <class T>
T Unpack(const TweenValue& v);
template <>
inline float Unpack<float>(const TweenValue& v) { return AsFloat(v); }
template <>
inline Vec2 Unpack<Vec2>(const TweenValue& v) { return AsVec2(v); }
template <>
inline Vec3 Unpack<Vec3>(const TweenValue& v) { return AsVec3(v); }
template <>
inline Color Unpack<Color>(const TweenValue& v) { return AsColor(v); }

template <class T>
InlineFunction<TweenValue()> PackGetter(std::function<T()> getter) {
  // An empty function stays empty; wrapped, it would test as set and throw when called.
  if (!getter) return {};
  return [g = std::move(getter)] { return Pack(g()); };
}

template <class T>
InlineFunction<void(const TweenValue&)> PackSetter(std::function<void(T)> setter) {
  if (!setter) return {};
  return [s = std::move(setter)](const TweenValue& v) { s(Unpack<T>(v)); };
}

}  // namespace mb::detail

namespace mb {

template <class T>
Tween TweenRunner::MakeTypedAccessor(detail::Mix mix, TweenTarget target, TweenGetter<T> getter,
                                     TweenSetter<T> setter, detail::TweenValue to,
                                     float duration) {
  return MakeAccessor(mix, target, detail::PackGetter(std::move(getter)),
                      detail::PackSetter(std::move(setter)), to, duration);
}

}  // namespace mb
