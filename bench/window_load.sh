#!/usr/bin/env bash
# What the real window costs while a player looks at it. Starts a virtual
# display (Xvfb) and the bench game server (window_load_server), runs each
# client given (default: build/test/app/gushwell, a Release build) in its
# window through four phases, and prints per phase the CPU time the client
# took per second of wall time (percent of one core), its resident memory
# and its threads:
#   login still   the login screen while the token refresh is on its way
#   map still     the signed-in player's map, nothing touched
#   field moving  a 5 x 5 field with eight pumps mining, its figures walking
#   camera drag   the same field dragged to and fro without a pause
# Several clients are measured one after the other in one run (to compare a
# build before and after a change on the same machine and load).
#
#   bench/window_load.sh [-s SECONDS] [-S SERVER] [CLIENT...]
#
# SECONDS is each phase's measured span (default 20); SERVER the bench
# server's executable (default: the window_load_server beside the first
# client's build, else build/test/bench/window_load_server).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=20
server=""
while getopts "s:S:" opt; do
    case $opt in
        s) seconds=$OPTARG ;;
        S) server=$OPTARG ;;
        *) sed -n '2,19p' "$0" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
clients=("$@")
[[ ${#clients[@]} -gt 0 ]] || clients=("$root/build/test/app/gushwell")
if [[ -z $server ]]; then
    server=$(dirname "$(dirname "${clients[0]}")")/bench/window_load_server
    [[ -x $server ]] || server=$root/build/test/bench/window_load_server
fi
for c in "${clients[@]}" "$server"; do
    [[ -x $c ]] || { echo "window_load: $c is not an executable (build it first)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "window_load: no Xvfb (scripts/setup.sh installs it)" >&2; exit 2; }

tmp=$(mktemp -d /tmp/gw-window-load.XXXXXX)
xvfb=""
cleanup() {
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

# A display of its own, numbered by Xvfb itself.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
[[ -s $tmp/display ]] || { echo "window_load: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")

ticks=$(getconf CLK_TCK)
# utime + stime of a process (all its threads), in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
status_field() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status"; }
now() { date +%s.%N; }

# Waits until the client's output holds `count` lines; fails if it ends first.
wait_lines() {
    local out=$1 count=$2 pid=$3
    for _ in $(seq 600); do
        [[ $(wc -l <"$out") -ge $count ]] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Settles a second, then measures `seconds` of the running client.
measure() {
    local pid=$1 name=$2 client=$3
    sleep 1
    local c0 t0 c1 t1
    c0=$(cpu_ticks "$pid")
    t0=$(now)
    sleep "$seconds"
    c1=$(cpu_ticks "$pid")
    t1=$(now)
    local rss threads
    rss=$(status_field "$pid" VmRSS)
    threads=$(status_field "$pid" Threads)
    awk -v n="$name" -v c="$client" -v dc=$((c1 - c0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" -v rss="$rss" -v th="$threads" \
        'BEGIN { printf "| %-12s | %-28s | %8.1f | %6.0f | %7d |\n", n, c, 100 * dc / hz / (t1 - t0), rss / 1024, th }'
}

run_client() {
    local client=$1 label=$2
    local dir=$tmp/run-$RANDOM
    mkdir -p "$dir"
    # The server answers the token refresh once the login phase is over.
    mkfifo "$dir/server.in"
    "$server" --login-seconds $((seconds + 4)) <"$dir/server.in" >"$dir/server.env" &
    local server_pid=$!
    exec 4>"$dir/server.in"
    for _ in $(seq 100); do [[ $(wc -l <"$dir/server.env") -ge 4 ]] && break; sleep 0.1; done

    local span=$((seconds + 2))
    {
        echo "wait 2"
        echo "scene"
        echo "wait $span"
        echo "wait 8"
        echo "scene"
        echo "wait $span"
        echo "tap Canvas/UIMainManager/Map/MiningSite3"
        echo "tap Canvas/UIMainManager/miningTravelPanel/EnterMiningButton"
        echo "wait 5"
        echo "scene"
        echo "wait $span"
        echo "scene"
        # Across the field and back, a second each way, for the whole span.
        for _ in $(seq $(((span + 1) / 2))); do
            echo "drag 300 700 800 1300 1"
            echo "drag 800 1300 300 700 1"
        done
        echo "quit"
    } >"$dir/script.txt"
    "$client" --data-dir "$dir/data" --env "$dir/server.env" --pref auth-token=refresh-1 \
        --script "$dir/script.txt" >"$dir/out.txt" 2>"$dir/err.txt" &
    local pid=$!
    local failed=""
    local phase=0
    for name in "login still" "map still" "field moving" "camera drag"; do
        phase=$((phase + 1))
        # One line per `scene` of the script (the log goes to standard error).
        if ! wait_lines "$dir/out.txt" "$phase" "$pid"; then
            failed="the client ended before the $name phase"
            break
        fi
        local scene
        scene=$(sed -n "${phase}p" "$dir/out.txt")
        case "$name:$scene" in
            "login still:LoginMenu" | "map still:MapMenu" | "field moving:Mining"* | "camera drag:Mining"*) ;;
            *) failed="the $name phase found the scene \"$scene\""; break ;;
        esac
        measure "$pid" "$name" "$label"
    done
    if [[ -n $failed ]]; then
        echo "window_load: $label: $failed" >&2
        sed 's/^/  out: /' "$dir/out.txt" | tail -n 5 >&2
        kill "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
    exec 4>&-
    wait "$server_pid" 2>/dev/null || true
    [[ -z $failed ]]
}

echo "window_load: ${seconds} s a phase, display $DISPLAY, $(nproc) cores"
echo "| phase        | client                       | CPU %    | RSS MB | threads |"
echo "|--------------|------------------------------|----------|--------|---------|"
status=0
for c in "${clients[@]}"; do
    label=$c
    [[ $label == "$root/"* ]] && label=${label#"$root/"}
    run_client "$c" "$label" || status=1
done
exit $status
