// Browser sign-in and sign-out with the real binary against the fake platform,
// with a stand-in browser opener on PATH.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "cmd/auth/login.h"
#include "core/json_value.h"
#include "core/time.h"
#include "session_fixtures.h"
#include "support/golden.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;
namespace json = core::json;

constexpr const char* kAuthorizeURL = "https://login.example/authorize?state=st-1&x=$(id)";

// Builds the body of the start reply by pasting text together. expiresIn goes in unquoted as a
// JSON number, so 0 means the platform gives no lifetime and very large values exercise the
// far-lifetime paths.
std::string startAnswer(std::int64_t expiresIn = 120) {
  return R"({"data":{"authorize_url":")" + std::string(kAuthorizeURL) +
         R"(","state":"st-1","expires_in":)" + std::to_string(expiresIn) + "}}";
}
// A poll reply that keeps the client waiting; tests put several into onSequence to set exactly how
// many polls a run makes.
Reply pendingPoll() {
  return Reply::json(R"({"data":{"status":"pending"}})");
}
// The approved poll reply; its code must come back unchanged in the body of the complete request.
Reply readyPoll() {
  return Reply::json(R"({"data":{"status":"ready","code":"c0de"}})");
}
// Two Set-Cookie headers: the client must send both, in this order and without their attributes,
// in the Cookie header of the session check, and then save them to the profile.
Reply completeWithCookie() {
  Reply r = Reply::json(R"({"data":{}})");
  r.headers.emplace_back("Set-Cookie", "kt_session=fresh; Path=/; HttpOnly");
  r.headers.emplace_back("Set-Cookie", "kt_csrf=tok; Path=/");
  return r;
}

// Recomputes the challenge from a verifier: a SHA-256 digest, then the command's own base64URL. A
// 32-byte digest gives the 43 characters the main test expects.
std::string challengeOf(const std::string& verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // EVP_Digest sets size to the digest length, so the span below covers just the bytes written.
  EVP_Digest(verifier.data(), verifier.size(), digest, &size, EVP_sha256(), nullptr);
  return cmd::base64URL(std::span<const unsigned char>(digest, size));
}

// A body that fails to parse is recorded as a non-fatal failure that shows the body, and an empty
// Value comes back so later lookups still have something to query.
json::Value bodyOf(const RecordedRequest& r) {
  auto v = json::parse(r.body);
  EXPECT_TRUE(v.ok()) << r.body;
  return v.ok() ? *v : json::Value();
}

// A key that is absent or not a string yields "<missing>", so a failed comparison shows that text
// instead of reaching through a null pointer.
std::string text(const json::Value& v, const char* key) {
  const json::Value* m = v.get(key);
  return m != nullptr && m->isString() ? m->asString() : "<missing>";
}

// Matches on path only, not method. The platform keeps every request from the test, so callers use
// this to count polls or completes across several runs.
std::vector<RecordedRequest> requestsTo(const FakePlatform& p, const std::string& path) {
  std::vector<RecordedRequest> out;
  for (const auto& r : p.requests()) {
    if (r.path == path) out.push_back(r);
  }
  return out;
}

// The config file written before each SignIn test. Tests compare the file text byte for byte
// against it to prove nothing was written. A save must replace the default profile's base URL,
// drop its impersonation, keep its output, and leave the second profile in place.
const std::string kStoredProfile =
    "profiles:\n"
    "    default:\n"
    "        base_url: \"https://old.example/\"\n"
    "        account_email: \"old@example.com\"\n"
    "        output: \"table\"\n"
    "        impersonated_member_id: \"m-old\"\n"
    "    other:\n"
    "        base_url: \"https://other.example/\"\n";

