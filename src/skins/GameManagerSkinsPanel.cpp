// GameManager's share of the skins panel, as far as level loading needs it. The panel's
// buttons come with the skins panel; until then InitSkinsUI and RefreshSkinsUI only log,
// and the random choices work out each pack's state from the store and the pack the way
// a panel button does (without the earned-by-level reward that a refresh pays).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "src/game/GameManager.h"
#include "src/game/Progress.h"

namespace mb {
namespace {

enum class PackState { Unaquirable, Unaquired, Aquired, Selected, ComingSoon };

PackState StateOfPack(GameManager& gm, int skinId) {
  const Progress progress(gm.Prefs());
  const SkinPack& pack = gm.skinPacks[static_cast<std::size_t>(skinId)];
  if (progress.GetCurrentSkinID() == skinId) return PackState::Selected;
  if (skinId == 0 || progress.IsSkinAcquired(skinId)) return PackState::Aquired;
  if (pack.ComingSoon) return PackState::ComingSoon;
  if (pack.availableForRandomSelection) return PackState::Unaquired;
  return gm.GetUserFacingLevelNumber() < pack.availableAfterLevel ? PackState::Unaquirable
                                                                  : PackState::Aquired;
}

// Skin ids from 1 upward whose state is one of `wanted`.
std::vector<int> PacksIn(GameManager& gm, std::initializer_list<PackState> wanted) {
  std::vector<int> ids;
  for (std::size_t id = 1; id < gm.skinPacks.size(); ++id) {
    const PackState state = StateOfPack(gm, static_cast<int>(id));
    for (PackState w : wanted) {
      if (state == w) ids.push_back(static_cast<int>(id));
    }
  }
  return ids;
}

int RandomElement(GameManager& gm, const std::vector<int>& ids) {
  if (ids.empty()) return 0;
  const int pick = gm.GetEngine().GetRandom().Range(0, static_cast<int>(ids.size()));
  return ids[static_cast<std::size_t>(pick)];
}

}  // namespace

void GameManager::InitSkinsUI() { Log::Info("InitSkinsUI"); }

void GameManager::RefreshSkinsUI(bool /*updateUI*/) { Log::Info("RefreshSkinsUI"); }

std::vector<int> GameManager::GetListOfUnacquiredSkinIDs() {
  return PacksIn(*this, {PackState::Unaquired});
}

int GameManager::GetRandomUnacquiredSkinID() {
  return RandomElement(*this, GetListOfUnacquiredSkinIDs());
}

// Until the panel lands there is no reload on closing it to ask for: the selection takes
// effect at the next level load.
void GameManager::OnSkinSelected(int SkinID) {
  Progress progress(Prefs());
  currentSkinPackIndex = SkinID;
  skinMode = SkinID != 0 ? SkinMode::Skin : SkinMode::Standard;
  progress.SetSkinMode(SkinID != 0);
  progress.SetCurrentSkinID(SkinID);
  if (SkinID != 0) progress.SetSkinPrevSelected(SkinID);
  RefreshSkinsUI(true);
  if (services.analytics) services.analytics->SendDesignEvent("SkinSelected", static_cast<float>(SkinID));
  if (services.remoteSettings) services.remoteSettings->TrackDesign("SkinSelected", std::to_string(SkinID));
}

int GameManager::GetAnyRandomNonDefaultSkinID() {
  return RandomElement(*this, PacksIn(*this, {PackState::Aquired, PackState::Unaquired}));
}

}  // namespace mb
