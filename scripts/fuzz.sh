#!/usr/bin/env bash
# Builds the fuzz targets of every file reader with clang and runs each for a bounded time.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET ...]   (default 30 seconds, every target)
# The build goes to $FUZZ_BUILD_DIR (default build-fuzz); each target's findings to its fuzz-findings/ folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift $(( $# > 0 ? 1 : 0 ))
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="$(nproc)"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_asset_bitmap fuzz_alpha_bitmap fuzz_mask fuzz_font fuzz_wav
           fuzz_bmp_picture fuzz_jpeg_picture fuzz_png_picture fuzz_thumbnail fuzz_picture_size fuzz_saved_game
           fuzz_large_save fuzz_player_settings fuzz_puzzle_time fuzz_records)
fi
declare -A dictionary=(
  [fuzz_asset_bitmap]=bmp [fuzz_alpha_bitmap]=bmp [fuzz_bmp_picture]=bmp [fuzz_picture_size]=bmp
  [fuzz_jpeg_picture]=jpeg [fuzz_png_picture]=png [fuzz_thumbnail]=jpeg [fuzz_wav]=wav)

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DFUZZ=ON -DKESTRELON_TESTS=OFF -DKESTRELON_BENCH=OFF -DWERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

mkdir -p "$build/fuzz-findings" "$build/fuzz-logs"
status=0
for target in "${targets[@]}"; do
  # New inputs go to the build's own corpus; the committed seeds are only read.
  work="$build/fuzz-corpus/$target"
  log="$build/fuzz-logs/$target.log"
  mkdir -p "$work"
  # A single allocation over 64 MB is a finding: no reader may take more than its file's content needs.
  args=(-max_total_time="$seconds" -timeout=10 -malloc_limit_mb=64 -rss_limit_mb=1024 -print_final_stats=1
        -artifact_prefix="$build/fuzz-findings/$target-")
  if [ -n "${dictionary[$target]:-}" ]; then
    args+=(-dict="$root/fuzz/dict/${dictionary[$target]}.dict")
  fi
  if "$build/fuzz/$target" "${args[@]}" "$work" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    result=ok
  else
    result="FINDING (see $log)"
    status=1
  fi
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  printf '%-20s %10s executions  %s\n' "$target" "${executions:-?}" "$result"
done
exit $status
