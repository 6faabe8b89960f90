#include "app/autoplay/WorkerProcesses.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mb {
namespace {

struct Worker {
  int task = 0;
  pid_t pid = -1;
  int fd = -1;  ///< read end of the answer pipe
  std::string text;
};

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

/// In the child: runs the task, writes its answer and leaves without running this process's
/// exit handlers or flushing buffers copied from the parent.
[[noreturn]] void RunChild(int fd, int task, const std::function<std::string(int)>& work) {
  int status = 0;
  try {
    WriteAll(fd, work(task));
  } catch (...) {
    status = 3;
  }
  close(fd);
  _exit(status);
}

std::string DescribeExit(int status) {
  if (WIFSIGNALED(status)) return std::string("its worker stopped on signal ") + std::to_string(WTERMSIG(status));
  if (WIFEXITED(status)) return "its worker exited with status " + std::to_string(WEXITSTATUS(status));
  return "its worker stopped";
}

WorkerAnswer Finish(Worker& worker) {
  close(worker.fd);
  int status = 0;
  while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
  }
  WorkerAnswer answer;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    answer.text = std::move(worker.text);
  } else {
    answer.failure = DescribeExit(status);
  }
  return answer;
}

/// Forks a worker for `task`; on failure the task runs here instead.
std::optional<Worker> Start(int task, const std::function<std::string(int)>& work) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  std::fflush(nullptr);  // else the child would write the parent's buffered output again
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(fds[1], task, work);
  }
  close(fds[1]);
  return Worker{.task = task, .pid = pid, .fd = fds[0], .text = {}};
}

/// Reads what is there; returns false at the end of the worker's answer.
bool ReadSome(Worker& worker) {
  char buffer[4096];
  const ssize_t n = read(worker.fd, buffer, sizeof buffer);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  worker.text.append(buffer, static_cast<std::size_t>(n));
  return true;
}

}  // namespace

int MachineCores() {
  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  return cores < 1 ? 1 : static_cast<int>(cores);
}

void RunInWorkers(int count, int jobs, const std::function<std::string(int)>& task,
                  const std::function<void(int, const WorkerAnswer&)>& onAnswer) {
  std::map<int, WorkerAnswer> waiting;  // answers that came before an earlier task's
  int nextToReport = 0;
  const auto deliver = [&](int index, WorkerAnswer answer) {
    waiting.emplace(index, std::move(answer));
    for (auto it = waiting.find(nextToReport); it != waiting.end(); it = waiting.find(nextToReport)) {
      onAnswer(nextToReport, it->second);
      waiting.erase(it);
      ++nextToReport;
    }
  };
  std::vector<Worker> running;
  int nextTask = 0;
  while (nextTask < count || !running.empty()) {
    while (nextTask < count && static_cast<int>(running.size()) < std::max(jobs, 1)) {
      const int index = nextTask++;
      std::optional<Worker> worker = jobs > 1 ? Start(index, task) : std::nullopt;
      if (worker) {
        running.push_back(std::move(*worker));
      } else {
        deliver(index, WorkerAnswer{.text = task(index), .failure = {}});
      }
    }
    if (running.empty()) continue;
    std::vector<pollfd> polls;
    for (const Worker& w : running) polls.push_back(pollfd{.fd = w.fd, .events = POLLIN, .revents = 0});
    const bool polled = poll(polls.data(), polls.size(), -1) >= 0 || errno == EINTR;
    for (std::size_t i = running.size(); i-- > 0;) {
      if (polled && polls[i].revents == 0) continue;  // without poll, blocking reads
      if (ReadSome(running[i])) continue;
      const int index = running[i].task;
      WorkerAnswer answer = Finish(running[i]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      deliver(index, std::move(answer));
    }
  }
}

}  // namespace mb
