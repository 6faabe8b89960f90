#include "src/board/BeaconController.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"

namespace mb {

BeaconController::BeaconController(const BeaconController& other)
    : Component(other), mesh(other.mesh), glow(other.glow), color(other.color) {}

void BeaconController::RemapReferences(const CloneMap& map) {
  map.Remap(mesh);
  map.Remap(glow);
}

void BeaconController::SetBeaconAtPosition(Color newColor, Vec3 position) {
  color = newColor;
  GetTransform().SetPosition(position);
  // Each beacon tints its own material (made on the first call), so beacons of different
  // colors never share one and later calls touch no memory.
  if (mesh) {
    Material& material = mesh->GetMaterial();
    material.mainColor = newColor;
    material.emissionColor = newColor;
  }
  if (glow) {
    Material& light = glow->GetMaterial();
    light.mainColor = {newColor.r, newColor.g, newColor.b, light.mainColor.a};
    light.emissionColor = {newColor.r, newColor.g, newColor.b, 1};
  }
}

}  // namespace mb
