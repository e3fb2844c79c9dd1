#!/usr/bin/env bash
# Measures the window's frames beside the floor (a bare SDL window that clears and presents at the
# same size) under Xvfb with Mesa's software GL, at 1920 x 1080 and 3840 x 2160: CPU per frame,
# frame time percentiles and peak memory. Each case runs in a process of its own, so that the peak
# memory is its own. late_pct is the share of frames slower than 60 a second.
#
# The CPU a frame costs under Mesa's rasteriser moves by a quarter from one run to the next with
# whatever else the machine does, the floor's own figure too; so the cases run ROUNDS times (3),
# one round of every case after the other, and each figure is the median of its rounds. cpu_x
# and mem_x are the case's median CPU and peak memory over the floor's.
#
# FRAMES sets the frames of each case (600), CASES picks some of the cases (CASES="Floor
# GpuPlaying"; the floor always runs); extra arguments go to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTREL_TESTS=OFF >/dev/null
cmake --build build/release -j 4 --target bench_window_frame >/dev/null
cases=${CASES:-"GpuPlaying GpuResting GpuMenu SoftwarePlaying SoftwareResting SoftwareMenu"}
cases="Floor ${cases//Floor/}"
rounds=${ROUNDS:-3}
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# One run of a case: "case size cpu wall p50 p95 p99 late peak", or nothing when it was skipped.
run() {
    local c=$1 size=$2 w=${2%x*} h=${2#*x} out
    out=$(mktemp)
    ZENTREL_BENCH_FRAMES=${FRAMES:-600} xvfb-run -a -s "-screen 0 ${size}x24" \
        /usr/bin/time -f "%M" -o "$out.rss" \
        build/release/bench_window_frame --benchmark_filter="^BM_${c}/${w}/${h}/" \
        --benchmark_format=csv "${@:3}" >"$out" 2>/dev/null || true
    local rss
    rss=$(tail -1 "$out.rss" 2>/dev/null || echo 0)
    # The header names the columns; the counters follow the standard ones.
    awk -F, -v c="$c" -v s="$size" -v rss="$rss" '
        /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        /^"BM_/ && $col["error_occurred"] != "true" {
                  print c, s, $col["cpu_time"], $col["real_time"], $col["p50_ms"], $col["p95_ms"],
                        $col["p99_ms"], $col["late_pct"], rss / 1024 }' "$out"
    rm -f "$out" "$out.rss"
}

for size in 1920x1080 3840x2160; do
    for ((r = 0; r < rounds; ++r)); do
        for c in $cases; do run "$c" "$size" "$@" >>"$results"; done
    done
done

printf "%-16s %-10s %9s %9s %8s %8s %8s %8s %9s %6s %6s\n" case size cpu_ms wall_ms p50_ms p95_ms \
    p99_ms late_pct peak_MiB cpu_x mem_x
for size in 1920x1080 3840x2160; do
    for c in $cases; do
        if ! grep -q "^$c $size " "$results"; then
            printf "%-16s %-10s %s\n" "$c" "$size" "skipped (no display or renderer)"
            continue
        fi
        # The median of each column over the rounds, then the ratios to the floor's medians.
        grep "^$c $size \|^Floor $size " "$results" | awk -v c="$c" -v s="$size" '
            function median(list, n,    i, j, t, a) {
                split(list, a, " ")
                for (i = 1; i <= n; ++i)
                    for (j = i + 1; j <= n; ++j)
                        if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
                return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
            }
            $1 == c { n++; for (k = 3; k <= 9; ++k) v[k] = v[k] " " $k }
            $1 == "Floor" { f++; fc = fc " " $3; fm = fm " " $9 }
            END {
                for (k = 3; k <= 9; ++k) m[k] = median(v[k], n)
                printf "%-16s %-10s %9.2f %9.2f %8.2f %8.2f %8.2f %8.1f %9.1f %6.2f %6.2f\n", c, s,
                       m[3], m[4], m[5], m[6], m[7], m[8], m[9],
                       m[3] / median(fc, f), m[9] / median(fm, f)
            }'
    done
done
