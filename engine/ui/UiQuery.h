#pragma once
// Finding UI elements on screen, for scripted taps (tests, the autoplay bot).

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace mb {

class GameObject;
class Scene;
class ScriptedInput;

/// Screen-pixel centre of the rect of `object` (its rect transform, or a root canvas).
Vec2 GetScreenCenter(const GameObject& object);
/// Same for the first active object called `name`; empty when there is none.
std::optional<Vec2> FindScreenCenter(const Scene& scene, std::string_view name);
/// Appends a tap (two frames) at the centre of the first active object called `name`, as
/// it is laid out now. False, and nothing appended, when there is no such object.
bool TapUiElement(ScriptedInput& script, const Scene& scene, std::string_view name);

}  // namespace mb
