/*
 * Lists each cover with its scene while enabled, so the screen stays covered until the last one is
 * disabled.
 */
#include "engine/ui/ScreenCover.h"

#include "engine/core/Scene.h"

namespace mb {

bool ScreenCover::IsScreenCovered(const Scene& scene) {
  return !scene.GetListed<ScreenCover>().empty();
}

void ScreenCover::OnEnable() { GetScene().AddListed(this); }
void ScreenCover::OnDisable() { GetScene().RemoveListed(this); }

}  // namespace mb
