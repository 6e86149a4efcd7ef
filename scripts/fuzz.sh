#!/usr/bin/env bash
# Fuzzes with libFuzzer, starting from a seed corpus, one of two entries:
#   records  the record decoders, the damage test, the evaluation, the text record sheet and the
#            old record converter (seeds: fuzz/seeds and samples/)
#   import   the import of designs as JSON: the array scanner, the design reader, the legality
#            check and the writing into a scratch mech file, with the export round trip as its
#            property (seeds: fuzz/import_seeds)
# Needs Debian's clang (apt-get install clang). Usage: bash scripts/fuzz.sh [records|import] [SECONDS]
# (default records, 60 seconds; a number alone is the seconds of the record fuzzer). A crash is
# written to build-fuzz/ as crash-* and can be replayed with build-fuzz/fuzz/fuzz_NAME build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is not installed (apt-get install clang)"; exit 1; }
entry=records
case "${1:-}" in
  records|import) entry=$1; shift ;;
  ''|[0-9]*) ;;
  *) echo "fuzz.sh: unknown entry '$1' (records or import)"; exit 1 ;;
esac
seconds=${1:-60}
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DTORVA_BUILD_FUZZ=ON -DTORVA_BUILD_DESKTOP=OFF -DTORVA_BUILD_TESTS=OFF -DTORVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "fuzz_$entry" -j"$(nproc)"
corpus=build-fuzz/corpus-$entry
mkdir -p "$corpus"
if [ "$entry" = records ]; then
  cp fuzz/seeds/* samples/*.MEC "$corpus"/
  max_len=4096
else
  cp fuzz/import_seeds/* "$corpus"/
  max_len=65536
fi
cd build-fuzz
exec "fuzz/fuzz_$entry" "corpus-$entry" -max_total_time="$seconds" -max_len="$max_len"
