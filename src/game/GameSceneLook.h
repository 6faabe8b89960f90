#pragma once
// The game's drawn pictures (no image files): flat-shape icons for the color buttons' ring,
// the video mark, the gift box's ribbon and lid, and the sunrays behind a reward.

namespace mb {

class IconLibrary;

namespace look {

inline constexpr const char* kButtonRingIcon = "look/button-ring";
inline constexpr const char* kVideoIcon = "look/video";
inline constexpr const char* kGiftRibbonIcon = "look/gift-ribbon";
inline constexpr const char* kSunraysIcon = "look/sunrays";

void AddLookIcons(IconLibrary& icons);

}  // namespace look
}  // namespace mb
