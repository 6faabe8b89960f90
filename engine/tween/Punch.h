#pragma once
// The shape of a punch: a value knocked toward `punch` that swings around its rest value
// and settles back on it, the swings shrinking linearly to nothing.
//   vibrato     swings per second of punch (at least two swings in all): a 0.5 s punch at
//               the default 10 swings out and back five times
//   elasticity  how far the swings reach on the side opposite the punch, 0..1 (values
//               outside are clamped): 0 only ever moves toward the punch and back, 1 swings
//               as far to the other side as the decay allows
// The first swing reaches the full punch; the value is back at rest exactly at the end.

namespace mb {

/// Swings over a punch of `duration` seconds.
float GetPunchSwings(int vibrato, float duration);
/// Elasticity as the punch uses it.
float ClampPunchElasticity(float elasticity);

/// The punch's offset at time fraction `u` (0..1) as a multiple of the punch vector.
float PunchFactor(float u, float swings, float elasticity);

}  // namespace mb
