#!/usr/bin/env bash
# Runs every benchmark two ways and writes the table of their medians for docs/BENCHMARKS.md, each
# run with the machine's load before and after it. The two ways are the page sizes of the books,
# the bookkeeping's 4 KB (--page-size=4096) and the older 8 KB (--page-size=8192); with -g they are
# the two ways of garbage collection instead, the program's cooperative one and the engine's own
# (--gc=cooperative, --gc=engine).
#
#   bench/run-all.sh [-b BUILD_DIR] [-o RESULTS_DIR] [-c] [-g] [NAME_REGEX]
#
# BUILD_DIR    the build folder (default: build beside this script's folder)
# RESULTS_DIR  where each run's output and the table go (default: BUILD_DIR/bench-results/<time>)
# -c           each benchmark with --checks: one round on a small book, to try the script (the
#              timings mean nothing then)
# -g           the two ways of garbage collection instead of the two page sizes
# NAME_REGEX   runs only the benchmarks whose names match (grep -E), e.g. "partners|split"
#
# The two ways of one benchmark run one after the other, which one first alternating from one
# benchmark to the next, so that a burst of load meets both alike. The table (table.md) has one row
# per figure: the benchmark, the part of its output (the write mode), the figure, its aim, and the
# median of each way with the 1-minute load averages before and after that run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build"
results=""
checks=()
# Each way: its name (in file names and the table's header) and the option that makes it.
way_names=("4k" "8k")
way_titles=("4 KB pages" "8 KB pages")
way_options=("--page-size=4096" "--page-size=8192")
while getopts "b:o:cg" option; do
  case $option in
    b) build=$OPTARG ;;
    o) results=$OPTARG ;;
    c) checks=(--checks) ;;
    g) way_names=("cooperative" "engine")
       way_titles=("cooperative" "engine's own")
       way_options=("--gc=cooperative" "--gc=engine") ;;
    *) sed -n '2,22p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
filter=${1:-.}
build=$(cd "$build" && pwd)
results=${results:-$build/bench-results/$(date +%Y%m%d-%H%M%S)}
mkdir -p "$results"

mapfile -t benches < <(find "$build/bench" -type f -perm -u+x -name '*_bench' -printf '%f %p\n' | sort \
  | grep -E "^[^ ]*($filter)" | cut -d' ' -f2)
[ ${#benches[@]} -gt 0 ] || { echo "no benchmark matches \"$filter\" in $build/bench" >&2; exit 2; }

load() { cut -d' ' -f1 /proc/loadavg; }

# Runs one benchmark one way (0 or 1); its output goes to <name>.<way>.txt with its loads on the
# first line.
run_one() {
  local bench=$1 way=${way_names[$2]} option=${way_options[$2]} name before after status
  name=$(basename "$bench")
  before=$(load)
  echo "$(date +%T) $name $option (load $before)"
  status=0
  (cd "$build/program" && QT_QPA_PLATFORM=offscreen BREVALO_PROGRAM_DIR="$build/program" \
     "$bench" "$option" "${checks[@]}") >"$results/$name.$way.out" 2>&1 || status=$?
  after=$(load)
  { echo "load $before $after exit $status"; cat "$results/$name.$way.out"; } >"$results/$name.$way.txt"
  rm "$results/$name.$way.out"
  [ "$status" -eq 0 ] || echo "  $name $option ended with exit code $status (see $results/$name.$way.txt)"
}

turn=0
for bench in "${benches[@]}"; do
  if [ $((turn % 2)) -eq 0 ]; then order="0 1"; else order="1 0"; fi
  for way in $order; do run_one "$bench" "$way"; done
  turn=$((turn + 1))
done

# The figures of one output: "part<TAB>figure<TAB>median<TAB>aim", from the lines Rounds::print
# writes ("name  1.23  aim <= 1.50: met  5 rounds ...") and the rows of the writers' cost tables
# ("writer  ms/booking  vs bare  lowest to highest  page writes"), taken as the writer's ratio to
# the bare writes. A median that misses its aim is marked "(not met)".
figures() {
  awk '
    function trim(s) { sub(/^ +/, "", s); sub(/ +$/, "", s); return s }
    NR == 1 { next }
    /^== / { part = $0; gsub(/^== | ==$/, "", part); sub(/ \(.*/, "", part); next }
    /^writer +ms\/booking/ { costs = 1; next }
    costs && NF >= 7 && $(NF - 2) == "to" {
      writer = $0; sub(/ +[0-9.]+ +[0-9.]+ +[0-9.]+ +to +[0-9.]+ +([0-9.]+|n\/a)$/, "", writer)
      if (writer !~ /^bare/) printf "%s\t%s vs bare\t%s\t\n", part, trim(writer), $(NF - 4)
      next
    }
    { costs = 0 }
    match($0, / (aim (<=|>=) [0-9.]+: (met|NOT met)|no aim set) +[0-9]+ rounds /) {
      head = trim(substr($0, 1, RSTART - 1))
      aim = substr($0, RSTART + 1, RLENGTH - 1); sub(/ +[0-9]+ rounds $/, "", aim)
      missed = aim ~ /NOT met$/
      if (aim == "no aim set") aim = ""; else { sub(/^aim /, "", aim); sub(/:.*/, "", aim) }
      if (!match(head, / +-?[0-9.]+( +[a-zA-Z%\/]+)?$/)) next
      value = trim(substr(head, RSTART)); name = trim(substr(head, 1, RSTART - 1))
      printf "%s\t%s\t%s%s\t%s\n", part, name, value, missed ? " (not met)" : "", aim
    }
  ' "$1"
}

table="$results/table.md"
{
  echo "Run of $(date '+%d.%m.%Y %H:%M') on $(nproc) cores; each figure the median of the benchmark's rounds;"
  echo "load: the 1-minute load average before and after that run."
  echo
  echo "| benchmark | part | figure | aim | ${way_titles[0]} | load | ${way_titles[1]} | load |"
  echo "|---|---|---|---|---:|---|---:|---|"
  for bench in "${benches[@]}"; do
    name=$(basename "$bench")
    read -r _ cload1 cload2 _ cstatus <"$results/$name.${way_names[0]}.txt"
    read -r _ eload1 eload2 _ estatus <"$results/$name.${way_names[1]}.txt"
    note=""
    [ "$cstatus" -eq 0 ] && [ "$estatus" -eq 0 ] || note=" (a check failed: exit $cstatus / $estatus)"
    # One row per figure in the order the runs printed them; a figure only one run printed shows
    # "–" for the other.
    awk -F'\t' -v name="$name$note" -v cload="$cload1–$cload2" -v eload="$eload1–$eload2" '
      FNR == NR { key = $1 "|" $2; engine[key] = $3; if (!(key in aim)) aim[key] = $4; order[++n] = key; fromEngine[key] = 1; next }
      { key = $1 "|" $2; cooperative[key] = $3; aim[key] = $4; if (!(key in fromEngine)) order[++n] = key }
      END {
        for (i = 1; i <= n; ++i) {
          key = order[i]; split(key, k, "|")
          printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", name, k[1], k[2], aim[key],
                 (key in cooperative) ? cooperative[key] : "–", cload, (key in engine) ? engine[key] : "–", eload
        }
      }' <(figures "$results/$name.${way_names[1]}.txt") <(figures "$results/$name.${way_names[0]}.txt")
  done
} >"$table"
echo "table: $table"
