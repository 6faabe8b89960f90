#pragma once
// Where a TextMesh shows, as the renderer draws it: the pixel size its glyphs are made at for
// a camera and screen, and the box round its glyphs (and their outline) in the world. The
// renderer sizes its text with the first; layout checks measure what a player sees with the
// second.

#include <array>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace mb {

class FontAtlas;
class TextMesh;
struct CameraView;

struct TextMeshScale {
  float em = 0;          ///< world units of one em
  int pixelSize = 8;     ///< glyph pixels of one em, as made in the atlas
  float worldPerPixel = 0;
};

/// The text's size on a screen `height` pixels high seen from `camera`.
TextMeshScale ScaleOfTextMesh(const TextMesh& text, const CameraView& camera, int height);

/// The text's glyphs laid out on one line at `scale`'s pixel size, as the renderer draws them.
TextBlock LayOutTextMesh(FontAtlas& font, const TextMesh& text, const TextMeshScale& scale);

/// The world corners (lower left, lower right, upper right, upper left) of the box round the
/// text's glyphs and their outline, facing the camera as drawn; all four at the text's
/// position when it has no glyphs.
std::array<Vec3, 4> TextMeshCorners(FontAtlas& font, const TextMesh& text, const CameraView& camera,
                                    int height);

}  // namespace mb
