/*
 * Checks the browser sign-in helpers: building a PKCE verifier and challenge from a random source
 * that can be injected, unpadded base64url encoding, and the waitForLoginCode polling loop. The
 * loop takes its time from a core::Clock. FakeClock supplies a steady clock that moves only when
 * the loop sleeps or a poll is made to take time. Scripted feeds the loop a scripted list of
 * answers and records the fake time at which each poll starts. Together they let the tests assert
 * tick times, retries, immediate refusals and deadlines without any real waiting.
 */
#include "cmd/auth/login.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "cmd/kit/runtime.h"
#include "core/clock.h"
#include "http/session_errors.h"

namespace kt::cmd {
namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

TEST(ProofKey, MatchesTheRFC7636Example) {
  // RFC 7636, appendix B.
  const unsigned char octets[32] = {116, 24,  223, 180, 151, 153, 224, 37,  79,  250, 96,
                                    125, 216, 173, 187, 186, 22,  212, 37,  77,  105, 214,
                                    191, 240, 91,  88,  5,   88,  83,  132, 141, 121};
  auto key = newPKCE([&](std::span<unsigned char> out) -> Status {
    // The injected source fills the span from the fixed octet table, so the verifier and challenge
    // are deterministic and can be compared to exact strings.
    std::memcpy(out.data(), octets, out.size());
    return {};
  });
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(key->verifier, "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
  EXPECT_EQ(key->challenge, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(ProofKey, FreshFromTheSecureSourceEachTime) {
  // Two calls with the default source must give different verifiers, which shows that fresh random
  // bytes are drawn each time.
  auto a = newPKCE();
  auto b = newPKCE();
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(a->verifier, b->verifier);
  for (const std::string& s : {a->verifier, a->challenge}) {
    // 43 characters is what 32 bytes give without padding: 256 bits / 6 = 42.67, rounded up to 43.
    EXPECT_EQ(s.size(), 43u);
    EXPECT_EQ(
        s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
  }
}

TEST(ProofKey, RandomFailureIsPassedOn) {
  // The source's error is returned as it is, message unchanged, and no key is built.
  auto key = newPKCE([](std::span<unsigned char>) -> Status { return Error("no entropy"); });
  ASSERT_FALSE(key.ok());
  EXPECT_EQ(key.error().message(), "no entropy");
}

TEST(Base64URL, NoPaddingAndURLAlphabet) {
  struct Case {
    std::string in;
    std::string want;
  } cases[] = {{"", ""},        {"f", "Zg"},        {"fo", "Zm8"},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {"\xfb\xff\xfe", "-__-"}};
  for (const auto& c : cases) {
    std::span<const unsigned char> bytes(reinterpret_cast<const unsigned char*>(c.in.data()),
                                         c.in.size());
    EXPECT_EQ(base64URL(bytes), c.want) << c.in;
  }
}

// A clock that only moves when the loop sleeps or a poll takes time.
struct FakeClock {
  // The clock starts at the steady epoch, so elapsed() reports poll times counted from zero unless
  // a test presets t.
  steady::time_point t{};
  // The wall clock is pinned to the system epoch, monotonic reads t, and sleep adds to t. The
  // lambdas capture this, so the FakeClock must outlive the Clock it hands out.
  core::Clock clock() {
    return core::Clock{[] { return std::chrono::system_clock::time_point{}; }, [this] { return t; },
                       [this](steady::duration d) { t += d; }};
  }
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t - steady::time_point{});
  }
};

Error apiError(int code, std::string message) {
  auto kind = std::make_shared<http::APIError>();
  kind->Code = code;
  kind->Message = message;
  // The APIError kind carries the HTTP code, which is what the loop uses to tell a passing failure
  // from a refusal.
  return Error(message, kind);
}

Error upgradeError() {
  auto kind = std::make_shared<http::UpgradeError>();
  kind->Message = "Your CLI version is outdated.";
  // The outer message carries the upgrade instructions while the kind's Message does not. The
  // upgrade test checks that the outer message is the one passed on.
  return Error("Your CLI version is outdated.\n\nUpgrade with:\n  update", kind);
}

using Answer = Result<oauthPollResponse>;
Answer ready(std::string code) {
  return oauthPollResponse{"ready", std::move(code)};
}
Answer pending() {
  return oauthPollResponse{"pending", ""};
}

struct Scripted {
  explicit Scripted(std::vector<Answer> a) : answers(std::move(a)) {}
  FakeClock fake;
  std::vector<Answer> answers;                   // the last one repeats
  std::vector<std::chrono::milliseconds> takes;  // how long each poll takes; 0 beyond
  std::vector<std::int64_t> pollTimesMs;

  // Each poll records its start time before advancing the clock by its entry in takes. The poll's
  // index is the number of polls recorded so far, and the answer index is clamped so that the last
  // answer repeats.
  Result<std::string> run(steady::duration budget) {
    return waitForLoginCode(
        [&]() -> Answer {
          const std::size_t i = pollTimesMs.size();
          pollTimesMs.push_back(fake.elapsed().count());
          if (i < takes.size()) fake.t += takes[i];
          return answers[std::min(i, answers.size() - 1)];
        },
        budget, fake.clock());
  }
};

TEST(WaitForLoginCode, PollsEveryTwoSecondsUntilReady) {
  Scripted s({pending(), ready("c0de")});
  auto code = s.run(60s);
  ASSERT_TRUE(code.ok()) << code.error().message();
  EXPECT_EQ(*code, "c0de");
  // The first poll waits for the first two-second tick instead of running at time zero.
  EXPECT_EQ(s.pollTimesMs, (std::vector<std::int64_t>{2000, 4000}));
}

TEST(WaitForLoginCode, PassingFailuresAreTriedAgain) {
  Scripted s({apiError(429, "rate limited — please wait and try again"),
              apiError(500, "API error 500: boom"), Error("request failed: refused"),
              Error("parsing response: bad"), ready(""), pending(), ready("ok")});
  auto code = s.run(60s);
  ASSERT_TRUE(code.ok()) << code.error().message();
  EXPECT_EQ(*code, "ok");
  // A 429, a 500, a transport error, a parse error and a "ready" with an empty code each lead to
  // another poll. That makes seven polls for seven answers.
  EXPECT_EQ(s.pollTimesMs.size(), 7u);
}

TEST(WaitForLoginCode, RefusalEndsTheWaitAtOnce) {
  for (int status : {400, 401, 403, 404, 410, 499}) {
    Scripted s({apiError(status, "refused")});
    auto code = s.run(60s);
    ASSERT_FALSE(code.ok());
    EXPECT_EQ(code.error().message(), "browser login failed: refused");
    ASSERT_NE(find<http::APIError>(code.error()), nullptr);
    EXPECT_EQ(find<http::APIError>(code.error())->Code, status);
    // Each tested 4xx status other than 429 ends the wait after one poll. The message is prefixed,
    // and the APIError with its code stays findable in the error.
    EXPECT_EQ(s.pollTimesMs.size(), 1u) << status;
  }
}

TEST(WaitForLoginCode, UpgradeDemandEndsTheWaitWithThatError) {
  Scripted s({pending(), upgradeError()});
  auto code = s.run(60s);
  ASSERT_FALSE(code.ok());
  EXPECT_NE(find<http::UpgradeError>(code.error()), nullptr);
  EXPECT_EQ(code.error().message(), "Your CLI version is outdated.\n\nUpgrade with:\n  update");
  // The upgrade error arrives on the second poll, after one pending answer, and the wait stops
  // right there.
  EXPECT_EQ(s.pollTimesMs.size(), 2u);
}

TEST(WaitForLoginCode, NoPollAfterTheDeadline) {
  struct Case {
    std::chrono::seconds budget;
    std::vector<std::int64_t> polls;
  } cases[] = {
      {5s, {2000, 4000}},
      {4s, {2000, 4000}},  // the tick at the deadline itself still polls
      {1s, {}},
  };
  for (const auto& c : cases) {
    Scripted s({pending()});
    // With a 5 s budget the ticks at 2 s and 4 s poll and the one at 6 s is past the deadline.
    // With 1 s even the first tick, at 2 s, is too late.
    auto code = s.run(c.budget);
    ASSERT_FALSE(code.ok());
    EXPECT_EQ(code.error().message(), "browser login timed out");
    EXPECT_EQ(s.pollTimesMs, c.polls) << c.budget.count();
  }
}

// A budget as long as the clock can count, on a clock well past its start:
// the deadline never passes, so the wait lasts until the approval.
TEST(WaitForLoginCode, TheLongestBudgetWaitsForTheApproval) {
  Scripted s({pending(), pending(), pending(), ready("late")});
  // Starting a year in makes start plus the maximum duration exceed what the clock can hold. The
  // test fails if that deadline wraps into the past.
  s.fake.t = steady::time_point(std::chrono::hours(24 * 365));
  auto code = s.run(steady::duration::max());
  ASSERT_TRUE(code.ok()) << code.error().message();
  EXPECT_EQ(*code, "late");
  EXPECT_EQ(s.pollTimesMs.size(), 4u);
}

TEST(WaitForLoginCode, SlowPollKeepsOneTickAndTheTickerPhase) {
  Scripted s({pending(), pending(), ready("x")});
  s.takes = {5s};  // the first poll ends at 7 s: the tick of 4 s waits, the one of 6 s is dropped
  auto code = s.run(60s);
  ASSERT_TRUE(code.ok());
  // After the slow first poll ends at 7 s, the held 4 s tick polls at once, and the next poll
  // lands at 8 s rather than 9 s, keeping the even-second phase.
  EXPECT_EQ(s.pollTimesMs, (std::vector<std::int64_t>{2000, 7000, 8000}));
}

// The runtime's clock unless a test installs another: it reads the system's
// clocks (each reading falls between two of theirs), so the sign-in's ticks
// are real time.
TEST(WaitForLoginCode, TheRuntimeWaitsOnTheSystemClock) {
  const core::Clock clock = Runtime{}.clock;
  const auto steadyBefore = steady::now();
  const auto wallBefore = std::chrono::system_clock::now();
  const auto monotonic = clock.monotonic();
  const auto wall = clock.now();
  const auto steadyAfter = steady::now();
  const auto wallAfter = std::chrono::system_clock::now();
  // Each reading falls between two direct readings of the same system clock, which rules out a
  // fixed or invented time.
  EXPECT_LE(steadyBefore, monotonic);
  EXPECT_LE(monotonic, steadyAfter);
  EXPECT_LE(wallBefore, wall);
  EXPECT_LE(wall, wallAfter);
}

// A fast clock moves by the time slept on at once, so a sign-in waits its
// two-second ticks without waiting.
TEST(WaitForLoginCode, AFastClockTicksWithoutWaiting) {
  const core::Clock clock = core::Clock::fast();
  const auto wallStart = clock.now();
  const auto steadyStart = clock.monotonic();
  int polls = 0;
  auto code = waitForLoginCode(
      [&]() -> Answer {
        ++polls;
        return polls < 3 ? pending() : ready("now");
      },
      60s, clock);
  ASSERT_TRUE(code.ok());
  EXPECT_EQ(polls, 3);
  // Three polls on the ticks at 2, 4 and 6 s move both clocks forward by exactly 6 s.
  EXPECT_EQ(clock.now() - wallStart, 6s);
  EXPECT_EQ(clock.monotonic() - steadyStart, 6s);
  // A day's sleep returns at once (were it real, this test would never end).
  clock.sleep(24h);
  EXPECT_EQ(clock.now() - wallStart, 24h + 6s);
  EXPECT_EQ(clock.monotonic() - steadyStart, 24h + 6s);
}

}  // namespace
}  // namespace kt::cmd
