# Shared by the benchmarks that put nginx in front of the fake platform (sourced
# after fake-platform.sh, not run): a root made for the run and nginx's
# certificate for 127.0.0.1 signed by it, free ports, and nginx itself, started
# on a configuration in $work/nginx and stopped. nginx and openssl come from
# `scripts/setup --bench`.

# /usr/sbin is not on every user's PATH.
nginx="$(command -v nginx || echo /usr/sbin/nginx)"
nginx_pid=""

# make_bench_root: a root made for this run ($work/root.pem, EC P-256) and
# nginx's certificate for IP 127.0.0.1 signed by it ($work/server.pem, with its
# key in $work/server.key).
make_bench_root() {
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 \
    -subj "/CN=kt bench root" -keyout "$work/root.key" -out "$work/root.pem" 2>/dev/null
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$work/server.key" -out "$work/server.csr" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1\nbasicConstraints=critical,CA:FALSE\n' >"$work/server.ext"
  openssl x509 -req -in "$work/server.csr" -CA "$work/root.pem" -CAkey "$work/root.key" \
    -CAcreateserial -days 1 -extfile "$work/server.ext" -out "$work/server.pem" 2>/dev/null
}

# free_ports N: N ports that are free on 127.0.0.1, on one line.
free_ports() {
  python3 -c 'import socket, sys
socks = [socket.socket() for _ in range(int(sys.argv[1]))]
for s in socks: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in socks])' "$1"
}

# start_nginx UPSTREAM: writes $work/nginx/nginx.conf and starts nginx on it;
# sets nginx_pid. The http block proxies to the upstream "platform" (UPSTREAM,
# host:port, with connections kept open between requests) and serves the
# certificate of make_bench_root; the server blocks (and any log_format they
# use) are read from standard input.
start_nginx() {
  mkdir -p "$work/nginx/logs"
  {
    cat <<CONF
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
  upstream platform { server $1; keepalive 8; }
  ssl_certificate $work/server.pem;
  ssl_certificate_key $work/server.key;
  # nginx before 1.23.4 offers TLS 1.3 only when told to; TLS 1.3 is what a
  # client meets today (one round trip where TLS 1.2 takes two, and session
  # tickets sent after the handshake).
  ssl_protocols TLSv1.2 TLSv1.3;
  proxy_http_version 1.1;
  proxy_set_header Connection "";
CONF
    cat
    echo "}"
  } >"$work/nginx/nginx.conf"
  "$nginx" -p "$work/nginx" -c "$work/nginx/nginx.conf" 2>"$work/nginx/start.err" || {
    cat "$work/nginx/start.err" >&2
    exit 1
  }
  for _ in $(seq 100); do [ -s "$work/nginx/nginx.pid" ] && break; sleep 0.05; done
  nginx_pid="$(cat "$work/nginx/nginx.pid")"
}

# nginx_server LISTEN LOG FORMAT: a server block for start_nginx that listens
# on 127.0.0.1:LISTEN (a port, then "ssl" or "ssl http2" for HTTPS), passes
# every request to the platform and logs each in $work/nginx/logs/LOG.log in
# the log_format FORMAT.
nginx_server() {
  cat <<CONF
  server {
    listen 127.0.0.1:$1;
    access_log $work/nginx/logs/$2.log $3;
    location / { proxy_pass http://platform; }
  }
CONF
}

# stop_nginx: lets nginx end gracefully, and waits (up to 5 s) for it to be
# gone before $work is removed. nginx is not this shell's child: its pid file,
# which it removes when it ends, tells when it is gone.
stop_nginx() {
  [ -n "$nginx_pid" ] || return 0
  kill -QUIT "$nginx_pid" 2>/dev/null || true
  for _ in $(seq 100); do
    [ -e "$work/nginx/nginx.pid" ] && kill -0 "$nginx_pid" 2>/dev/null || break
    sleep 0.05
  done
  nginx_pid=""
}
