#pragma once
// How large a tablet-aspect screen shows the elements it shrinks. They were made to be shown
// at half scale on a canvas that follows the screen's width; ours follows width and height
// (and a landscape window's height), so half scale alone leaves a color button some 70
// pixels wide on a 1536 x 2048 tablet and 40 on a landscape window, and the pack grid a
// quarter of its room. Half scale stays the rule; it is raised as far as a finger or the
// room asks.

namespace mb {

class RectTransform;

/// A finger's comfortable target on a tablet's screen: about 9 mm, some 90 pixels.
constexpr float kFingerPixels = 88;
constexpr float kTabletHalfScale = 0.5f;

/// The scale of the color buttons' row holding `button`: half, or as much more as it takes
/// for the button to be `kFingerPixels` wide on the screen.
float TabletButtonRowScale(const RectTransform& row, const RectTransform& button);

/// The scale of a container of buttons (the pack grid): half, or up to full size as far as
/// its children still fit in the container's own rect with a little air.
float TabletGridScale(const RectTransform& container);

}  // namespace mb
