#include "src/services/GameTJ.h"

#include <map>

#include "engine/core/Log.h"
#include "src/services/HostPoints.h"

namespace mb {

std::string GameTJ::videoAdEventId(const std::string& adName) {
  static const std::map<std::string, std::string> kVideoAdEvents = {
      {"double_qtvk", "hvdr_AD_double"}, {"gold_qtvk", "hvdr_AD_gold"},
      {"level_win_qtvk", "hvdr_AD_level_win"}, {"shop_qtvk", "hvdr_AD_shop"},
      {"pass_qtvk", "hvdr_AD_pass"}};
  const auto it = kVideoAdEvents.find(adName);
  return it == kVideoAdEvents.end() ? std::string() : it->second;
}

void GameTJ::VideoAD_Show(const std::string& adName) {
  if (points_) points_->SendPoint("onVideoShow", videoAdEventId(adName));
}

void GameTJ::Level_Enter(int id) {
  currLevelName_ = std::to_string(id);
  Log::Info("DotManager: 关卡开始" + *currLevelName_ + " <<<<<<<<-- ");
  if (points_) points_->ReportLevelStart(*currLevelName_);
}

}  // namespace mb
