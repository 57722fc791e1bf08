// The session set-up as users meet it: the real command tree against the fake
// platform, with a fresh configuration directory per test. The probe binary is
// kt's command tree plus one hidden command that asks for the active
// organization's client and, with --me, the caller's identity.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "config/config.h"
#include "core/build_config.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

namespace kt {
namespace {

using ::testing::HasSubstr;
using testing::KtResult;
using testing::KtRunner;
using ::testing::Not;
using testing::Reply;
using testing::TestPlatform;
namespace fs = std::filesystem;

// Path of the session endpoint, which the tests stub. Note the trailing slash: the redirect tests
// send clients on to a different path, /api/session/current.
constexpr const char* kSessionPath = "/api/session/";

// Builds one membership with status 0, the single role "member" and organization purpose 1. The
// organization id appears twice, at the top level and inside "organization".
std::string memberJSON(const std::string& id, const std::string& org, const std::string& name) {
  return R"({"id":")" + id + R"(","status":0,"roles":["member"],"organization_id":")" + org +
         R"(","organization":{"id":")" + org + R"(","name":")" + name + R"(","purpose":1}})";
}

// Joins the memberships with commas into the "members" array, so {m1, m2} gives "[m1,m2]" and an
// empty vector gives "[]". Impersonation is always null.
std::string sessionBody(const std::vector<std::string>& members,
                        const std::string& email = "ada@example.com") {
  std::string list;
  for (const auto& m : members) list += (list.empty() ? "" : ",") + m;
  return R"({"data":{"account":{"id":"a1","full_name":"Ada","email":")" + email +
         R"("},"members":[)" + list + R"(],"impersonation":null}})";
}

// Each test gets its own fake platform and runner. platform is declared before kt, so it is
// constructed first, and kt's constructor can read its base URL; reordering the members would
// break this.
class SessionSetup : public ::testing::Test {
 protected:
  SessionSetup() : kt(platform.baseURL()) {}

  // A profile signed in with one cookie, plus the given extra lines.
  void signedIn(const std::string& extra = "") {
    // The profile points at this test's platform and holds the single cookie sid=old. Extra lines
    // must already carry the eight-space profile indentation.
    kt.writeConfig(
        "profiles:\n"
        "    default:\n"
        "        base_url: \"" +
        platform.baseURL() +
        "\"\n"
        "        session_cookies:\n"
        "            - name: \"sid\"\n"
        "              value: \"old\"\n" +
        extra);
  }
  // Parses what kt last wrote to the configuration file. A parse failure is recorded as a test
  // failure, and an empty Profile is returned in that case.
  config::Profile profile() const {
    auto file = config::unmarshalFileConfig(kt.readConfig());
    EXPECT_TRUE(file) << file.error().message();
    return file ? file->Profiles["default"] : config::Profile{};
  }
  // The probe's hidden command, or the shipped kt binary.
  KtResult probe(std::vector<std::string> args = {}) {
    // Prepends the hidden command's name. The program is set on every call because shipped() may
    // have switched it to the real kt binary.
    args.insert(args.begin(), "__probe");
    kt.setProgram(KT_PROBE_PATH);
    return kt.run(args);
  }
  KtResult shipped(const std::vector<std::string>& args) {
    kt.setProgram(KT_BINARY_PATH);
    return kt.run(args);
  }
  // kt stamps the last update check in this file. Its contents and modification time decide
  // whether the update notice is shown again.
  std::string markerPath() const { return kt.configDir() + "/.last-update-check"; }

  TestPlatform platform;
  KtRunner kt;
};

