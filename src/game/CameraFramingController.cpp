#include "src/game/CameraFramingController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshRenderer.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/board/BoardController.h"
#include "src/board/MagTubeController.h"
#include "src/board/ModelBuilder.h"
#include "src/game/GameManager.h"
#include "src/ui/Guide_scr.h"

namespace mb {
namespace {

constexpr int kSweepSteps = 32;  ///< points on the circle a turning board's corners sweep

/// The camera offset along one screen axis and the distance back that fit every point
/// between `lo` and `hi` (normalized device coordinates) for a frustum slope `slope`.
struct AxisFit {
  float distance = 0;
  float low = 0, high = 0;  ///< the offsets that fit at a given distance
};

// For a point at c (along the axis) and depth z (both relative to the camera's reference
// frame), with the camera at offset p and distance d back: lo <= (c - p) / (slope (z + d)) <= hi.
// Both bounds are linear in p and d, so the least distance has a closed form.
struct AxisSpan {
  float maxHigh = -std::numeric_limits<float>::infinity();  ///< max of c - hi slope z
  float minLow = std::numeric_limits<float>::infinity();    ///< min of c - lo slope z
  void Add(float c, float z, float lo, float hi, float slope) {
    maxHigh = std::max(maxHigh, c - hi * slope * z);
    minLow = std::min(minLow, c - lo * slope * z);
  }
  float LeastDistance(float lo, float hi, float slope) const {
    return (maxHigh - minLow) / ((hi - lo) * slope);
  }
  float Offset(float d, float lo, float hi, float slope) const {
    return 0.5f * ((maxHigh - hi * slope * d) + (minLow - lo * slope * d));
  }
};

void AddBox(Vec3 center, Vec3 half, std::vector<Vec3>& out) {
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      for (const float sz : {-1.0f, 1.0f}) {
        out.push_back(center + Vec3{sx * half.x, sy * half.y, sz * half.z});
      }
    }
  }
}

/// The tube's drawn parts span from its pivot: {lowest, highest, widest radius}. Its
/// suction mark is no part of it: the mark lies on the floor, framed with the board.
Vec3 TubeExtent(const MagTubeController& tube) {
  float low = 0, high = 0, radius = 0.5f;
  for (const Transform* child : tube.GetTransform().GetChildren()) {
    const auto* mesh = child->GetGameObject().GetComponent<MeshRenderer>();
    if (!mesh || child == tube.suctionMark) continue;
    const Vec3 at = child->GetLocalPosition();
    Vec3 half = child->GetLocalScale() * 0.5f;
    half.y = PrimitiveHalfHeight(mesh->mesh, child->GetLocalScale().y);
    low = std::min(low, at.y - half.y);
    high = std::max(high, at.y + half.y);
    radius = std::max({radius, std::fabs(at.x) + half.x, std::fabs(at.z) + half.z});
  }
  return {low, high, radius};
}

struct Span {
  float low = 0, high = 0;
  float Middle() const { return 0.5f * (low + high); }
  float Half() const { return 0.5f * (high - low); }
};

/// The part of `travel` over `board`; all of `travel` when they do not meet.
Span Over(Span travel, Span board) {
  const Span both{std::max(travel.low, board.low), std::min(travel.high, board.high)};
  return both.low < both.high ? both : travel;
}

Rect Inset(Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

}  // namespace

void CameraFramingController::BoardPoints(const BoardController& board, std::vector<Vec3>& out) {
  const Vec3 center = board.GetTransform().GetPosition();
  const float hx = board.size.x / 2 + board.boundaryThickness;
  const float hz = board.size.y / 2 + board.boundaryThickness;
  const float bottom = -board.floorThickness;
  const float top = board.boundaryHeight;
  for (const float y : {bottom, top}) {
    if (board.rotating) {
      const float radius = std::sqrt(hx * hx + hz * hz);
      for (int i = 0; i < kSweepSteps; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / kSweepSteps;
        out.push_back(center + Vec3{radius * std::cos(a), y, radius * std::sin(a)});
      }
    } else {
      for (const float sx : {-1.0f, 1.0f}) {
        for (const float sz : {-1.0f, 1.0f}) out.push_back(center + Vec3{sx * hx, y, sz * hz});
      }
    }
  }
}

