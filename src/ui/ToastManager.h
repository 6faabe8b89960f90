#pragma once
// Short messages over the game that stack upwards and fade on their own. One manager,
// reached through ToastManager::Instance; any code with a word for the player calls
// CreatToast.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace mb {

class GameObject;
class ToastHandler;

class ToastManager : public Component {
 public:
  /// Seconds a new toast and the ones above it take to reach their slots.
  static constexpr float kStackSeconds = 0.2f;

  /// The one manager; null while none is alive.
  static ToastManager* Instance;
  static ToastManager* GetInstance() { return Instance; }

  GameObject* ToastPrefab = nullptr;   ///< cloned per toast; carries a ToastHandler
  std::vector<ToastHandler*> ToastList;  ///< live toasts, newest first
  GameObject* Parent = nullptr;        ///< new toasts start here, as its children
  /// When set: the screen height (pixels, from the bottom) that the lowest toast stays
  /// `clearance` canvas units above, the whole stack lifted as far as it takes.
  std::function<float()> keepAbove;
  float clearance = 12;

  ToastManager() = default;
  ToastManager(const ToastManager& other);
  ~ToastManager() override;

  /// A new toast in slot 1; the live ones move one slot up. Nothing without a template or
  /// parent.
  void CreatToast(const std::string& str);
  /// Every live toast to its slot, the newest lowest: one background height above the
  /// parent (or higher, clear of `keepAbove`), each older one resting on the one below it
  /// (slot i + 1 at i + 1 heights when all are as high).
  void ToastMove(float speed);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Remove(ToastHandler* toast);
  /// Canvas units the stack must rise above its slots to stay clear of `keepAbove`.
  float Lift(float lowestHeight) const;
};

/// A toast through the one manager, when there is one (a test scene may have none).
void ShowToast(const std::string& message);

}  // namespace mb
