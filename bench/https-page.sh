#!/usr/bin/env bash
# Whole-process benchmark of the one-page command over HTTPS, beside the same
# over plain HTTP: `kt members list --output json` over an organization of 100
# members in one page of 100, set against curl sending the same two requests
# (GET /api/session/, then the page's POST) over one connection in one
# process. nginx stands in front of the fake platform with a plain HTTP/1.1
# listener and an HTTPS one (HTTP/1.1 only); the cases, in this order:
#   - loopback, plain HTTP;
#   - loopback, HTTPS;
#   - a 30 ms round trip (bench/delay_forwarder.py before nginx), plain HTTP;
#   - a 30 ms round trip, HTTPS.
# The runs are taken in turn (run 1 of every case and command, then run 2, ...),
# so that the machine's load moves all of them alike; each case's turn begins
# with an untimed exchange. Reported per case: the median wall time of each
# command and the ratios, with the load average when the timed runs start and
# when they end.
#
# KT_BIN=/path/to/kt measures a second kt binary (another build, before or after
# a change) beside the Release build, run for run in the same run, with its own
# ratios against curl and against the Release build's kt.
#
# Installs nginx and openssl (scripts/setup --bench). Not part of ctest.
# Usage: [KT_BIN=/path/to/kt] bench/https-page.sh [runs] (default 11 runs)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-11}"
members=100
page_size=100
delay_ms=15  # each way
rtt_ms=$(( 2 * delay_ms ))
# shellcheck source=../scripts/lib/fake-platform.sh
. "$root/scripts/lib/fake-platform.sh"
# shellcheck source=../scripts/lib/tls-front.sh
. "$root/scripts/lib/tls-front.sh"

if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: [KT_BIN=/path/to/kt] bench/https-page.sh [runs]" >&2
  exit 2
fi
binaries_under_test

"$root/scripts/setup" --bench
build_release

# ---- the platform behind nginx, and the delayed round trips ---------------------------

python3 "$root/tools/fake-platform/sample_org.py" --members "$members" --page-size "$page_size" \
  --list-only -o "$work/page.json"
org_id="$(python3 -c 'import json,sys
routes = json.load(open(sys.argv[1]))["routes"]
pages = [r for r in routes if "match" in r and "page" in r["match"]]
assert len(pages) == 1, "the organization is listed in more than one page"
print(routes[0]["body"]["data"]["members"][0]["organization_id"])' "$work/page.json")"
start_fake_platform "$work/page.json"
upstream="${base_url#http://}"

make_bench_root
read -r port_plain port_tls < <(free_ports 2)

forwarders=()
stop_all() {
  local pid
  for pid in "${forwarders[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  forwarders=()
  stop_nginx
  fake_platform_cleanup
}
trap stop_all EXIT

start_nginx "$upstream" <<CONF
  # One line per request: the number of its connection, its status and its
  # TLS version, so that the checks below can tell how many connections a
  # command opened and over what.
  log_format conns '\$connection \$status \$ssl_protocol';
$(nginx_server "$port_plain" plain conns)
$(nginx_server "$port_tls ssl" tls conns)
CONF

# start_forwarder PORT NAME: a delay forwarder in front of 127.0.0.1:PORT; sets
# forwarder_port from the first line it prints.
start_forwarder() {
  python3 "$root/bench/delay_forwarder.py" --target "127.0.0.1:$1" --delay "$delay_ms" \
    >"$work/$2.out" 2>"$work/$2.err" &
  forwarders+=($!)
  forwarder_port=""
  for _ in $(seq 100); do
    forwarder_port="$(head -n 1 "$work/$2.out" 2>/dev/null || true)"
    [ -n "$forwarder_port" ] && break
    kill -0 "${forwarders[-1]}" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$forwarder_port" ]; then
    echo "bench: the delay forwarder in front of port $1 did not start" >&2
    cat "$work/$2.err" >&2
    exit 1
  fi
}
start_forwarder "$port_plain" forward-plain
delayed_plain="$forwarder_port"
start_forwarder "$port_tls" forward-tls
delayed_tls="$forwarder_port"

# The roots both clients trust: the system's bundle (some 145 roots, as a
# user's command reads them) with the run's root added, so that reading and
# parsing a whole bundle is part of what is measured.
system_bundle=/etc/ssl/certs/ca-certificates.crt
if [ ! -s "$system_bundle" ]; then
  echo "bench: $system_bundle is missing (package ca-certificates)" >&2
  exit 1
fi
cat "$system_bundle" "$work/root.pem" >"$work/roots.pem"

use_fake_platform bench
# kt reads SSL_CERT_FILE in place of the system's bundle (SSL_CERT_DIR unset
# leaves libcurl's built-in folder, looked up by hash only when a chain needs a
# root the bundle lacks: never here).
export SSL_CERT_FILE="$work/roots.pem"
unset SSL_CERT_DIR

