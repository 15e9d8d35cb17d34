#!/usr/bin/env bash
# CPU time per frame of the game in a window on a virtual display (Xvfb, software OpenGL), the bot
# playing runs of N balls. Each binary is run REPEAT times, interleaved; the least CPU per frame of each
# is printed, so two builds are compared on the same machine in one run.
#
#   bench/window_cpu.sh [-n BALLS] [-f FRAMES] [-r REPEAT] [-s WxH] BINARY [BINARY...]
#
# CPU per frame is the process's user+system time (all its threads, the GL driver's included) divided
# by the frames it drew.
set -euo pipefail
balls=400 frames=600 repeat=3 size=540x960
while getopts "n:f:r:s:" opt; do
  case $opt in
    n) balls=$OPTARG ;;
    f) frames=$OPTARG ;;
    r) repeat=$OPTARG ;;
    s) size=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n BALLS] [-f FRAMES] [-r REPEAT] [-s WxH] BINARY..." >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "window_cpu: Xvfb is not installed (scripts/setup installs it)" >&2; exit 1; }
w=${size%x*} h=${size#*x}

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 "$((w + 100))x$((h + 100))x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "window_cpu: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

declare -A best
for ((i = 0; i < repeat; i++)); do
  for bin in "$@"; do
    data="$work/data-$i-$(basename "$(dirname "$(dirname "$bin")")")"
    mkdir -p "$data"
    /usr/bin/time -f "%U %S" -o "$work/time" "$bin" --autoplay --balls "$balls" --frames "$frames" --mute \
      --keep-playing --data-dir "$data" --window-width "$w" --window-height "$h" >/dev/null 2>&1 || true
    read -r user sys <"$work/time"
    ms=$(awk -v u="$user" -v s="$sys" -v f="$frames" 'BEGIN { printf "%.2f", (u + s) * 1000 / f }')
    echo "run $((i + 1)) $bin: $ms ms CPU per frame"
    if [ -z "${best[$bin]:-}" ] || awk -v a="$ms" -v b="${best[$bin]}" 'BEGIN { exit !(a < b) }'; then best[$bin]=$ms; fi
  done
done
echo "-- least CPU per frame, $balls balls, ${w}x$h, $frames frames:"
for bin in "$@"; do echo "${best[$bin]} ms  $bin"; done
