#!/usr/bin/env bash
# Builds Tierwright and its benchmarks in Release mode in a directory of their own and measures:
#   start-up to the first painted main window and peak memory, against a minimal Qt program;
#   Report Rack on a full rack (first and repeated); Open of a 20-item rack file; the core alone;
#   the report tool on 100 rack files in one call against 100 calls;
#   tierwright --pdf of 100 full racks against 1, per file and per page after start-up, against
#   the same pages painted straight into a QPdfWriter; peak memory of 1000 racks against 1.
# Every figure is printed with its target and whether it holds.
#
#   bench/run.sh           measure everything (exit status 1 when a target is missed)
#   bench/run.sh --smoke   build, then run each benchmark once and briefly, without timing (CI)
#
# TIERWRIGHT_BENCH_BUILD_DIR (default build-bench), TIERWRIGHT_BENCH_RUNS (default 30) and
# TIERWRIGHT_BENCH_PLATFORM (xvfb or offscreen; default xvfb when Xvfb is installed) change the set-up.
set -euo pipefail
export LC_ALL=C # "." in every number the script reads or prints
cd "$(dirname "$0")/.."
root=$(pwd)

mode=full
case "${1:-}" in
"") ;;
--smoke) mode=smoke ;;
--measure) mode=measure ;; # internal: the measuring half, run inside the display server
*)
    echo "usage: $0 [--smoke]" >&2
    exit 2
    ;;
esac

build=${TIERWRIGHT_BENCH_BUILD_DIR:-build-bench}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bin="$build/bin"
runs=${TIERWRIGHT_BENCH_RUNS:-30}
# Start-up swings most from run to run on a shared machine: it gets ten times as many runs. A
# single start varies by a third or more there, and the median of 150 runs still moved by about
# 0.02 in the ratio from one measurement to the next.
startup_runs=${TIERWRIGHT_BENCH_STARTUP_RUNS:-$((runs * 10))}

# full_racks DIR COUNT: COUNT copies of a rack file of the full rack (bench/fullrack.h), rack001.rmf ...
full_racks() {
    mkdir -p "$1"
    local i
    {
        printf '"Kelvane Tierwright","Version 1","0"\r\n20\r\n44\r\n2,2\r\n0,0\r\n0,3\r\n5,1\r\n5,0\r\n4,0\r\n3,0\r\n'
        for i in $(seq 13); do printf '7,3\r\n'; done
    } >"$1/rack001.rmf"
    for i in $(seq 2 "$2"); do cp "$1/rack001.rmf" "$1/$(printf 'rack%03d.rmf' "$i")"; done
}

. "$root/tools/install-missing.sh"