cases=(plain tls plain_rtt tls_rtt)
declare -A url=([plain]="http://127.0.0.1:$port_plain" [tls]="https://127.0.0.1:$port_tls"
  [plain_rtt]="http://127.0.0.1:$delayed_plain" [tls_rtt]="https://127.0.0.1:$delayed_tls")
declare -A title=([plain]="loopback, HTTP" [tls]="loopback, HTTPS"
  [plain_rtt]="$rtt_ms ms round trip, HTTP" [tls_rtt]="$rtt_ms ms round trip, HTTPS")
# The nginx log that the case's requests land in.
declare -A log=([plain]=plain [tls]=tls [plain_rtt]=plain [tls_rtt]=tls)

# curl_config CASE FILE: the two requests that kt sends, as one curl
# configuration; curl keeps the connection open from one transfer to the next.
# Over HTTPS curl is given the same bundle with cacert, in place of its own;
# like kt it keeps libcurl's built-in folder, which the chain never needs, so
# both read the same one file of roots. Each transfer writes out its number of
# new connections, its status and its times.
curl_config() {
  local base="${url[$1]}" cacert=""
  [[ "$base" != https:* ]] || cacert="cacert = \"$work/roots.pem\""
  cat >"$2" <<CONF
url = "$base/api/session/"
header = "Cookie: $KESTRINE_SESSION_COOKIE"
fail
$cacert
output = "/dev/null"
write-out = "%{num_connects} %{http_code} %{time_connect} %{time_appconnect} %{time_total}\n"
next
url = "$base/api/v1/o/$org_id/organizations/list-members"
request = "POST"
header = "Content-Type: application/json"
header = "Cookie: $KESTRINE_SESSION_COOKIE"
data = "{\"page\":1,\"page_size\":$page_size,\"include_jobs\":true,\"include_organization_unit\":true}"
fail
$cacert
output = "/dev/null"
write-out = "%{num_connects} %{http_code} %{time_connect} %{time_appconnect} %{time_total}\n"
CONF
}

# log_since CASE LINES: the nginx log lines of the case's listener after the
# first LINES. nginx writes a request's line when the request ends, which may
# be just after the client has ended, so the log is given a moment first.
log_since() {
  sleep 0.1
  tail -n +"$(( $2 + 1 ))" "$work/nginx/logs/${log[$1]}.log"
}

# log_lines CASE: the number of lines in the case's nginx log.
log_lines() {
  wc -l <"$work/nginx/logs/${log[$1]}.log" 2>/dev/null || echo 0
}

# check_kt CASE LABEL KT: kt's JSON document lists every member; sets
# seen_by_nginx to what nginx saw of it.
check_kt() {
  local before count
  before="$(log_lines "$1")"
  count="$(KESTRINE_BASE_URL="${url[$1]}" "$3" members list --output json |
    python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')"
  if [ "$count" != "$members" ]; then
    echo "bench: ${title[$1]}: $2 --output json listed $count members, expected $members" >&2
    exit 1
  fi
  seen_by_nginx="$(log_since "$1" "$before" | seen)" || {
    echo "bench: ${title[$1]}: nginx answered $2 with another status than 200" >&2
    exit 1
  }
}

# seen: from nginx log lines, the number of requests, of connections and the
# TLS version if any, on one line; fails when a status is not 200.
seen() {
  awk '{n++; c[$1]; if ($2 != 200) bad = 1; if ($3 != "-") tls = ", " $3}
    END {printf "%d request(s) over %d connection(s)%s\n", n, length(c), tls; exit bad}'
}

# check_curl CASE: curl's two requests got status 200 over one connection; sets
# curl_out to its write-out lines and seen_by_nginx to what nginx saw of it.
check_curl() {
  local before connects codes
  before="$(log_lines "$1")"
  curl_out="$(curl --silent --show-error --config "$work/$1.conf")"
  seen_by_nginx="$(log_since "$1" "$before" | seen)"
  connects="$(awk '{s += $1} END {print s}' <<<"$curl_out")"
  codes="$(awk '{printf "%s%s", sep, $2; sep = " "}' <<<"$curl_out")"
  if [ "$codes" != "200 200" ] || [ "$connects" != 1 ]; then
    echo "bench: ${title[$1]}: curl got status $codes over $connects connection(s)," \
      "expected 200 200 over 1" >&2
    exit 1
  fi
}

# Sanity checks before timing; they also warm the page cache, nginx and the
# server.
echo
echo "checks (requests, connections and TLS version as nginx saw them)"
for c in "${cases[@]}"; do
  curl_config "$c" "$work/$c.conf"
  echo "  ${title[$c]}"
  for i in "${!bins[@]}"; do
    check_kt "$c" "${labels[$i]}" "${bins[$i]}"
    printf '    %-7s %d members, %s\n' "${labels[$i]}:" "$members" "$seen_by_nginx"
  done
  check_curl "$c"
  printf '    %-7s status 200 200, %s\n' "curl:" "$seen_by_nginx"
  if [ "$c" = tls_rtt ]; then tls_rtt_curl="$curl_out"; fi
  if [ "$c" = plain_rtt ]; then plain_rtt_curl="$curl_out"; fi
