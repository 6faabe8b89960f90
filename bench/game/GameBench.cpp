// The whole game's frame while the autoplay player plays, beside raw Bullet stepping the same
// bodies in the same run, with 101, 1,000 and 10,000 beads; level-load time, heap
// allocations per frame, beads awake after a minute of rest and the rested frame (not at
// 10,000). `magbead bench --beads N` prints these for one size, on two levels.
//
//   bench_game            101, 1,000 and 10,000 beads
//   bench_game --quick    101 and 1,000

#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "app/autoplay/GameBench.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  std::optional<mb::GameContent> content = mb::LoadCheckedContent("", std::cerr);
  if (!content) return 1;
  mb::Log::SetStderrLevel(mb::LogLevel::Error);
  std::printf("frame of play (ms, medians of frames with a physics step) beside raw Bullet on the same bodies\n");
  std::printf("%6s %7s %8s %8s %6s %9s %9s %9s %9s %7s %9s\n", "beads", "frames", "game", "raw", "ratio", "game p95",
              "load ms", "allocs/f", "us/bead", "awake", "rested ms");
  const int sizes[] = {101, 1000, 10000};
  for (int beads : sizes) {
    if (quick && beads > 1000) break;
    mb::BenchSettings settings;
    settings.beads = beads;
    settings.frames = beads > 1000 ? 60 : 600;
    settings.settleSeconds = beads > 1000 ? 0 : 60;  // a minute of 10,000 beads takes too long
    const mb::BenchResult r = mb::RunGameBench(*content, settings);
    std::printf("%6d %7d %8.3f %8.3f %6.2f %9.3f %9.2f %9.2f %9.2f %7d %9.3f\n", r.beads, r.framesMeasured, r.frameMs,
                r.rawStepMs, r.Ratio(), r.frameP95Ms, r.loadMs, r.allocationsPerFrame,
                1000.0 * r.frameMs / r.beads, r.settledAwake, r.settledFrameMs);
    std::fflush(stdout);
  }
  benchmark::DoNotOptimize(argc);
  return 0;
}
