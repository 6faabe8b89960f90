/*
 * Draws pictures into a window and decides when each is shown. In overlapped order Draw leaves a
 * fence and a raised `waiting_` behind, and ShowWaiting clears both before showing, so at most one
 * picture waits.
 */
#include "engine/render/PicturePresenter.h"

#include <cstdint>

#include "engine/render/GlApi.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Renderer.h"

namespace mb {

// Deleting the fence needs the GL context to be still current; a picture still waiting is not
// shown.
PicturePresenter::~PicturePresenter() { ForgetFence(); }

void PicturePresenter::SetOverlapped(bool overlapped) {
  ShowWaiting();
  overlapped_ = overlapped;
}

void PicturePresenter::Show() {
  // An offscreen context has nothing to swap: waiting for the drawing stands for it.
  if (window_.IsOffscreen()) gl::Finish();
  else window_.Swap();
}

void PicturePresenter::ForgetFence() {
  if (fence_) gl::DeleteSync(static_cast<GLsync>(fence_));
  fence_ = nullptr;
}

void PicturePresenter::Draw(Scene& scene) {
  ShowWaiting();
  renderer_.Draw(scene, window_.GetDrawableWidth(), window_.GetDrawableHeight());
  if (!overlapped_) {
    Show();
    return;
  }
  fence_ = gl::FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  gl::Flush();  // the driver's threads start shading now, not at the swap
  waiting_ = true;
}

void PicturePresenter::ShowWaiting() {
  if (!waiting_) return;
  waiting_ = false;
  ForgetFence();
  Show();
}

bool PicturePresenter::ShowIfShadedWithin(double seconds) {
  if (!waiting_) return true;
  // Without a fence there is no telling whether shading is done, so the picture stays waiting for
  // ShowWaiting.
  if (!fence_ || seconds <= 0) return false;
  const auto nanoseconds = static_cast<std::uint64_t>(seconds * 1e9);
  const GLenum state = gl::ClientWaitSync(static_cast<GLsync>(fence_), 0, nanoseconds);
  // A timeout and a failed wait both leave the picture waiting.
  if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) return false;
  ShowWaiting();
  return true;
}

}  // namespace mb
