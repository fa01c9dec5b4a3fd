#!/usr/bin/env bash
# Builds the fuzz targets with clang in a folder of their own, or runs one of
# them for a short fixed time.
#   run.sh build SOURCE_DIR BUILD_DIR   configure and build, write the seeds
#   run.sh run SOURCE_DIR BUILD_DIR NAME   run fuzz_NAME (FUZZ_SECONDS, 20)
# Exits 77 (skipped) when clang or libFuzzer is not installed.
set -euo pipefail
mode=$1
source_dir=$2
build_dir=$3

find_clang() {
  local c
  for c in clang++-14 clang++; do
    command -v "$c" >/dev/null && { command -v "$c"; return; }
  done
  return 1
}

case "$mode" in
build)
  if ! cxx=$(find_clang); then
    echo "clang is not installed (clang-14, libclang-rt-14-dev): fuzz targets not built"
    exit 77
  fi
  probe=$(mktemp -d)
  trap 'rm -rf "$probe"' EXIT
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
  if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" >"$probe/log" 2>&1; then
    echo "libFuzzer is not installed (libclang-rt-14-dev): fuzz targets not built"
    cat "$probe/log"
    exit 77
  fi
  jobs=$(nproc 2>/dev/null || echo 2)
  ((jobs > 6)) && jobs=6
  mkdir -p "$build_dir"
  cmake -S "$source_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRELBOX_FUZZ=ON -DKESTRELBOX_GUI=OFF -DKESTRELBOX_TESTS=OFF >"$build_dir/configure.log" 2>&1 ||
    { cat "$build_dir/configure.log"; exit 1; }
  cmake --build "$build_dir" --target kestrelbox_fuzz -j"$jobs"
  rm -rf "$build_dir/seeds"
  "$source_dir/fuzz/make_seeds.sh" "$build_dir/seeds"
  ;;
run)
  name=$4
  fuzzer="$build_dir/fuzz/fuzz_$name"
  if [ ! -x "$fuzzer" ]; then
    echo "fuzz_$name was not built (clang or libFuzzer missing): not run"
    exit 77
  fi
  seconds=${FUZZ_SECONDS:-20}
  work="$build_dir/corpus/$name"
  artifacts="$build_dir/artifacts"
  rm -rf "$work" "$artifacts/$name-"*
  mkdir -p "$work" "$artifacts"
  corpora=("$work" "$build_dir/seeds/$name")
  # Inputs that once broke a property stay as seeds, so the fault stays fixed.
  [ -d "$source_dir/fuzz/regressions/$name" ] && corpora+=("$source_dir/fuzz/regressions/$name")
  log="$build_dir/fuzz_$name.log"
  status=0
  # At a lower priority: the fuzzers run for a fixed time beside the other
  # tests, some of which wait on a window manager.
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    nice -n 10 "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "${corpora[@]}" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz_$name found a fault (libFuzzer exit $status): the input is in $artifacts, the whole log in $log"
    exit 1
  fi
  echo "fuzz_$name: ${runs:-?} inputs in ${seconds} s ($(( ${runs:-0} / seconds ))/s), no property broken"
  ;;
*)
  echo "usage: $0 build|run SOURCE_DIR BUILD_DIR [NAME]" >&2
  exit 2
  ;;
esac
