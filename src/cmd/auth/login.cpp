#include "cmd/auth/login.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <spawn.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

#include "core/quote.h"
#include "http/session_errors.h"

extern char** environ;

namespace kt::cmd {

namespace json = core::json;

const json::Fields& oauthStartResponse::jsonFields() {
  static const json::Fields f =
      json::fields(json::field<&oauthStartResponse::AuthorizeURL>("authorize_url"),
                   json::field<&oauthStartResponse::State>("state"),
                   json::field<&oauthStartResponse::ExpiresIn>("expires_in"));
  return f;
}

const json::Fields& oauthPollResponse::jsonFields() {
  static const json::Fields f = json::fields(json::field<&oauthPollResponse::Status>("status"),
                                             json::field<&oauthPollResponse::Code>("code"));
  return f;
}

Status systemRandom(std::span<unsigned char> out) {
  if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1) {
    char buf[256];
    ERR_error_string_n(ERR_get_error(), buf, sizeof buf);
    return Error(std::string("reading secure random bytes: ") + buf);
  }
  return {};
}

std::string base64URL(std::span<const unsigned char> bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((bytes.size() * 4 + 2) / 3);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest == 1) {
    const unsigned v = bytes[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
  } else if (rest == 2) {
    const unsigned v = (bytes[i] << 16) | (bytes[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

Result<ProofKey> newPKCE(const RandomSource& random) {
  std::array<unsigned char, 32> seed{};
  if (Status st = random(seed); !st.ok()) return st.error();
  ProofKey key;
  key.verifier = base64URL(seed);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  if (EVP_Digest(key.verifier.data(), key.verifier.size(), digest.data(), &size, EVP_sha256(),
                 nullptr) != 1) {
    return Error("computing SHA-256 digest");
  }
  key.challenge = base64URL(std::span<const unsigned char>(digest.data(), size));
  return key;
}

PollClock PollClock::system() {
  return PollClock{[] { return std::chrono::steady_clock::now(); },
                   [](std::chrono::steady_clock::duration d) { std::this_thread::sleep_for(d); }};
}

Result<std::string> waitForLoginCode(const PollOnce& poll,
                                     std::chrono::steady_clock::duration budget,
                                     const PollClock& clock) {
  const auto start = clock.now();
  const auto deadline = start + budget;
  auto nextTick = start + kPollInterval;
  for (;;) {
    auto now = clock.now();
    if (now < nextTick) {
      clock.sleep(nextTick - now);
      now = clock.now();
    }
    // The tick being taken may have waited during a slow poll; the ones that
    // fell due after it are dropped, and the ticker keeps its phase.
    while (nextTick <= now) nextTick += kPollInterval;

    if (now > deadline) return Error("browser login timed out");

    Result<oauthPollResponse> answer = poll();
    if (!answer.ok()) {
      const Error& err = answer.error();
      // A demand for a newer client cannot pass by waiting.
      if (find<http::UpgradeError>(err) != nullptr) return err;
      if (const auto* api = find<http::APIError>(err)) {
        if (api->Code >= 400 && api->Code <= 499 && api->Code != 429) {
          return wrap("browser login failed", err);
        }
      }
      continue;
    }
    if (answer->Status == "ready" && !answer->Code.empty()) return answer->Code;
  }
}

bool isWebURL(std::string_view url) {
  auto startsWithNoCase = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

Status openBrowser(const std::string& url) {
  if (!isWebURL(url)) {
    return Error("not opening " + core::quote(url) + ": only http and https addresses are opened");
  }
#ifdef __APPLE__
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The opener's chatter must not mix with kt's output (JSON on standard output).
  for (int fd : {0, 1, 2}) {
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  }
  // Its own process group: ctrl+c while kt waits must not take the browser down.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  std::vector<char*> argv{const_cast<char*>(opener), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, opener, &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return Error(std::string("starting ") + opener + ": " + std::strerror(rc));
  return {};
}

}  // namespace kt::cmd
