#pragma once
// What a picture test does when its picture did not come: a machine that makes no GL context
// at all may skip it, but where a context opens the renderer itself failed (a shader that
// does not compile, say), and that fails the test with the renderer's sentence.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/GlWindow.h"

namespace mb::test {

/// Whether an offscreen GL context opens on this machine; asked once per test program.
inline bool GlContextOpensHere() {
  static const bool opens = [] {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 16;
    settings.height = 16;
    std::string ignored;
    return GlWindow::Open(settings, ignored) != nullptr;
  }();
  return opens;
}

}  // namespace mb::test

/// Ends the test for want of its picture, `reason` being the sentence the renderer gave:
/// skipped where no GL context opens, failed where one does.
#define MB_SKIP_ONLY_WITHOUT_GL(reason)                                                           \
  do {                                                                                            \
    if (::mb::test::GlContextOpensHere()) FAIL() << "No picture though GL works here: " << (reason); \
    GTEST_SKIP() << "No GL context on this machine: " << (reason);                                \
  } while (false)
