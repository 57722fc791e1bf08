/*
 * Provides the self-contained parts of the browser sign-in: JSON field maps for the start and poll
 * answers, an OpenSSL random source, unpadded base64url, the S256 proof key and the poll loop.
 * newPKCE draws 32 bytes through the RandomSource it is given, encodes them as the verifier and
 * hashes that text into the challenge. waitForLoginCode calls the injected poll function on the
 * injected clock.
 */
#include "cmd/auth/login.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>

#include "http/session_errors.h"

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
  // RAND_bytes returns 1 only on success. Otherwise the first queued OpenSSL error text, cut to
  // fit the 256-byte buffer, becomes the message.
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
  // Every 3 bytes become 4 characters. A 1-byte tail gives 2 characters and a 2-byte tail gives 3,
  // with no "=" added. For 32 bytes, 10 groups give 40 characters and the tail gives 3 more, 43 in
  // all, matching the reserve of (32*4+2)/3.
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
  // The digest is taken over the verifier text, not the raw seed. Its 32 bytes also encode to 43
  // characters.
  if (EVP_Digest(key.verifier.data(), key.verifier.size(), digest.data(), &size, EVP_sha256(),
                 nullptr) != 1) {
    return Error("computing SHA-256 digest");
  }
  key.challenge = base64URL(std::span<const unsigned char>(digest.data(), size));
  return key;
}

Result<std::string> waitForLoginCode(const PollOnce& poll,
                                     std::chrono::steady_clock::duration budget,
                                     const core::Clock& clock) {
  const auto start = clock.monotonic();
  // saturatingAdd keeps a very large budget from overflowing the deadline.
  const auto deadline = core::saturatingAdd(start, budget);
  auto nextTick = start + kPollInterval;
  for (;;) {
    auto now = clock.monotonic();
    if (now < nextTick) {
      clock.sleep(nextTick - now);
      now = clock.monotonic();
    }
    // The tick being taken may have waited during a slow poll; the ones that
    // fell due after it are dropped, and the ticker keeps its phase.
    while (nextTick <= now) nextTick += kPollInterval;

    // Checked after the wait, so a tick landing exactly on the deadline still polls. Example: a
    // poll that starts at 2 s and takes 5 s ends at 7 s; nextTick then steps 4→6→8, the next poll
    // runs at once at 7 s and the one after at 8 s.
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
      // 429, 5xx answers and errors without an API status are all retried at the next tick.
      continue;
    }
    // Any other answer, including "ready" with an empty code, waits for the next tick.
    if (answer->Status == "ready" && !answer->Code.empty()) return answer->Code;
  }
}

}  // namespace kt::cmd
