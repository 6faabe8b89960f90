#pragma once
// Runs independent tasks in worker processes, so that a tool can use the machine's cores while
// the game itself stays free of threads. Each task runs in a child process forked for it; the
// child's answer comes back as text through a pipe.

#include <functional>
#include <optional>
#include <string>

namespace mb {

/// The answer of one task, or why its worker gave none (it crashed or was killed).
struct WorkerAnswer {
  std::optional<std::string> text;
  std::string failure;  ///< set when `text` is empty
};

/// Runs `task(i)` for every i in [0, count), at most `jobs` at a time, and calls `onAnswer(i,
/// answer)` in index order as soon as the answers up to i are in. With `jobs` <= 1 every task
/// runs in this process, one after the other. The tasks see the state of this process at the
/// time of the call (a forked copy): nothing they change comes back except their answer.
void RunInWorkers(int count, int jobs, const std::function<std::string(int)>& task,
                  const std::function<void(int, const WorkerAnswer&)>& onAnswer);

/// The cores this machine has online (at least 1).
int MachineCores();

}  // namespace mb
