#!/usr/bin/env bash
# Measures two builds of the player in one run, each with its own benchmark
# programs (BUILD/bin), taking turns: old, new, old, new, ... so that a machine
# that speeds up or slows down during the run weighs on both alike. Prints one
# table: each measurement's min, median and max for the old and the new build,
# and the new median over the old.
#
# usage: benchmarks/compare_builds.sh OLD_BUILD_DIR NEW_BUILD_DIR [RUNS]
#
#   RUNS  runs of each measurement and build (default 5)
#
# Measurements:
#   import    bench_thumbnails --only panel,list: 300 1080p recordings into an
#             empty library, by the import panel alone (thumbnails and stored
#             rows) and as the file list's "add files" runs it (until the list
#             shows the rows); one import of each a run
#   startup   bench_startup --only frame1,frame4,list --rows 10000: row click to
#             the first frame of one and of four channels, a 10,000-row library
#             read and shown in the list; each run's figure is the program's
#             median of its own repeats
#   playback  bench_player_group against bench_bare_libvlc on four 1920x1080
#             30 fps 20 s channels (as run_playback_bench.sh): CPU seconds of
#             each, their ratio within the run, and the frames the player
#             handed on and drew (a player that falls behind spends less)
#
# Environment:
#   KELMORA_BENCH_DATA       where the recordings are made once and kept
#                            (default: kelmora-compare-builds in the temporary folder)
#   KELMORA_BENCH_ONLY       measurements to run, comma-separated (default import,startup,playback)
#   KELMORA_IMPORT_FILES     files of an import (default 300)
#   KELMORA_LIST_ROWS        rows of the listed library (default 10000)
#   KELMORA_STARTUP_REPEATS  repeats inside one bench_startup run (default 3)
#
# A program missing from a build, or too old for the options above, shows as
# "missing" or "too-old" in that build's columns; a run that gives no figure
# is left out and the table says how many runs counted. Every run's output is
# kept in a log folder named at the end. The programs that need a display get
# one Xvfb server of this script's own.
set -uo pipefail
# The programs print their figures with C's decimal point; so must awk and printf here.
if [ -n "${LC_ALL:-}" ]; then
    export LANG=$LC_ALL
    unset LC_ALL
fi
export LC_NUMERIC=C