# The measuring half. Figures are collected as rows "name|median|spread|target|holds".
measure() {
    local out="$build/bench-results"
    rm -rf "$out"
    mkdir -p "$out"
    export XDG_RUNTIME_DIR="$out/xdg"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    local missed=0
    rows="$out/rows"
    : >"$rows"

    # median, min and max of the numbers on standard input, one a line
    stats() { sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) exit 1;
        m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; print m, a[1], a[NR] }'; }
    # holds VALUE LIMIT: yes when VALUE < LIMIT (or <= with a third argument "le")
    holds() { awk -v v="$1" -v l="$2" -v op="${3:-lt}" 'BEGIN { ok = (op == "le") ? (v <= l) : (v < l);
        print ok ? "yes" : "NO" }'; }
    row() {
        echo "$1|$2|$3|$4|$5" >>"$rows"
        [ "$5" = NO ] && missed=1
        return 0
    }

    local platform=${QT_QPA_PLATFORM:-xcb}
    echo "Measuring on $(nproc) CPUs ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')), Qt platform $platform, $runs runs each, $startup_runs for start-up"

    # 1. Start-up: process start to the first painted main window, and peak memory.
    if [ -x "$bin/startup_tierwright" ]; then
        # Short rounds of three runs each, the order of the two programs swapped every round, so that
        # a change in the machine's speed during the measurement weighs on both alike. The ratio is
        # the program's median over all runs to the minimal window's; the spread is that of the
        # rounds' own ratios.
        local per_round=3 rounds r
        rounds=$(((startup_runs + per_round - 1) / per_round))
        [ "$rounds" -lt 5 ] && rounds=5
        : >"$out/startup.times"
        : >"$out/startup.ratios"
        for r in $(seq "$rounds"); do
            local order=("$bin/startup_minimal" "$bin/startup_tierwright")
            [ $((r % 2)) -eq 0 ] && order=("$bin/startup_tierwright" "$bin/startup_minimal")
            # One start of each first, unmeasured, so that neither meets a cold page cache.
            hyperfine -N --style basic --warmup 1 --runs "$per_round" --export-json "$out/startup-$r.json" \
                "${order[@]}" >"$out/hyperfine-$r.txt" 2>&1 ||
                {
                    cat "$out/hyperfine-$r.txt"
                    exit 1
                }
            # "program seconds" for every run of the round
            awk '/"command":/ { who = ($0 ~ /startup_minimal/) ? "minimal" : "program" }
                /"times": \[/ { t = 1; next }
                t && /\]/ { t = 0 }
                t { gsub(/[ ,]/, ""); print who, $0 }' "$out/startup-$r.json" >"$out/round.times"
            cat "$out/round.times" >>"$out/startup.times"
            awk '$1 == "minimal" { print $2 }' "$out/round.times" | stats >"$out/round.minimal"
            awk '$1 == "program" { print $2 }' "$out/round.times" | stats >"$out/round.program"
            awk -v a="$(cut -d' ' -f1 "$out/round.program")" -v b="$(cut -d' ' -f1 "$out/round.minimal")" \
                'BEGIN { print a / b }' >>"$out/startup.ratios"
        done
        local floor program ratio
        set -- $(awk '$1 == "minimal" { print $2 * 1000 }' "$out/startup.times" | stats)
        floor=$1
        row "start-up, minimal Qt window" "$(printf '%.1f ms' "$1")" "$(printf '%.1f..%.1f ms' "$2" "$3")" "(the floor)" "-"
        set -- $(awk '$1 == "program" { print $2 * 1000 }' "$out/startup.times" | stats)
        program=$1
        row "start-up, Tierwright" "$(printf '%.1f ms' "$1")" "$(printf '%.1f..%.1f ms' "$2" "$3")" "-" "-"
        ratio=$(awk -v a="$program" -v b="$floor" 'BEGIN { printf "%.3f", a / b }')
        set -- $(stats <"$out/startup.ratios")
        row "start-up ratio to the minimal window" "$ratio x" "$(printf 'rounds %.3f..%.3f x' "$2" "$3")" \
            "<= 1.3 x" "$(holds "$ratio" 1.3 le)"

        local prog i kib
        for prog in startup_minimal startup_tierwright; do
            for i in $(seq "$runs"); do
                /usr/bin/time -v -o "$out/time.txt" "$bin/$prog" >/dev/null 2>&1
                awk -F': ' '/Maximum resident set size/ { print $2 }' "$out/time.txt"
            done | stats >"$out/$prog.rss"
        done
        set -- $(cat "$out/startup_minimal.rss")
        local min_rss=$1
        row "peak memory, minimal Qt window" "$(awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }')" \
            "$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.1f..%.1f MiB", a / 1024, b / 1024 }')" "(the floor)" "-"
        set -- $(cat "$out/startup_tierwright.rss")
        local extra
        extra=$(awk -v a="$1" -v b="$min_rss" 'BEGIN { printf "%.1f", (a - b) / 1024 }')
        row "peak memory, Tierwright" "$(awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }')" \
            "$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.1f..%.1f MiB", a / 1024, b / 1024 }')" "-" "-"
        row "peak memory above the minimal window" "$extra MiB" "" "<= 10 MiB" "$(holds "$extra" 10 le)"
    else
        row "start-up" "not built" "" "" "NO"
    fi

    # Google Benchmark figures: medians and standard deviations over repetitions, in microseconds.
    # gbench BINARY FILTER -> lines "name median_us stddev_us cpu_median_us"
    gbench() {
        "$1" --benchmark_filter="$2" --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true \
            --benchmark_min_time=0.02 --benchmark_format=csv 2>>"$out/gbench.err" |
            awk -F, 'function us(t, u) { return u == "ns" ? t / 1000 : u == "ms" ? t * 1000 : u == "s" ? t * 1e6 : t }
                NR > 1 { n = $1; gsub(/"/, "", n)
                    if ($9 == "true") { print n, "error"; next }
                    if (n ~ /_median$/) { sub(/_median$/, "", n); med[n] = us($3, $5); cpu[n] = us($4, $5); order[++k] = n }
                    if (n ~ /_stddev$/) { sub(/_stddev$/, "", n); sd[n] = us($3, $5) } }
                END { for (i = 1; i <= k; ++i) print order[i], med[order[i]], sd[order[i]], cpu[order[i]] }'
    }
    # first BINARY FILTER: one iteration per process, over several processes -> "median min max" in us
    first() {
        local i
        for i in $(seq "$runs"); do
            "$1" --benchmark_filter="$2" --benchmark_format=csv 2>>"$out/gbench.err" |
                awk -F, 'function us(t, u) { return u == "ns" ? t / 1000 : u == "ms" ? t * 1000 : u == "s" ? t * 1e6 : t }
                    NR > 1 && $9 != "true" { print us($3, $5) }'
        done | stats
    }
    ms() { awk -v u="$1" 'BEGIN { printf "%.3f ms", u / 1000 }'; }

    # 2. and 3. Report Rack and Open, inside the desktop program's window.
    if [ -x "$bin/bench_gui" ]; then
        local f
        f=$(first "$bin/bench_gui" '^reportRackFirst' || true)
        if [ -n "$f" ]; then
            set -- $f
            row "Report Rack, first (creates the windows)" "$(ms "$1")" "$(ms "$2")..$(ms "$3") over $runs processes" \
                "< 50 ms" "$(holds "$1" 50000)"
        else
            row "Report Rack, first" "failed" "see $out/gbench.err" "< 50 ms" "NO"
        fi
        # The wall time is judged; the program's own CPU time beside it shows how much of it is
        # waiting for the display server.
        while read -r name median sd cpu; do
            if [ "$median" = error ]; then
                row "$name" "failed" "see $out/gbench.err" "-" "NO"
                continue
            fi
            case "$name" in
            reportRackRepeated)
                row "Report Rack, repeated" "$(ms "$median")" "sd $(ms "$sd"), CPU $(ms "$cpu")" "< 5 ms" \
                    "$(holds "$median" 5000)"
                ;;
            openTwentyItems)
                row "Open of a 20-item rack file" "$(ms "$median")" "sd $(ms "$sd"), CPU $(ms "$cpu")" "< 10 ms" \
                    "$(holds "$median" 10000)"
                ;;
            undoOnFullRack | redoOnFullRack | arrangeFullRack | dropOnFullRack)
                case "$name" in
                undoOnFullRack) what="Edit > Undo on a full rack" ;;
                redoOnFullRack) what="Edit > Redo on a full rack" ;;
                dropOnFullRack) what="A drop of the top item at the bottom of a full rack" ;;
                *) what="Rack > Arrange Items on a full rack" ;;
                esac
                row "$what" "$(ms "$median")" "sd $(ms "$sd"), CPU $(ms "$cpu")" "< 16 ms (one frame)" \
                    "$(holds "$median" 16000)"
                ;;
            *) row "$name" "$median us" "sd $sd us" "-" "-" ;;
            esac
        done < <(gbench "$bin/bench_gui" '^(reportRackRepeated|openTwentyItems|undoOnFullRack|redoOnFullRack|arrangeFullRack|dropOnFullRack)$')
    else
        row "Report Rack and Open" "not built" "" "" "NO"
    fi

    # 4. The core alone.
    while read -r name median sd _; do
        if [ "$median" = error ]; then
            row "core: $name" "failed" "see $out/gbench.err" "< 50 us" "NO"
        else
            row "core: $name" "$(awk -v v="$median" 'BEGIN { printf "%.3f us", v }')" \
                "$(awk -v v="$sd" 'BEGIN { printf "sd %.3f us", v }')" "< 50 us" "$(holds "$median" 50)"
        fi
    done < <(gbench "$bin/bench_core" '.')

    # 5. The report tool on 100 files of full racks: one call with all of them against a call per file.
    if [ -x "$bin/tierwright-report" ] && [ -x "$bin/bench_rackfiles" ]; then
        report_tool_scripts "$out/report-tool"
        hyperfine -N --style basic --warmup 3 --runs "$runs" --export-json "$out/report-tool.json" \
            "sh $out/report-tool/one.sh" "sh $out/report-tool/hundred.sh" >"$out/report-tool.txt" 2>&1 ||
            {
                cat "$out/report-tool.txt"
                exit 1
            }
        # "median min max" in ms of each command, in order
        local timings one hundred
        timings=$(awk '/"median":/ { gsub(/[ ,]/, ""); split($0, a, ":"); med = a[2] * 1000 }
            /"min":/ { gsub(/[ ,]/, ""); split($0, a, ":"); lo = a[2] * 1000 }
            /"max":/ { gsub(/[ ,]/, ""); split($0, a, ":"); hi = a[2] * 1000; print med, lo, hi }' "$out/report-tool.json")
        set -- $timings
        one=$1
        row "report tool, 100 files in one call" "$(printf '%.1f ms' "$1")" "$(printf '%.1f..%.1f ms' "$2" "$3")" "-" "-"
        hundred=$4
        row "report tool, 100 calls of one file" "$(printf '%.1f ms' "$4")" "$(printf '%.1f..%.1f ms' "$5" "$6")" "-" "-"
        local speedup
        speedup=$(awk -v a="$hundred" -v b="$one" 'BEGIN { printf "%.1f", a / b }')
        row "report tool, 100 calls to one call" "$speedup x" "" ">= 20 x" "$(holds 20 "$speedup" le)"
    else
        row "report tool" "not built" "" "" "NO"
    fi

    # 6. tierwright --pdf of 1 and of 100 full racks, each in one process, against the floor
    # (bench_pdffloor: the same pages painted straight into a QPdfWriter); the difference over 99
    # files of three pages is the cost of a page after start-up. Then the peak memory of 1000 racks
    # against one. No display: the run needs none.
    if [ -x "$bin/tierwright" ] && [ -x "$bin/bench_pdffloor" ]; then
        full_racks "$out/racks" 1000
        local now="12-22-2026 14:05:00" files
        files=$(printf '%s ' "$out"/racks/rack0[0-9][0-9].rmf "$out"/racks/rack100.rmf)
        # Short rounds of two runs of each command, the program's pair and the floor's taking turns
        # to go first, so that a slow spell of the machine weighs on both alike: a run over 100
        # racks swings by a quarter from one run to the next here. The figures are the medians of
        # each command over all rounds.
        local pdf_commands=("$bin/tierwright --pdf $out/one.pdf --now '$now' $out/racks/rack001.rmf"
            "$bin/tierwright --pdf $out/all.pdf --now '$now' $files"
            "$bin/bench_pdffloor $out/floor-one.pdf 1"
            "$bin/bench_pdffloor $out/floor-all.pdf 100")
        : >"$out/pdf.times"
        for r in $(seq $(((runs + 1) / 2))); do
            local order=(0 1 2 3)
            [ $((r % 2)) -eq 0 ] && order=(2 3 0 1)
            env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen hyperfine -N --style basic --warmup 1 \
                --runs 2 --export-json "$out/pdf-$r.json" "${pdf_commands[${order[0]}]}" \
                "${pdf_commands[${order[1]}]}" "${pdf_commands[${order[2]}]}" "${pdf_commands[${order[3]}]}" \
                >"$out/hyperfine-pdf.txt" 2>&1 ||
                {
                    cat "$out/hyperfine-pdf.txt"
                    exit 1
                }
            # "command-number seconds" for every run of the round, the number in pdf_commands' order
            awk -v o="${order[*]}" 'BEGIN { split(o, at, " ") }
                /"command":/ { c = at[++n] }
                /"times": \[/ { t = 1; next }
                t && /\]/ { t = 0 }
                t { gsub(/[ ,]/, ""); print c, $0 }' "$out/pdf-$r.json" >>"$out/pdf.times"
        done
        # the median of each command, in ms, in pdf_commands' order
        for c in 0 1 2 3; do
            awk -v c="$c" '$1 == c { print $2 * 1000 }' "$out/pdf.times" | stats | cut -d' ' -f1
        done >"$out/pdf.medians"
        local one all per_file per_page floor_page page_ratio
        one=$(sed -n 1p "$out/pdf.medians")
        all=$(sed -n 2p "$out/pdf.medians")
        per_file=$(awk -v a="$all" -v b="$one" 'BEGIN { printf "%.2f", (a - b) / 99 }')
        per_page=$(awk -v a="$all" -v b="$one" 'BEGIN { printf "%.3f", (a - b) / 297 }')
        floor_page=$(awk -v a="$(sed -n 4p "$out/pdf.medians")" -v b="$(sed -n 3p "$out/pdf.medians")" \
            'BEGIN { printf "%.3f", (a - b) / 297 }')
        page_ratio=$(awk -v a="$per_page" -v b="$floor_page" 'BEGIN { printf "%.2f", a / b }')
        row "--pdf of 1 full rack (start-up included)" "$one ms" "-" "-" "-"
        row "--pdf of 100 full racks in one process" "$all ms" "-" "-" "-"
        row "--pdf, per file after start-up" "$per_file ms" "(100 files - 1 file) / 99" "< 20 ms" \
            "$(holds "$per_file" 20)"
        row "--pdf floor (QPdfWriter alone), per page" "$floor_page ms" "(100 racks - 1) / 297 pages" "(the floor)" "-"
        row "--pdf, per page" "$per_page ms" "(100 files - 1 file) / 297 pages" "-" "-"
        row "--pdf per page to the floor's" "$page_ratio x" "" "<= 1.3 x" "$(holds "$page_ratio" 1.3 le)"

        # The same ratio in instructions, which other work on the machine does not change: each
        # program under callgrind over 1 and 21 racks, the difference over 60 pages.
        if command -v valgrind >/dev/null; then
            local p1 p21 f1 f21 ins_ratio
            instructions() {
                env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind \
                    --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null | awk '/ refs:/ { gsub(/,/, "", $NF); print $NF }'
            }
            # shellcheck disable=SC2046
            {
                p1=$(instructions "$bin/tierwright" --pdf "$out/one.pdf" --now "$now" "$out/racks/rack001.rmf")
                p21=$(instructions "$bin/tierwright" --pdf "$out/all.pdf" --now "$now" \
                    $(printf '%s ' "$out"/racks/rack0[0-2][0-9].rmf | cut -d' ' -f1-21))
                f1=$(instructions "$bin/bench_pdffloor" "$out/floor-one.pdf" 1)
                f21=$(instructions "$bin/bench_pdffloor" "$out/floor-all.pdf" 21)
            }
            ins_ratio=$(awk -v a="$p1" -v b="$p21" -v c="$f1" -v d="$f21" 'BEGIN { printf "%.2f", (b - a) / (d - c) }')
            row "--pdf per page to the floor's, in instructions" "$ins_ratio x" \
                "$(awk -v a="$p1" -v b="$p21" -v c="$f1" -v d="$f21" \
                    'BEGIN { printf "%.1f / %.1f M a page", (b - a) / 60e6, (d - c) / 60e6 }')" "<= 1.3 x" \
                "$(holds "$ins_ratio" 1.3 le)"
        fi

        # Peak memory of a run over 1000 racks against a run over one: the pages go to the file as
        # they are painted, so the memory stays flat.
        local n i rss_one rss_all
        for n in 1 1000; do
            for i in $(seq 5); do
                # shellcheck disable=SC2046
                env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/time -v -o "$out/time.txt" "$bin/tierwright" \
                    --pdf "$out/memory.pdf" --now "$now" $(printf '%s ' "$out"/racks/rack*.rmf | cut -d' ' -f1-"$n") \
                    >/dev/null 2>&1
                awk -F': ' '/Maximum resident set size/ { print $2 }' "$out/time.txt"
            done | stats >"$out/pdf-$n.rss"
        done
        rss_one=$(cut -d' ' -f1 "$out/pdf-1.rss")
        rss_all=$(cut -d' ' -f1 "$out/pdf-1000.rss")
        row "--pdf peak memory, 1 / 1000 full racks" \
            "$(awk -v a="$rss_one" -v b="$rss_all" 'BEGIN { printf "%.1f / %.1f MiB", a / 1024, b / 1024 }')" "-" "-" "-"
        local grown
        grown=$(awk -v a="$rss_all" -v b="$rss_one" 'BEGIN { printf "%.2f", (a - b) / 1024 }')
        row "--pdf peak memory, 1000 racks above 1" "$grown MiB" "" "<= 2 MiB" "$(holds "$grown" 2 le)"
    else
        row "--pdf of 100 files" "not built" "" "" "NO"
    fi

    {
        echo
        echo "| Figure | Median | Spread | Target | Holds |"
        echo "|---|---|---|---|---|"
        awk -F'|' '{ printf "| %s | %s | %s | %s | %s |\n", $1, $2, $3, $4, $5 }' "$rows"
    } >"$out/results.md"
    echo
    awk -F'|' '{ printf "%-46s %14s  %-34s %-11s %s\n", $1, $2, $3, $4, $5 }' \
        <(echo "figure|median|spread|target|holds") "$rows"
    echo
    echo "(as a Markdown table in $out/results.md)"
    if [ "$missed" -ne 0 ]; then
        echo "Some targets are missed."
        exit 1
    fi
    echo "Every target holds."
}

