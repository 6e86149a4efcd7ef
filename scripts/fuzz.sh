#!/usr/bin/env bash
# Fuzzes the record decoders, the damage test, the evaluation, the text record sheet and the old
# record converter with libFuzzer, starting from the seed corpus (fuzz/seeds and samples/).
# Needs Debian's clang (apt-get install clang). Usage: bash scripts/fuzz.sh [SECONDS] (default 60);
# a crash is written to build-fuzz/ as crash-* and can be replayed with
# build-fuzz/fuzz/fuzz_records build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is not installed (apt-get install clang)"; exit 1; }
seconds=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTORVA_BUILD_FUZZ=ON -DTORVA_BUILD_DESKTOP=OFF -DTORVA_BUILD_TESTS=OFF -DTORVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_records -j"$(nproc)"
corpus=build-fuzz/corpus
mkdir -p "$corpus"
cp fuzz/seeds/* samples/*.MEC "$corpus"/
cd build-fuzz
exec fuzz/fuzz_records corpus -max_total_time="$seconds" -max_len=4096
