#!/usr/bin/env bash
# Whole-process benchmark of the list road of `kt members list`. The fake
# platform serves the pages; each case is set against curl posting the same
# page requests over one connection, in the same run:
#   - --output json over 10,000 members in 100 pages of 100;
#   - the default table over the same 10,000 members;
#   - --output json over one page: an organization of 100 members, one request.
# Reported for each command: the median wall time and the largest peak resident
# set size of its runs, then the kt/curl ratios.
#
# KT_BIN=/path/to/kt measures a second kt binary (another build, before or after
# a change) beside the Release build, case by case in the same run, with its
# own ratios against curl and against the Release build's kt.
#
# Not part of ctest. Usage: [KT_BIN=/path/to/kt] bench/members-list.sh [runs]
# (default 5 runs each)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-5}"
members=10000
page_size=100
page_members=100
# shellcheck source=../scripts/lib/fake-platform.sh
. "$root/scripts/lib/fake-platform.sh"

if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: [KT_BIN=/path/to/kt] bench/members-list.sh [runs]" >&2
  exit 2
fi

binaries_under_test

build_release

# serve ROUTES PAGES: (re)starts the fake platform on the routes file, checks
# that it lists its members in PAGES pages, and sets list_url.
serve() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=""
  fi
  local org_id served
  read -r org_id served < <(python3 -c 'import json,sys
routes = json.load(open(sys.argv[1]))["routes"]
pages = [r for r in routes if "match" in r and "page" in r["match"]]
last = pages[-1]["body"]["pagination"]
assert "page_next" not in last, "the last page names a next page"
print(routes[0]["body"]["data"]["members"][0]["organization_id"], len(pages))' "$1")
  if [ "$served" != "$2" ]; then
    echo "bench: $1 lists its members in $served pages, expected $2" >&2
    exit 1
  fi
  start_fake_platform "$1"
  use_fake_platform bench
  list_url="$base_url/api/v1/o/$org_id/organizations/list-members"
}

# curl_config PAGES FILE: the page requests that kt sends, as one curl
# configuration; curl keeps the connection open from one transfer to the next.
curl_config() {
  local pages="$1" page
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
    if [ "$page" -lt "$pages" ]; then echo "next"; fi
  done >"$2"
}

# check_json LABEL KT EXPECTED: kt's JSON document lists every member.
check_json() {
  local count
  count="$("$2" members list --output json | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')"
  if [ "$count" != "$3" ]; then
    echo "bench: $1 --output json listed $count members, expected $3" >&2
    exit 1
  fi
}

# check_table LABEL KT EXPECTED: kt's table has one row per member (a row starts
# with the member's 26-character ID) and its count line says so.
check_table() {
  local out rows
  out="$("$2" members list)"
  rows="$(grep -cE '^  [0-9A-HJKMNP-TV-Z]{26}  ' <<<"$out" || true)"
  if [ "$rows" != "$3" ] || ! grep -qx "  $3 member(s)" <<<"$out"; then
    echo "bench: $1 printed a table of $rows member rows, expected $3 and the line \"$3 member(s)\"" >&2
    exit 1
  fi
}

# check_curl FILE: the number of connections curl opened for the requests.
check_curl() {
  curl --silent --show-error --fail --config "$1" | awk '{s += $1} END {print s}'
}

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
    if [ "$rss" -gt "$peak" ]; then peak=$rss; fi
  done
  local median
  median=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  awk -v ns="$median" -v kib="$peak" 'BEGIN {printf "%.3f %d\n", ns / 1e9, kib}'
}

# Figures by key "<case>:<label>", read by line and ratio below.
declare -A wall rss

# run KEY CMD...: measures the command and keeps its figures under KEY.
run() {
  local key="$1"; shift
  read -r "wall[$key]" "rss[$key]" < <(measure "${key//[^a-zA-Z0-9]/_}" "$@")
}

# line TEXT KEY: one command's line, seconds and MiB.
line() {
  printf '  %-46s %8s s  %8s MiB\n' "$1" "${wall[$2]}" \
    "$(awk -v k="${rss[$2]}" 'BEGIN {printf "%.1f", k / 1024}')"
}

# ratio TEXT KEY BASE: the wall time and peak memory of KEY over those of BASE.
ratio() {
  awk -v t="$1" -v a="${wall[$2]}" -v b="${wall[$3]}" -v c="${rss[$2]}" -v d="${rss[$3]}" \
    'BEGIN {printf "  %-34s wall %5.2f, peak memory %5.2f\n", t ":", a / b, c / d}'
}

# ---- 10,000 members, 100 pages ---------------------------------------------------

python3 "$root/tools/fake-platform/sample_org.py" --members "$members" --page-size "$page_size" \
  --list-only -o "$work/routes.json"
pages=$(( (members + page_size - 1) / page_size ))
serve "$work/routes.json" "$pages"
curl_config "$pages" "$work/curl.conf"

# Sanity checks before timing; they also warm the page cache and the server.
for i in "${!bins[@]}"; do
  check_json "${labels[$i]}" "${bins[$i]}" "$members"
  check_table "${labels[$i]}" "${bins[$i]}" "$members"
done
connects="$(check_curl "$work/curl.conf")"

for i in "${!bins[@]}"; do
  run "json:${labels[$i]}" "${bins[$i]}" members list --output json
  run "table:${labels[$i]}" "${bins[$i]}" members list
done
run all:curl curl --silent --show-error --fail --config "$work/curl.conf"

# ---- one page of 100 members ------------------------------------------------------

python3 "$root/tools/fake-platform/sample_org.py" --members "$page_members" \
  --page-size "$page_size" --list-only -o "$work/page.json"
serve "$work/page.json" 1
curl_config 1 "$work/page.conf"

for i in "${!bins[@]}"; do
  check_json "${labels[$i]}" "${bins[$i]}" "$page_members"
done
page_connects="$(check_curl "$work/page.conf")"

for i in "${!bins[@]}"; do
  run "page:${labels[$i]}" "${bins[$i]}" members list --output json
done
run page:curl curl --silent --show-error --fail --config "$work/page.conf"

# ---- report -----------------------------------------------------------------------

echo
echo "kt members list, median wall time and largest peak RSS of $runs runs each"
for i in "${!bins[@]}"; do
  printf '  %-7s %s\n' "${labels[$i]}:" "${bins[$i]}"
done

echo
echo "$members members in $pages pages of $page_size"
for label in "${labels[@]}"; do
  line "$label members list --output json" "json:$label"
  line "$label members list (table)" "table:$label"
done
line "curl, $pages POSTs, $connects connection(s)" all:curl
for label in "${labels[@]}"; do
  ratio "ratio $label/curl, --output json" "json:$label" all:curl
  ratio "ratio $label/curl, table" "table:$label" all:curl
done
if [ "${#labels[@]}" -gt 1 ]; then
  ratio "ratio KT_BIN/kt, --output json" json:KT_BIN json:kt
  ratio "ratio KT_BIN/kt, table" table:KT_BIN table:kt
fi

echo
echo "$page_members members in 1 page"
for label in "${labels[@]}"; do
  line "$label members list --output json" "page:$label"
done
line "curl, 1 POST, $page_connects connection(s)" page:curl
for label in "${labels[@]}"; do
  ratio "ratio $label/curl, --output json" "page:$label" page:curl
done
if [ "${#labels[@]}" -gt 1 ]; then
  ratio "ratio KT_BIN/kt, --output json" page:KT_BIN page:kt
fi

echo
echo "(kt also fetches the session identity once and writes the converted records; curl only posts the pages)"
