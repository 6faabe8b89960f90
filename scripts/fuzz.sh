#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, ASan + UBSan) into build-fuzz/ and runs each
# for SECONDS (default 60), starting from a seed corpus made of the bundled content and
# fuzz/seeds/, with the dictionary fuzz/magbead.dict. Prints the executions per target and
# every finding (kept in build-fuzz/findings/); exits 1 when there is one.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build_dir="${MAGBEAD_FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${MAGBEAD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
targets=(fuzz_content fuzz_service_settings fuzz_remote_settings fuzz_ad_settings)

# clang with its sanitizer and fuzzer runtimes
scripts/install-deps.sh clang libclang-rt-14-dev

launcher=()
command -v ccache > /dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DMAGBEAD_FUZZ=ON -DMAGBEAD_TESTS=OFF -DMAGBEAD_BENCH=OFF "${launcher[@]}" > /dev/null
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}" > /dev/null

findings="$build_dir/findings"
mkdir -p "$findings"
found=0
for target in "${targets[@]}"; do
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  seeds=()
  case "$target" in
    fuzz_content)
      mkdir -p "$build_dir/seeds/content"
      MAGBEAD_FUZZ_SEED_DIR="$build_dir/seeds/content" "$build_dir/fuzz/$target" -runs=0 \
        > /dev/null 2>&1
      seeds=("$build_dir/seeds/content") ;;
    fuzz_service_settings) seeds=(fuzz/seeds/service_settings) ;;
    fuzz_remote_settings) seeds=(fuzz/seeds/remote_settings) ;;
    fuzz_ad_settings) seeds=(fuzz/seeds/ad_settings) ;;
  esac
  log="$build_dir/$target.log"
  status=0
  "$build_dir/fuzz/$target" "$corpus" "${seeds[@]}" -max_total_time="$seconds" \
    -dict=fuzz/magbead.dict -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$target-" > "$log" 2>&1 || status=$?
  execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  per_second="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  if [ "$status" -ne 0 ]; then
    found=1
    echo "$target: FINDING after ${execs:-?} executions (see $log and $findings/)"
    grep -m 3 -E "ERROR|runtime error|deadly signal|timeout" "$log" || true
  else
    echo "$target: ${execs:-?} executions (${per_second:-?}/s), no findings"
  fi
done
exit "$found"
