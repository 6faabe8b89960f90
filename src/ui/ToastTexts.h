#pragma once
// The words the game says to the player in toasts, in one place.

#include "engine/prefs/OpenPrefStore.h"

namespace mb::toasts {

/// The progress file was damaged; it was kept aside and a new store made.
inline constexpr const char* kStoreSetAside = "存档损坏，已另存备份";
/// The progress file cannot be written; this session's progress is not kept.
inline constexpr const char* kStoreNotSaved = "本次游戏进度无法保存";

/// The toast for what opening the store found; null when there is nothing to say.
inline const char* StoreNoticeText(PrefStoreNotice notice) {
  switch (notice) {
    case PrefStoreNotice::SetAside: return kStoreSetAside;
    case PrefStoreNotice::NotSaved: return kStoreNotSaved;
    case PrefStoreNotice::None: break;
  }
  return nullptr;
}

}  // namespace mb::toasts
