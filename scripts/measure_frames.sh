#!/usr/bin/env bash
# Measures the window's frames beside the floor (a bare SDL window that clears and presents at the
# same size) under Xvfb with Mesa's software GL, at 1920 x 1080 and 3840 x 2160: CPU per frame,
# frame time percentiles and peak memory. Each case runs in a process of its own, so that the peak
# memory is its own. late_pct is the share of frames slower than 60 a second. FRAMES sets the frames
# of each case (600), CASES picks some of the cases (CASES="Floor GpuPlaying"); extra arguments go
# to the benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTREL_TESTS=OFF >/dev/null
cmake --build build/release -j 4 --target bench_window_frame >/dev/null
cases=${CASES:-"Floor GpuPlaying GpuResting GpuMenu SoftwarePlaying SoftwareResting SoftwareMenu"}
printf "%-16s %-10s %9s %9s %8s %8s %8s %8s %9s\n" case size cpu_ms wall_ms p50_ms p95_ms p99_ms \
    late_pct peak_MiB
for size in 1920x1080 3840x2160; do
    w=${size%x*}
    h=${size#*x}
    for c in $cases; do
        out=$(mktemp)
        ZENTREL_BENCH_FRAMES=${FRAMES:-600} xvfb-run -a -s "-screen 0 ${size}x24" \
            /usr/bin/time -f "%M" -o "$out.rss" \
            build/release/bench_window_frame --benchmark_filter="^BM_${c}/${w}/${h}/" \
            --benchmark_format=csv "$@" >"$out" 2>/dev/null || true
        rss=$(tail -1 "$out.rss" 2>/dev/null || echo 0)
        if ! grep -q "^\"BM_${c}/" "$out"; then
            printf "%-16s %-10s %s\n" "$c" "$size" "skipped (no display or renderer)"
            rm -f "$out" "$out.rss"
            continue
        fi
        # The header names the columns; the counters follow the standard ones.
        awk -F, -v c="$c" -v s="$size" -v rss="$rss" '
            /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
            /^"BM_/ && $col["error_occurred"] == "true" {
                      printf "%-16s %-10s failed: %s\n", c, s, $col["error_message"]; next }
            /^"BM_/ { printf "%-16s %-10s %9.2f %9.2f %8.2f %8.2f %8.2f %8.1f %9.1f\n", c, s,
                      $col["cpu_time"], $col["real_time"], $col["p50_ms"], $col["p95_ms"],
                      $col["p99_ms"], $col["late_pct"], rss / 1024 }' "$out"
        rm -f "$out" "$out.rss"
    done
done
