#!/usr/bin/env bash
# Composes, flies and checks generated flights in parallel, then prints the table:
# the pass rate, the plans refused before flight and those changed from their
# draw before flight (flown, but counted with the refused), each with its
# reasons, the coverage
# of the accepted flights, and each failure with its first broken rule, its
# figure and the command that flies it again (its log and picture in its folder).
#   fly_flights.sh [--seeds N] [--start S] [--jobs J] [--out DIR] [--strict] [--known FILE]
#                  [--build DIR | --flightgen EXE --simhost EXE --modules DIR] [--data DIR]
# --strict: exit 1 when an accepted flight fails (the test's use).
# --known FILE: the seeds of faults found and still open, one per line ("SEED
#   rule: why"). Such a flight is flown and reported as failing, under its own
#   heading; --strict fails on any other failure, and on a listed seed that now
#   passes, so the list is kept to what is still open.
set -u -o pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build=$source_dir/build
seeds=50 start=1 jobs=$(nproc) out=$source_dir/out/flights strict=0 known=
flightgen= simhost= modules= data=$source_dir/data
while [ $# -gt 0 ]; do
  case $1 in
    --seeds) seeds=$2; shift ;;
    --start) start=$2; shift ;;
    --jobs) jobs=$2; shift ;;
    --out) out=$2; shift ;;
    --build) build=$2; shift ;;
    --flightgen) flightgen=$2; shift ;;
    --simhost) simhost=$2; shift ;;
    --modules) modules=$2; shift ;;
    --data) data=$2; shift ;;
    --strict) strict=1 ;;
    --known) known=$2; shift ;;
    *) echo "fly_flights.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift
done
flightgen=${flightgen:-$build/tests/flight_generator/flightgen}
simhost=${simhost:-$build/simhost/simhost}
modules=${modules:-$build/modules}
export FONTCONFIG_FILE=${FONTCONFIG_FILE:-$source_dir/host/gfx/fonts.conf}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# One flight: its folder holds the plan, the scenario, the log, the flight's CSV
# and picture, and result.tsv (seed, outcome, rule, figure).
fly_one() {
  local seed=$1 dir=$out/$1
  rm -rf "$dir" && mkdir -p "$dir"
  local scenario=$dir/flight-gen-$seed.scn log=$dir/flight-gen-$seed.log
  "$flightgen" --seed "$seed" --out "$dir" > "$dir/plan.txt"
  local rc=$?
  grep '^changed: ' "$dir/plan.txt" | cut -c10- > "$dir/changed.txt"
  if [ $rc -eq 3 ]; then
    printf '%s\trejected\tplan\t%s\n' "$seed" "$(grep -m1 '^rejected: ' "$dir/plan.txt" | cut -c11-)" > "$dir/result.tsv"
    return
  elif [ $rc -ne 0 ]; then
    printf '%s\tfailed\tgenerator\tflightgen exited %s\n' "$seed" "$rc" > "$dir/result.tsv"
    return
  fi
  timeout 600 "$simhost" --modules "$modules" --data "$data" "$scenario" --out "$dir" > "$log" 2>&1
  rc=$?
  if grep -q '^flight rejected: ' "$log"; then
    printf '%s\trejected\tFMC predictions\t%s\n' "$seed" "$(grep -m1 '^flight rejected: ' "$log" | cut -c18-)" \
      > "$dir/result.tsv"
  elif [ $rc -eq 0 ]; then
    printf '%s\tpassed\t\t\n' "$seed" > "$dir/result.tsv"
  else
    # The first failed line: the scenario's command there names the rule.
    local first line rule
    first=$(grep -m1 -E '^[^ ]+\.scn:[0-9]+: ' "$log")
    [ -z "$first" ] && first="simhost exited $rc: $(tail -n1 "$log")"
    line=$(sed -n 's/^[^ ]*\.scn:\([0-9]*\): .*/\1/p' <<< "$first")
    rule="run"
    if [ -n "$line" ]; then
      rule=$(sed -n "${line}p" "$scenario" | awk '{ if ($1 == "expect" && $2 == "flight") print "flight " $3; else print $1 " " $2 }')
    fi
    printf '%s\tfailed\t%s\t%s\n' "$seed" "$rule" "$(sed 's/^[^ ]*\.scn:[0-9]*: //' <<< "$first")" > "$dir/result.tsv"
  fi
}
export -f fly_one
export out flightgen simhost modules data

end=$((start + seeds - 1))
seq "$start" "$end" | xargs -P "$jobs" -I{} bash -c 'fly_one {}'

results=$(for s in $(seq "$start" "$end"); do cat "$out/$s/result.tsv" 2>/dev/null || printf '%s\tfailed\trun\tno result\n' "$s"; done)
count() { awk -F'\t' -v o="$1" '$2 == o' <<< "$results" | wc -l; }
passed=$(count passed) failed=$(count failed) rejected=$(count rejected)
accepted=$((seeds - rejected))
echo "Generated flights, seeds $start-$end ($seeds), flown in $out"
awk -v p="$passed" -v n="$seeds" -v a="$accepted" -v f="$failed" -v r="$rejected" 'BEGIN {
  printf "passed %d of %d (%.1f %%; %d of %d accepted flights), failed %d, rejected %d (%.1f %%)\n",
         p, n, 100 * p / n, p, a, f, r, 100 * r / n }'