// The sign-in runs through kt-probe, kt's own command tree on a fast clock: the
// two-second ticks of the wait pass at once, and so does the time sign-in
// reads for the expiry of a split login.
class SignIn : public ::testing::Test {
 protected:
  // The initializer list follows the member declaration order (platform, kt, browser), so kt gets
  // the platform's address and browser gets kt; reordering those fields would hand over objects
  // that are not yet constructed.
  SignIn() : kt(platform.baseURL()), browser(kt) {
    // Runs the fast-clock program named in the class comment, not the plain binary, so waits cost
    // no real time.
    kt.setProgram(KT_PROBE_PATH);
    kt.writeConfig(kStoredProfile);
  }

  // Records the configuration file as it stood when the platform was asked to
  // complete the sign-in and to verify the session.
  void watchConfigDuringSignIn() {
    // The handlers run while kt is still running. mu guards the snapshots because the test reads
    // them after the run. The lambda captures this, so it returns whatever complete holds at
    // request time.
    platform.onRequest("POST", "/api/session/device/complete", [this](const RecordedRequest&) {
      std::lock_guard lock(mu);
      configAtComplete = kt.readConfig();
      return complete;
    });
    // Returns the session member as it stands when the request arrives, so tests that overwrite
    // session before running get their membership list.
    platform.onRequest("GET", "/api/session/", [this](const RecordedRequest&) {
      std::lock_guard lock(mu);
      configAtSession = kt.readConfig();
      return Reply::json(session);
    });
  }

  TestPlatform platform;
  KtRunner kt;
  BrowserStandIn browser;
  // The reply for the complete request that watchConfigDuringSignIn serves.
  Reply complete = completeWithCookie();
  // One membership by default. Tests that need two reassign this before the run.
  std::string session = sessionJSON("[" + membershipJSON("m1", "org-1", "Acme") + "]");
  std::mutex mu;
  // Starts as "<not asked>", so if a request never came, the comparison with kStoredProfile shows
  // that instead of an empty string.
  std::string configAtComplete = "<not asked>";
  std::string configAtSession = "<not asked>";
};

TEST_F(SignIn, StartsPollsCompletesVerifiesAndSavesOnce) {
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer()));
  platform.onSequence("POST", "/api/session/device/poll", {pendingPoll(), readyPoll()});
  watchConfigDuringSignIn();

  const auto r = kt.run({"auth", "login"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "  Opening browser for Kestrine login. If it does not open, use this URL\n"
            "  on any device:\n" +
                std::string(kAuthorizeURL) +
                "\n"
                "  Waiting for you to approve the login in the browser...\n"
                "  ✓ Logged in with google as Ada Lovelace (ada@example.com)\n"
                "  You have access to 1 organization(s).\n"
                "  Active organization: Acme (org-1)\n");
  // The opener got the address as one argument, shell characters and all.
  EXPECT_EQ(browser.recorded(), std::string(kAuthorizeURL) + "\n");

  // start, two polls, complete, session check: in this order and nothing else.
  std::vector<std::string> paths;
  // Joins method and path for each request, so one comparison checks both their order and that
  // nothing else was sent.
  for (const auto& req : platform.requests()) paths.push_back(req.method + " " + req.path);
  EXPECT_EQ(paths, (std::vector<std::string>{
                       "POST /api/session/device/start", "POST /api/session/device/poll",
                       "POST /api/session/device/poll", "POST /api/session/device/complete",
                       "GET /api/session/"}));
  // The indexes below follow the order fixed by the comparison above: 0 start, 1 and 2 polls, 3
  // complete, 4 session check.
  const auto all = platform.requests();
  const json::Value start = bodyOf(all[0]);
  EXPECT_EQ(text(start, "provider"), "google");
  // 43 characters is the length of a 32-byte SHA-256 digest in base64url without padding.
  EXPECT_EQ(text(start, "code_challenge").size(), 43u);
  // The method field must be left out entirely, not sent empty.
  EXPECT_EQ(start.get("code_challenge_method"), nullptr);
  // Each poll carries only the state taken from the start answer.
  EXPECT_EQ(all[1].body, R"({"state":"st-1"})");
  EXPECT_EQ(all[2].body, R"({"state":"st-1"})");
  const json::Value completeBody = bodyOf(all[3]);
  EXPECT_EQ(text(completeBody, "code"), "c0de");
  // The verifier sent at the end is the one whose digest was sent at the start.
  EXPECT_EQ(challengeOf(text(completeBody, "code_verifier")), text(start, "code_challenge"));
  // The cookies from the complete reply, joined with "; " in the order they arrived.
  EXPECT_EQ(all[4].header("Cookie"), "kt_session=fresh; kt_csrf=tok");
  EXPECT_EQ(all[0].header("X-Kestrine-Cli-Version"), "0.5.0");
  // The start request goes out with no Cookie header.
  EXPECT_FALSE(all[0].hasHeader("Cookie"));

  // Nothing was written before the session had been verified.
  {
    std::lock_guard lock(mu);
    // Both snapshots still match the original text. So the profile is written only after the
    // session check has succeeded.
    EXPECT_EQ(configAtComplete, kStoredProfile);
    EXPECT_EQ(configAtSession, kStoredProfile);
  }
  // The base URL saved is the one kt ran against, replacing the old one in the stored profile.
  const config::Profile saved = savedProfile(kt);
  EXPECT_EQ(saved.BaseURL, platform.baseURL());
  ASSERT_EQ(saved.SessionCookies.size(), 2u);
  EXPECT_EQ(saved.SessionCookies[0].Name, "kt_session");
  EXPECT_EQ(saved.SessionCookies[0].Value, "fresh");
  EXPECT_EQ(saved.SessionCookies[0].Path, "/");
  EXPECT_TRUE(saved.SessionCookies[0].HTTPOnly);
  EXPECT_EQ(saved.AccountEmail, "ada@example.com");
  EXPECT_EQ(saved.OrganizationID, "org-1");  // the only membership
  EXPECT_EQ(saved.Output, "table");
  EXPECT_EQ(saved.ImpersonatedMemberID, "");  // a new sign-in ends impersonation
  // Rewriting the default profile keeps the other profile in the file.
  EXPECT_THAT(kt.readConfig(), HasSubstr("other.example"));
}

