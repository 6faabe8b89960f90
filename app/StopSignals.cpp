/*
 * Turns SIGINT and SIGTERM into a flag that a loop can poll, and restores the earlier handling on
 * destruction. The flag is shared by the whole process.
 */
#include "app/StopSignals.h"

#include <csignal>

namespace mb {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM};
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void AskToStop(int) { stopRequested = 1; }

}  // namespace

StopSignals::StopSignals() {
  stopRequested = 0;
  for (int i = 0; i < 2; ++i) {
    // The old action is read first, both to leave an ignored signal alone and to give the
    // destructor something to restore.
    sigaction(kStopSignals[i], nullptr, &previous_[i]);
    if (previous_[i].sa_handler == SIG_IGN) continue;
    struct sigaction ask = {};
    ask.sa_handler = AskToStop;
    sigemptyset(&ask.sa_mask);
    ask.sa_flags = SA_RESETHAND;  // a second signal ends the process
    sigaction(kStopSignals[i], &ask, nullptr);
  }
}

StopSignals::~StopSignals() {
  for (int i = 0; i < 2; ++i) sigaction(kStopSignals[i], &previous_[i], nullptr);
}

bool StopSignals::IsStopRequested() { return stopRequested != 0; }

}  // namespace mb
