// The game's parser of the remote interstitial setting ("30", "45b", " 20C "): the whole
// input is the value of "Interstitials", delivered as the remote-settings service does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzAdGame.h"
#include "fuzz/FuzzSupport.h"
#include "src/game/GameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mb::fuzz::SilenceLog();
  mb::GameManager& game = mb::fuzz::AdGame();
  const std::string value(reinterpret_cast<const char*>(data), size);
  game.OnPublisherSettingsLoaded(mb::RemoteSettings{{"Interstitials", value}});
  return 0;
}