// The first request still carries sid=old. Both Set-Cookie answers are then stored with their
// attributes, organization_id survives the rewrite, and the file is written with mode 0600.
TEST_F(SessionSetup, RenewedCookiesAreWrittenToTheProfile) {
  signedIn("        organization_id: \"o1\"\n");
  platform.on("GET", kSessionPath,
              Reply{200,
                    {{"Content-Type", "application/json"},
                     {"Set-Cookie", "sid=renewed; Path=/; HttpOnly; Max-Age=3600"},
                     {"Set-Cookie", "csrf=t1; Path=/"}},
                    sessionBody({memberJSON("m1", "o1", "Acme")})});
  auto r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(platform.only().header("Cookie"), "sid=old");
  const auto p = profile();
  ASSERT_EQ(p.SessionCookies.size(), 2u);
  EXPECT_EQ(p.SessionCookies[0].Value, "renewed");
  EXPECT_EQ(p.SessionCookies[0].Path, "/");
  EXPECT_TRUE(p.SessionCookies[0].HTTPOnly);
  EXPECT_EQ(p.SessionCookies[0].MaxAge, 3600);
  EXPECT_EQ(p.SessionCookies[1].Name, "csrf");
  EXPECT_EQ(p.OrganizationID, "o1");
  struct stat st {};
  ASSERT_EQ(stat(kt.configPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The next command sends the renewed cookies.
  r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The next run sends the renewed cookies in their stored order.
  EXPECT_EQ(platform.requests().back().header("Cookie"), "sid=renewed; csrf=t1");
}

// The 302 answer's "hop" cookie is neither stored nor sent on to the second request. Only the
// final 200 answer's cookies replace the profile's cookies, so both requests carry sid=old.
TEST_F(SessionSetup, ARedirectedSessionAnswerIsReadAtItsFinalPlace) {
  signedIn();  // no organization known, so the identity fetch decides
  platform.on(
      "GET", kSessionPath,
      Reply{302, {{"Location", "/api/session/current"}, {"Set-Cookie", "hop=1; Path=/"}}, ""});
  platform.on("GET", "/api/session/current",
              Reply{200,
                    {{"Content-Type", "application/json"}, {"Set-Cookie", "sid=renewed; Path=/"}},
                    sessionBody({memberJSON("m1", "o1", "Acme")})});
  auto r = probe();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "organization: o1\n");
  // The redirect answer's own cookie is not taken in.
  const auto p = profile();
  ASSERT_EQ(p.SessionCookies.size(), 1u);
  EXPECT_EQ(p.SessionCookies[0].Name, "sid");
  EXPECT_EQ(p.SessionCookies[0].Value, "renewed");
  auto reqs = platform.requests();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].header("Cookie"), "sid=old");
  EXPECT_EQ(reqs[1].header("Cookie"), "sid=old");
}

// A redirect to another port of localhost is followed without the Cookie header. The second
// platform sees a Host header naming its own port and still gets kt's User-Agent.
TEST_F(SessionSetup, ASessionRedirectToAnotherHostCarriesNoCookie) {
  TestPlatform other;
  const std::string elsewhere = "localhost:" + std::to_string(other.port());
  signedIn();
  platform.on("GET", kSessionPath,
              Reply{307, {{"Location", "http://" + elsewhere + kSessionPath}}, ""});
  other.on("GET", kSessionPath, Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")})));
  auto r = probe();
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "organization: o1\n");
  EXPECT_EQ(platform.only().header("Cookie"), "sid=old");
  const auto there = other.only();
  EXPECT_EQ(there.header("Host"), elsewhere);
  EXPECT_FALSE(there.hasHeader("Cookie"));
  EXPECT_EQ(there.header("User-Agent"), std::string("kt/") + build::kVersion);
}