void CameraFramingController::PlayAreaPoints(const BoardController& board,
                                             const MagTubeController* tube,
                                             std::vector<Vec3>& out) {
  BoardPoints(board, out);
  if (!tube) return;
  const Vec3 center = board.GetTransform().GetPosition();
  const float hx = board.size.x / 2 + board.boundaryThickness;
  const float hz = board.size.y / 2 + board.boundaryThickness;
  // The tube travels in world x and z within its bounds, at its hover height; only the part
  // of its travel over the board (a turning board's whole sweep) is framed: beyond it there
  // is no bead to lift, and a turning board, half a fixed one's length, would otherwise show
  // no larger than the tube's travel round a fixed board.
  const float sweep = std::sqrt(hx * hx + hz * hz);
  const float reachX = board.rotating ? sweep : hx, reachZ = board.rotating ? sweep : hz;
  const Span x = Over({-tube->xBoundaryDistance, tube->xBoundaryDistance},
                      {center.x - reachX, center.x + reachX});
  const Span z = Over({-tube->zBoundaryDistance, tube->zBoundaryDistance},
                      {center.z - reachZ, center.z + reachZ});
  const Vec3 extent = TubeExtent(*tube);
  const float mid = tube->height + 0.5f * (extent.x + extent.y);
  AddBox({x.Middle(), mid, z.Middle()},
         {x.Half() + extent.z, 0.5f * (extent.y - extent.x), z.Half() + extent.z}, out);
}

bool CameraFramingController::GuideShows() {
  const Guide_scr* guide = Guide_scr::GetInstance();
  return guide && !guide->hasFinishAllStep && guide->GetGameObject().IsActiveInHierarchy();
}

float CameraFramingController::ButtonsTop() const {
  float top = 0;
  // The first-time guide's hints sit above the buttons: while it shows, the board stays
  // above them too.
  if (const Guide_scr* guide = GuideShows() ? Guide_scr::GetInstance() : nullptr) {
    for (const GameObject* hint : guide->guideImgs) {
      if (const auto* rect = hint ? hint->GetComponent<RectTransform>() : nullptr) {
        top = std::max(top, rect->GetWorldRect().Max().y);
      }
    }
  }
  if (!gameManager) return top;
  for (const UIButtonConfig& layout : gameManager->uiButtonConfigs) {
    for (const Image* button : layout.buttons) {
      if (const auto* rect = button->GetGameObject().GetComponent<RectTransform>()) {
        top = std::max(top, rect->GetWorldRect().Max().y);
      }
    }
    if (layout.SelectedButtonImage) {
      if (const auto* rect = layout.SelectedButtonImage->GetGameObject().GetComponent<RectTransform>()) {
        top = std::max(top, rect->GetWorldRect().Max().y);
      }
    }
  }
  return top;
}

Rect CameraFramingController::FreeArea(Vec2 screen, bool clearOfCorners) const {
  float top = screen.y, left = 0, right = screen.x;
  for (const RectTransform* rect : topElements) {
    if (rect) top = std::min(top, rect->GetWorldRect().y);
  }
  for (const RectTransform* rect : cornerElements) {
    if (!rect) continue;
    const Rect r = rect->GetWorldRect();
    if (r.y >= top) continue;  // above the title line: out of the way already
    if (!clearOfCorners) {
      top = std::min(top, r.y);
    } else if (r.Center().x < screen.x / 2) {
      left = std::max(left, r.Max().x);
    } else {
      right = std::min(right, r.x);
    }
  }
  // Beside the corners, as wide on both sides: the board stays under the level title and
  // over the color buttons, both in the screen's middle.
  const float side = std::max(left, screen.x - right);
  left = side;
  right = screen.x - side;
  const float bottom = ButtonsTop();
  const Rect free{left, bottom, std::max(right - left, 1.0f), std::max(top - bottom, 1.0f)};
  return Inset(free, std::min(marginFraction * screen.y, 0.25f * std::min(free.width, free.height)));
}

float CameraFramingController::BoardTopOnScreen() const {
  const Camera* camera = GetCamera();
  const BoardController* board = gameManager ? gameManager->board : nullptr;
  const Canvas* canvas = UiCanvas();
  if (!camera || !board || !canvas) return 0;
  std::vector<Vec3> points;
  BoardPoints(*board, points);
  float top = 0;
  for (const Vec3& p : points) top = std::max(top, camera->WorldToScreenPoint(p, canvas->GetScreenSize()).y);
  return top;
}

