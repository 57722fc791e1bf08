# Shared by scripts/demo and the benchmarks under bench/ (sourced, not run): a Release
# build of kt and the fake platform, the platform serving a routes file on
# loopback, and kt pointed at it through a throw-away configuration directory.
# Callers set `root` to the repository and use `set -euo pipefail`.

build="${KT_RELEASE_BUILD_DIR:-$root/build/release}"
work="$(mktemp -d)"
server_pid=""
base_url=""

fake_platform_cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap fake_platform_cleanup EXIT
# Interrupted, the script ends (through the EXIT trap) rather than going on
# without its folder.
trap 'exit 130' INT
trap 'exit 143' TERM

# The binaries a benchmark measures, in bins with their names in labels: the
# Release build as "kt", and KT_BIN (another build, before or after a change)
# beside it when set.
binaries_under_test() {
  bins=("$build/kt")
  labels=(kt)
  [ -n "${KT_BIN:-}" ] || return 0
  if [ ! -x "$KT_BIN" ] || [ -d "$KT_BIN" ]; then
    echo "bench: KT_BIN=$KT_BIN is not an executable file" >&2
    exit 1
  fi
  bins+=("$(cd "$(dirname "$KT_BIN")" && pwd)/$(basename "$KT_BIN")")
  labels+=(KT_BIN)
}

# Builds kt and fake-platform without sanitizers; quiet unless the build fails.
build_release() {
  "$root/scripts/setup"
  echo "$(basename "$0"): building kt and the fake platform (Release) in $build"
  local log
  if ! log="$(cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKT_SANITIZE=OFF 2>&1 &&
    cmake --build "$build" --target kt fake-platform 2>&1)"; then
    printf '%s\n' "$log" >&2
    exit 1
  fi
}

# Serves the routes file and sets base_url from the first line the server prints.
start_fake_platform() {
  "$build/fake-platform" --routes "$1" >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  for _ in $(seq 300); do
    base_url="$(head -n 1 "$work/server.out" 2>/dev/null || true)"
    [ -n "$base_url" ] && break
    kill -0 "$server_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$base_url" ]; then
    echo "$(basename "$0"): the fake platform did not start" >&2
    cat "$work/server.err" >&2
    exit 1
  fi
}

# kt reads its configuration from $XDG_CONFIG_HOME/kestrine-cli; the environment
# gives it the platform's address and a session cookie, so nothing is signed in.
use_fake_platform() {
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME"
  export KESTRINE_BASE_URL="$base_url"
  export KESTRINE_SESSION_COOKIE="kestrine_session=$1"
  export NO_PROXY="127.0.0.1,localhost" no_proxy="127.0.0.1,localhost"
  unset http_proxy https_proxy all_proxy HTTP_PROXY HTTPS_PROXY ALL_PROXY
}