usage() {
    sed -n '/^# usage:/,/^set -uo/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

if [ $# -lt 2 ] || [ $# -gt 3 ] || [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
    usage >&2
    exit 2
fi
OLD_DIR=$1
NEW_DIR=$2
RUNS=${3:-5}
case "$RUNS" in
'' | *[!0-9]* | 0)
    echo "RUNS must be a positive whole number" >&2
    exit 2
    ;;
esac
for dir in "$OLD_DIR" "$NEW_DIR"; do
    if [ ! -d "$dir" ]; then
        echo "no build folder $dir" >&2
        exit 2
    fi
done

DATA=${KELMORA_BENCH_DATA:-${TMPDIR:-/tmp}/kelmora-compare-builds}
ONLY=${KELMORA_BENCH_ONLY:-import,startup,playback}
FILES=${KELMORA_IMPORT_FILES:-300}
ROWS=${KELMORA_LIST_ROWS:-10000}
REPEATS=${KELMORA_STARTUP_REPEATS:-3}

LOGS=$(mktemp -d "${TMPDIR:-/tmp}/compare-builds-logs.XXXXXX")
RESULTS=$LOGS/results
: >"$RESULTS"
XVFB_PID=

cleanup() {
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

say() { echo "[$(date +%H:%M:%S)] $*" >&2; }

wants() { case ",$ONLY," in *",$1,"*) return 0 ;; esac; return 1; }

# record MEASUREMENT SIDE VALUE: a figure, or missing / too-old / failed.
record() { echo "$1 $2 $3" >>"$RESULTS"; }

side_dir() { if [ "$1" = old ]; then echo "$OLD_DIR"; else echo "$NEW_DIR"; fi; }

# program SIDE NAME [OPTION]: the program's path, or a reason on stdout and
# status 1 when it is missing or does not know OPTION (found in its usage text).
program() {
    local path
    path="$(side_dir "$1")/bin/$2"
    if [ ! -x "$path" ]; then
        echo missing
        return 1
    fi
    if [ -n "${3:-}" ] && ! grep -qaF -- "$3" "$path"; then
        echo too-old
        return 1
    fi
    echo "$path"
}

start_display() {
    if ! command -v Xvfb >/dev/null; then
        say "Xvfb is not installed: the startup and playback measurements need it"
        return 1
    fi
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$LOGS/display" 2>"$LOGS/xvfb.log" &
    XVFB_PID=$!
    local tries=0
    while [ ! -s "$LOGS/display" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ ! -s "$LOGS/display" ]; then
        say "Xvfb did not start (see $LOGS/xvfb.log)"
        return 1
    fi
    DISPLAY=":$(head -n1 "$LOGS/display")"
    export DISPLAY
    say "Xvfb on $DISPLAY"
}

# The first of the two builds' programs that exists, for making the recordings.
either_program() {
    local side path
    for side in new old; do
        if path=$(program "$side" "$1" "${2:-}"); then
            echo "$path"
            return 0
        fi
    done
    return 1
}

# Figures ----------------------------------------------------------------------

# A log file per run: SIDE-NAME-RUN.
log_of() { echo "$LOGS/$1-$2-$3"; }

# "field VALUE" of a line starting with prefix, or nothing.
field_after() { # FILE PREFIX-REGEX AWK-FIELD
    awk -v f="$3" "/$2/ { print \$f; exit }" "$1"
}

run_import() { # SIDE RUN
    local bin log
    if ! bin=$(program "$1" bench_thumbnails "list import"); then
        record import_panel "$1" "$bin"
        record import_list "$1" "$bin"
        return
    fi
    log=$(log_of "$1" import "$2")
    timeout -k 10 900 "$bin" "$DATA/import" "$FILES" --only panel,list >"$log" 2>&1
    local status=$? panel panel_rows list list_rows
    panel=$(field_after "$log" "^whole import," 5)
    panel_rows=$(sed -n 's/^whole import,.*(\([0-9]*\) rows).*/\1/p' "$log")
    list=$(field_after "$log" "^list import," 5)
    list_rows=$(sed -n 's/^list import,.*(\([0-9]*\) rows listed).*/\1/p' "$log")
    # An import that did not store every file is not the same measurement.
    if [ -n "$panel" ] && [ "$panel_rows" = "$FILES" ]; then
        record import_panel "$1" "$panel"
    else
        record import_panel "$1" failed
        say "$1 import panel run $2 gave no figure (exit $status, rows ${panel_rows:-?}): $log"
    fi
    if [ -n "$list" ] && [ "$list_rows" = "$FILES" ]; then
        record import_list "$1" "$list"
    else
        record import_list "$1" failed
        say "$1 list import run $2 gave no figure (exit $status, rows ${list_rows:-?}): $log"
    fi
}

run_startup() { # SIDE RUN
    local bin log name value
    if ! bin=$(program "$1" bench_startup "--rows"); then
        for name in frame1 frame4 read list; do record "$name" "$1" "$bin"; done
        return
    fi
    log=$(log_of "$1" startup "$2")
    timeout -k 10 900 "$bin" "$REPEATS" --rows "$ROWS" --only frame1,frame4,list >"$log" 2>&1
    local status=$?
    for name in frame1 frame4 read list; do
        value=$(awk -v n="$name" '$1 == n && $2 == "median" { print $3; exit }' "$log")
        # A frame that never came is printed as -1, and so is its median when most failed.
        if [ -n "$value" ] && awk -v v="$value" 'BEGIN { exit !(v >= 0) }'; then
            record "$name" "$1" "$value"
        else
            record "$name" "$1" failed
            say "$1 $name run $2 gave no figure (exit $status): $log"
        fi
    done
    if grep -q "expected" "$log"; then
        say "$1 startup run $2 warned: $(grep "expected" "$log" | head -n1)"
    fi
}

run_playback() { # SIDE RUN
    local group bare log_group log_bare group_cpu bare_cpu
    group=$(program "$1" bench_player_group) || {
        record play_cpu "$1" "$group"
        record play_ratio "$1" "$group"
        group=
    }
    bare=$(program "$1" bench_bare_libvlc) || {
        record bare_cpu "$1" "$bare"
        [ -n "$group" ] && record play_ratio "$1" "$bare"
        bare=
    }
    if [ -n "$group" ]; then
        log_group=$(log_of "$1" player-group "$2")
        timeout -k 10 300 "$group" "${PLAYBACK_FILES[@]}" >"$log_group" 2>&1
        group_cpu=$(sed -n 's/^player_group cpu_s=\([0-9.]*\).*/\1/p' "$log_group")
        if [ -n "$group_cpu" ]; then
            record play_cpu "$1" "$group_cpu"
            # A player that falls behind drops frames and so spends less: the
            # CPU figures compare only beside the frames each build got through.
            record play_handed "$1" "$(awk -F'handed_on=' '/^channel / { split($2, f, " "); n += f[1] }
                END { print n + 0 }' "$log_group")"
            record play_drawn "$1" "$(awk -F'drawn=' '/^channel / { n += $2 } END { print n + 0 }' \
                "$log_group")"
        else
            record play_cpu "$1" failed
            say "$1 player group run $2 gave no figure: $log_group"
        fi
    fi
    if [ -n "$bare" ]; then
        log_bare=$(log_of "$1" bare-libvlc "$2")
        timeout -k 10 300 "$bare" "${PLAYBACK_FILES[@]}" >"$log_bare" 2>&1
        bare_cpu=$(sed -n 's/^bare_libvlc cpu_s=\([0-9.]*\).*/\1/p' "$log_bare")
        if [ -n "$bare_cpu" ]; then
            record bare_cpu "$1" "$bare_cpu"
        else
            record bare_cpu "$1" failed
            say "$1 bare libVLC run $2 gave no figure: $log_bare"
        fi
    fi
    if [ -n "${group_cpu:-}" ] && [ -n "${bare_cpu:-}" ]; then
        record play_ratio "$1" "$(awk -v a="$group_cpu" -v b="$bare_cpu" \
            'BEGIN { if (b > 0) printf "%.3f", a / b; else print "failed" }')"
    elif [ -n "$group" ] && [ -n "$bare" ]; then
        record play_ratio "$1" failed
    fi
}

# old, new, old, new, ...
alternate() { # FUNCTION LABEL
    local run side
    for run in $(seq "$RUNS"); do
        for side in old new; do
            say "$2: $side, run $run of $RUNS"
            "$1" "$side" "$run"
        done
    done
}

# Recordings, made once ---------------------------------------------------------

prepare_import() {
    local bin
    mkdir -p "$DATA/import"
    if ! bin=$(either_program bench_thumbnails "--make-only"); then
        say "neither build has a bench_thumbnails that makes the recordings"
        return 0 # the runs then report it
    fi
    say "recordings for the import in $DATA/import"
    "$bin" "$DATA/import" "$FILES" --make-only >"$LOGS/make-import" 2>&1 ||
        say "making the import recordings failed: $LOGS/make-import"
}

PLAYBACK_FILES=()
prepare_playback() {
    local ch file
    mkdir -p "$DATA/playback"
    for ch in F R I B; do
        file="$DATA/playback/2023_0501_120000_$ch.mp4"
        if [ ! -s "$file" ]; then
            say "making $file"
            ffmpeg -v error -y -f lavfi -i "testsrc2=s=1920x1080:r=30:d=20" -pix_fmt yuv420p \
                -c:v libx264 -preset veryfast -g 60 "$file.part.mp4" && mv "$file.part.mp4" "$file"
        fi
        PLAYBACK_FILES+=("$file")
    done
}

# Table -------------------------------------------------------------------------

label() {
    case "$1" in
    import_panel) echo "import $FILES files, panel: rows stored (s)" ;;
    import_list) echo "import $FILES files, file list: rows shown (s)" ;;
    frame1) echo "click to first frame, 1 channel (ms)" ;;
    frame4) echo "click to first frame, 4 channels (ms)" ;;
    read) echo "library read, $ROWS rows (ms)" ;;
    list) echo "file list shown, $ROWS rows (ms)" ;;
    play_cpu) echo "playback 4x1080p, player CPU (s)" ;;
    bare_cpu) echo "playback 4x1080p, bare libVLC CPU (s)" ;;
    play_ratio) echo "playback CPU, player / bare libVLC" ;;
    play_handed) echo "playback, frames handed on (4 channels)" ;;
    play_drawn) echo "playback, frames drawn (4 channels)" ;;
    esac
}

