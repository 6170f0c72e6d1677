#!/usr/bin/env bash
# Many short headless runs that end at once, several side by side: each must end by itself with
# its own exit code (0 for a script that quits, 2 for a script that cannot be opened), never by
# a signal, an abort or a hang. Every run starts and ends the whole game (its job system, the
# HTTP client, the preference database, the splash).
#   quick_exit.sh EXE [RUNS]      bounded: RUNS runs, six at a time, each killed after 30 s
set -u
exe=$1
runs=${2:-24}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'app quit\n' > "$work/quit.txt"
printf 'wait 0.5\napp quit\n' > "$work/wait_quit.txt"

# run NAME EXPECTED_CODE ARGS...
run() {
    local name=$1 expected=$2
    shift 2
    env -u DISPLAY timeout -s KILL 30 "$exe" --headless --data-dir "$work/data-$name" "$@" > "$work/$name.log" 2>&1
    local code=$?
    if [[ $code -ne $expected ]]; then
        echo "quick_exit: run $name ($*) exited with $code, expected $expected; its last lines:"
        tail -n 5 "$work/$name.log"
        return 1
    fi
}

failed=0
pids=()
for ((i = 0; i < runs; i++)); do
    case $((i % 3)) in
        0) run "quit$i" 0 --script "$work/quit.txt" & ;;
        1) run "wait$i" 0 --script "$work/wait_quit.txt" & ;;
        2) run "missing$i" 2 --script /nonexistent.txt & ;;
    esac
    pids+=($!)
    if ((${#pids[@]} == 6 || i == runs - 1)); then
        for pid in "${pids[@]}"; do wait "$pid" || failed=$((failed + 1)); done
        pids=()
    fi
done
if ((failed > 0)); then
    echo "quick_exit: $failed of $runs runs did not end cleanly"
    exit 1
fi
echo "quick_exit: $runs runs ended cleanly"
