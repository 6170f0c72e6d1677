#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. the optimised build with warnings as errors: unit, integration and end-to-end tests;
#   2. the unit tests again under AddressSanitizer + UndefinedBehaviorSanitizer;
#   3. the fuzz targets (clang + libFuzzer), each for a bounded time;
#   4. a short smoke run of every benchmark program (the figures come from scripts/bench.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

# The socket client tests talk to the npm socket.io server; install it, exactly as locked, when
# it is missing or the lock file changed since the last install.
SOCKETIO_PEER=tests/peers/socketio
if [[ ! -d "$SOCKETIO_PEER/node_modules" ]] ||
   ! cmp -s "$SOCKETIO_PEER/package-lock.json" "$SOCKETIO_PEER/node_modules/.installed-package-lock.json"; then
  echo "== test peer: npm ci in $SOCKETIO_PEER"
  (cd "$SOCKETIO_PEER" && npm ci --no-audit --no-fund)
  cp "$SOCKETIO_PEER/package-lock.json" "$SOCKETIO_PEER/node_modules/.installed-package-lock.json"
fi

echo "== optimised build (warnings are errors)"
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$JOBS"
ctest --preset ci -j "$JOBS"

echo "== unit tests under ASan + UBSan"
cmake --preset asan >/dev/null
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
cmake --build --preset asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$JOBS"

echo "== fuzz targets (${FUZZ_SECONDS}s each)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$JOBS" --target fuzzers
mapfile -t fuzzers < <(find build/fuzz -type f -name '*_fuzz' -perm -u+x | sort)
for f in "${fuzzers[@]}"; do
  name=$(basename "$f")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="tests/fuzz-seeds/$name"
  args=("$corpus")
  [[ -d "$seeds" ]] && args+=("$seeds")
  dict=$(find platform engine framework sdk game -name "$name.dict" -print -quit)
  [[ -n "$dict" ]] && args=("-dict=$dict" "${args[@]}")
  echo "-- $name"
  "$f" -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -print_final_stats=0 "${args[@]}" 2>&1 | tail -n 3
done

echo "== benchmark smoke run"
for b in build/ci/bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "-- $(basename "$b")"
  if ! "$b" --benchmark_min_time=0.01 >"build/ci/$(basename "$b").log" 2>&1; then
    cat "build/ci/$(basename "$b").log"
    exit 1
  fi
done
echo "== all tests passed"
