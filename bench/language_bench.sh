#!/usr/bin/env bash
# The language benchmark: runs each program of bench/language/ with the
# script engine (through the test host, in a Wine session of its own) and
# the same program with Python 3 and with Lua 5.4 on this machine, and
# prints per program the time of each, the engine's lines per second, the
# ratios engine/Python and engine/Lua (below 1: the engine is faster) and
# the message pump's share of the engine's time. The engine's figures are
# those of the run alone (Execute), Python's and Lua's those of the
# program's own code (Lua's os.clock is the processor time it used),
# none counting start-up.
#
# Then the memory a line costs: the test host loads a recorded-style macro
# of about 190,000 lines (its builtins inert), prepares and runs it once,
# and the process's private bytes and working set grow by so much a line,
# shown for the line store, the preparation and the run.
#
# The replay's Python and Lua sides call functions that only check their
# arguments, so the engine's replay runs with its builtins made inert as
# well (the host's --inert): all show the cost of reading and dispatching
# the steps. With --real-replay the macro is also replayed once with the
# real builtins, which send the input with the default key and mouse delays.
#
#   bench/language_bench.sh [--real-replay] [--median] [--host <script_host.exe>] [repetitions]
#
# repetitions   runs of each program by each language (default 3); the runs
#               alternate, so that all meet the same states of a machine
#               whose speed varies from one moment to the next
# --median      the median run counts (the lower middle one for an even
#               count); without it, the best
# --host FILE   runs the engine through that test host (the script_host.exe
#               of another build, such as an older commit's) instead of
#               building this worktree's; the host must know --memory
#
# Installs Lua 5.4 (Debian's lua5.4) when it is missing, as root or through sudo.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../tools/common.sh"

real_replay=0 statistic=best host=""
while [ $# -gt 0 ]; do
    case "$1" in
        --real-replay) real_replay=1 ;;
        --median) statistic=median ;;
        --host) host="$(realpath "$2")"; shift ;;
        -*) sed -n '/^#   bench/,/^# Installs/p' "$0" >&2; exit 2 ;;
        *) break ;;
    esac
    shift
done
repetitions="${1:-3}"

"$KESTRUNE_ROOT/tools/setup.sh"
kestrune_install_packages lua5.4 >&2
if [ -z "$host" ]; then
    kestrune_build >/dev/null
    host="$KESTRUNE_BUILD/tests/host/script_host.exe"
fi
# The recorded macro whose lines the memory figure counts.
memory_steps=200000

work="$(mktemp -d "${TMPDIR:-/tmp}/kestrune-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
cp "$KESTRUNE_ROOT"/bench/language/*.{txt,py,lua} "$work"/
python3 "$work/make_replay.py" "$work"
mkdir "$work/memory"
python3 "$work/make_replay.py" "$work/memory" "$memory_steps"

# Each run's figures go to runs.txt, a line a run:
#   <program> engine <seconds> <lines> <pump seconds>  |  <program> python|lua <seconds>
# and the memory run's report line to memory.txt; the tables are made from them afterwards.
export KESTRUNE_BENCH_WORK="$work" KESTRUNE_BENCH_REPETITIONS="$repetitions" KESTRUNE_REAL_REPLAY="$real_replay"
export KESTRUNE_HOST="$host"
"$KESTRUNE_ROOT/tools/wine-session.sh" --temp-prefix --hold-desktop --virtual-display -- bash -c '
set -euo pipefail
cd "$KESTRUNE_BENCH_WORK"
engine() {
    report="$(wine "$KESTRUNE_HOST" "$@" | tr -d "\r")"
    if ! grep -q "^result: ran" <<<"$report" || grep -q "^box:" <<<"$report"; then
        echo "$program: the engine did not run it cleanly:" >&2; echo "$report" >&2; exit 1
    fi
}
for program in integer_loop nested_array recursion strings select_if builtin_calls deep_recursion \
               text_case_insensitive replay; do
    options="--stats"
    [ "$program" = replay ] && options="--stats --speed 1 --inert"
    for ((n = 0; n < KESTRUNE_BENCH_REPETITIONS; n++)); do
        engine $options --answer "Z:$KESTRUNE_BENCH_WORK/$program.txt"
        sed -n "s/^seconds: \([^ ]*\) lines: \([^ ]*\) pumps: [^ ]* pump-seconds: \(.*\)/$program engine \1 \2 \3/p" \
            <<<"$report" >>runs.txt
        echo "$program python $(python3 "$program.py")" >>runs.txt
        echo "$program lua $(lua5.4 "$program.lua")" >>runs.txt
    done
done
program=memory
engine --memory --inert --answer "Z:$KESTRUNE_BENCH_WORK/memory/replay.txt"
grep "^memory:" <<<"$report" >memory.txt || { echo "the test host gives no memory figure (no --memory)" >&2; exit 1; }
if [ "$KESTRUNE_REAL_REPLAY" = 1 ]; then
    program=replay
    engine --stats --speed 1 --answer "Z:$KESTRUNE_BENCH_WORK/replay.txt"
    sed -n "s/^seconds: \([^ ]*\) lines: \([^ ]*\) .*/\1 \2/p" <<<"$report" >real-replay.txt
