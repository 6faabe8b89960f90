#pragma once
// The texts of the toasts on screen, newest first, for tests of who says what to the player.

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/ui/ToastHandler.h"
#include "src/ui/ToastManager.h"

namespace mb::test {

inline std::vector<std::string> ShownToasts() {
  std::vector<std::string> texts;
  if (ToastManager* manager = ToastManager::GetInstance()) {
    for (const ToastHandler* toast : manager->ToastList) texts.push_back(toast->text->GetText());
  }
  return texts;
}

}  // namespace mb::test