# The report tool's two ways over 100 rack files of the full rack, written into FOLDER: one.sh
# makes one call with all the files, hundred.sh a call per file. Both write the reports to
# /dev/null and fail when a call fails.
report_tool_scripts() {
    local dir=$1
    rm -rf "$dir"
    mkdir -p "$dir/racks"
    "$bin/bench_rackfiles" "$dir/racks" 100
    local tool="'$bin/tierwright-report' --now '12-22-2026 14:05:00'"
    printf '%s\n' "exec $tool '$dir'/racks/*.rmf >/dev/null" >"$dir/one.sh"
    printf '%s\n' "set -e" "for f in '$dir'/racks/*.rmf; do $tool \"\$f\"; done >/dev/null" >"$dir/hundred.sh"
}

# Each benchmark once and briefly, to prove it builds and runs; no figure is judged.
smoke() {
    export QT_QPA_PLATFORM=offscreen
    export XDG_RUNTIME_DIR="$build/smoke-xdg"
    mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
    local prog
    for prog in startup_minimal startup_tierwright; do
        if [ -x "$bin/$prog" ]; then
            timeout 60 "$bin/$prog"
            echo "smoke: $prog painted its window and ended"
        fi
    done
    if [ -x "$bin/tierwright" ]; then
        full_racks "$build/smoke-racks" 2
        env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$bin/tierwright" --pdf "$build/smoke.pdf" \
            "$build"/smoke-racks/rack*.rmf 2>"$build/smoke-pdf.txt" || {
            cat "$build/smoke-pdf.txt"
            exit 1
        }
        echo "smoke: tierwright --pdf wrote the reports of two full racks"
        QT_QPA_PLATFORM=offscreen timeout 60 "$bin/bench_pdffloor" "$build/smoke-floor.pdf" 2
        echo "smoke: bench_pdffloor wrote the same pages of two full racks"
    fi
    for prog in bench_core bench_gui; do
        if [ -x "$bin/$prog" ]; then
            timeout 300 "$bin/$prog" --benchmark_min_time=0 --benchmark_format=console >"$build/smoke-$prog.txt" 2>&1 ||
                {
                    cat "$build/smoke-$prog.txt"
                    exit 1
                }
            if grep -q "ERROR OCCURRED" "$build/smoke-$prog.txt"; then
                cat "$build/smoke-$prog.txt"
                exit 1
            fi
            echo "smoke: $prog ran each of its benchmarks once"
        fi
    done
    report_tool_scripts "$build/smoke-report-tool"
    timeout 60 sh "$build/smoke-report-tool/one.sh"
    timeout 120 sh "$build/smoke-report-tool/hundred.sh"
    echo "smoke: the report tool wrote the reports of 100 files in one call and in 100 calls"
}

if [ "$mode" = measure ]; then
    measure
    exit
fi

packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core libbenchmark-dev)
[ "$mode" = full ] && packages+=(hyperfine time xvfb xauth)
install_missing "${packages[@]}"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTIERWRIGHT_BENCHMARKS=ON -DTIERWRIGHT_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ "$mode" = smoke ]; then
    smoke
    exit
fi

platform=${TIERWRIGHT_BENCH_PLATFORM:-}
if [ -z "$platform" ]; then
    platform=offscreen
    command -v xvfb-run >/dev/null && platform=xvfb
fi
if [ "$platform" = xvfb ]; then
    # -noreset: an X server whose last client leaves resets itself, and a program started during
    # the reset waits for it; back-to-back runs would time the reset, not the program.
    QT_QPA_PLATFORM=xcb exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" --measure
fi
QT_QPA_PLATFORM=offscreen exec "$0" --measure