fi
'

echo "engine: $host"
echo "$statistic of $repetitions runs; times in seconds; eng/py and eng/lua: the engine's time over Python's and Lua's"
awk -v statistic="$statistic" '
function pick(list,    values, count, i, j, swap) {
    count = split(list, values, " ")
    for (i = 2; i <= count; ++i)
        for (j = i; j > 1 && values[j - 1] + 0 > values[j] + 0; --j) {
            swap = values[j]; values[j] = values[j - 1]; values[j - 1] = swap
        }
    return statistic == "best" ? values[1] : values[int((count + 1) / 2)]
}
{
    if (!($1 in seen)) { seen[$1] = 1; order[++programs] = $1 }
    times[$1, $2] = times[$1, $2] " " $3
    if ($2 == "engine") { lines[$1, $3] = $4; pump[$1, $3] = $5 }
}
END {
    printf "%-22s %9s %12s %9s %9s %7s %8s %7s\n", "program", "engine", "lines/s", "python", "lua", "eng/py", "eng/lua", "pump-%"
    for (p = 1; p <= programs; ++p) {
        name = order[p]
        engine = pick(times[name, "engine"]); python = pick(times[name, "python"]); lua = pick(times[name, "lua"])
        printf "%-22s %9.4f %12.0f %9.4f %9.4f %7.2f %8.2f %7.2f\n", name, engine, lines[name, engine] / engine,
               python, lua, engine / python, engine / lua, 100 * pump[name, engine] / engine
    }
}' "$work/runs.txt"

# The text of the lines the store keeps (comments are not kept), without their line ends.
text_bytes=$(sed -n '/^\[Script\]/,/^\[HalvaneInfo\]/p' "$work/memory/replay.txt" | grep -v '^\[' |
             grep -v '^Comment:' | tr -d '\r\n' | wc -c)
# memory: lines: <n> private-bytes: <before> <loaded> <prepared> <ran> working-set: <the same four>
awk -v text="$text_bytes" '{
    n = $3
    printf "\nmemory a line of a recorded macro of %d lines (its text %.0f bytes a line)\n", n, text / n
    printf "%-30s %14s %14s\n", "", "private bytes", "working set"
    printf "%-30s %14.0f %14.0f\n", "the line store (loaded)", ($6 - $5) / n, ($11 - $10) / n
    printf "%-30s %14.0f %14.0f\n", "the preparation", ($7 - $6) / n, ($12 - $11) / n
    printf "%-30s %14.0f %14.0f\n", "the run", ($8 - $7) / n, ($13 - $12) / n
    printf "%-30s %14.0f %14.0f\n", "in all", ($8 - $5) / n, ($13 - $10) / n
}' "$work/memory.txt"

if [ -f "$work/real-replay.txt" ]; then
    read -r seconds lines <"$work/real-replay.txt"
    echo "replay with the real builtins (input sent): $seconds s for $lines lines"
fi
