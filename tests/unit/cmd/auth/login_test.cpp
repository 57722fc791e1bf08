#include "cmd/auth/login.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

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
    std::memcpy(out.data(), octets, out.size());
    return {};
  });
  ASSERT_TRUE(key.ok());
  EXPECT_EQ(key->verifier, "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
  EXPECT_EQ(key->challenge, "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(ProofKey, FreshFromTheSecureSourceEachTime) {
  auto a = newPKCE();
  auto b = newPKCE();
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_NE(a->verifier, b->verifier);
  for (const std::string& s : {a->verifier, a->challenge}) {
    EXPECT_EQ(s.size(), 43u);
    EXPECT_EQ(
        s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
        std::string::npos);
  }
}

TEST(ProofKey, RandomFailureIsPassedOn) {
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
  steady::time_point t{};
  PollClock clock() {
    return PollClock{[this] { return t; }, [this](steady::duration d) { t += d; }};
  }
  std::chrono::milliseconds elapsed() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t - steady::time_point{});
  }
};

Error apiError(int code, std::string message) {
  auto kind = std::make_shared<http::APIError>();
  kind->Code = code;
  kind->Message = message;
  return Error(message, kind);
}

Error upgradeError() {
  auto kind = std::make_shared<http::UpgradeError>();
  kind->Message = "Your CLI version is outdated.";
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

  Result<std::string> run(std::chrono::seconds budget) {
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
  EXPECT_EQ(s.pollTimesMs, (std::vector<std::int64_t>{2000, 4000}));
}

TEST(WaitForLoginCode, PassingFailuresAreTriedAgain) {
  Scripted s({apiError(429, "rate limited — please wait and try again"),
              apiError(500, "API error 500: boom"), Error("request failed: refused"),
              Error("parsing response: bad"), ready(""), pending(), ready("ok")});
  auto code = s.run(60s);
  ASSERT_TRUE(code.ok()) << code.error().message();
  EXPECT_EQ(*code, "ok");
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
    EXPECT_EQ(s.pollTimesMs.size(), 1u) << status;
  }
}

TEST(WaitForLoginCode, UpgradeDemandEndsTheWaitWithThatError) {
  Scripted s({pending(), upgradeError()});
  auto code = s.run(60s);
  ASSERT_FALSE(code.ok());
  EXPECT_NE(find<http::UpgradeError>(code.error()), nullptr);
  EXPECT_EQ(code.error().message(), "Your CLI version is outdated.\n\nUpgrade with:\n  update");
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
    auto code = s.run(c.budget);
    ASSERT_FALSE(code.ok());
    EXPECT_EQ(code.error().message(), "browser login timed out");
    EXPECT_EQ(s.pollTimesMs, c.polls) << c.budget.count();
  }
}

TEST(WaitForLoginCode, SlowPollKeepsOneTickAndTheTickerPhase) {
  Scripted s({pending(), pending(), ready("x")});
  s.takes = {5s};  // the first poll ends at 7 s: the tick of 4 s waits, the one of 6 s is dropped
  auto code = s.run(60s);
  ASSERT_TRUE(code.ok());
  EXPECT_EQ(s.pollTimesMs, (std::vector<std::int64_t>{2000, 7000, 8000}));
}

TEST(WaitForLoginCode, RealTickerWaitsTwoSeconds) {
  const auto start = steady::now();
  auto code = waitForLoginCode([]() -> Answer { return ready("now"); }, 10s);
  const auto waited = steady::now() - start;
  ASSERT_TRUE(code.ok());
  EXPECT_GE(waited, 2s);
  EXPECT_LT(waited, 4s);
}

TEST(IsWebURL, OnlyHTTPAndHTTPS) {
  struct Case {
    const char* url;
    bool want;
  } cases[] = {
      {"https://app.example/login?state=1", true},
      {"HTTP://app.example/", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://a b", false},
      {"https://a\nb", false},
      {"ftp://x", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isWebURL(c.url), c.want) << c.url;
}

// A stand-in opener on PATH that records its arguments, one per line.
class OpenerOnPath : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kt-opener-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const std::string script = dir_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
                          << dir_ << "/args.tmp\"\nmv \"" << dir_ << "/args.tmp\" \"" << dir_
                          << "/args\"\n";
    ::chmod(script.c_str(), 0755);
    const char* path = ::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::string cmd = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string recorded() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(dir_ + "/args");
      if (in) {
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
      }
      std::this_thread::sleep_for(10ms);
    }
    return "<not run>";
  }
  std::string dir_;
  std::string oldPath_;
};

TEST_F(OpenerOnPath, PassesTheURLAsOneArgumentWithoutAShell) {
  const std::string url =
      "https://app.example/login?a=1&b=$(touch${IFS}" + dir_ + "/pwned);c=`id`|'x'";
  ASSERT_TRUE(openBrowser(url).ok());
  EXPECT_EQ(recorded(), url + "\n");
  EXPECT_NE(::access((dir_ + "/pwned").c_str(), F_OK), 0);
}

TEST_F(OpenerOnPath, OtherAddressesAreNotOpened) {
  Status st = openBrowser("file:///etc/passwd");
  ASSERT_FALSE(st.ok());
  EXPECT_EQ(st.error().message(),
            "not opening \"file:///etc/passwd\": only http and https addresses are opened");
  std::this_thread::sleep_for(100ms);
  EXPECT_NE(::access((dir_ + "/args").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace kt::cmd
