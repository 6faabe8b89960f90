// GameManager's share of the ads and remote settings: the completion panel's native ad, the
// remote interstitial settings and the on-screen debug log.

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "src/game/GameManager.h"

namespace mb {
namespace {

std::string Trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// The interstitial level limit coded by the setting's third letter: a..e give 1..5.
int LevelLimitFromLetter(char letter) {
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return lower >= 'a' && lower <= 'e' ? lower - 'a' + 1 : 1;
}

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return false;
  out = value;
  return true;
}

// "30", "12.5": the shortest text, as the settings are written.
std::string FloatText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The local time of day as the debug log stamps its lines: "14:05:09".
std::string DebugTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  char text[16] = {};
  if (!local || std::strftime(text, sizeof text, "%H:%M:%S", local) == 0) return "--:--:--";
  return text;
}

}  // namespace

void GameManager::AdYuansState(bool isTrue) {
  if (!GameCompletePanel) return;
  if (Transform* slot = GameCompletePanel->GetTransform().FindChild("AdYuansInGameCompletePanel")) {
    slot->GetGameObject().SetActive(isTrue);
  }
}

void GameManager::OnPublisherSettingsLoaded(const RemoteSettings& settings) {
  WriteToDebugText("OnPublisherSettingsLoaded event fired... adFrequency = " +
                   FloatText(adFrequency));
  const std::string value = GetRemoteSetting(settings, "Interstitials", "30");
  if (value.empty()) return;
  WriteToDebugText("Return Interstitials value: " + value);
  const std::string trimmed = Trim(value);
  if (trimmed.size() < 2) {
    WriteToDebugText(
        "No config value found for 'Interstitals'. Default values will not be changed.");
  } else if (ParseFloat(trimmed.substr(0, 2), adFrequency)) {
    WriteToDebugText("New adFrequency = " + FloatText(adFrequency));
  } else {
    WriteToDebugText("An error occurred setting adFrequency");
  }
  if (trimmed.size() != 3) return;
  preventInterstitialsBeforeLevel = LevelLimitFromLetter(trimmed[2]);
  WriteToDebugText("Setting preventInterstitialsBeforeLevel to " +
                   std::to_string(preventInterstitialsBeforeLevel));
}

void GameManager::OnPublisherSettingsError(RemoteSettingsError errCode) {
  WriteToDebugText(std::string("OnPublisherSettingsError event fired... error: ") +
                   RemoteSettingsErrorName(errCode));
}

void GameManager::ShowInterstitialAd() {
  Reset();
  LoadLevel();
}

void GameManager::InterstitialAdComplete() {
  GetEngine().SetTimeScale(1);
  Reset();
  LoadLevel();
}

// Every line also goes to the engine's log, where it helps whether or not the on-screen log
// is switched on.
void GameManager::WriteToDebugText(const std::string& message) {
  Log::Info(message);
  if (!EnableDebugText || !debugText) return;
  debugText->SetText(debugText->GetText() + DebugTimeOfDay() + " - " + message + "\n");
}

}  // namespace mb
