#pragma once
// Hands a window's pictures to the driver and shows them, in one of two orders:
// - serial: draw frame N, swap, then work out frame N+1;
// - overlapped: draw frame N and flush it; swap it in as soon as it is shaded if that is
//   before the next frame is due, else only after frame N+1's logic and physics ran. A
//   software renderer (Mesa's llvmpipe) sets up the triangles on the calling thread and
//   shades them on threads of its own after the flush, and the swap waits for those threads:
//   overlapped, they shade picture N while the main thread works out the next frame, and the
//   swap waits only for what is left. Picture N still shows the state of frame N; when its
//   shading runs past the next frame's start it reaches the screen after that frame's logic.
// The game has no threads of its own: the only threads at work are the driver's.

namespace mb {

class GlWindow;
class Renderer;
class Scene;

class PicturePresenter {
 public:
  PicturePresenter(GlWindow& window, Renderer& renderer) : window_(window), renderer_(renderer) {}
  ~PicturePresenter();
  PicturePresenter(const PicturePresenter&) = delete;
  PicturePresenter& operator=(const PicturePresenter&) = delete;

  /// Overlapped (the default) or serial; a picture still waiting is shown first.
  void SetOverlapped(bool overlapped);
  bool IsOverlapped() const { return overlapped_; }

  /// Draws `scene` into the whole window. Serial: shows it at once. Overlapped: hands it to
  /// the driver's threads and leaves it waiting (a picture still waiting is shown first).
  void Draw(Scene& scene);
  /// Shows the waiting picture, once shaded; nothing when none waits.
  void ShowWaiting();
  /// Shows the waiting picture if it is shaded within `seconds`; true when none waits any
  /// more. It waits no longer than that, so the next frame can start on time.
  bool ShowIfShadedWithin(double seconds);
  bool IsPictureWaiting() const { return waiting_; }

 private:
  void Show();
  void ForgetFence();

  GlWindow& window_;
  Renderer& renderer_;
  void* fence_ = nullptr;  ///< set after the waiting picture's commands
  bool overlapped_ = true;
  bool waiting_ = false;
};

}  // namespace mb