done

# The delay is there: over a new connection curl's first transfer has its TLS
# up after about 2 round trips (the TCP handshake's, then TLS 1.3's) and its
# answer after 3, the second transfer its answer 1 round trip later; over plain
# HTTP 2 round trips for the first transfer and 1 for the second.
# delay_check TEXT OUT ROUND_TRIPS: prints curl's times from its write-out OUT,
# and fails unless the two transfers took at least 90% of ROUND_TRIPS.
delay_check() {
  awk -v t="$1" -v rtt="$rtt_ms" -v want="$3" '
    NR == 1 {c = $3; a = $4; t1 = $5} NR == 2 {t2 = $5}
    END {
      total = (t1 + t2) * 1000
      printf "  %s: curl connected at %.1f ms, TLS up at %.1f ms, first answer at %.1f ms,\n", t,
        c * 1000, a * 1000, t1 * 1000
      printf "    second answer %.1f ms later; %.1f ms in all: %.1f round trips (about %d expected)\n",
        t2 * 1000, total, total / rtt, want
      exit !(total >= 0.9 * want * rtt)
    }' <<<"$2" || {
    echo "bench: $1: the delayed round trip is not there" >&2
    exit 1
  }
}
echo
echo "the delayed round trip (the forwarder accepts at once, so curl connects at about 0 ms)"
delay_check "${title[plain_rtt]}" "$plain_rtt_curl" 3
delay_check "${title[tls_rtt]}" "$tls_rtt_curl" 4

# ---- the timed runs ------------------------------------------------------------------

# Wall times in microseconds by key "<case>:<label>", space-separated.
declare -A walls

# time_once KEY CMD...: runs the command once and adds its wall time under KEY.
# Bash's own clock: reading it starts no process.
time_once() {
  local key="$1"; shift
  local start end
  start="${EPOCHREALTIME//[^0-9]/}"
  "$@" >/dev/null
  end="${EPOCHREALTIME//[^0-9]/}"
  walls[$key]+=" $(( end - start ))"
}

load_start="$(cut -d' ' -f1-3 /proc/loadavg)"
for run in $(seq "$runs"); do
  for c in "${cases[@]}"; do
    export KESTRINE_BASE_URL="${url[$c]}"
    # Untimed: the first command after the switch from another case ran up to
    # 16% slower than the next, whichever binary it was (kt against a copy of
    # itself gave 0.84 on loopback); after this one the order tells nothing.
    curl --silent --show-error --config "$work/$c.conf" >/dev/null
    for i in "${!bins[@]}"; do
      time_once "$c:${labels[$i]}" "${bins[$i]}" members list --output json
    done
    time_once "$c:curl" curl --silent --show-error --config "$work/$c.conf"
  done
done
load_end="$(cut -d' ' -f1-3 /proc/loadavg)"

# median KEY: the median of the wall times under KEY, in milliseconds.
median() {
  # shellcheck disable=SC2086  # the times are split on purpose
  printf '%s\n' ${walls[$1]} | sort -n |
    awk '{a[NR] = $1} END {printf "%.2f", a[int((NR + 1) / 2)] / 1000}'
}

# ---- report -----------------------------------------------------------------------

echo
echo "kt members list --output json, $members members in 1 page, against curl's GET and POST"
echo "over one connection; median wall time of $runs runs each, taken in turn"
echo "load average at the start $load_start, at the end $load_end"
for i in "${!bins[@]}"; do
  printf '  %-7s %s\n' "${labels[$i]}:" "${bins[$i]}"
done

columns=("${labels[@]}" curl)
ratios=()
for label in "${labels[@]}"; do ratios+=("$label/curl"); done
if [ "${#labels[@]}" -gt 1 ]; then ratios+=("KT_BIN/kt"); fi

echo
header="$(printf '  %-24s' "")"
for col in "${columns[@]}"; do header+="$(printf ' %9s' "$col ms")"; done
for r in "${ratios[@]}"; do header+="$(printf ' %11s' "$r")"; done
echo "$header"
declare -A med
for c in "${cases[@]}"; do
  row="$(printf '  %-24s' "${title[$c]}")"
  for col in "${columns[@]}"; do
    med[$col]="$(median "$c:$col")"
    row+="$(printf ' %9s' "${med[$col]}")"
  done
  for r in "${ratios[@]}"; do
    row+="$(awk -v a="${med[${r%/*}]}" -v b="${med[${r#*/}]}" 'BEGIN {printf " %11.2f", a / b}')"
  done
  echo "$row"
done

echo
echo "(kt also converts the records and writes them as JSON; curl sends its answers to /dev/null)"