echo
echo "Rejected before flight (a rejected flight never counts as passed):"
awk -F'\t' '$2 == "rejected" { printf "  seed %s (%s): %s\n", $1, $3, $4 }' <<< "$results"
[ "$rejected" -eq 0 ] && echo "  none"
echo
# A plan changed from its draw before flight is flown, but counted with the
# refused ones: together they are the plans not flown as drawn.
changed_seeds=$(for s in $(seq "$start" "$end"); do
  [ -s "$out/$s/changed.txt" ] && awk -F'\t' -v s="$s" '$1 == s && $2 != "rejected" { print s }' <<< "$results"
done)
changed=$(grep -c . <<< "$changed_seeds")
echo "Changed before flight (flown, counted with the rejected):"
for s in $changed_seeds; do
  sed "s/^/  seed $s: /" "$out/$s/changed.txt"
done
[ "$changed" -eq 0 ] && echo "  none"
echo "Changes by kind (reason up to its first colon; number of plans):"
for s in $changed_seeds; do
  sed -E 's/^[A-Z0-9]+ [^ ]+ drawn, typed [^:]*:.*/typed descent altitude moved/;
          s/^[A-Z0-9]+ [^ ]+ drawn, not typed.*/typed descent constraint left out/;
          s/^offset drawn .*/offset moved outside a climb turn/;
          s/^offset .* withheld.*/offset withheld/;
          s/^new CRZ ALT withheld.*/new CRZ ALT withheld/' "$out/$s/changed.txt" | sort -u
done | sort | uniq -c | sort -rn | sed 's/^ */  /'
[ "$changed" -eq 0 ] && echo "  none"
redrawn=$(for s in $(seq "$start" "$end"); do grep -m1 '^level: ' "$out/$s/plan.txt" 2>/dev/null; done | grep -c .)
echo "Levels drawn again among those the route holds, before anything was drawn against them (not changed): $redrawn"
not_drawn=$(for s in $(seq "$start" "$end"); do grep '^not drawn: ' "$out/$s/plan.txt" 2>/dev/null | sed "s/^not drawn: /  seed $s: /"; done)
echo "Route changes not drawn where the plan holds no place for them (not changed): $(grep -c . <<< "$not_drawn")"
[ -n "$not_drawn" ] && echo "$not_drawn"
awk -v r="$rejected" -v c="$changed" -v n="$seeds" 'BEGIN {
  printf "Not flown as drawn: %d of %d (%.1f %%): rejected %d, changed %d\n", r + c, n, 100 * (r + c) / n, r, c }'
echo
echo "Coverage among the accepted flights (flights holding each case):"
for s in $(awk -F'\t' '$2 != "rejected" { print $1 }' <<< "$results"); do
  grep -m1 '^coverage:' "$out/$s/plan.txt" | grep -o '\[[^]]*\]'
done | sort | uniq -c | sort -rn | sed 's/^ */  /'
echo
echo "Failures (seed, first broken rule, its figure; again: the command that flies it, log and picture in its folder):"
awk -F'\t' -v here="$here" -v out="$out" '$2 == "failed" {
  printf "  seed %s: %s: %s\n    again: %s/fly_flights.sh --seeds 1 --start %s --out %s  (log %s/%s/flight-gen-%s.log, picture flight-gen-%s.png)\n",
         $1, $3, $4, here, $1, out, out, $1, $1, $1 }' <<< "$results"
[ "$failed" -eq 0 ] && echo "  none"
echo
echo "Failures by first broken rule:"
awk -F'\t' '$2 == "failed" { n[$3]++; if (n[$3] <= 8) s[$3] = s[$3] " " $1 }
  END { for (r in n) { more = ""; if (n[r] > 8) more = " ..."; printf "  %-40s %4d  seeds%s%s\n", r, n[r], s[r], more } }' <<< "$results" | sort -k1,1
[ "$failed" -eq 0 ] && echo "  none"
# The open faults' seeds: each failure either listed or new, each listed seed
# either still failing or mended.
known_seeds=
[ -n "$known" ] && known_seeds=$(grep -E '^[0-9]+' "$known" | awk '{ print $1 }')
is_known() { grep -qx "$1" <<< "$known_seeds"; }
new_failures=0 mended=0
if [ -n "$known" ]; then
  echo
  echo "Failures of faults still open (listed in $known):"
  for s in $(awk -F'\t' '$2 == "failed" { print $1 }' <<< "$results"); do
    is_known "$s" && echo "  seed $s: $(grep -m1 -E "^$s[[:space:]]" "$known" | cut -d' ' -f2-)"
  done
  echo "Failures not listed (new):"
  for s in $(awk -F'\t' '$2 == "failed" { print $1 }' <<< "$results"); do
    is_known "$s" || { echo "  seed $s"; new_failures=$((new_failures + 1)); }
  done
  [ "$new_failures" -eq 0 ] && echo "  none"
  echo "Listed seeds that now pass (mended: take them off the list):"
  for s in $(awk -F'\t' '$2 == "passed" { print $1 }' <<< "$results"); do
    is_known "$s" && { echo "  seed $s"; mended=$((mended + 1)); }
  done
  [ "$mended" -eq 0 ] && echo "  none"
  if [ "$strict" -eq 1 ] && { [ "$new_failures" -gt 0 ] || [ "$mended" -gt 0 ]; }; then exit 1; fi
  exit 0
fi
if [ "$strict" -eq 1 ] && [ "$failed" -gt 0 ]; then exit 1; fi
exit 0
