#pragma once
// The parts of the browser sign-in that need no command state: the proof key
// and the wait for approval. Clock and random source are passed in so that tests
// run them without waiting.
#include <chrono>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/clock.h"
#include "core/json_record.h"
#include "core/result.h"

namespace kt::cmd {

// The data of the answer that starts a sign-in.
struct oauthStartResponse {
  std::string AuthorizeURL;
  std::string State;
  std::int64_t ExpiresIn = 0;
  static const core::json::Fields& jsonFields();
};

// The data of one poll answer.
struct oauthPollResponse {
  std::string Status;
  std::string Code;
  static const core::json::Fields& jsonFields();
};

// Fills the buffer with bytes from a secure random source.
using RandomSource = std::function<Status(std::span<unsigned char>)>;
Status systemRandom(std::span<unsigned char> out);  // OpenSSL RAND_bytes

std::string base64URL(std::span<const unsigned char> bytes);  // no "=" padding

// A proof key of the S256 method (RFC 7636): a 43-character verifier from 32
// random bytes and the base64url SHA-256 digest of it as the challenge.
struct ProofKey {
  std::string verifier;
  std::string challenge;
};
Result<ProofKey> newPKCE(const RandomSource& random = systemRandom);

inline constexpr std::chrono::seconds kPollInterval{2};

// One poll: the request and the reading of its data.
using PollOnce = std::function<Result<oauthPollResponse>()>;

// Polls at every 2-second tick until the platform answers "ready" with a code,
// refuses the sign-in (a status from 400 to 499 other than 429: "browser login
// failed: ..."), demands a newer client (that error, unchanged) or the budget
// runs out ("browser login timed out"). Every other failure is tried again at
// the next tick. Ticks that fall due during a slow poll are dropped but one.
Result<std::string> waitForLoginCode(const PollOnce& poll,
                                     std::chrono::steady_clock::duration budget,
                                     const core::Clock& clock);

}  // namespace kt::cmd
