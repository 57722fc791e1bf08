#!/usr/bin/env bash
# Whole-process benchmark of `kt members list --output json`: the fake platform
# serves 10,000 members in pages of 100, and kt's wall time and peak memory are
# set against curl posting the same 100 page requests over one connection.
# Not part of ctest. Usage: bench/members-list.sh [runs]   (default 5 runs each)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
members=10000
page_size=100
# shellcheck source=../scripts/lib/fake-platform.sh
. "$root/scripts/lib/fake-platform.sh"

build_release
python3 "$root/tools/fake-platform/sample_org.py" --members "$members" --page-size "$page_size" \
  --list-only -o "$work/routes.json"
start_fake_platform "$work/routes.json"
use_fake_platform bench

org_id="$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["routes"][0]
print(r["body"]["data"]["members"][0]["organization_id"])' "$work/routes.json")"
list_url="$base_url/api/v1/o/$org_id/organizations/list-members"

# The same page requests that kt sends, as one curl configuration: curl keeps
# the connection open from one transfer to the next.
pages=$(( (members + page_size - 1) / page_size ))
for page in $(seq "$pages"); do
  cat <<CONF
url = "$list_url"
request = "POST"
header = "Content-Type: application/json"
header = "Cookie: $KESTRINE_SESSION_COOKIE"
data = "{\"page\":$page,\"page_size\":$page_size,\"include_jobs\":true,\"include_organization_unit\":true}"
output = "/dev/null"
write-out = "%{num_connects}\n"
CONF
  [ "$page" -lt "$pages" ] && echo "next"
done >"$work/curl.conf"

kt_cmd=("$build/kt" members list --output json)
curl_cmd=(curl --silent --show-error --fail --config "$work/curl.conf")

# Sanity checks before timing: kt lists every member, curl uses one connection.
count="$("${kt_cmd[@]}" | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')"
if [ "$count" != "$members" ]; then
  echo "bench: kt listed $count members, expected $members" >&2
  exit 1
fi
connects="$("${curl_cmd[@]}" | awk '{s += $1} END {print s}')"

# measure NAME CMD...: runs the command $runs times; prints the median wall time
# in seconds and the largest peak resident set size in KiB.
measure() {
  local name="$1"; shift
  local walls=() peak=0 i start end rss
  for i in $(seq "$runs"); do
    start=$(date +%s%N)
    /usr/bin/time -f '%M' -o "$work/$name.rss" "$@" >/dev/null
    end=$(date +%s%N)
    walls+=($(( end - start )))
    rss=$(tail -n 1 "$work/$name.rss")
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  local median
  median=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  awk -v ns="$median" -v kib="$peak" 'BEGIN {printf "%.3f %d\n", ns / 1e9, kib}'
}

"${kt_cmd[@]}" >/dev/null  # warm the page cache and the server
read -r kt_wall kt_rss < <(measure kt "${kt_cmd[@]}")
read -r curl_wall curl_rss < <(measure curl "${curl_cmd[@]}")

echo
echo "members: $members in $pages pages of $page_size; median of $runs runs"
printf '%-44s %8s s  %8s MiB\n' "kt members list --output json" "$kt_wall" \
  "$(awk -v k="$kt_rss" 'BEGIN {printf "%.1f", k / 1024}')"
printf '%-44s %8s s  %8s MiB\n' "curl, $pages POSTs, $connects connection(s)" "$curl_wall" \
  "$(awk -v k="$curl_rss" 'BEGIN {printf "%.1f", k / 1024}')"
awk -v a="$kt_wall" -v b="$curl_wall" -v c="$kt_rss" -v d="$curl_rss" \
  'BEGIN {printf "ratio kt/curl: wall %.2f, peak memory %.2f\n", a / b, c / d}'
echo "(kt also fetches the session identity once and writes the converted records as JSON)"
