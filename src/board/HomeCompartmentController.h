#pragma once
// One home compartment of a board: it collects one color (or skin object), counts the
// matching beads inside its trigger volume and shows them as a percentage of that color.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "src/game/GameRecords.h"
#include "src/game/GameTypes.h"

namespace mb {

class BallController;
class CompartmentFlashController;
class GameManager;
class MeshRenderer;
class TextMesh;
class Transform;

class HomeCompartmentController final : public Component {
 public:
  SkinMode skinMode = SkinMode::Standard;
  std::vector<MeshRenderer*> colorMeshes;
  BallColor ballColor = BallColor::Blue;
  SkinObject skinObject = SkinObject::NonSkinObject;
  TextMesh* TextCount = nullptr;
  CompartmentFlashController* flash = nullptr;  ///< optional: glows when a bead comes home
  GameManager* gameManager = nullptr;
  BallColorList* ballList = nullptr;        ///< bound at the first count change
  SkinObjectList* skinObjectList = nullptr;  ///< bound likewise
  std::vector<Transform*> dropPoints;
  int ballsHomeCount = 0;
  bool homeEnabled = true;
  bool isRotating = false;
  Vec3 TextCountRotation = {60, 0, 0};  ///< degrees, world
  int currentDropPointIndex = 0;
  int dropPointStackCount = 0;

  void InitHomeCompartment(GameManager* gm, SkinMode mode, BallColor color,
                           SkinObject object, bool rotating);
  void DisableHomeCompartment();
  /// Before each load: count 0, both groups unbound.
  void Reset();
  void SetBallsHomeCount(int newCount);
  void ShowCountText(bool visible);
  void removeFromHome(BallController* ball);
  void TriggerHaptic();
  /// The next drop position; each full pass over the drop points is `stackHeight` higher.
  Vec3 getNextDropPointPosition(float stackHeight);
  bool Matches(const BallController& ball) const;
  /// "52%" for 13 of 25: rounded half to even, and never "100%" short of every bead.
  static std::string PercentText(int home, int total);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  int GroupSize();
};

}  // namespace mb