# "min median max n" of a side's figures, or the reason there are none.
summary() { # MEASUREMENT SIDE
    local values reason
    values=$(awk -v m="$1" -v s="$2" '$1 == m && $2 == s && $3 ~ /^-?[0-9.]+$/ { print $3 }' \
        "$RESULTS" | sort -g)
    if [ -z "$values" ]; then
        reason=$(awk -v m="$1" -v s="$2" '$1 == m && $2 == s { print $3 }' "$RESULTS" | sort -u |
            paste -sd/ -)
        echo "${reason:-not-run}"
        return
    fi
    echo "$values" | awk '{ v[NR] = $1 }
        END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%g %g %g %d\n", v[1], m, v[NR], NR
        }'
}

cells() { # SUMMARY -> "min median max" cell text
    # shellcheck disable=SC2086 # the summary's words are its fields
    set -- $1
    if [ $# -eq 1 ]; then
        printf '%-27s' "$1"
        return
    fi
    local text
    text=$(printf '%g / %g / %g' "$1" "$2" "$3")
    [ "$4" -lt "$RUNS" ] && text="$text ($4/$RUNS)"
    printf '%-27s' "$text"
}

print_table() {
    local name old new ratio
    printf '%-44s %-27s %-27s %s\n' "measurement" "old min / median / max" \
        "new min / median / max" "new/old"
    for name in import_panel import_list frame1 frame4 read list play_cpu bare_cpu play_ratio \
        play_handed play_drawn; do
        grep -q "^$name " "$RESULTS" || continue
        old=$(summary "$name" old)
        new=$(summary "$name" new)
        ratio=-
        if [ "$(echo "$old" | wc -w)" -eq 4 ] && [ "$(echo "$new" | wc -w)" -eq 4 ]; then
            ratio=$(awk -v a="$(echo "$new" | cut -d' ' -f2)" -v b="$(echo "$old" | cut -d' ' -f2)" \
                'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }')
        fi
        printf '%-44s %s %s %s\n' "$(label "$name")" "$(cells "$old")" "$(cells "$new")" "$ratio"
    done
}

# Run ---------------------------------------------------------------------------

say "old: $OLD_DIR"
say "new: $NEW_DIR"
say "runs: $RUNS, logs: $LOGS"

if wants startup || wants playback; then
    start_display || exit 1
fi
wants import && prepare_import
wants playback && prepare_playback

wants import && alternate run_import "import"
wants startup && alternate run_startup "startup"
wants playback && alternate run_playback "playback"

echo "old: $OLD_DIR"
echo "new: $NEW_DIR"
echo "runs: $RUNS of each, alternating old and new; $(nproc) cores; $(date -u '+%Y-%m-%d %H:%M UTC')"
print_table
echo "logs: $LOGS"