TEST_F(SignIn, JSONAnswerOnStandardOutputAndTheURLOnStandardError) {
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer()));
  platform.on("POST", "/api/session/device/poll", readyPoll());
  session = sessionJSON("[" + membershipJSON("m1", "org-1", "Acme") + "," +
                        membershipJSON("m2", "org-2", "Beta") + "]");
  watchConfigDuringSignIn();

  // The provider value is trimmed and lowercased before it is sent, as the check on the start body
  // below shows.
  const auto r = kt.run({"auth", "login", "--output", "json", "--provider", " Microsoft "});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // In JSON mode the URL goes to standard error, so standard output holds only the JSON document.
  EXPECT_EQ(r.err, "Open this URL to sign in: " + std::string(kAuthorizeURL) + "\n");
  // With two memberships and no stored organization, active_org is empty and the count is 2.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"account_id\": \"acc-1\",\n"
            "  \"active_org\": \"\",\n"
            "  \"email\": \"ada@example.com\",\n"
            "  \"organizations\": 2,\n"
            "  \"provider\": \"microsoft\",\n"
            "  \"status\": \"authenticated\"\n"
            "}\n");
  EXPECT_EQ(text(bodyOf(platform.requests()[0]), "provider"), "microsoft");
  // --output given to the sign-in itself is not saved; the stored one stays.
  EXPECT_EQ(savedProfile(kt).Output, "table");
  EXPECT_EQ(savedProfile(kt).OrganizationID, "");
}

TEST_F(SignIn, SeveralMembershipsWithoutAStoredOrganizationPointToTheOrganizationPicker) {
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer()));
  platform.on("POST", "/api/session/device/poll", readyPoll());
  session = sessionJSON("[" + membershipJSON("m1", "org-1", "Acme") + "," +
                        membershipJSON("m2", "org-2", "Beta") + "]");
  watchConfigDuringSignIn();
  // An organization is passed here, yet the output still points to the picker.
  const auto r = kt.run({"auth", "login", "--organization", "org-2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("  You have access to 2 organization(s).\n"
                               "  Run 'kt organizations use' to select an active organization.\n"));
  EXPECT_EQ(savedProfile(kt).OrganizationID, "");  // --organization is not saved either
}

