#!/usr/bin/env bash
# kt behind nginx while nginx is reloaded every 0.1 s, as a deploy does: each
# reload closes the connections that sit idle between two requests. For each
# of three listeners (plain HTTP/1.1, HTTPS with HTTP/1.1 only, HTTPS offering
# HTTP/2 too), `kt members list --output json` over 30 pages runs again and
# again; reported per listener: the lists that failed (with their first error
# line) and the lists in which nginx saw one page asked for twice.
#
# A request that meets the close while on its way still fails the list: it is
# never sent again. Everything else must go through.
#
# KT_BIN=/path/to/kt runs a second kt binary (another build, before or after a
# change) beside the Release build, list for list in the same run.
#
# Not part of ctest. Usage: [KT_BIN=/path/to/kt] bench/reloads.sh [lists]
# (default 40 lists per listener and binary)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
lists="${1:-40}"
members=300
page_size=10
# shellcheck source=../scripts/lib/fake-platform.sh
. "$root/scripts/lib/fake-platform.sh"

if ! [[ "$lists" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: [KT_BIN=/path/to/kt] bench/reloads.sh [lists]" >&2
  exit 2
fi
binaries_under_test

"$root/scripts/setup" --bench
build_release
# /usr/sbin is not on every user's PATH.
nginx="$(command -v nginx || echo /usr/sbin/nginx)"

# ---- the platform behind nginx -----------------------------------------------------

python3 "$root/tools/fake-platform/sample_org.py" --members "$members" --page-size "$page_size" \
  --list-only -o "$work/routes.json"
pages=$(( (members + page_size - 1) / page_size ))
start_fake_platform "$work/routes.json"
upstream="${base_url#http://}"

# A root made for this run, and nginx's certificate signed by it.
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 \
  -subj "/CN=kt bench root" -keyout "$work/root.key" -out "$work/root.pem" 2>/dev/null
openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=127.0.0.1" \
  -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\n' >"$work/server.ext"
openssl x509 -req -in "$work/server.csr" -CA "$work/root.pem" -CAkey "$work/root.key" \
  -CAcreateserial -days 1 -extfile "$work/server.ext" -out "$work/server.pem" 2>/dev/null

read -r port_plain port_tls port_h2 < <(python3 -c 'import socket
socks = [socket.socket() for _ in range(3)]
for s in socks: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in socks])')

mkdir -p "$work/nginx/logs"
cat >"$work/nginx/nginx.conf" <<CONF
user $(id -un) $(id -gn);
worker_processes 1;
pid $work/nginx/nginx.pid;
error_log $work/nginx/logs/error.log;
events { worker_connections 256; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  # One line per request: its path, status and body (a list request's page).
  log_format pages '\$request_uri \$status \$request_body';
  upstream platform { server $upstream; keepalive 8; }
  ssl_certificate $work/server.pem;
  ssl_certificate_key $work/server.key;
  proxy_http_version 1.1;
  proxy_set_header Connection "";
  server {
    listen 127.0.0.1:$port_plain;
    access_log $work/nginx/logs/plain.log pages;
    location / { proxy_pass http://platform; }
  }
  server {
    listen 127.0.0.1:$port_tls ssl;
    access_log $work/nginx/logs/tls.log pages;
    location / { proxy_pass http://platform; }
  }
  server {
    listen 127.0.0.1:$port_h2 ssl http2;
    access_log $work/nginx/logs/h2.log pages;
    location / { proxy_pass http://platform; }
  }
}
CONF
"$nginx" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/start.err" || {
  cat "$work/nginx/start.err" >&2
  exit 1
}
for _ in $(seq 100); do [ -s "$work/nginx/nginx.pid" ] && break; sleep 0.05; done
nginx_pid="$(cat "$work/nginx/nginx.pid")"
reloader=""
stop_all() {
  [ -n "$reloader" ] && kill "$reloader" 2>/dev/null
  kill -QUIT "$nginx_pid" 2>/dev/null || true
  fake_platform_cleanup
}
trap stop_all EXIT INT TERM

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
  log="$work/nginx/logs/$listener.log"
  for i in "${!bins[@]}"; do
    failed[$listener:$i]=0
    twice[$listener:$i]=0
  done
  for run in $(seq "$lists"); do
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
