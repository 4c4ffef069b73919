#!/usr/bin/env bash
# parallel_bench.sh [BUILD_DIR] - the three jobs of the thread targets, each run
# with -j1 and -j2 on generated data (REPEAT times each, 3 by default, the
# fastest counting): wall time, processor time (user + system), peak memory,
# the speed-up and the memory ratio; and a check that both thread counts wrote
# the same bytes. Prints the machine load before each job, since
# on a shared machine the wall times depend on it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build/release}
morvex=$(cd "$build" && pwd)/morvex
work=$(mktemp -d /tmp/morvex-parallel.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Each run is repeated this many times and the fastest counts: on a shared
# machine the other work only ever adds to a run's wall time.
repeat=${REPEAT:-3}

# job NAME SPECIES FAMILIES SETTINGS ARGS [BASE_SETTINGS]
# With BASE_SETTINGS the same job also runs under those settings (with
# -j1 and -j2) and the difference, the time of what they leave out, is
# compared too.
# run NAME DIR SETTINGS ARGS J: the job's data run in DIR with -jJ, $repeat
# times afresh; the fastest run's wall time, user and system time and peak
# memory in DIR.time
run() {
  local name=$1 dir=$2 settings=$3 args=$4 j=$5
  rm -f "$dir.time"
  for ((k = 0; k < repeat; ++k)); do
    rm -rf "$dir"
    mkdir -p "$dir"
    cp "$work/$name/data/"* "$dir/"
    printf '%s\n' "$settings" > "$dir/Morvex.set"
    (cd "$dir" && /usr/bin/time -f "%e %U %S %M" -o "$dir.try" "$morvex" $args -j"$j" > stdout 2> stderr)
    if [ ! -e "$dir.time" ] || awk -v a="$(cut -d' ' -f1 "$dir.try")" -v b="$(cut -d' ' -f1 "$dir.time")" 'BEGIN { exit !(a < b) }'; then
      mv "$dir.try" "$dir.time"
    fi
  done
  rm -f "$dir.try"
}

job() {
  local name=$1 species=$2 families=$3 settings=$4 args=$5 base=${6:-}
  python3 "$here/make_data.py" --species "$species" --families "$families" --seed 7 --out "$work/$name/data"
  echo "== $name: $species species, $families gene trees, $args (load: $(cut -d' ' -f1-3 /proc/loadavg))"
  local wall=() mem=()
  for j in 1 2; do
    run "$name" "$work/$name/j$j" "$settings" "$args" "$j"
    read -r w u s m < "$work/$name/j$j.time"
    printf '   -j%d: %6.2f s wall, %6.2f s processor, %7d KB peak\n' "$j" "$w" "$(awk "BEGIN{print $u + $s}")" "$m"
    wall+=("$w"); mem+=("$m")
  done
  awk -v w1="${wall[0]}" -v w2="${wall[1]}" -v m1="${mem[0]}" -v m2="${mem[1]}" \
    'BEGIN { printf "   speed-up %.2f, memory ratio %.2f\n", w1 / w2, m2 / m1 }'
  if [ -n "$base" ]; then
    local bwall=()
    for j in 1 2; do
      run "$name" "$work/$name/base$j" "$base" "$args" "$j"
      bwall+=("$(cut -d' ' -f1 "$work/$name/base$j.time")")
    done
    awk -v a1="${wall[0]}" -v a2="${wall[1]}" -v b1="${bwall[0]}" -v b2="${bwall[1]}" \
      'BEGIN { printf "   without it: %.2f s and %.2f s wall; the part left out: %.2f s and %.2f s, speed-up %.2f\n", b1, b2, a1 - b1, a2 - b2, (a1 - b1) / (a2 - b2) }'
  fi
  if diff -r "$work/$name/j1" "$work/$name/j2" > /dev/null; then
    echo "   -j1 and -j2 wrote the same bytes"
  else
    echo "   DIFFERENT OUTPUT between -j1 and -j2"; exit 1
  fi
}

job random 30 300 "RandomNumberSeed = 1" "-t8"
job given 40 400 "LocalOptimizationsOrder = 0" ""
job analysis 30 2000 "InjectOnly = true
LookForBadGenes = true" "" "InjectOnly = true"