Camera* CameraFramingController::GetCamera() const { return GetGameObject().GetComponent<Camera>(); }

const Canvas* CameraFramingController::UiCanvas() const {
  return topElements.empty() || !topElements.front() ? nullptr : topElements.front()->GetRootCanvas();
}

bool CameraFramingController::FramedPosition(Vec3& out) {
  Camera* camera = GetCamera();
  const BoardController* board = gameManager ? gameManager->board : nullptr;
  if (!camera || !board) return false;
  const Canvas* canvas = UiCanvas();
  const Vec2 screen = canvas ? canvas->GetScreenSize() : Vec2{1242, 2688};
  if (screen.x <= 0 || screen.y <= 0) return false;
  points_.clear();
  PlayAreaPoints(*board, gameManager->magTube, points_);

  const Transform& eye = GetTransform();
  const Vec3 right = eye.GetRight(), up = eye.GetUp(), forward = eye.GetForward();
  const float slopeY = std::tan(camera->fieldOfView * 0.5f * kPi / 180.0f);
  const float slopeX = slopeY * screen.x / screen.y;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const bool clearOfCorners : {false, true}) {
    const Rect free = FreeArea(screen, clearOfCorners);
    const float lx = 2 * free.x / screen.x - 1, hx = 2 * free.Max().x / screen.x - 1;
    const float ly = 2 * free.y / screen.y - 1, hy = 2 * free.Max().y / screen.y - 1;
    AxisSpan sx, sy;
    for (const Vec3& p : points_) {
      const float z = Dot(p, forward);
      sx.Add(Dot(p, right), z, lx, hx, slopeX);
      sy.Add(Dot(p, up), z, ly, hy, slopeY);
    }
    const float d = std::max(sx.LeastDistance(lx, hx, slopeX), sy.LeastDistance(ly, hy, slopeY));
    if (!(d < bestDistance)) continue;
    bestDistance = d;
    out = right * sx.Offset(d, lx, hx, slopeX) + up * sy.Offset(d, ly, hy, slopeY) - forward * d;
  }
  return std::isfinite(bestDistance);
}

void CameraFramingController::Reframe() {
  glide_.Kill();
  Vec3 at;
  if (FramedPosition(at)) GetTransform().SetPosition(at);
}

void CameraFramingController::GlideToFrame() {
  glide_.Kill();
  Vec3 at;
  if (!FramedPosition(at)) return;
  auto* tweens = GetEngine().Find<TweenRunner>();
  if (!tweens || glideDuration <= 0) {
    GetTransform().SetPosition(at);
    return;
  }
  // Real time: the glide ends even while the game's clock stands still.
  glide_ = tweens->Move(&GetGameObject(), at, glideDuration)
               .SetEase(Ease::InOutSine)
               .SetUpdate(TimeClock::Real);
}

void CameraFramingController::Update() {
  const BoardController* board = gameManager ? gameManager->board : nullptr;
  const MagTubeController* tube = gameManager ? gameManager->magTube : nullptr;
  const Canvas* canvas = UiCanvas();
  const Vec2 screen = canvas ? canvas->GetScreenSize() : Vec2{};
  const bool guide = GuideShows();
  // The corners scale with the screen's shape, maybe later in this frame than this update.
  bool cornersMoved = framedCorners_.size() != cornerElements.size();
  framedCorners_.resize(cornerElements.size());
  for (std::size_t i = 0; i < cornerElements.size(); ++i) {
    const Rect r = cornerElements[i] ? cornerElements[i]->GetWorldRect() : Rect{};
    cornersMoved = cornersMoved || r != framedCorners_[i];
    framedCorners_[i] = r;
  }
  const bool sameStage = board == framedBoard_ && tube == framedTube_ && screen == framedScreen_ && !cornersMoved;
  if (sameStage && guide == framedGuide_) return;
  framedGuide_ = guide;
  framedBoard_ = board;
  framedTube_ = tube;
  framedScreen_ = screen;
  // A new board or screen shows a new picture: it is framed at once.
  if (sameStage) {
    GlideToFrame();
  } else {
    Reframe();
  }
}

}  // namespace mb