TEST_F(SignIn, PollRefusedWith404EndsAtOnceAndWritesNothing) {
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer()));
  platform.on("POST", "/api/session/device/poll", Reply::json(R"({"error":"gone"})", 404));
  const auto r = kt.run({"auth", "login"});
  // A 404 on a poll ends the run at once with exit code 4; the poll is not retried.
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err, "  ✗ browser login failed: not found\n");
  EXPECT_EQ(requestsTo(platform, "/api/session/device/poll").size(), 1u);
  // Only the start request and the one poll were made; complete and the session check never
  // happen.
  EXPECT_EQ(platform.requests().size(), 2u);
  EXPECT_EQ(kt.readConfig(), kStoredProfile);
}

TEST_F(SignIn, UpgradeDemandWhilePollingEndsWithExitCode6) {
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer()));
  platform.on("POST", "/api/session/device/poll",
              Reply::json(R"({"minimum_version":"0.9.0","your_version":"0.5.0",)"
                          R"("message":"kt 0.9.0 or newer is required"})",
                          426));
  // The test asks for JSON, but the upgrade message still goes to standard error and standard
  // output stays empty.
  const auto r = kt.run({"auth", "login", "--output", "json"});
  // A 426 reply gives exit code 6, and the message comes from the reply body.
  EXPECT_EQ(r.exitCode, 6);
  EXPECT_THAT(r.err, HasSubstr("  ✗ kt 0.9.0 or newer is required"));
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(requestsTo(platform, "/api/session/device/poll").size(), 1u);
  EXPECT_EQ(kt.readConfig(), kStoredProfile);
}

TEST_F(SignIn, PersistThenResumeFinishesInASecondRun) {
  // With expires_in 0, kt picks the lifetime itself.
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer(0)));
  const std::string pendingPath = kt.configDir() + "/login-pending.json";

  // before and after bracket the run, so the one-minute expiry can be checked within a window and
  // not against an exact second.
  const std::int64_t before = core::Time::now().unixSeconds();
  const auto persisted = kt.run({"auth", "login", "--persist", "--output", "json"});
  const std::int64_t after = core::Time::now().unixSeconds();
  ASSERT_EQ(persisted.exitCode, 0) << persisted.err;
  EXPECT_EQ(persisted.err, "");
  auto answer = json::parse(persisted.out);
  ASSERT_TRUE(answer.ok()) << persisted.out;
  EXPECT_EQ(text(*answer, "status"), "pending");
  EXPECT_EQ(text(*answer, "provider"), "google");
  EXPECT_EQ(text(*answer, "authorize_url"), kAuthorizeURL);
  EXPECT_THAT(persisted.out, ::testing::StartsWith("{\n  \"authorize_url\""));
  // No lifetime from the platform: one minute from when kt ran, in UTC with
  // whole seconds.
  const auto expires = core::Time::parseRFC3339(text(*answer, "expires_at"));
  ASSERT_TRUE(expires.has_value()) << persisted.out;
  // A trailing 'Z' shows the time is written in UTC rather than with an offset.
  EXPECT_EQ(text(*answer, "expires_at").back(), 'Z');
  EXPECT_GE(expires->unixSeconds(), before + 60) << persisted.out;
  EXPECT_LE(expires->unixSeconds(), after + 60) << persisted.out;
  // Stored, not polled, no browser, profile untouched.
  EXPECT_EQ(platform.requests().size(), 1u);
  EXPECT_FALSE(browser.startedAny());
  EXPECT_EQ(kt.readConfig(), kStoredProfile);
  // The pending file holds the state, the base URL and the verifier; the resume run needs all
  // three.
  auto pending = json::parse(readFileText(pendingPath));
  ASSERT_TRUE(pending.ok());
  EXPECT_EQ(text(*pending, "state"), "st-1");
  EXPECT_EQ(text(*pending, "base_url"), platform.baseURL());
  const std::string verifier = text(*pending, "code_verifier");
  EXPECT_EQ(challengeOf(verifier), text(bodyOf(platform.requests()[0]), "code_challenge"));
  struct stat st {};
  ASSERT_EQ(::stat(pendingPath.c_str(), &st), 0);
  // The pending file holds the verifier, so it must be readable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  platform.on("POST", "/api/session/device/poll", readyPoll());
  watchConfigDuringSignIn();
  // On resume, --provider is ignored: the output names the stored provider, and a value that would
  // be refused before a start gives no error here.
  const auto resumed = kt.run({"auth", "login", "--resume", "--provider", "github"});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  EXPECT_EQ(resumed.out,
            "  Waiting for you to approve the login in the browser...\n"
            "  ✓ Logged in with google as Ada Lovelace (ada@example.com)\n"
            "  You have access to 1 organization(s).\n"
            "  Active organization: Acme (org-1)\n");
  const auto completes = requestsTo(platform, "/api/session/device/complete");
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(text(bodyOf(completes[0]), "code_verifier"), verifier);
  // A successful resume deletes the pending file.
  EXPECT_FALSE(fileExists(pendingPath));
  EXPECT_FALSE(browser.startedAny());
  EXPECT_EQ(savedProfile(kt).SessionCookies.size(), 2u);
}