// Saving keeps at most 50 cookies: the renewed sid plus f1_0000 through f1_0048, which is 1 + 49 =
// 50. The 4200-byte cookie is dropped, and later answers can only replace the value of cookies
// already kept.
TEST_F(SessionSetup, AFloodOfNewCookiesStopsAtFiftyAndTheSessionStaysRenewed) {
  // Every answer renews the session cookie and sets a thousand cookies of new
  // names, and one too large to keep.
  int answers = 0;
  platform.onRequest("GET", kSessionPath, [&answers](const testing::RecordedRequest&) {
    ++answers;
    Reply reply = Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")}));
    reply.headers.emplace_back("Set-Cookie", fmt::format("sid=renewed-{}; Path=/", answers));
    reply.headers.emplace_back("Set-Cookie", "big=" + std::string(4200, 'x'));
    for (int i = 0; i < 1000; ++i) {
      reply.headers.emplace_back("Set-Cookie", fmt::format("f{}_{:04}=v; Path=/", answers, i));
    }
    return reply;
  });
  signedIn();
  std::vector<std::uintmax_t> sizes;
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    auto r = probe();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto p = profile();
    ASSERT_EQ(p.SessionCookies.size(), 50u);
    EXPECT_EQ(p.SessionCookies[0].Name, "sid");
    EXPECT_EQ(p.SessionCookies[0].Value, fmt::format("renewed-{}", run));
    // The first answer filled the list; the later ones could only renew.
    EXPECT_EQ(p.SessionCookies[1].Name, "f1_0000");
    EXPECT_EQ(p.SessionCookies[49].Name, "f1_0048");
    sizes.push_back(fs::file_size(kt.configPath()));
  }
  // Once the list is full, each later run only swaps sid's value for one of equal length, so the
  // file size stays the same.
  EXPECT_EQ(sizes[1], sizes[2]);  // config.yaml no longer grows
  // The third run sends what the second run saved, sid=renewed-2 first. Each cookie contributes
  // one '=' because none of the values contains one, so 50 cookies give 50 equals signs.
  const std::string sent = platform.requests().back().header("Cookie");
  EXPECT_TRUE(sent.starts_with("sid=renewed-2; f1_0000=v; ")) << sent;
  EXPECT_EQ(std::count(sent.begin(), sent.end(), '='), 50);
}

// The X-Kestrine-CLI-Latest answer header triggers the notice on standard error, and the marker
// file then stores that version. A second run within a day stays silent.
TEST_F(SessionSetup, UpdateNoticeShowsOnceADayAndWritesItsMarker) {
  signedIn("        organization_id: \"o1\"\n");
  platform.on("GET", kSessionPath,
              Reply{200,
                    {{"Content-Type", "application/json"}, {"X-Kestrine-CLI-Latest", "v999.0.0"}},
                    sessionBody({memberJSON("m1", "o1", "Acme")})});
  const std::string notice = std::string("\nA newer version of kt is available (v999.0.0). ") +
                             "Update with:\n  " + build::kUpdateCommand + "\n\n";
  auto r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, notice);
  std::ifstream in(markerPath());
  std::string marker((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(marker, "v999.0.0");

  r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");

  // Backdating the marker by 25 hours, more than one day, makes the notice due again.
  fs::last_write_time(markerPath(), fs::file_time_type::clock::now() - std::chrono::hours(25));
  r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, notice);
}

// Each refusal from the session endpoint maps to its own exit code (401→2, 403→3, 404→4, 429→5,
// 426→6, other→1) and is prefixed by both wrapping contexts. Only 401 and 403 add advice on
// standard output. For 426 the body's message is shown with the update command appended.
TEST_F(SessionSetup, SessionEndpointRefusalsSelectExitCodesAndAdvice) {
  const std::string advice401 =
      "  Check 'kt auth whoami' for your current identity and impersonation state. If auth is "
      "stale, run 'kt auth login'.\n";
  const std::string advice403 = "  Check your roles with 'kt auth whoami'.\n";
  struct Case {
    int status;
    std::string body;
    int exitCode;
    std::string message;
    std::string advice;
  } cases[] = {
      {401, "{}", 2,
       "unauthorized — run 'kt auth login' or 'kt auth whoami' to inspect your current session",
       advice401},
      {403, "{}", 3, "forbidden — you do not have permission for this action", advice403},
      {404, "{}", 4, "not found", ""},
      {429, "{}", 5, "rate limited — please wait and try again", ""},
      {426, R"({"minimum_version":"9.0.0","your_version":"0.5.0","message":"Please upgrade."})", 6,
       std::string("Please upgrade.\n\nUpgrade with:\n  ") + build::kUpdateCommand, ""},
      {500, "down", 1, "API error 500: down", ""},
  };
  // Without a stored organization, a failed identity fetch ends the command; compare this with the
  // known organization used in KnownOrganizationSurvivesAFailingIdentityFetch.
  signedIn();  // no organization known, so the identity fetch decides
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    platform.on("GET", kSessionPath, Reply::json(c.body, c.status));
    auto r = probe();
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, "  ✗ checking organizations: fetching identity: " + c.message + "\n");
    EXPECT_EQ(r.out, c.advice);
  }
}

