#pragma once
// What one frame draws of the 3D scene, gathered from the scene without touching OpenGL:
// the main camera's view, and every active MeshRenderer as an instance, grouped into
// batches, and the 3D texts. Opaque objects are batched by mesh (their material values travel per instance);
// transparent ones are single batches sorted far to near so blending composes right.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Matrix.h"

namespace mb {

class Scene;
class TextMesh;

/// One drawn object as the GPU reads it (33 floats, no padding).
struct DrawInstance {
  float model[16];     ///< object to world, column-major
  float normal[9];     ///< inverse transpose of the model's 3x3, column-major
  float color[4];      ///< material main color
  float emission[3];   ///< emission color (black when emission is off)
  float smoothness;    ///< 0 matte .. 1 glossy
};
static_assert(sizeof(DrawInstance) == 33 * sizeof(float));

struct DrawBatch {
  std::string mesh;
  std::size_t first = 0;  ///< index into RenderList::instances
  std::size_t count = 0;
  bool transparent = false;
  bool smooth = false;  ///< drawn in the smooth detail (MeshRenderer::smooth)
};

struct CameraView {
  Mat4 view;
  Mat4 projection;
  Vec3 position;
  Vec3 forward = Vec3::Forward();
  Color background{0.2f, 0.3f, 0.45f, 1};
  bool found = false;  ///< false: no active camera in the scene, a default view is used
};

/// A sphere that holds every drawn object (for fitting the shadow map).
struct Bounds {
  Vec3 centre;
  float radius = 0;
  bool empty = true;
};

struct RenderList {
  CameraView camera;
  std::vector<DrawInstance> instances;
  std::vector<DrawBatch> batches;  ///< opaque batches first, then transparent far to near
  Bounds bounds;
  /// The enabled 3D texts with words to show, in the scene's order (the UI draws them).
  std::vector<const TextMesh*> texts;
};

/// Gathers the scene for a picture of `aspect` (width / height).
RenderList CollectScene(Scene& scene, float aspect);

/// Gathers the scene as CollectScene does, into lists that keep their room from one picture
/// to the next: a window's renderer gathers a thousand copies every frame, and the lists
/// made anew each time cost it their growing and copying on the thread that draws.
class SceneCollector {
 public:
  SceneCollector();
  SceneCollector(const SceneCollector&) = delete;
  SceneCollector& operator=(const SceneCollector&) = delete;
  ~SceneCollector();

  /// The scene's list for a picture of `aspect`, valid until the next call.
  const RenderList& Collect(Scene& scene, float aspect);

 private:
  struct Room;
  std::unique_ptr<Room> room_;
  RenderList list_;
};

/// The view of the scene's main camera: the first active Camera marked main, else the first
/// active Camera, else a default one looking down at the origin.
CameraView FindCameraView(Scene& scene, float aspect);

}  // namespace mb