TEST_F(SignIn, FailedResumeKeepsThePendingLoginAndTheProfile) {
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer()));
  const auto persisted = kt.run({"auth", "login", "--persist"});
  ASSERT_EQ(persisted.exitCode, 0) << persisted.err;
  EXPECT_EQ(persisted.out, "  Open this URL on any device to sign in:\n" +
                               std::string(kAuthorizeURL) +
                               "\n\n"
                               "  Then run 'kt auth login --resume' to finish signing in.\n");
  // Kept byte for byte, to show that a failed resume does not touch the file.
  const std::string pendingBefore = readFileText(kt.configDir() + "/login-pending.json");

  // Approved, but the platform sets no session cookie.
  platform.on("POST", "/api/session/device/poll", readyPoll());
  // The sign-in is approved, but the complete reply has no Set-Cookie header.
  platform.on("POST", "/api/session/device/complete", Reply::json(R"({"data":{}})"));
  const auto r = kt.run({"auth", "login", "--resume"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ browser login succeeded but no session cookie was returned\n");
  // Without cookies there is no session check, and nothing is saved.
  EXPECT_TRUE(requestsTo(platform, "/api/session/").empty());
  EXPECT_EQ(kt.readConfig(), kStoredProfile);
  // The pending login stays as it was, so the resume can be tried again.
  EXPECT_EQ(readFileText(kt.configDir() + "/login-pending.json"), pendingBefore);
}

TEST_F(SignIn, ExpiredOrMissingPendingLogin) {
  const std::string pendingPath = kt.configDir() + "/login-pending.json";
  // No pending file exists yet, so the run fails before sending anything.
  auto r = kt.run({"auth", "login", "--resume"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ no pending login found; run 'kt auth login --persist' first\n");

  // The temporary stream is flushed and closed at the end of this statement, before kt runs. The
  // expiry has fractional seconds and an offset, and is still read as a time in the past.
  std::ofstream(pendingPath)
      << R"({"base_url":")" << platform.baseURL()
      << R"(","provider":"google","state":"st-1","code_verifier":"v","authorize_url":"https://x/","expires_at":"2020-01-02T15:04:05.5+01:00"})";
  r = kt.run({"auth", "login", "--resume"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ the pending login has expired; run 'kt auth login --persist' again\n");
  // An expired pending file is deleted, not kept.
  EXPECT_FALSE(fileExists(pendingPath));
  // Neither run reached the platform.
  EXPECT_TRUE(platform.requests().empty());
  EXPECT_EQ(kt.readConfig(), kStoredProfile);
}

// Lifetimes too long to count in nanoseconds (about 292 years) are waited
// out: the sign-in polls until it is approved.
TEST_F(SignIn, AFarLifetimeIsWaitedOut) {
  // 10,000,000,000 seconds is about 317 years, more than int64 nanoseconds can hold. The lifetime
  // must not wrap into an immediate timeout.
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer(10'000'000'000)));
  // Three pending replies and then the ready one give exactly four polls.
  platform.onSequence("POST", "/api/session/device/poll",
                      {pendingPoll(), pendingPoll(), pendingPoll(), readyPoll()});
  watchConfigDuringSignIn();
  const auto r = kt.run({"auth", "login"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("  ✓ Logged in with google as Ada Lovelace (ada@example.com)\n"));
  // Polled at 2, 4, 6 and 8 seconds.
  EXPECT_EQ(requestsTo(platform, "/api/session/device/poll").size(), 4u);
}

// A stored expiry far ahead still has time left; one far behind has none.
TEST_F(SignIn, StoredExpiriesFarAheadAndFarBehind) {
  const std::string pendingPath = kt.configDir() + "/login-pending.json";
  // Polls are refused, so a run that polls ends at its first poll.
  platform.on("POST", "/api/session/device/poll", Reply::json(R"({"error":"gone"})", 404));
  // Each case writes a pending file with the given expiry, then checks the exit code, the error
  // text, the number of new polls and whether the file survives.
  struct Case {
    std::string expiresAt;
    int exitCode;
    std::string err;
    std::size_t polls;
    bool pendingKept;
  } cases[] = {
      {"9999-12-31T23:59:59Z", 4, "  ✗ browser login failed: not found\n", 1, true},
      {"1000-01-01T00:00:00Z", 1,
       "  ✗ the pending login has expired; run 'kt auth login --persist' again\n", 0, false},
  };
  for (const auto& c : cases) {
    // Creates the config directory if it is missing, before the stream writes into it; if it
    // already exists, nothing changes.
    std::filesystem::create_directories(kt.configDir());
    std::ofstream(pendingPath) << R"({"base_url":")" << platform.baseURL()
                               << R"(","provider":"google","state":"st-1","code_verifier":"v",)"
                               << R"("authorize_url":"https://x/","expires_at":")" << c.expiresAt
                               << R"("})";
    // Poll requests build up across cases, so each case counts only the polls made during its own
    // run.
    const std::size_t pollsBefore = requestsTo(platform, "/api/session/device/poll").size();
    const auto r = kt.run({"auth", "login", "--resume"});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.expiresAt;
    EXPECT_EQ(r.err, c.err) << c.expiresAt;
    EXPECT_EQ(requestsTo(platform, "/api/session/device/poll").size() - pollsBefore, c.polls)
        << c.expiresAt;
    // The far-ahead case keeps its file after the 404 failure; the far-behind case deletes it
    // without polling.
    EXPECT_EQ(fileExists(pendingPath), c.pendingKept) << c.expiresAt;
    EXPECT_EQ(kt.readConfig(), kStoredProfile);
  }
}