// A profile with a base URL but no cookies counts as signed out: kt exits 2 before sending any
// request.
TEST_F(SessionSetup, BaseURLWithoutCookiesIsNotSignedIn) {
  kt.writeConfig("profiles:\n    default:\n        base_url: \"" + platform.baseURL() + "\"\n");
  auto r = probe();
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "  ✗ not authenticated — run 'kt auth login'\n");
  EXPECT_TRUE(platform.requests().empty());
}

// The format is checked from the flag and from the profile's output key. An explicit valid flag
// overrides a bad profile value, and none of these runs contacts the platform.
TEST_F(SessionSetup, InvalidOutputFormatFailsBeforeAnything) {
  signedIn();
  auto r = shipped({"--output", "JSON"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ invalid output format \"JSON\": must be table, json, or card\n");
  // From the profile as well, and an explicit valid flag wins over it.
  signedIn("        output: \"yaml\"\n");
  r = shipped({});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ invalid output format \"yaml\": must be table, json, or card\n");
  r = shipped({"--output", "json"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(platform.requests().empty());
}

// An unparsable configuration ends the command with exit 1 and is left byte-for-byte unchanged.
// --version still works because it needs no configuration.
TEST_F(SessionSetup, UnparsableConfigurationEndsTheCommandAndIsKept) {
  kt.writeConfig("profiles: [\n");
  auto r = probe();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, ::testing::StartsWith("  ✗ parsing config file: "));
  EXPECT_EQ(kt.readConfig(), "profiles: [\n");
  // Help and version need no configuration.
  EXPECT_EQ(shipped({"--version"}).exitCode, 0);
}

// A lone membership is selected, printed and written to the profile.
TEST_F(SessionSetup, SingleMembershipIsChosenAndWritten) {
  signedIn();
  platform.on("GET", kSessionPath, Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")})));
  auto r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "organization: o1\n");
  EXPECT_EQ(profile().OrganizationID, "o1");
  // KESTRINE_BASE_URL was part of the loaded profile, so the update wrote it too.
  EXPECT_EQ(profile().BaseURL, platform.baseURL());
}

// With several memberships and a stored id that matches none of them, kt refuses to choose. The
// stale key is removed from the file entirely, not left as an empty value.
TEST_F(SessionSetup, SeveralMembershipsAndNoneSelected) {
  signedIn("        organization_id: \"gone\"\n");
  platform.on(
      "GET", kSessionPath,
      Reply::json(sessionBody({memberJSON("m1", "o1", "Acme"), memberJSON("m2", "o2", "Beta")})));
  auto r = probe();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ no organization selected — run 'kt organizations use' to select one\n");
  // The stale organization is cleared in the profile.
  EXPECT_EQ(profile().OrganizationID, "");
  EXPECT_THAT(kt.readConfig(), Not(HasSubstr("organization_id")));
}

// A stored id outside the memberships is replaced when exactly one membership exists.
TEST_F(SessionSetup, StoredOrganizationOutsideTheMembershipsReconcilesToTheOnlyOne) {
  signedIn("        organization_id: \"gone\"\n");
  platform.on("GET", kSessionPath, Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")})));
  auto r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "organization: o1\n");
  EXPECT_EQ(profile().OrganizationID, "o1");
}

// A stored organization is used as-is when the identity fetch fails with 500, and the
// configuration is not rewritten.
TEST_F(SessionSetup, KnownOrganizationSurvivesAFailingIdentityFetch) {
  signedIn("        organization_id: \"o7\"\n");
  platform.on("GET", kSessionPath, Reply{500, {}, "down"});
  const std::string before = kt.readConfig();
  auto r = probe();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "organization: o7\n");
  EXPECT_EQ(kt.readConfig(), before);
}

