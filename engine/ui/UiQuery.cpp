/*
 * Resolves a name to an object, then to the centre of its rect, then to a tap; the script gets
 * bare coordinates, so a later layout change does not move a tap already appended.
 */
#include "engine/ui/UiQuery.h"

#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"

namespace mb {

Vec2 GetScreenCenter(const GameObject& object) {
  return ComputeWorldFrame(object).WorldRect().Center();
}

std::optional<Vec2> FindScreenCenter(const Scene& scene, std::string_view name) {
  const GameObject* object = scene.Find(name);
  if (!object) return std::nullopt;
  return GetScreenCenter(*object);
}

bool TapUiElement(ScriptedInput& script, const Scene& scene, std::string_view name) {
  const std::optional<Vec2> centre = FindScreenCenter(scene, name);
  if (!centre) return false;
  script.Tap(*centre);
  return true;
}

}  // namespace mb
