#!/usr/bin/env bash
# Builds every libFuzzer target of tests/fuzz/ with clang (in build-fuzz/) and runs each for
# FUZZ_SECONDS seconds (default 20), starting from its seeds in tests/fuzz/corpus/<name>/ if any.
# A scene target (<game>_scene) also starts from its game's server messages in the scripted peers'
# scenarios and from its game's delegate seeds, with the scene dictionary.
# FUZZ_TARGETS (names, e.g. "holdem_scene ddz_delegate") runs only those; FUZZ_CMAKE_ARGS adds
# configure arguments (a compiler launcher, say).
# A crash stops the script with the fuzzer's report; its input becomes a regular test.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}
# Debian's rapidjson moves a null pointer before its parse stack's first allocation (harmless, but
# clang's pointer-overflow check stops on it), so that one check is left out.
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-sanitize=pointer-overflow"

# shellcheck disable=SC2086
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DQIX_FUZZ=ON -DQIX_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" ${FUZZ_CMAKE_ARGS:-} >/dev/null

targets=()
if [[ -n "${FUZZ_TARGETS:-}" ]]; then
  for name in $FUZZ_TARGETS; do targets+=("fuzz_$name"); done
else
  for src in tests/fuzz/*.cpp; do
    [[ -e "$src" ]] || continue
    targets+=("fuzz_$(basename "$src" .cpp)")
  done
fi
((${#targets[@]})) || exit 0
cmake --build "$build_dir" -j6 --target "${targets[@]}"

scenario_seeds="$build_dir/scenario-seeds"
rm -rf "$scenario_seeds"
tests/fuzz/scenario_seeds.sh "$PWD/$scenario_seeds"

export QIX_WRITABLE_PATH="$PWD/$build_dir/fuzz-writable" QIX_RESOURCES="$PWD/Resources"
for target in "${targets[@]}"; do
  name=${target#fuzz_}
  work=$(mktemp -d)
  seeds=()
  options=()
  [[ -d tests/fuzz/corpus/$name ]] && seeds+=("tests/fuzz/corpus/$name")
  if [[ $name == *_scene ]]; then
    [[ -d $scenario_seeds/$name ]] && seeds+=("$scenario_seeds/$name")
    delegate_seeds=tests/fuzz/corpus/${name%_scene}_delegate
    [[ $name == baccarat_scene || $name == hundred_niuniu_scene ]] && delegate_seeds=tests/fuzz/corpus/betting_delegates
    [[ -d $delegate_seeds ]] && seeds+=("$delegate_seeds")
    # A scene's run is long and covers much: libFuzzer's per-input leak check (a second run of
    # every input that allocated more than it freed) and its entropic schedule would take most
    # of the time; leaks are still reported when the run ends.
    options+=("-dict=tests/fuzz/scene.dict" -detect_leaks=0 -entropic=0)
  fi
  echo "fuzzing $name for ${seconds}s"
  rc=0
  "$build_dir/tests/fuzz/$target" -max_total_time="$seconds" -artifact_prefix="$build_dir/$name-" "${options[@]}" \
    "$work" "${seeds[@]}" >"$build_dir/$name.out" 2>&1 || rc=$?
  # The fuzzer's closing line (executions, coverage, corpus), or the end of its report.
  grep -a '^#[0-9]*[[:space:]]*DONE' "$build_dir/$name.out" | tail -n 1 || true
  ((rc == 0)) || tail -n 30 "$build_dir/$name.out"
  rm -rf "$work"
  ((rc == 0)) || { echo "fuzz target $name failed (see $build_dir/$name-*)"; exit "$rc"; }
done