// A lifetime that would end past the year 9999 is stored as the latest time
// RFC 3339 text holds, which --resume reads back and waits for.
TEST_F(SignIn, AFarLifetimeIsStoredAsTheLatestTimeAndResumed) {
  // 1,000,000,000,000 seconds is over 31,000 years ahead, so the expiry is clamped instead of
  // written as a five-digit year.
  platform.on("POST", "/api/session/device/start", Reply::json(startAnswer(1'000'000'000'000)));
  const auto persisted = kt.run({"auth", "login", "--persist", "--output", "json"});
  ASSERT_EQ(persisted.exitCode, 0) << persisted.err;
  auto answer = json::parse(persisted.out);
  ASSERT_TRUE(answer.ok()) << persisted.out;
  EXPECT_EQ(text(*answer, "expires_at"), "9999-12-31T23:59:59Z");
  auto pending = json::parse(readFileText(kt.configDir() + "/login-pending.json"));
  ASSERT_TRUE(pending.ok());
  EXPECT_EQ(text(*pending, "expires_at"), "9999-12-31T23:59:59Z");

  // One pending poll and then a ready one; the clamped expiry still leaves time for both.
  platform.onSequence("POST", "/api/session/device/poll", {pendingPoll(), readyPoll()});
  watchConfigDuringSignIn();
  const auto resumed = kt.run({"auth", "login", "--resume"});
  ASSERT_EQ(resumed.exitCode, 0) << resumed.err;
  EXPECT_EQ(requestsTo(platform, "/api/session/device/poll").size(), 2u);
  EXPECT_FALSE(fileExists(kt.configDir() + "/login-pending.json"));
}

