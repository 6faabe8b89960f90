#pragma once
// A board: its home compartments, the return points of escaped beads, its colored meshes and
// dividers, the rotation of a turning board, and the return of beads that fell below it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace mb {

class BallController;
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
  /// Beads of this level that fell below the board and were sent back (reset by InitBoard).
  int lostBeadsReturned = 0;

  void InitBoard(GameManager* gm, Color color);
  void HideCountTexts();
  /// The bead has left the board: its centre lies well below the top of the floor.
  bool IsBelowBoard(const BallController& ball) const;

 protected:
  void Update() override;
  void FixedUpdate() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void InitCompartment(GameManager& gm, int index);
  /// The height under which a bead's centre has left the board.
  float LostBelow() const;
};

}  // namespace mb
