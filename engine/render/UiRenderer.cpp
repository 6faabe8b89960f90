/*
 * Collects canvas elements and world texts as coloured triangles and draws each pass with a single
 * call. DrawCanvases and DrawTextMeshes fill the shared vertices_ through AddQuad, and Flush
 * uploads, draws and empties it. Shapes travel as vertex attributes next to the atlas coordinates,
 * so boxes, icons and glyphs mix in one draw and the order of adding is the order of painting.
 * Both passes compare the font atlas's generation before and after building, because glyph
 * coordinates taken before a reset are stale. Init has to succeed before either pass runs.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/GlApi.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMeshBounds.h"
#include "engine/render/UiShaders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UiElements.h"

namespace mb {
namespace {

// With a buffer bound, GL reads this pointer argument as a byte offset into it.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

Color Times(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
Color Shaded(Color c, float shade) { return {c.r * shade, c.g * shade, c.b * shade, c.a}; }

// Scales about the pivot, which stays put: x 0, width 100, pivot 50 and scale 0.9 give x 5 and
// width 90.
Rect Pressed(const Rect& r, const PressLook& press) {
  if (press.scale == 1) return r;
  const Vec2 lo = press.pivot + (r.Min() - press.pivot) * press.scale;
  return {lo.x, lo.y, r.width * press.scale, r.height * press.scale};
}

// Searching backwards from position 0 can only match at the start. AddIcon cuts off these same
// five characters.
bool IsIconSprite(const std::string& sprite) { return sprite.rfind("icon:", 0) == 0; }

/// Corner radius in pixels for a sprite id (see the header).
float CornerRadius(const std::string& sprite, const Rect& rect, float scale) {
  // This is half the short side, the largest radius that fits. A 100 by 40 rect at scale 1 gets
  // min(14, 36) = 14, while a 400 by 200 one is held at 36.
  const float shortSide = std::min(rect.width, rect.height) * 0.5f;
  if (sprite.empty()) return 0;
  if (sprite == "circle" || sprite == "knob") return shortSide;
  return std::min(shortSide * 0.7f, 36.0f * scale);
}

/// The part of `rect` a horizontal or vertical fill shows.
Rect LinearFillRect(const Image& image, Rect rect) {
  const float amount = image.GetFillAmount();
  // Any other method would be treated as vertical, so AddImageShape checks the method before
  // calling. Origin 1 keeps the far edge fixed: a width of 200 at 0.25 shows 50 pixels starting
  // 150 in.
  if (image.GetFillMethod() == FillMethod::Horizontal) {
    const float w = rect.width * amount;
    if (image.GetFillOrigin() == 1) rect.x += rect.width - w;
    rect.width = w;
  } else {
    const float h = rect.height * amount;
    if (image.GetFillOrigin() == 1) rect.y += rect.height - h;
    rect.height = h;
  }
  return rect;
}

/// Start angle of a radial 360 fill: origin 0 bottom, 1 right, 2 top, 3 left.
float Radial360Start(int origin) {
  static const float kStarts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  // The clamp keeps an odd origin from reading past the table.
  return kStarts[std::clamp(origin, 0, 3)];
}

}  // namespace

// Angles are radians, counter-clockwise from +x, and the pivot is relative to the rect's centre. A
// clockwise Radial90 from origin 0 starts at pi/2 with direction -1 and sweep pi/2 about (-hx,
// -hy), so it runs from the left edge down to the bottom one.
RadialFill RadialFillOf(FillMethod method, int origin, bool clockwise, float amount,
                        Vec2 halfSize) {
  RadialFill f;
  f.amount = amount;
  f.direction = clockwise ? -1.0f : 1.0f;
  const int o = std::clamp(origin, 0, 3);
  const float hx = halfSize.x, hy = halfSize.y;
  if (method == FillMethod::Radial360) {
    f.sweep = 2 * kPi;
    // A full turn starts at the same angle in both directions, so clockwise changes only the sign
    // of direction.
    f.start = Radial360Start(o);
    return f;
  }
  // The lowest angle of the quarter (or half) the rect spans about its pivot; a clockwise
  // fill starts at the other end.
  float low = 0;
  if (method == FillMethod::Radial90) {
    // Origins: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
    static const float kLows[4] = {0, -kPi / 2, kPi, kPi / 2};
    // Seen from a corner the rect spans a quarter turn: from the top right, for one, everything
    // lies between pi and 3pi/2.
    const Vec2 pivots[4] = {{-hx, -hy}, {-hx, hy}, {hx, hy}, {hx, -hy}};
    low = kLows[o];
    f.pivot = pivots[o];
    f.sweep = kPi / 2;
  } else {
    // Origins: 0 bottom, 1 left, 2 top, 3 right.
    static const float kLows[4] = {0, -kPi / 2, kPi, kPi / 2};
    // Seen from the middle of an edge the rect spans half a turn: from the left edge, -pi/2 to
    // pi/2.
    const Vec2 pivots[4] = {{0, -hy}, {-hx, 0}, {0, hy}, {hx, 0}};
    low = kLows[o];
    f.pivot = pivots[o];
    f.sweep = kPi;
  }
  f.start = clockwise ? low + f.sweep : low;
  return f;
}

// The GL context must still be current here. Ids still at zero, as when Init never got that far,
// are skipped.
UiRenderer::~UiRenderer() {
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
  if (buffer_) gl::DeleteBuffers(1, &buffer_);
}

bool UiRenderer::Init(std::string_view versionLine, const FontFile& font, std::string& error) {
  if (!program_.Build(versionLine, shaders::kUiVertex, shaders::kUiFragment, error)) return false;
  std::string fontError;
  // A font that fails to open does not fail Init: images still draw, and fontReady_ makes AddText
  // and DrawTextMeshes return early.
  fontReady_ = font_.Open(font, fontError);
  if (!fontReady_) Log::Warning(fontError + " Texts are not drawn.");
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &buffer_);
  gl::BindVertexArray(vao_);
  // Has to be bound before the attribute calls, since each of them records the buffer bound at
  // that moment.
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
  struct Attribute { GLint size; std::size_t offset; };
  // An entry's place in this table is its attribute index, so the order must agree with the vertex
  // shader's inputs. A new UiVertex member needs an entry here and a higher loop count below.
  const Attribute attributes[] = {{3, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},
                                  {4, offsetof(UiVertex, color)},    {2, offsetof(UiVertex, local)},
                                  {4, offsetof(UiVertex, shape)},    {4, offsetof(UiVertex, fill)},
                                  {2, offsetof(UiVertex, pivot)}};
  for (GLuint i = 0; i < 7; ++i) {
    gl::EnableVertexAttribArray(i);
    gl::VertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                            Offset(attributes[i].offset));
  }
  gl::BindVertexArray(0);
  return true;
}

// Corners go round the quad, lower left first in the unrotated case, and are split into triangles
// 0-1-2 and 0-2-3. Shape, fill and pivot are repeated on all six vertices, so interpolation leaves
// them constant across the quad.
void UiRenderer::AddQuad(const float corners[4][3], const float uvs[4][2], Color color,
                         const float locals[4][2], const float shape[4], const RadialFill& fill) {
  static const int kOrder[6] = {0, 1, 2, 0, 2, 3};
  for (int i : kOrder) {
    UiVertex v{};
    std::copy(corners[i], corners[i] + 3, v.position);
    std::copy(uvs[i], uvs[i] + 2, v.uv);
    v.color[0] = color.r;
    v.color[1] = color.g;
    v.color[2] = color.b;
    v.color[3] = color.a;
    std::copy(locals[i], locals[i] + 2, v.local);
    std::copy(shape, shape + 4, v.shape);
    v.fill[0] = fill.amount;
    v.fill[1] = fill.start;
    v.fill[2] = fill.direction;
    v.fill[3] = fill.sweep;
    v.pivot[0] = fill.pivot.x;
    v.pivot[1] = fill.pivot.y;
    vertices_.push_back(v);
  }
}

void UiRenderer::AddImageShape(const Image& image, const Rect& rect, Vec2 offset, Color color,
                               float radius) {
  // A linear fill shrinks the quad itself; a radial one keeps the whole quad and passes its angles
  // in the vertices. A radial fill at 1 or more keeps the default fill, as an unfilled image does.
  Rect shown = rect;
  RadialFill fill;
  if (image.GetType() == ImageType::Filled) {
    if (image.GetFillAmount() <= 0) return;
    const FillMethod method = image.GetFillMethod();
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
      shown = LinearFillRect(image, rect);
    } else if (image.GetFillAmount() < 1) {
      fill = RadialFillOf(method, image.GetFillOrigin(), image.GetFillClockwise(),
                          image.GetFillAmount(), rect.Size() * 0.5f);
    }
  }
  // Local positions are measured from the whole rect's centre, not the shown part's, so the
  // rounded outline stays in place while a fill grows. A rect 200 wide filled to 0.25 from the
  // left has locals from -100 to -50 with a half width of 100.
  const Vec2 centre = rect.Center();
  const float x0 = shown.x + offset.x, x1 = shown.x + shown.width + offset.x;
  const float y0 = shown.y + offset.y, y1 = shown.y + shown.height + offset.y;
  const float corners[4][3] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  const float uvs[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  const float locals[4][2] = {{shown.x - centre.x, shown.y - centre.y},
                              {shown.x + shown.width - centre.x, shown.y - centre.y},
                              {shown.x + shown.width - centre.x, shown.y + shown.height - centre.y},
                              {shown.x - centre.x, shown.y + shown.height - centre.y}};
  const float shape[4] = {rect.width * 0.5f, rect.height * 0.5f, radius,
                         static_cast<float>(UiShapeKind::Box)};
  AddQuad(corners, uvs, color, locals, shape, fill);
}

void UiRenderer::AddImage(const GameObject& object, const Image& image, const Rect& rect,
                          float scale) {
  const bool icon = IsIconSprite(image.GetSprite());
  const float radius = CornerRadius(image.GetSprite(), rect, scale);
  const Color color = Shaded(image.GetColor(), shade_);
  // The outline is four diagonal copies added first, so the image itself covers their middle.
  if (const auto* outline = object.GetComponent<Outline>(); outline && outline->IsEnabled()) {
    const Vec2 d = outline->GetEffectDistance() * scale;
    // An effect alpha of 0.5 on an image of alpha 0.8 gives 0.4, so the outline fades along with
    // its image.
    const Color oc = outline->GetUseGraphicAlpha() ? Times(outline->GetEffectColor(), color.a)
                                                    : outline->GetEffectColor();
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (Vec2 o : offsets) {
      if (icon) AddIcon(image, rect, o, oc);
      else AddImageShape(image, rect, o, oc, radius);
    }
  }
  if (icon) AddIcon(image, rect, {}, color);
  else AddImageShape(image, rect, {}, color, radius);
}

void UiRenderer::AddGlyphs(const TextBlock& block, Vec2 offset, Color color) {
  const float shape[4] = {0, 0, 0, static_cast<float>(UiShapeKind::Glyph)};
  const float locals[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  for (const GlyphQuad& q : block.quads) {
    const float corners[4][3] = {{q.x0 + offset.x, q.y0 + offset.y, 0},
                                 {q.x1 + offset.x, q.y0 + offset.y, 0},
                                 {q.x1 + offset.x, q.y1 + offset.y, 0},
                                 {q.x0 + offset.x, q.y1 + offset.y, 0}};
    // v0 belongs to a glyph's upper edge, so the lower corners take v1.
    const float uvs[4][2] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
    AddQuad(corners, uvs, color, locals, shape);
  }
}

void UiRenderer::AddText(const GameObject& object, const Text& text, const Rect& rect,
                         float scale) {
  if (!fontReady_ || text.GetText().empty()) return;
  TextStyle style;
  // Rounded to whole pixels: size 14 at scale 1.5 gives 21. LayoutText then clamps the size
  // further.
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.GetFontSize() * scale)));
  style.anchor = text.GetAlignment();
  style.lineSpacing = text.GetLineSpacing();
  // Laid out once and reused for the outline copies, which differ only in offset and colour. The
  // style's default wrap applies, so lines break at the rect's width.
  const TextBlock block = LayoutText(font_, text.GetText(), rect, style);
  const Color color = Shaded(text.GetColor(), shade_);
  if (const auto* outline = object.GetComponent<Outline>(); outline && outline->IsEnabled()) {
    const Vec2 d = outline->GetEffectDistance() * scale;
    const Color oc = outline->GetUseGraphicAlpha() ? Times(outline->GetEffectColor(), color.a)
                                                    : outline->GetEffectColor();
    const Vec2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    for (Vec2 o : offsets) AddGlyphs(block, o, oc);
  }
  AddGlyphs(block, {}, color);
}

// Draws whatever has been added under one matrix, then empties the list. Depth and culling state
// are the caller's to set first.
void UiRenderer::Flush(const float matrix[16]) {
  if (vertices_.empty()) return;
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer_);
  gl::UploadGrowing(GL_ARRAY_BUFFER, vertices_.data(), vertices_.size() * sizeof(UiVertex), capacity_);
  program_.Use();
  gl::UniformMatrix4fv(gl::GetUniformLocation(program_.GetId(), "uMatrix"), 1, GL_FALSE, matrix);
  // A sampler uniform holds a texture unit's number, not a texture id.
  program_.Set("uAtlas", 0);
  font_.BindTexture(0);
  gl::Enable(GL_BLEND);
  // Alpha has its own factors so that it adds up as coverage: two layers of 0.5 give 0.5 + 0.5 *
  // 0.5 = 0.75, where the colour factors would give 0.5.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl::Disable(GL_BLEND);
  gl::BindVertexArray(0);
  vertices_.clear();
}

void UiRenderer::DrawCanvases(Scene& scene, int width, int height) {
  vertices_.clear();
  // A glyph made late can fill the atlas and reset it, which moves earlier glyphs: build
  // again once when that happens.
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Read before any glyph is requested; a different value after the loop means some quads hold
    // old coordinates.
    const std::uint64_t generation = font_.GetGeneration();
    vertices_.clear();
    CollectUiElements(scene, elements_);
    for (const UiElement& element : elements_) {
      const GameObject& object = *element.object;
      const PressLook press = PressLookOf(object);
      // Sizes given in unscaled units (font size, outline distance, corner radius cap) need this
      // factor, while the rect is already in world size. The absolute value keeps a mirrored
      // element's sizes positive.
      const float scale = std::fabs(ComputeWorldFrame(object).scale.y) * press.scale;
      const Rect rect = Pressed(element.worldRect, press);
      // Passed through a member: AddImage and AddText read it while this element is being added,
      // and it returns to 1 after the loop.
      shade_ = press.shade;
      object.ForEachExactComponent<Image>([&](const Image& image) {
        if (image.IsActiveAndEnabled()) AddImage(object, image, rect, scale);
      });
      // Texts follow the images of the same object, so a label lies over its own background.
      object.ForEachExactComponent<Text>([&](const Text& text) {
        if (text.IsActiveAndEnabled()) AddText(object, text, rect, scale);
      });
    }
    shade_ = 1;
    if (font_.GetGeneration() == generation) break;
  }
  Mat4 m;
  // Maps pixels from 0..width to -1..1: at width 800, x 400 becomes 400 * 2 / 800 - 1 = 0. The
  // floor of 1 guards against a window of zero size.
  m.At(0, 0) = 2.0f / static_cast<float>(std::max(width, 1));
  m.At(1, 1) = 2.0f / static_cast<float>(std::max(height, 1));
  m.At(0, 3) = -1;
  m.At(1, 3) = -1;
  // Canvas elements cover each other by order alone, so neither depth nor winding may drop a quad.
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  Flush(m.m);
}

// Glyph pixels are scaled by worldPerPixel and laid along the camera's right and up axes, so the
// text faces the camera whatever its own rotation. Offsets and scale here must agree with
// TextMeshCorners, which measures the same box.
void UiRenderer::AddTextMesh(const TextMesh& text, const CameraView& camera, int height) {
  const Vec3 position = text.GetTransform().GetPosition();
  const Vec3 right{camera.view.At(0, 0), camera.view.At(0, 1), camera.view.At(0, 2)};
  const Vec3 up{camera.view.At(1, 0), camera.view.At(1, 1), camera.view.At(1, 2)};
  const TextMeshScale scale = ScaleOfTextMesh(text, camera, height);
  const TextBlock block = LayOutTextMesh(font_, text, scale);
  const float k = scale.worldPerPixel;
  const float shape[4] = {0, 0, 0, static_cast<float>(UiShapeKind::Glyph)};
  const float locals[4][2] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  auto at = [&](float x, float y, float out[3]) {
    const Vec3 p = position + right * (x * k) + up * (y * k);
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
  };
  auto addGlyphs = [&](float dx, float dy, Color color) {
    for (const GlyphQuad& q : block.quads) {
      float corners[4][3];
      at(q.x0 + dx, q.y0 + dy, corners[0]);
      at(q.x1 + dx, q.y0 + dy, corners[1]);
      at(q.x1 + dx, q.y1 + dy, corners[2]);
      at(q.x0 + dx, q.y1 + dy, corners[3]);
      const float uvs[4][2] = {{q.u0, q.v1}, {q.u1, q.v1}, {q.u1, q.v0}, {q.u0, q.v0}};
      AddQuad(corners, uvs, color, locals, shape);
    }
  };
  const Color outline = text.GetOutlineColor();
  if (outline.a > 0 && text.GetOutlineWidth() > 0) {
    // Eight copies round the glyphs, in glyph pixels, under the text itself.
    const float d = text.GetOutlineWidth() * static_cast<float>(scale.pixelSize);
    // The factor 0.7 is close to 1/sqrt(2), which keeps the diagonal copies about as far out as
    // the straight ones: for d = 10, (7, 7) is 9.9 away.
    const float offsets[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {d * 0.7f, d * 0.7f},
                                 {-d * 0.7f, d * 0.7f}, {d * 0.7f, -d * 0.7f}, {-d * 0.7f, -d * 0.7f}};
    for (const auto& o : offsets) addGlyphs(o[0], o[1], outline);
  }
  addGlyphs(0, 0, text.GetColor());
}

void UiRenderer::DrawTextMeshes(const std::vector<const TextMesh*>& shown, const CameraView& camera,
                                int /*width*/, int height) {
  if (!fontReady_ || shown.empty()) return;
  std::vector<const TextMesh*>& texts = textMeshes_;
  // Copied because the caller's list is const and the sort needs its own; the member keeps its
  // memory between frames.
  texts.assign(shown.begin(), shown.end());
  // Far to near: texts write no depth, so a nearer text (a compartment's percentage) must be
  // drawn after the farther ones it covers (the marks on the beads beneath it).
  auto depth = [&camera](const TextMesh* t) { return Dot(t->GetTransform().GetPosition() - camera.position, camera.forward); };
  // Depth is measured along the view axis, so a text at 5 is added before one at 3. Texts of equal
  // depth keep the caller's order.
  std::stable_sort(texts.begin(), texts.end(),
                   [&depth](const TextMesh* a, const TextMesh* b) { return depth(a) > depth(b); });
  // Pixel sizes depend on the camera, so a moving view can ask for new glyphs and reset the atlas
  // here too.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::uint64_t generation = font_.GetGeneration();
    vertices_.clear();
    for (const TextMesh* t : texts) AddTextMesh(*t, camera, height);
    if (font_.GetGeneration() == generation) break;
  }
  const Mat4 viewProjection = camera.projection * camera.view;
  // Testing depth lets nearer solid things hide a text. Writing none keeps a glyph's quad from
  // cutting into its own outline copies or its neighbours, which lie in the same plane.
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthMask(GL_FALSE);
  gl::Disable(GL_CULL_FACE);
  Flush(viewProjection.m);
  // Clearing the depth buffer obeys this mask too, so leaving it off would make a later clear do
  // nothing.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
}

}  // namespace mb
