#pragma once
// The magnet tube: follows the pointer over the board and, while the pointer is held,
// pulls the beads of its color (or skin object) inside its suction volume, holds them and
// carries them; on release every bead is handed back to the physics engine.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Material.h"
#include "engine/core/Math.h"
#include "src/game/GameTypes.h"

namespace mb {

class BallController;
class CapsuleCollider;
class GameManager;
class GameObject;
class Input;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;

class MagTubeController : public Component {
 public:
  BallColor ballColor = BallColor::Blue;
  SkinObject skinObject = SkinObject::NonSkinObject;
  std::vector<MeshRenderer*> colorMeshes;
  Transform* magnetPoint = nullptr;
  Transform* kinematicCutoffPoint = nullptr;
  float magnetForce = 2;
  float movementMultiplier = 1.25f;
  MaterialRef OffMaterial;
  bool MagTubeIsOff = false;
  std::vector<SpriteRenderer*> sprites;
  TextMesh* holdingCountText = nullptr;  ///< optional
  Transform* UtilityTransform = nullptr;
  GameObject* SkinObjectContainer = nullptr;  ///< optional; spins
  float SkinObjectScale = 6;
  float height = 6;  ///< hover height of the tube's pivot over the world's floor, world units
  float capturedDrag = 5;
  float defaultDrag = 0.5f;
  float referenceHeight = 2688;  ///< pixels
  float referenceWidth = 1242;   ///< pixels
  float widthRatio = 1;   ///< referenceWidth / the screen's width, kept to the screen's size
  float heightRatio = 1;
  Vec2 lastMousePosition;
  int defaultLayer = 0;
  int noCollideWithBoundary = 9;
  std::vector<BallController*> capturedBalls;
  GameManager* gameManager = nullptr;  ///< found on the first frame when not set
  float xBoundaryDistance = 5;
  float zBoundaryDistance = 10;
  float downScaleHeight = 1;
  float downScaleThreshold = 2.5f;
  float downScaleDuration = 0.07f;  ///< seconds
  CapsuleCollider* suctionTrigger = nullptr;  ///< the suction volume on the tube's object
  /// Optional: a soft disc on the floor right below the tube, kept there as the tube moves.
  /// The tube hovers over the board, so a camera looking down at a slant shows its picture
  /// well off the spot it pulls from; the disc shows that spot.
  Transform* suctionMark = nullptr;
  /// World height of the disc: over the floor and the compartments' plates (0.02 thick).
  static constexpr float kSuctionMarkHeight = 0.03f;
  /// Puts the suction mark on the floor right below the tube; the tube's update does it, and
  /// whatever moves the tube later in a frame (its drop into view) does it again.
  void PlaceSuctionMark();

  void CheckTransformBoundaries();
  void RemoveAllChildBalls(bool resetDrag);
  /// Every bead of the level back to the board and the physics engine, but a bead being
  /// carried back from the floor, which its return hands back.
  void ResetAllBalls(bool resetDrag);
  void UpdateCountText();
  bool CountShows() const;
  void ClearCapturedBalls();
  void SetMagTubeOff();
  void SetSuctionTriggerRadius(float radius);
  /// Drops a bead that is going away (destroyed or deactivated, so no leave will come).
  void ForgetBall(BallController* ball);
  /// Room for `beads` beads in the capture list and under the tube, made at a level's load so
  /// that taking more beads than ever before in play does not touch the heap.
  void MakeRoomForBeads(int beads);
  // The tube's look (src/skins/MagTubeLook.cpp).
  void SetMagTubeColor(BallColor color);
  void SetMagTubeSkin(SkinObject object);
  /// The GameManager on the scene object "GameManager", when not set yet. The first level
  /// sets the tube's look before the tube has had its first frame.
  void FindGameManager();

  /// A bead matches when its skin object (skin level) or color equals the tube's.
  bool Matches(const BallController& ball) const;
  /// The tube follows the pointer only during play and while no panel covers the board
  /// (the skins panel, or any live ScreenCover of the host or the game).
  bool ListensToPointer() const;
  /// Some bead hangs in the tube (taken by a press or on entry while held).
  bool HoldsBeads() const;
  /// The beads hanging in the tube; the count over it shows this.
  int HeldCount() const;
  /// World units the tube moves per pixel of finger travel on the reference screen (before
  /// the screen ratios): the same at every frame rate.
  float TravelPerPixel() const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ShowCount(std::string text);
  int shownCount_ = 0;
  std::vector<Transform*> childrenWalked_;  ///< scratch of RemoveAllChildBalls, kept for its room
  int ratiosWidth_ = 0;   ///< the screen size the ratios were computed for, pixels
  int ratiosHeight_ = 0;

 protected:
  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  /// The screen ratios for the screen's size now: a window can be resized, and the same
  /// gesture over the board must then move the tube as far as it did before.
  void FollowScreenSize(const Input& input);
  void FollowPointer();
  void HandleRelease();
  void HandlePress();
  void Move(const Input& input);
  void Translate(Vec2 pixels);
  void Hold(BallController& ball);
  void Pull(BallController& ball);
  void ScaleBall(BallController& ball, float scale);
  void RestoreScaleIfLow(BallController& ball);
  void RestoreScale(BallController& ball);
  void TintSprites(Color color);
  void ClearSkinCopy();
  Transform* BoardTransform() const;
  float Now() const;
};

}  // namespace mb
