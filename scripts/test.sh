#!/usr/bin/env bash
# Builds everything and runs every test, plainly and under AddressSanitizer and UndefinedBehaviorSanitizer, then
# runs every file reader's fuzz target for a bounded time (FUZZ_SECONDS each, default 30).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"
for variant in plain sanitize; do
  dir="$root/build-test-$variant"
  sanitize=OFF
  [ "$variant" = sanitize ] && sanitize=ON
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=$sanitize -DWERROR=ON
  cmake --build "$dir" -j"$jobs"
  (cd "$dir" && ctest --output-on-failure -j"$jobs")
done
FUZZ_BUILD_DIR="$root/build-test-fuzz" "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-30}"
