#pragma once
// Conversions between the engine's value types and Bullet's. Both use the same quaternion
// convention, so these are plain copies.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace mb {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace mb
