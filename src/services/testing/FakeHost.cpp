/*
 * Stands in for the host bridge: calls are written to a log, and queries answer from values the
 * test has set. OpenPlacementAd queues an ad in pending_ when its placement is ready and a
 * callback came with it. The test ends that ad later through FinishVideo or FinishAd, which both
 * hand over to Finish, where the callback runs.
 */
#include "src/services/testing/FakeHost.h"

#include <algorithm>

namespace mb {
namespace {

std::string Bool(bool value) { return value ? "true" : "false"; }

// Fields appear in the container's order: a=1 and b=2 become "{a=1, b=2}", and no fields give
// "{}".
std::string FieldsText(const PointFields& fields) {
  std::string text = "{";
  for (const auto& [key, value] : fields) {
    // Before the first field the text is just the brace, so a size above 1 means a separator is
    // due.
    if (text.size() > 1) text += ", ";
    text += key + "=" + value;
  }
  return text + "}";
}

}  // namespace

// With nothing pending, begin() equals end(), which Finish answers with false.
bool FakeHost::FinishVideo(bool played) { return Finish(pending_.begin(), played); }

bool FakeHost::FinishAd(const std::string& placement, bool played) {
  const auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const PendingAd& ad) { return ad.placement == placement; });
  return Finish(it, played);
}

bool FakeHost::Finish(std::deque<PendingAd>::iterator it, bool played) {
  if (it == pending_.end()) return false;
  // Out of the list first: the callback may open the next ad.
  AdFinished onFinished = std::move(it->onFinished);
  // Erasing invalidates the iterator, so the callback has to be moved out before this.
  pending_.erase(it);
  onFinished(played);
  return true;
}

bool FakeHost::IsPending(const std::string& placement) const {
  return std::any_of(pending_.begin(), pending_.end(),
                     [&](const PendingAd& ad) { return ad.placement == placement; });
}

void FakeHost::OpenPlacementAd(const std::string& placement, AdFinished onFinished) {
  log_.Record("OpenPlacementAd", {placement, onFinished ? "callback" : "no callback"});
  const auto it = ready_.find(placement);
  // An entry from SetReady wins over allReady_, even when it is false.
  const bool ready = it != ready_.end() ? it->second : allReady_;
  // In the other cases the callback is dropped without being called, not even with false.
  if (ready && onFinished) pending_.push_back({placement, std::move(onFinished)});
}

// Leaves pending_ alone, so an ad waiting there can still be finished after the close.
void FakeHost::ClosePlacementAd(const std::string& placement) {
  log_.Record("ClosePlacementAd", {placement});
}

bool FakeHost::IsPlacementReady(const std::string& placement) const {
  log_.Record("IsPlacementReady", {placement});
  const auto it = ready_.find(placement);
  return it != ready_.end() ? it->second : allReady_;
}

bool FakeHost::IsPlacementOpenInLevel(const std::string& placement, int level) const {
  log_.Record("IsPlacementOpenInLevel", {placement, std::to_string(level)});
  const auto it = fromLevel_.find(placement);
  // With 5 set for a placement, level 4 gives false and level 5 gives true.
  return it != fromLevel_.end() && level >= it->second;
}

void FakeHost::OpenNativePlacementAd(const ScreenRect& area, const std::string& placement) {
  // The casts cut off fractions, so an area at 10.9, 20 sized 300 by 50 is logged as "10,20
  // 300x50".
  log_.Record("OpenNativePlacementAd",
              {placement, std::to_string(static_cast<int>(area.x)) + "," +
                              std::to_string(static_cast<int>(area.y)) + " " +
                              std::to_string(static_cast<int>(area.width)) + "x" +
                              std::to_string(static_cast<int>(area.height))});
}

std::string FakeHost::GetChannelName() const {
  log_.Record("GetChannelName");
  return channel_;
}

bool FakeHost::IsExitDialogSupported() const {
  log_.Record("IsExitDialogSupported");
  return exitDialog_;
}

void FakeHost::SetPromotionItemVisible(bool visible) {
  log_.Record("SetPromotionItemVisible", {Bool(visible)});
  promotionVisible_ = visible;
}

void FakeHost::SendPoint(const std::string& eventId) { log_.Record("SendPoint", {eventId}); }

void FakeHost::SendPoint(const std::string& eventId, const std::string& label) {
  log_.Record("SendPoint", {eventId, label});
}

void FakeHost::SendPoint(const std::string& eventId, const PointFields& fields) {
  log_.Record("SendPoint", {eventId, FieldsText(fields)});
}

void FakeHost::ReportLevelStart(const std::string& levelName) {
  log_.Record("ReportLevelStart", {levelName});
}

void FakeHost::ReportLevelFinish(const std::string& levelName, const std::string& score) {
  log_.Record("ReportLevelFinish", {levelName, score});
}

void FakeHost::ReportLevelFail(const std::string& levelName, const std::string& score) {
  log_.Record("ReportLevelFail", {levelName, score});
}

}  // namespace mb
