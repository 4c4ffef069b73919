#!/usr/bin/env bash
# kill_during_search.sh MORVEX [DATA_DIR] [KILLS]
#
# Kills a random search with SIGKILL at random moments, KILLS times (default
# 20), each run resuming the list the previous one saved (AutosavePeriod = 1,
# so a save is in progress most of the time). After every kill the results
# file must be absent (only before the first save) or complete: every line a
# tree with its cost, ending in a line end. And no saved tree may be lost:
# each saved tree is in the next saved list, found at least as often.
# Exit 0 when all kills pass.
set -euo pipefail
morvex=$(realpath "$1")
data=$(realpath "${2:-$(dirname "$0")/../../examples}")
kills=${3:-20}
work=$(mktemp -d /tmp/morvex-kill.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$data/GTable" "$data/GTrees.gt" "$work/"
cat >"$work/Morvex.set" <<'SET'
NumberOfRandomSpeciesTrees = 100000
NumberOfResultSpeciesTrees = 0
AutosavePeriod = 1
ResumeCalculations = true
ShowProgressBar = false
SET

# check PREVIOUS CURRENT: CURRENT is a complete list holding PREVIOUS.
check() {
  python3 - "$1" "$2" <<'PY'
import re, sys
def read(name):
    try:
        data = open(name, "rb").read()
    except FileNotFoundError:
        return None
    if not data or not data.endswith(b"\n"):
        sys.exit("results file empty or cut short: %r" % data[-80:])
    trees = {}
    for line in data.decode("latin-1").splitlines():
        m = re.fullmatch(r"(.*)cost_[0-9.e+-]+(?:x(\d+))?;", line)
        if not m:
            sys.exit("not a results line: %r" % line)
        trees[m.group(1)] = trees.get(m.group(1), 0) + int(m.group(2) or 1)
    return trees
before, after = read(sys.argv[1]), read(sys.argv[2])
if before and after is None:
    sys.exit("the saved list disappeared")
for tree, count in (before or {}).items():
    if after.get(tree, 0) < count:
        sys.exit("saved tree lost or counted less: %s (%d -> %d)" % (tree, count, after.get(tree, 0)))
print(sum((after or {}).values()))
PY
}

cd "$work"
for ((k = 1; k <= kills; ++k)); do
  "$morvex" >run.out 2>run.err &
  pid=$!
  sleep "$(python3 -c 'import random; print(round(random.uniform(0.2, 2.0), 3))')"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! found=$(check previous.txt Result.ph); then
    echo "kill $k: FAILED"; tail -3 run.err; exit 1
  fi
  echo "kill $k: results file complete, $found tries saved"
  [ -f Result.ph ] && cp Result.ph previous.txt
done
echo "All $kills kills left a complete results file and lost no saved tree."
