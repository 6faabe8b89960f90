/*
 * Passes two button handlers on to the host bridge; with none set, no page is requested.
 */
#include "src/services/BtnManager.h"

#include "engine/core/Log.h"
#include "src/services/HostChannel.h"

namespace mb {

void BtnManager::BtnPrivacy() {
  if (channel) channel->ShowPrivacyPolicy();
}

void BtnManager::OnClickGengDuoJingCai() {
  Log::Info("更多精彩");
  if (channel) channel->ShowMoreGames();
}

}  // namespace mb
