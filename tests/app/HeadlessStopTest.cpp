// Ctrl-C (SIGINT) or a plain kill (SIGTERM) during a headless autoplay run ends it as a closed
// window ends the windowed one: the summary is printed, the recording closed (it replays),
// the progress stored, and the process exits normally.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/services/ProfileDir.h"

namespace mb {
namespace {

struct Stopped {
  std::string out;
  int status = -1;
};

/// Runs magbead with `args` (its stderr folded into its stdout), sends `signal` once a line
/// of the output holds `cue`, and reads the rest until the process ends.
Stopped RunAndStop(const std::vector<std::string>& args, const std::string& cue, int signal) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::signal(SIGINT, SIG_DFL);  // the test's own runner may have set it aside
    std::signal(SIGTERM, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(MAGBEAD_EXE)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(MAGBEAD_EXE, argv.data());
    _exit(127);
  }
  close(pipeEnds[1]);
  Stopped stopped;
  FILE* output = fdopen(pipeEnds[0], "r");
  bool sent = false;
  char line[4096];
  while (std::fgets(line, sizeof line, output)) {
    stopped.out += line;
    if (!sent && std::string(line).find(cue) != std::string::npos) {
      kill(child, signal);
      sent = true;
    }
  }
  std::fclose(output);
  int status = 0;
  waitpid(child, &status, 0);
  stopped.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return stopped;
}

std::string Output(const std::vector<std::string>& args) {
  std::string command = "'" MAGBEAD_EXE "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string out;
  char line[4096];
  while (pipe && std::fgets(line, sizeof line, pipe)) out += line;
  if (pipe) pclose(pipe);
  return out;
}

TEST(HeadlessStopTest, AStoppedHeadlessAutoplayEndsAsAClosedWindowDoes) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
    testing::ProfileDir dir;
    const std::string profile = dir.File("player"), recording = dir.File("run.replay");
    const Stopped stopped = RunAndStop(
        {"autoplay", "--headless", "--levels", "40", "--profile", profile, "--record", recording},
        "level 1 complete", signal);
    EXPECT_EQ(stopped.status, 0) << stopped.out;
    EXPECT_NE(stopped.out.find("The run was stopped before the player had finished."), std::string::npos)
        << stopped.out;
    EXPECT_NE(stopped.out.find("s of wall time"), std::string::npos) << "the summary: " << stopped.out;
    EXPECT_NE(Output({"replay", recording, "--headless"}).find("replayed "), std::string::npos)
        << "the recording is closed and whole";
    EXPECT_NE(Output({"prefs", "CurrentLevel", "--profile", profile}), "CurrentLevel=0\n") << "level 1 is stored";
  }
}

}  // namespace
}  // namespace mb
