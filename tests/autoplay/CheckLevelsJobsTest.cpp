// check-levels with worker processes: the same results in the same order as one after the
// other, and a worker that dies is a named failure, not a lost or garbled line.

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "app/autoplay/CheckLevels.h"
#include "app/autoplay/WorkerProcesses.h"
#include "tests/support/BundledContent.h"

namespace mb {
namespace {

/// The bundled content cut to a few levels of each list, so that both runs stay short.
GameContent FewLevels() {
  GameContent content = test::CheckedBundledContent();
  content.levels.resize(3);
  content.skinLevels.resize(1);
  content.bonusLevels.resize(1);
  return content;
}

TEST(CheckLevelsJobsTest, WorkersGiveTheSameTableInTheSameOrder) {
  const GameContent content = FewLevels();
  CheckSettings settings;
  settings.frameBudget = 300;  // too short to clear: the problem text must come through too
  const std::vector<LevelCheck> alone = CheckAllLevels(content, settings);
  settings.jobs = 3;
  std::vector<std::string> seen;
  const std::vector<LevelCheck> parallel =
      CheckAllLevels(content, settings, [&](const LevelCheck& c) { seen.push_back(LevelCheckName(c)); });
  ASSERT_EQ(alone.size(), 5u);
  ASSERT_EQ(parallel.size(), alone.size());
  EXPECT_EQ(seen, (std::vector<std::string>{"level 1", "level 2", "level 3", "skin level 1 / pack 1", "bonus level 1"}));
  for (std::size_t i = 0; i < alone.size(); ++i) {
    SCOPED_TRACE(LevelCheckName(alone[i]));
    EXPECT_EQ(LevelCheckName(parallel[i]), LevelCheckName(alone[i]));
    EXPECT_EQ(parallel[i].cleared, alone[i].cleared);
    EXPECT_EQ(parallel[i].colors, alone[i].colors);
    EXPECT_EQ(parallel[i].beads, alone[i].beads);
    EXPECT_EQ(parallel[i].frames, alone[i].frames);
    EXPECT_EQ(parallel[i].moves, alone[i].moves);
    EXPECT_EQ(parallel[i].seconds, alone[i].seconds);
    EXPECT_EQ(parallel[i].problem, alone[i].problem);
    EXPECT_FALSE(alone[i].problem.empty());
  }
}

TEST(CheckLevelsJobsTest, AnswersComeInTaskOrderAndADeadWorkerIsNamed) {
  std::vector<int> order;
  std::vector<WorkerAnswer> answers;
  const auto task = [](int i) {
    if (i == 4) std::raise(SIGKILL);
    // Later tasks finish first: the answers must still come in task order.
    volatile long spin = 0;
    for (long n = 0; n < (12 - i) * 200000L; ++n) spin = spin + n;
    return "answer " + std::to_string(i);
  };
  RunInWorkers(12, 5, task, [&](int i, const WorkerAnswer& answer) {
    order.push_back(i);
    answers.push_back(answer);
  });
  ASSERT_EQ(order.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    const WorkerAnswer& answer = answers[static_cast<std::size_t>(i)];
    if (i == 4) {
      EXPECT_FALSE(answer.text);
      EXPECT_NE(answer.failure.find("signal 9"), std::string::npos) << answer.failure;
    } else {
      EXPECT_EQ(answer.text.value_or("none"), "answer " + std::to_string(i));
    }
  }
}

TEST(CheckLevelsJobsTest, OneJobRunsTheTasksInThisProcess) {
  int ran = 0;
  RunInWorkers(3, 1, [&](int i) { ++ran; return std::to_string(i); }, [](int, const WorkerAnswer&) {});
  EXPECT_EQ(ran, 3);
}

}  // namespace
}  // namespace mb
