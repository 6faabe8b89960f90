#pragma once
// Internal to the tween module: reading a tween's start value and writing its value at a
// point of its run, for every channel and mix.

#include "engine/tween/TweenRecord.h"

namespace mb::detail {

/// Reads the start value (and turns a relative end into an absolute one). May call the
/// record's getter.
void CaptureStart(TweenRecord& record);
/// Writes the value `t` seconds into the run; `done` writes the exact end value.
void ApplyValue(TweenRecord& record, double t, bool done);

}  // namespace mb::detail
