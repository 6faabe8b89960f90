#pragma once
// A board: its home compartments, the return points of escaped beads, its colored meshes and
// dividers, and the rotation of a turning board.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class GameManager;
class HomeCompartmentController;
class MeshRenderer;
class Transform;

class BoardController : public Component {
 public:
  std::vector<HomeCompartmentController*> homeCompartments;
  std::vector<Transform*> DropPoints;  ///< where escaped beads come back (x, z)
  std::vector<MeshRenderer*> boardMeshes;
  Color boardColor = Color::White();
  Transform* magTubeStartPosition = nullptr;
  bool rotating = false;
  // The board's extent in its own frame (world units), for framing it on screen.
  Vec2 size{10, 20};             ///< floor, x by z
  float floorThickness = 0.5f;
  float boundaryHeight = 3;      ///< the rim above the floor
  float boundaryThickness = 0.5f;
  float rotationSpeed = 10;  ///< degrees per second
  std::vector<MeshRenderer*> transparentMeshes;
  GameManager* gameManager = nullptr;

  void InitBoard(GameManager* gm, Color color);
  void HideCountTexts();

 protected:
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void InitCompartment(GameManager& gm, int index);
};

}  // namespace mb
