#!/usr/bin/env bash
# kt behind nginx while nginx is reloaded every 0.1 s, as a deploy does: each
# reload closes the connections that sit idle between two requests. For each
# of three listeners (plain HTTP/1.1, HTTPS with HTTP/1.1 only, HTTPS offering
# HTTP/2 too), `kt members list --output json` over 30 pages runs again and
# again; reported per listener: the lists that failed (with their first error
# line) and the lists in which nginx saw one page asked for twice, then per
# binary how many more lists failed over each HTTPS listener than over plain
# HTTP. The listeners take the lists in turn (list 1 over plain, tls and h2,
# then list 2, ...), so that the three meet the same moments of load and the
# same reloads.
#
# A request that meets the close while on its way still fails the list: it is
# never sent again. Everything else must go through.
#
# KT_BIN=/path/to/kt runs a second kt binary (another build, before or after a
# change) beside the Release build, list for list in the same run.
#
# Not part of ctest. Usage: [KT_BIN=/path/to/kt] bench/reloads.sh [lists]
# (default 40 lists per listener and binary; 200 give steadier differences)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lists="${1:-40}"
members=300
page_size=10
# shellcheck source=../scripts/lib/fake-platform.sh
. "$root/scripts/lib/fake-platform.sh"
# shellcheck source=../scripts/lib/tls-front.sh
. "$root/scripts/lib/tls-front.sh"

if ! [[ "$lists" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: [KT_BIN=/path/to/kt] bench/reloads.sh [lists]" >&2
  exit 2
fi
binaries_under_test

"$root/scripts/setup" --bench
build_release

# ---- the platform behind nginx -----------------------------------------------------

python3 "$root/tools/fake-platform/sample_org.py" --members "$members" --page-size "$page_size" \
  --list-only -o "$work/routes.json"
pages=$(( (members + page_size - 1) / page_size ))
start_fake_platform "$work/routes.json"
upstream="${base_url#http://}"

# A root made for this run, and nginx's certificate signed by it.
make_bench_root

read -r port_plain port_tls port_h2 < <(free_ports 3)

reloader=""
stop_all() {
  [ -n "$reloader" ] && kill "$reloader" 2>/dev/null
  stop_nginx
  fake_platform_cleanup
}
trap stop_all EXIT

start_nginx "$upstream" <<CONF
  # One line per request: its path, status and body (a list request's page).
  log_format pages '\$request_uri \$status \$request_body';
$(nginx_server "$port_plain" plain pages)
$(nginx_server "$port_tls ssl" tls pages)
$(nginx_server "$port_h2 ssl http2" h2 pages)
CONF

use_fake_platform bench
export SSL_CERT_FILE="$work/root.pem"
unset SSL_CERT_DIR

# ---- the lists, while nginx reloads -----------------------------------------------

# Reloads every 0.1 s until killed.
(while kill -HUP "$nginx_pid" 2>/dev/null; do sleep 0.1; done) &
reloader=$!

declare -A failed twice first_error
listeners=(plain tls h2)
declare -A url=([plain]="http://127.0.0.1:$port_plain" [tls]="https://127.0.0.1:$port_tls"
  [h2]="https://127.0.0.1:$port_h2")
for listener in "${listeners[@]}"; do
  for i in "${!bins[@]}"; do
    failed[$listener:$i]=0
    twice[$listener:$i]=0
  done
done
# List by list, each over the three listeners with each binary in turn.
for run in $(seq "$lists"); do
  for listener in "${listeners[@]}"; do
    log="$work/nginx/logs/$listener.log"
    for i in "${!bins[@]}"; do
      key="$listener:$i"
      before=$(wc -l <"$log" 2>/dev/null || echo 0)
      if ! KESTRINE_BASE_URL="${url[$listener]}" "${bins[$i]}" members list --output json \
        >/dev/null 2>"$work/err"; then
        failed[$key]=$(( failed[$key] + 1 ))
        [ -n "${first_error[$key]:-}" ] || first_error[$key]="$(head -n 1 "$work/err")"
      fi
      # nginx writes a request's line when it ends; a line or two of this run
      # may land after kt has ended, so wait for the log to be quiet.
      sleep 0.05
      if tail -n +"$(( before + 1 ))" "$log" | grep -o '"page":[0-9]*' | sort | uniq -d |
        grep -q .; then
        twice[$key]=$(( twice[$key] + 1 ))
      fi
    done
  done
done
kill "$reloader" 2>/dev/null || true
wait "$reloader" 2>/dev/null || true
reloader=""

# ---- report -----------------------------------------------------------------------

echo
echo "kt members list --output json over $pages pages behind nginx, reloaded every 0.1 s;"
echo "$lists lists per listener and binary; load average $(cut -d' ' -f1-3 /proc/loadavg)"
for i in "${!bins[@]}"; do
  printf '  %-7s %s\n' "${labels[$i]}:" "${bins[$i]}"
done
for listener in "${listeners[@]}"; do
  echo
  echo "$listener (${url[$listener]%:*})"
  for i in "${!bins[@]}"; do
    key="$listener:$i"
    printf '  %-7s %3d of %d lists failed, %d with a page asked for twice\n' "${labels[$i]}:" \
      "${failed[$key]}" "$lists" "${twice[$key]}"
    [ -z "${first_error[$key]:-}" ] || printf '           first error: %s\n' "${first_error[$key]}"
  done
done

echo
echo "more failed lists over HTTPS than over plain HTTP, of $lists each"
for i in "${!bins[@]}"; do
  printf '  %-7s HTTPS/1.1 − plain %+d, HTTPS with h2 − plain %+d\n' "${labels[$i]}:" \
    $(( failed[tls:$i] - failed[plain:$i] )) $(( failed[h2:$i] - failed[plain:$i] ))
done
