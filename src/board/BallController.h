#pragma once
// One bead: its color or skin object, its state flags, its highlight flash and the small
// operations by which the tube and the compartments change its layer and kinematic state.
// The root object carries this and the Rigidbody; the collider sits on a child object, so a
// collider identifies its bead through its parent.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/game/GameTypes.h"

namespace mb {

class Collider;
class GameManager;
class MeshRenderer;
class Rigidbody;
class Transform;

class BallController final : public Component {
 public:
  using BallColor = mb::BallColor;

  bool isSkinObject = false;
  BallColor ballColor = BallColor::Blue;
  SkinObject skinObject = SkinObject::NonSkinObject;  ///< a skin template's own value
  bool captured = false;              ///< in the tube's capture list
  bool isHome = false;                ///< counted home in the compartment of its color
  bool isInAHomeCompartment = false;  ///< inside some compartment's trigger volume
  bool ballIsReturningToBoard = false;
  Color BallHighlightColor = Color::White();
  float preventSurfaceCollisionUntil = 0;  ///< game time
  bool enableEmissionHighlight = false;
  bool enableMainColorHighlight = false;
  MeshRenderer* mesh = nullptr;
  /// A skin model drawn without `mesh`; the engine has one renderer kind, so this is a
  /// MeshRenderer too.
  MeshRenderer* skinnedMesh = nullptr;
  Collider* collider = nullptr;
  GameManager* gameManager = nullptr;
  float kinematicAfterDuration = 0.75f;  ///< seconds
  float kinematicStartTime = 0;          ///< game time; 0 = timer not running
  bool isKinematic = false;
  bool downScaled = false;
  float defaultScale = 1;
  Color defaultEmissionColor = {0.5f, 0.5f, 0.5f, 1};
  Color defaultMainColor = {0.5f, 0.5f, 0.5f, 1};
  bool useSkinnedMesh = false;
  /// Game time since which the bead has been below the board without a return; -1 = not.
  float belowBoardSince = -1;

  void InitBall(BallColor color, GameManager* manager);
  void InitSkinObject(GameManager* manager);
  void HighlightBall();
  /// Layer of the root object and of the collider's object.
  void SetObjectLayer(int layer);
  void PreventSurfaceCollisionForNSeconds(float seconds);
  void StartKinematicTimer();
  void SetKinematic(Transform* parent, Vec3 kinematicCutoffPoint);
  void SetNonKinematic();
  /// Starts carrying an escaped bead back; ignored for beads in a compartment, beads
  /// already returning and beads still in their surface grace time.
  void ReturnBallToBoard(float delay);

  Rigidbody* GetBody() const;
  /// The renderer that draws the bead (mesh or skinnedMesh).
  MeshRenderer* GetActiveRenderer() const;
  /// The bead whose collider this is (the collider's parent carries it), or null.
  static BallController* FromCollider(const Collider& other);

 protected:
  void RemapReferences(const CloneMap& map) override;
  /// A bead that goes away inside the suction volume gets no leave: the tubes forget it.
  void OnDisable() override;

 private:
  float Now() const;
};

}  // namespace mb
