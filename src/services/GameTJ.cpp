/*
 * Turns game moments into points sent through the host bridge. The video methods look up their
 * label by placement, while the level methods share the name stored by Level_Enter, which must run
 * before Level_Succ or Level_Fail for their reports to carry a name. Without a bridge nothing is
 * sent, though the level methods still log.
 */
#include "src/services/GameTJ.h"

#include <map>

#include "engine/core/Log.h"

namespace mb {
namespace {

void Note(const std::string& line) { Log::Info("DotManager: " + line); }

}  // namespace

std::string GameTJ::videoAdEventId(const std::string& adName) {
  // Built on the first call and shared by all instances. A placement missing here yields an empty
  // label, not an error.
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

void GameTJ::VideoAD_Play(const std::string& adName) {
  if (points_) points_->SendPoint("onVideoPlay", videoAdEventId(adName));
}

void GameTJ::VideoAD_Success(const std::string& adName) {
  if (!points_) return;
  // One lookup serves both points. VideoAD_Fail sends only the second, so the first is what marks
  // a video played to its end.
  const std::string id = videoAdEventId(adName);
  points_->SendPoint("onVideoCompleted", id);
  points_->SendPoint("onVideoFinish", id);
}

void GameTJ::VideoAD_Fail(const std::string& adName) {
  if (points_) points_->SendPoint("onVideoFinish", videoAdEventId(adName));
}

void GameTJ::CustomEvent(const std::string& eventId, const std::string& label) {
  // An empty label selects the call without a label instead of sending an empty one, unlike the
  // video points.
  if (label.empty()) {
    Note("打点" + eventId + " <<<<<<<< ");
    if (points_) points_->SendPoint(eventId);
    return;
  }
  Note("打点" + eventId + " <<<<<<<<- " + label);
  if (points_) points_->SendPoint(eventId, label);
}

void GameTJ::CustomEvent(const std::string& eventId, const PointFields* fields) {
  // Null returns before the log line, so it leaves no trace there either.
  if (!fields) return;
  Note("打点" + eventId + " <<<<<<<<-- ");
  if (points_) points_->SendPoint(eventId, *fields);
}

void GameTJ::setLevelName(int id) { currLevelName_ = std::to_string(id); }

void GameTJ::Level_Enter(int id) {
  // Stored first, because the log line and the report both read the name back through LevelName().
  setLevelName(id);
  Note("关卡开始" + LevelName() + " <<<<<<<<-- ");
  if (points_) points_->ReportLevelStart(LevelName());
}

void GameTJ::Level_Succ() {
  Note("关卡完成" + LevelName() + " <<<<<<<<-- ");
  if (points_) points_->ReportLevelFinish(LevelName(), "");
}

void GameTJ::Level_Fail() {
  Note("关卡失败" + LevelName() + " <<<<<<<<-- ");
  if (points_) points_->ReportLevelFail(LevelName(), "");
}

}  // namespace mb
