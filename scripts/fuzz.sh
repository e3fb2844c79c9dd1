#!/usr/bin/env bash
# Builds the fuzz harnesses of tests/fuzz with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS seconds (default 20), one after another.
# Fails on any finding: a crash, a sanitizer report, a broken invariant, a hang or a leak.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]
#
# Each harness starts from its corpus in tests/fuzz/corpus/NAME and the shipped files that it
# reads (levels, the action asset); what it learns is kept in build/fuzz/corpus/NAME for the next
# run. A finding is written to build/fuzz/findings/NAME/: put it (or its minimised form,
# fuzz_NAME -minimize_crash=1 FILE) into tests/fuzz/corpus/NAME/ once fixed, so that the corpus
# replay among the tests keeps it fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(level entity_text preferences input_asset play_tokens command_line ipc_frames bindings share_code level_records level_pack)

# Debian's clang 14 and its sanitizer and fuzzer runtimes.
missing=()
for p in clang libclang-rt-14-dev; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DZENTREL_FUZZ=ON \
    -DZENTREL_TESTS=OFF -DZENTREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-g -O1" >/dev/null
cmake --build "$build" --target fuzzers

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
failed=()
for name in "${harnesses[@]}"; do
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    log="$build/logs/$name.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    rm -f "$findings"/*
    seeds=("tests/fuzz/corpus/$name")
    maxLen=8192
    options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096
             -artifact_prefix="$findings/" -print_final_stats=1)
    case "$name" in
        level | entity_text)
            [ "$name" = level ] && seeds+=(assets/levels tests/fixtures/levels)
            # The game keeps caches for the whole run (the sprite atlas): the leak check's
            # second run of every input would halve the speed and find only those.
            options+=(-detect_leaks=0) ;;
        input_asset) seeds+=(assets/input) maxLen=32768 ;;  # the shipped asset is 20 KB
    esac
    options+=(-max_len="$maxLen")
    [ -f "tests/fuzz/$name.dict" ] && options+=(-dict="tests/fuzz/$name.dict")
    status=0
    "$build/tests/fuzz/fuzz_$name" "${options[@]}" "$corpus" "${seeds[@]}" >"$log" 2>&1 || status=$?
    runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)"
    # A slow input (slow-unit-*) is noted in the log, not a finding.
    if [ "$status" -ne 0 ] || ls "$findings" | grep -qE "^(crash|leak|oom|timeout)-"; then
        echo "fuzz $name: FINDING after ${runs:-?} runs (log: $log, inputs: $findings)"
        grep -E 'invariant broken|ERROR:|SUMMARY:|runtime error' "$log" | head -n 20 || true
        failed+=("$name")
    else
        echo "fuzz $name: ${runs:-?} runs in ${seconds} s, no finding"
    fi
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]}"
    exit 1
fi
