/*
 * Flattens a scene's object tree into the arrays one frame is drawn from. The camera is found
 * first, because the walk measures the depth of transparent objects along its view. The walk
 * composes world matrices from parent to child and files instances into per-mesh maps or the
 * blended list; Collect then copies them into one array, with batches as ranges into it, and
 * derives the bounding sphere. CollectScene makes the intermediate maps anew, while SceneCollector
 * keeps them between calls; both run the same code.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Camera.h"
#include "engine/core/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextMesh.h"

namespace mb {
namespace {

/// Inverse transpose of the upper 3x3 of `m`, so normals stay perpendicular under
/// non-uniform scale.
void NormalMatrix(const Mat4& m, float out[9]) {
  const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
  const float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
  const float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // An object flattened by a scale such as (1, 0, 1) has determinant 0; its normal matrix becomes
  // all zeros instead of dividing by zero.
  const float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // Cofactor matrix / det is the inverse transpose; stored column-major.
  const float cof[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                           {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                           {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * inv;
  }
}

/// The instances gathered while the scene is walked, by batch; kept between pictures with
/// the room of their lists.
struct Gathered {
  using Batches = std::map<std::string, std::vector<DrawInstance>>;
  // Keyed by mesh name. The map iterates in key order, so the batch order does not depend on the
  // order of the walk.
  Batches opaque;
  Batches smoothOpaque;  ///< of the renderers marked smooth: batches of their own detail
  struct Blended {
    std::string mesh;
    DrawInstance instance;
    // Distance along the camera's forward axis, not the straight line to the camera; the key of
    // the far-to-near sort.
    float depth;
    bool smooth;
  };
  std::vector<Blended> blended;

  void Clear() {
    for (Batches* batches : {&opaque, &smoothOpaque}) {
      // Keys stay and only the lists are emptied, so a mesh no longer drawn leaves an empty list
      // that Collect has to skip.
      for (auto& entry : *batches) entry.second.clear();
    }
    blended.clear();
  }
};

struct Collector {
  Gathered& gathered;
  std::vector<const TextMesh*>& texts;
  // The corners start inverted, so the first object's box replaces both.
  Vec3 boundsMin{1e30f, 1e30f, 1e30f};
  Vec3 boundsMax{-1e30f, -1e30f, -1e30f};
  bool any = false;

  void Visit(GameObject& object, const Mat4& parent, const CameraView& camera) {
    // Returning before the children are visited hides the whole subtree of an inactive or dying
    // object.
    if (!object.IsActiveSelf() || object.IsDestroyPending()) return;
    const Transform& t = object.GetTransform();
    // Found by type key: this walk meets every object of the scene each frame.
    const MeshRenderer* renderer = object.GetExactComponent<MeshRenderer>();
    const bool drawn = renderer && renderer->IsEnabled() && !renderer->mesh.empty();
    // Texts are taken before the early return below, so a childless object with nothing but a text
    // is still listed. The pointers refer to the scene's own components, so the list must not be
    // used once those are gone.
    object.ForEachExactComponent<TextMesh>([this](const TextMesh& text) {
      if (text.IsEnabled() && !text.GetText().empty()) texts.push_back(&text);
    });
    // Most of a bead's parts (its collider, its marks) draw nothing and hold nothing that
    // draws: their place in the world is not worked out.
    if (!drawn && t.GetChildren().empty()) return;
    // The parent goes on the left: without rotation or scale, a child at local (1, 0, 0) under a
    // parent at (5, 0, 0) lands at (6, 0, 0).
    const Mat4 world =
        parent * Mat4::TRS(t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale());
    if (drawn) Add(*renderer, world, camera);
    for (Transform* child : t.GetChildren()) Visit(child->GetGameObject(), world, camera);
  }

  void Add(const MeshRenderer& renderer, const Mat4& world, const CameraView& camera) {
    static const Material kDefault{};
    const MaterialRef& shared = renderer.GetSharedMaterial();
    const Material& m = shared ? *shared : kDefault;
    // Zeroed here, so emission stays black when the material has it switched off.
    DrawInstance d{};
    std::copy(world.m, world.m + 16, d.model);
    NormalMatrix(world, d.normal);
    d.color[0] = m.mainColor.r;
    d.color[1] = m.mainColor.g;
    d.color[2] = m.mainColor.b;
    // Alpha counts only for transparent materials; an opaque one with alpha 0.3 still gets 1.
    d.color[3] = m.transparent ? m.mainColor.a : 1.0f;
    if (m.emissionEnabled) {
      d.emission[0] = m.emissionColor.r;
      d.emission[1] = m.emissionColor.g;
      d.emission[2] = m.emissionColor.b;
    }
    d.smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
    const Vec3 centre{world.At(0, 3), world.At(1, 3), world.At(2, 3)};
    // Runs before the alpha check, so an object with alpha 0 adds no instance yet still widens the
    // bounds.
    Grow(centre, world);
    if (m.transparent) {
      if (d.color[3] <= 0.0f) return;
      gathered.blended.push_back({renderer.mesh, d, Dot(centre - camera.position, camera.forward), renderer.smooth});
    } else {
      (renderer.smooth ? gathered.smoothOpaque : gathered.opaque)[renderer.mesh].push_back(d);
    }
  }

  void Grow(Vec3 centre, const Mat4& world) {
    // Half the longest axis of the object: every built-in mesh fits a unit box, but
    // cylinders and planes reach further, so take the column lengths generously.
    float extent = 0;
    // Column c is where the object's unit axis c lands, so its length is the scale along that
    // axis. An unparented object scaled (1, 4, 2) gets extent 4 and a box reaching 4 each way from
    // its centre.
    for (int c = 0; c < 3; ++c) {
      const Vec3 axis{world.At(0, c), world.At(1, c), world.At(2, c)};
      extent = std::max(extent, axis.Length());
    }
    const Vec3 e{extent, extent, extent};
    const Vec3 lo = centre - e, hi = centre + e;
    boundsMin = {std::min(boundsMin.x, lo.x), std::min(boundsMin.y, lo.y),
                 std::min(boundsMin.z, lo.z)};
    boundsMax = {std::max(boundsMax.x, hi.x), std::max(boundsMax.y, hi.y),
                 std::max(boundsMax.z, hi.z)};
    any = true;
  }
};

CameraView ViewOf(Camera& camera, float aspect) {
  const Transform& t = camera.GetTransform();
  CameraView v;
  v.position = t.GetPosition();
  const Quat rotation = t.GetRotation();
  v.forward = rotation * Vec3::Forward();
  v.view = Mat4::View(v.position, rotation);
  // Near stays positive and far stays beyond it, as the projections need: 0 and 0 become 0.001 and
  // 0.011.
  const float nearClip = std::max(camera.nearClip, 0.001f);
  const float farClip = std::max(camera.farClip, nearClip + 0.01f);
  v.projection = camera.orthographic
                     ? Mat4::Orthographic(camera.orthographicSize * aspect,
                                          camera.orthographicSize, nearClip, farClip)
                     : Mat4::Perspective(std::clamp(camera.fieldOfView, 1.0f, 179.0f), aspect,
                                         nearClip, farClip);
  v.background = camera.backgroundColor;
  v.found = true;
  return v;
}

void FindCameras(GameObject& object, Camera*& main, Camera*& any) {
  if (main || !object.IsActiveSelf()) return;  // the first main camera ends the search
  if (auto* camera = object.GetExactComponent<Camera>(); camera && camera->IsEnabled()) {
    // Remembers the first enabled camera as the fallback while the search for a main one goes on.
    if (!any) any = camera;
    if (!main && camera->isMain) main = camera;
  }
  for (Transform* child : object.GetTransform().GetChildren()) {
    FindCameras(child->GetGameObject(), main, any);
  }
}

}  // namespace

CameraView FindCameraView(Scene& scene, float aspect) {
  Camera* main = nullptr;
  Camera* any = nullptr;
  scene.ForEachRoot([&](GameObject& root) { FindCameras(root, main, any); });
  if (Camera* camera = main ? main : any) return ViewOf(*camera, aspect);
  CameraView v;
  v.position = {0, 10, -10};
  const Quat rotation = Quat::Euler(45, 0, 0);
  v.forward = rotation * Vec3::Forward();
  v.view = Mat4::View(v.position, rotation);
  v.projection = Mat4::Perspective(60, aspect, 0.3f, 1000);
  return v;
}

namespace {

/// Fills `list` (emptied first, its room kept) from the scene, by way of `gathered`.
void Collect(Scene& scene, float aspect, Gathered& gathered, RenderList& list) {
  list.instances.clear();
  list.batches.clear();
  list.texts.clear();
  list.bounds = Bounds{};
  gathered.Clear();
  list.camera = FindCameraView(scene, aspect);
  Collector c{gathered, list.texts};
  scene.ForEachRoot([&](GameObject& root) { c.Visit(root, Mat4::Identity(), list.camera); });
  for (const bool smooth : {false, true}) {
    for (auto& [mesh, instances] : smooth ? gathered.smoothOpaque : gathered.opaque) {
      if (instances.empty()) continue;  // a mesh of an earlier picture
      // `first` is read before the insert: with 5 instances already listed, a mesh of 3 gets first
      // 5 and count 3, and the next batch starts at 8.
      list.batches.push_back({mesh, list.instances.size(), instances.size(), false, smooth});
      list.instances.insert(list.instances.end(), instances.begin(), instances.end());
    }
  }
  std::vector<Gathered::Blended>& blended = gathered.blended;
  // The stable sort keeps objects of equal depth in the order of the walk, so they do not trade
  // places while that order holds.
  std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.depth > b.depth; });
  for (auto& b : blended) {
    list.batches.push_back({b.mesh, list.instances.size(), 1, true, b.smooth});
    list.instances.push_back(b.instance);
  }
  // With nothing gathered the corners are still inverted, so `bounds` stays marked empty.
  // Otherwise the radius is half the box's diagonal: corners (-1, -1, -1) and (1, 1, 1) give about
  // 1.73.
  if (c.any) {
    list.bounds.centre = (c.boundsMin + c.boundsMax) * 0.5f;
    list.bounds.radius = (c.boundsMax - c.boundsMin).Length() * 0.5f;
    list.bounds.empty = false;
  }
}

}  // namespace

RenderList CollectScene(Scene& scene, float aspect) {
  Gathered gathered;
  RenderList list;
  Collect(scene, aspect, gathered, list);
  return list;
}

struct SceneCollector::Room : Gathered {};

SceneCollector::SceneCollector() : room_(std::make_unique<Room>()) {}
// Defined after Room because unique_ptr needs the complete type to delete it.
SceneCollector::~SceneCollector() = default;

const RenderList& SceneCollector::Collect(Scene& scene, float aspect) {
  // The qualifier reaches the free function; a plain Collect would find this member instead.
  mb::Collect(scene, aspect, *room_, list_);
  return list_;
}

}  // namespace mb
