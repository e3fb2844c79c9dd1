#!/usr/bin/env bash
# Measures every screen a player meets beside the floor (a bare SDL window that clears and
# presents at the same size) under Xvfb with Mesa's software GL, at 1920 x 1080 and 3840 x 2160:
# CPU per frame, frame time percentiles, frames shown per frame stepped and peak memory; and the
# start to the first frame beside the floor's start, windowed and full screen. Each case runs in a
# process of its own, so that the peak memory is its own. late_pct is the share of frames slower
# than 60 a second.
#
# The CPU a frame costs under Mesa's rasteriser moves by a quarter from one run to the next with
# whatever else the machine does, the floor's own figure too; so the cases run ROUNDS times (3),
# one round of every case after the other, and each figure is the median of its rounds. cpu_x,
# wall_x and mem_x are the case's median CPU, wall time and peak memory over the floor's (for the
# starts, over the floor's start of the same kind). The last column names the goals a row misses:
# CPU at most 1.5 times the floor's (playing 1.2), the 99th percentile under 16.7 ms, peak memory
# at most 1.3 times, a hidden window at most a twentieth of the CPU and nothing shown, a start at
# most 1.1 times the floor's; the software rows are there to compare with earlier runs.
#
# FRAMES sets the frames of each case (600), STARTS the starts of each start case (5), CASES picks
# some of the cases (CASES="Floor GpuPlaying"; the floor always runs, and a start case brings its
# floor); extra arguments go to the benchmark. Mesa's rasteriser uses LP_NUM_THREADS threads (2
# unless set), so that a run keeps to a few cores of a shared machine.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTREL_TESTS=OFF >/dev/null
cmake --build build/release -j 3 --target bench_window_frame >/dev/null
all="GpuPlaying GpuResting GpuCascades GpuMenu GpuLevelSelect GpuSettings GpuAchievements
     GpuEditorDrawing GpuEditorResting GpuMyLevels GpuPlayTesting GpuHidden
     SoftwarePlaying SoftwareResting SoftwareMenu StartWindowed StartFullScreen"
cases=""
for c in ${CASES:-$all}; do
    case $c in
        Floor | FloorStart*) ;;
        Start*) cases="$cases Floor$c $c" ;;
        *) cases="$cases $c" ;;
    esac
done
cases="Floor $cases"
rounds=${ROUNDS:-3}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# One run of a case: "case size cpu wall p50 p95 p99 late peak shown", or nothing when it was
# skipped.
run() {
    local c=$1 size=$2 w=${2%x*} h=${2#*x} out
    out=$(mktemp)
    ZENTREL_BENCH_FRAMES=${FRAMES:-600} ZENTREL_BENCH_STARTS=${STARTS:-5} \
        xvfb-run -a -s "-screen 0 ${size}x24" /usr/bin/time -f "%M" -o "$out.rss" \
        build/release/bench_window_frame --benchmark_filter="^BM_${c}/${w}/${h}/" \
        --benchmark_format=csv "${@:3}" >"$out" 2>/dev/null || true
    local rss
    rss=$(tail -1 "$out.rss" 2>/dev/null || echo 0)
    # The header names the columns; the counters follow the standard ones.
    awk -F, -v c="$c" -v s="$size" -v rss="$rss" '
        function or0(k) { return (k in col) && $col[k] != "" ? $col[k] : 0 }
        /^name,/ { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); col[$i] = i }; next }
        /^"BM_/ && $col["error_occurred"] != "true" {
                  print c, s, $col["cpu_time"], $col["real_time"], or0("p50_ms"), or0("p95_ms"),
                        or0("p99_ms"), or0("late_pct"), rss / 1024, or0("shown") }' "$out"
    rm -f "$out" "$out.rss"
}

for size in 1920x1080 3840x2160; do
    for ((r = 0; r < rounds; ++r)); do
        for c in $cases; do run "$c" "$size" "$@" >>"$results"; done
    done
done

printf "%-20s %-10s %8s %8s %7s %7s %7s %6s %8s %5s %6s %6s %6s  %s\n" case size cpu_ms \
    wall_ms p50_ms p95_ms p99_ms late% peak_MiB shown cpu_x wall_x mem_x misses
for size in 1920x1080 3840x2160; do
    for c in $cases; do
        base=Floor
        [[ $c == Start* ]] && base=Floor$c
        [[ $c == FloorStart* ]] && base=$c
        [[ $c == Floor ]] && continue
        if ! grep -q "^$c $size " "$results"; then
            printf "%-20s %-10s %s\n" "$c" "$size" "skipped (no display or renderer)"
            continue
        fi
        # The median of each column over the rounds, then the ratios to the floor's medians.
        grep "^$c $size \|^$base $size " "$results" | awk -v c="$c" -v b="$base" -v s="$size" '
            function median(list, n,    i, j, t, a) {
                split(list, a, " ")
                for (i = 1; i <= n; ++i)
                    for (j = i + 1; j <= n; ++j)
                        if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
                return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
            }
            $1 == c { n++; for (k = 3; k <= 10; ++k) v[k] = v[k] " " $k }
            $1 == b { f++; for (k = 3; k <= 10; ++k) fl[k] = fl[k] " " $k }
            END {
                for (k = 3; k <= 10; ++k) { m[k] = median(v[k], n); fm[k] = median(fl[k], f) }
                cx = m[3] / fm[3]; wx = m[4] / fm[4]; mx = m[9] / fm[9]
                miss = ""
                if (c ~ /^Start/) {
                    if (wx > 1.1) miss = miss " time"
                } else if (c ~ /Hidden/) {
                    if (cx > 0.05) miss = miss " cpu"
                    if (m[10] > 0) miss = miss " drawn"
                    if (mx > 1.3) miss = miss " mem"
                } else if (c ~ /^Gpu/) {
                    if (cx > (c ~ /Playing$/ && c !~ /PlayTesting/ ? 1.2 : 1.5)) miss = miss " cpu"
                    if (m[7] >= 1000 / 60) miss = miss " p99"
                    if (mx > 1.3) miss = miss " mem"
                }
                if (c ~ /^Software/) miss = " (no goal)"
                else if (miss == "") miss = " -"
                printf "%-20s %-10s %8.2f %8.2f %7.2f %7.2f %7.2f %6.1f %8.1f %5.2f %6.2f %6.2f %6.2f %s\n",
                       c, s, m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], cx, wx, mx, miss
            }'
    done
done
