#pragma once
// Ctrl-C (SIGINT) and a plain kill (SIGTERM) during a run without a window. A window run
// gets them from SDL as a close of the window; a headless run asks IsStopRequested between
// frames and ends as a closed window ends the run (its summary printed, its recording
// closed), instead of the process ending mid-frame.

#include <signal.h>

namespace mb {

/// While one lives, the first SIGINT or SIGTERM asks the run to stop; a second one ends the
/// process as usual. A signal that the parent set to be ignored stays ignored.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// A stop was asked for since the latest StopSignals was made.
  static bool IsStopRequested();

 private:
  struct sigaction previous_[2] = {};
};

}  // namespace mb