// The sign-in address stands alone on its line: a line break or a tab in it
// is a blank there (and no browser is started on such an address).
TEST_F(SignIn, TheAddressIsPrintedOnOneLine) {
  // The JSON escapes in the address become a real newline and a real tab when parsed.
  platform.on("POST", "/api/session/device/start",
              Reply::json(R"({"data":{"authorize_url":"https://login.example/a\nb\tc",)"
                          R"("state":"st-1","expires_in":60}})"));
  // Polls are refused, so the second run ends at its first poll with exit code 4.
  platform.on("POST", "/api/session/device/poll", Reply::json(R"({"error":"gone"})", 404));
  auto r = kt.run({"auth", "login", "--persist"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "  Open this URL on any device to sign in:\n"
            "https://login.example/a b c\n"
            "\n"
            "  Then run 'kt auth login --resume' to finish signing in.\n");
  // A normal sign-in prints the same cleaned address and starts no browser on it. It then fails at
  // the poll, so only the waiting line follows.
  r = kt.run({"auth", "login"});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.out,
            "  Opening browser for Kestrine login. If it does not open, use this URL\n"
            "  on any device:\n"
            "https://login.example/a b c\n"
            "  Waiting for you to approve the login in the browser...\n");
  EXPECT_FALSE(browser.startedAny());
}