// --organization must name a membership for a non-staff account, and a refused run leaves the
// configuration untouched. A valid override applies to that run only and is never saved.
TEST_F(SessionSetup, CommandLineOrganizationOutsideTheMembershipsIsRefused) {
  signedIn("        organization_id: \"o1\"\n");
  platform.on("GET", kSessionPath, Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")})));
  const std::string before = kt.readConfig();
  auto r = probe({"--organization", "o-other"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ organization o-other not found in your memberships\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(kt.readConfig(), before);

  // A membership named on the command line is used and not written.
  platform.on(
      "GET", kSessionPath,
      Reply::json(sessionBody({memberJSON("m1", "o1", "Acme"), memberJSON("m2", "o2", "Beta")})));
  r = probe({"--organization", "o2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "organization: o2\n");
  EXPECT_EQ(kt.readConfig(), before);
}

// The email's local part is capitalised while the domain is the staff domain. The account may
// still name an organization outside its memberships, "--me" then shows "Unknown" because no
// membership supplies a name, and nothing is saved.
TEST_F(SessionSetup, StaffMayNameAnyOrganization) {
  signedIn();
  platform.on("GET", kSessionPath,
              Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")},
                                      std::string("Support@") + build::kStaffEmailDomain)));
  auto r = probe({"--organization", "o-customer", "--me"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "organization: o-customer\nactive: Unknown (o-customer)\n");
  EXPECT_THAT(kt.readConfig(), Not(HasSubstr("organization_id")));
}

// The stored id " m9 " is sent trimmed as m9. Three requests follow, and the member lookup goes
// out as the signed-in user: without the impersonation header, but with the session cookie and
// kt's version headers.
TEST_F(SessionSetup, ConfiguredImpersonationIsSentAndResolvedAsTheSignedInUser) {
  signedIn("        organization_id: \"o1\"\n        impersonated_member_id: \" m9 \"\n");
  platform.on("GET", kSessionPath, Reply::json(sessionBody({memberJSON("m1", "o1", "Acme")})));
  platform.on(
      "POST", "/api/v1/o/o1/organizations/get-member",
      Reply::json(
          R"({"data":{"id":"m9","organization_id":"o1","account":{"id":"a9","full_name":"Grace","email":"g@example.com"}}})"));
  auto r = probe({"--me"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "organization: o1\nactive: Acme (o1)\nimpersonating: m9 Grace\n");
  const auto rs = platform.requests();
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs[0].header("X-Impersonate-Member-Id"), "m9");
  EXPECT_EQ(rs[1].path, kSessionPath);
  // The lookup is made as the signed-in user, with the session's cookies.
  EXPECT_EQ(rs[2].path, "/api/v1/o/o1/organizations/get-member");
  EXPECT_FALSE(rs[2].hasHeader("X-Impersonate-Member-Id"));
  EXPECT_EQ(rs[2].header("Cookie"), "sid=old");
  EXPECT_EQ(rs[2].header("X-Kestrine-CLI-Version"), build::kVersion);
  EXPECT_EQ(rs[2].header("User-Agent"), std::string("kt/") + build::kVersion);
  EXPECT_EQ(rs[2].body,
            R"({"member_id":"m9","include_jobs":true,"include_organization_unit":true})");
}

// A CR LF in the impersonated id or in KESTRINE_SESSION_COOKIE is refused while the headers are
// built, so no request reaches the platform.
TEST_F(SessionSetup, HeaderTextWithLineBreaksIsRefusedBeforeAnyRequest) {
  // No organization is known, so the failed identity fetch ends the command.
  signedIn("        impersonated_member_id: \"m9\\r\\nX-Evil: 1\"\n");
  auto r = probe();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("invalid value for header X-Impersonate-Member-Id"));
  EXPECT_TRUE(platform.requests().empty());

  kt.setEnv("KESTRINE_SESSION_COOKIE", "sid\r\nX-Evil: 1=v");
  signedIn();
  r = probe();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("invalid value for header Cookie"));
  EXPECT_TRUE(platform.requests().empty());
}

}  // namespace
}  // namespace kt
