// `services.json` of the player's profile, as the game reads it at every start.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "src/services/desktop/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  mb::fuzz::SilenceLog();
  static const std::string path = mb::fuzz::ScratchDir() + "/services.json";
  mb::fuzz::WriteScratchFile(path, data, size);
  const mb::ServiceSettings settings = mb::LoadServiceSettings(path);
  (void)settings;
  return 0;
}