TEST_F(SignIn, RefusedBeforeWaiting) {
  // start holds the start answer, used only when the run must reach the platform. err is the
  // message without the leading mark and newline that the check adds.
  struct Case {
    std::vector<std::string> args;
    std::string start;  // the start answer; "" when no request may be made
    int exitCode;
    std::string err;
  } cases[] = {
      {{"--persist", "--resume"}, "", 1, "--persist and --resume cannot be used together"},
      {{"--provider", "GitHub "},
       "",
       1,
       "unknown auth provider \"GitHub \": expected google or microsoft"},
      {{},
       R"({"data":{"authorize_url":"https://x/","expires_in":5}})",
       1,
       "browser login start response missing authorize_url or state"},
      {{}, R"({"data":null})", 1, "parsing browser login start response: response missing data"},
      {{"--provider", ""},
       R"({"error":"nope"})",
       1,
       "starting browser login: API error 400: {\"error\":\"nope\"}"},
  };
  // Each case gets its own platform and runner, so the requests and the config are fresh. With no
  // config written, readConfig is expected to return "".
  for (const auto& c : cases) {
    TestPlatform p;
    KtRunner runner(p.baseURL());
    if (!c.start.empty()) {
      // Status 400 is chosen whenever the answer text contains "error"; only the last case does.
      p.on("POST", "/api/session/device/start",
           Reply::json(c.start, c.start.find("error") != std::string::npos ? 400 : 200));
    }
    std::vector<std::string> args{"auth", "login"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = runner.run(args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.err;
    EXPECT_EQ(r.err, "  ✗ " + c.err + "\n");
    // Cases refused on their flags make no request; the others make only the start request.
    EXPECT_EQ(p.requests().size(), c.start.empty() ? 0u : 1u) << c.err;
    if (!c.start.empty()) {
      // An empty provider value means google.
      EXPECT_EQ(text(bodyOf(p.requests()[0]), "provider"), "google");
    }
    EXPECT_EQ(runner.readConfig(), "");
  }
}

// The stored profile points at the fixture platform, so any request reaching other shows the flag
// won.
TEST_F(SignIn, BaseURLFlagIsTrimmedAndUsed) {
  TestPlatform other;
  other.on("POST", "/api/session/device/start", Reply::json(R"({"data":null})"));
  // Leading and trailing spaces and a trailing slash are stripped before the flag is used. Then
  // the null data ends the run with exit code 1.
  const auto r = kt.run({"auth", "login", "--base-url", " " + other.baseURL() + "/ "});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(other.requests().size(), 1u);
  EXPECT_TRUE(platform.requests().empty());
}

TEST(AuthGroup, AloneShowsItsHelpAlsoWithAnUnreadableConfiguration) {
  KtRunner kt;
  for (const bool readable : {true, false}) {
    // A directory where the file belongs cannot be read, by any user.
    if (!readable) std::filesystem::create_directories(kt.configPath());
    // Both the bare group and its --help flag must print the golden help text, with exit code 0
    // and nothing on standard error.
    for (const auto& args : {std::vector<std::string>{"auth"}, {"auth", "--help"}}) {
      SCOPED_TRACE(::testing::Message() << args.size() << " words, readable " << readable);
      const auto r = kt.run(args);
      EXPECT_EQ(r.exitCode, 0);
      EXPECT_EQ(r.err, "");
      EXPECT_EQ(compareGolden("e2e/golden/auth_help.txt", r.out), "");
    }
  }
}

TEST(SignOut, EndsThePlatformSessionAndClearsTheStoredOne) {
  TestPlatform platform;
  KtRunner kt(platform.baseURL());
  // A signed-in profile with an organization, an output format and an impersonated member.
  // Sign-out must keep the first two and clear the third.
  kt.writeConfig(
      signedInConfig("        organization_id: \"org-1\"\n"
                     "        output: \"card\"\n"
                     "        impersonated_member_id: \"m2\"\n"));
  platform.on("POST", "/api/session/logout", Reply::json(R"({"data":{}})"));
  auto r = kt.run({"auth", "logout"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Logged out\n");
  const auto req = platform.only();
  // The stored cookie and the impersonation header are both sent on the logout request.
  EXPECT_EQ(req.header("Cookie"), "kt_session=s3cret");
  EXPECT_EQ(req.body, "");
  EXPECT_EQ(req.header("X-Impersonate-Member-Id"), "m2");
  const config::Profile saved = savedProfile(kt);
  // The cookies and the impersonation are cleared. The email, organization and output stay as they
  // were.
  EXPECT_TRUE(saved.SessionCookies.empty());
  EXPECT_EQ(saved.ImpersonatedMemberID, "");
  EXPECT_EQ(saved.AccountEmail, "ada@example.com");
  EXPECT_EQ(saved.OrganizationID, "org-1");
  EXPECT_EQ(saved.Output, "card");

  // Without a session nothing is sent, and the answer is the same.
  r = kt.run({"auth", "logout", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\n  \"status\": \"logged_out\"\n}\n");
  // The second run had no cookie, so the count is still the one logout request from the first run.
  EXPECT_EQ(platform.requests().size(), 1u);
}

TEST(SignOut, PlatformFailureIsIgnored) {
  TestPlatform platform;
  KtRunner kt(platform.baseURL());
  kt.writeConfig(signedInConfig());
  // A 500 on logout still gives exit code 0 and clears the stored cookies.
  platform.on("POST", "/api/session/logout", Reply::json("{}", 500));
  const auto r = kt.run({"auth", "logout"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(savedProfile(kt).SessionCookies.empty());
}

}  // namespace
}  // namespace kt::testing
