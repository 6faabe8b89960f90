// GameManager's share of the ads and remote settings: the completion panel's native ad, the
// remote interstitial settings and the on-screen debug log.

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/DecimalText.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
int LevelLimitFromLetter(const std::string& character) {
  if (character.size() != 1) return 1;
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(character[0])));
  return lower >= 'a' && lower <= 'e' ? lower - 'a' + 1 : 1;
}

bool ParseFloat(const std::string& text, float& out) {
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return false;
  out = value;
  return true;
}

// The value's characters, each as its UTF-8 bytes; a byte that starts no valid sequence
// counts as a character of its own.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> characters;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (i + length > text.size()) length = 1;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 1;
    }
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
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
                   ShortestDecimal(adFrequency));
  const std::string value = GetRemoteSetting(settings, "Interstitials", "30");
  if (value.empty()) return;
  WriteToDebugText("Return Interstitials value: " + value);
  const std::vector<std::string> characters = Characters(Trim(value));
  if (characters.size() < 2) {
    WriteToDebugText(
        "No config value found for 'Interstitals'. Default values will not be changed.");
  } else if (ParseFloat(characters[0] + characters[1], adFrequency)) {
    WriteToDebugText("New adFrequency = " + ShortestDecimal(adFrequency));
  } else {
    WriteToDebugText("An error occurred setting adFrequency");
  }
  if (characters.size() != 3) return;
  preventInterstitialsBeforeLevel = LevelLimitFromLetter(characters[2]);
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

// Only the on-screen log: what the game logs for itself goes to the engine's log directly.
void GameManager::WriteToDebugText(const std::string& message) {
  if (!EnableDebugText || !debugText) return;
  debugText->SetText(debugText->GetText() + DebugTimeOfDay() + " - " + message + "\n");
}

}  // namespace mb
