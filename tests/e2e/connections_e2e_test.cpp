// kt over connections that fail in ordinary ways and answers that point
// elsewhere: a kept-alive connection that dies after the request went out, a
// platform that closes every connection after its answer, and a session
// request redirected to another origin.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/member_answers.h"
#include "session_fixtures.h"
#include "support/kt_runner.h"
#include "support/raw_server.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;

std::size_t requestsTo(const RawServer& server, const std::string& path) {
  std::size_t n = 0;
  for (const auto& r : server.requests()) n += r.path == path ? 1 : 0;
  return n;
}

// ---- a request goes out once -------------------------------------------------------

// The platform reads a request on a kept-alive connection and closes it
// without answering, as a server that restarts or a proxy that drops
// connections does. A second send on a new connection would find an answer,
// so a kt that sent it again would carry on as if nothing had happened.
TEST(OneSend, AConnectionThatDiesBeforeTheAnswerFailsTheCommand) {
  struct Case {
    const char* name;
    const char* path;  // the request whose connection dies
  };
  const Case cases[] = {
      {"members list, page 2", kListMembersPath},
      {"auth login, the completion", "/api/session/device/complete"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer server;
    const bool login = std::string(c.path) == "/api/session/device/complete";
    KtRunner kt(server.baseURL());
    kt.setProgram(KT_PROBE_PATH);  // the sign-in's two-second waits pass at once
    BrowserStandIn browser(kt);
    std::vector<std::string> args;
    if (login) {
      server.on("/api/session/device/start",
                RawAnswer::persistent(200,
                                      R"({"data":{"authorize_url":"https://login.example/a",)"
                                      R"("state":"st-1","expires_in":120}})",
                                      true));
      server.on("/api/session/device/poll",
                RawAnswer::persistent(200, R"({"data":{"status":"ready","code":"c0de"}})", true));
      // A platform that spent the one-time code on the first send refuses a second.
      server.onSequence(
          c.path, {RawAnswer::none(), RawAnswer::http(400, R"({"error":"code already used"})")});
      server.on("/api/session/", RawAnswer::http(200, sessionJSON("[]")));
      kt.writeConfig("profiles:\n    default:\n        account_email: \"old@example.com\"\n");
      args = {"auth", "login"};
    } else {
      server.on("/api/session/", RawAnswer::http(200, kOneOrgSession));
      server.onSequence(c.path, {RawAnswer::persistent(200, membersPage(1, 2), true),
                                 RawAnswer::none(), RawAnswer::http(200, membersPage(2, 2))});
      kt.writeConfig("profiles:\n    default:\n        base_url: \"" + server.baseURL() +
                     "\"\n        session_cookies:\n            - name: \"kestrine_session\"\n"
                     "              value: \"abc\"\n        organization_id: \"org-1\"\n");
      args = {"members", "list", "--output", "json"};
    }
    const std::string configBefore = kt.readConfig();

    const KtResult r = kt.run(args);
    EXPECT_EQ(requestsTo(server, c.path), login ? 1u : 2u);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    const std::string failedURL = "\"" + server.baseURL() + c.path + "\"";
    if (login) {
      // Only the sign-in's own lines, before the completion was sent.
      EXPECT_EQ(r.out,
                "  Opening browser for Kestrine login. If it does not open, use this URL\n"
                "  on any device:\n"
                "https://login.example/a\n"
                "  Waiting for you to approve the login in the browser...\n");
      EXPECT_EQ(r.err, "  ✗ completing browser login: request failed: POST " + failedURL +
                           ": Empty reply from server\n");
      EXPECT_EQ(requestsTo(server, "/api/session/"), 0u);
    } else {
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "  ✗ fetching members: POST " + failedURL + ": Empty reply from server\n");
    }
    EXPECT_EQ(kt.readConfig(), configBefore);
  }
}

// A connection that the platform closed after its last answer is seen closed
// before the next request goes out, and replaced: every page is asked for
// once, on a connection of its own.
TEST(OneSend, APlatformThatClosesEveryConnectionAfterItsAnswerStillServesEveryPage) {
  RawServer server;
  server.on("/api/session/", RawAnswer::persistent(200, kOneOrgSession, false));
  server.onSequence(kListMembersPath, {RawAnswer::persistent(200, membersPage(1, 3), false),
                                       RawAnswer::persistent(200, membersPage(2, 3), false),
                                       RawAnswer::persistent(200, membersPage(3, 3), false)});
  KtRunner kt(server.baseURL());
  kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  const KtResult r = kt.run({"members", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(r.out, HasSubstr(R"("id": "m1")"));
  EXPECT_THAT(r.out, HasSubstr(R"("id": "m3")"));
  std::vector<std::string> pages;
  for (const auto& req : server.requests()) {
    if (req.path == kListMembersPath) pages.push_back(req.body.substr(0, req.body.find(',')));
  }
  EXPECT_EQ(pages, (std::vector<std::string>{R"({"page":1)", R"({"page":2)", R"({"page":3)"}));
}

// ---- the session stays with the platform ----------------------------------------------

// The last request that reached path.
RecordedRequest lastTo(const FakePlatform& platform, const std::string& path) {
  RecordedRequest last;
  for (const auto& r : platform.requests()) {
    if (r.path == path) last = r;
  }
  return last;
}

const std::string kSignedInProfile =
    "profiles:\n"
    "    default:\n"
    "        session_cookies:\n"
    "            - name: \"kestrine_session\"\n"
    "              value: \"mine\"\n"
    "        organization_id: \"org-1\"\n"
    "        impersonated_member_id: \"m-imp\"\n";

// The session request is redirected once; the answer at the end of the
// redirect sets a new kestrine_session. Only the platform's own origin gets
// the session and the impersonation, and only it can set the session.
TEST(SessionRedirects, TheSessionAndTheImpersonationStayWithThePlatformsOrigin) {
  struct Case {
    const char* name;
    bool elsewhere;  // the redirect leads to another origin
  };
  for (const Case c : {Case{"to another origin", true}, Case{"within the platform", false}}) {
    SCOPED_TRACE(c.name);
    TestPlatform platform;
    TestPlatform other;
    TestPlatform& end = c.elsewhere ? other : platform;
    Reply session = Reply::json(sessionJSON("[" + membershipJSON("m1", "org-1", "Acme") + "]"));
    session.headers.emplace_back("Set-Cookie", "kestrine_session=theirs");
    end.on("GET", "/api/session/moved", session);
    const std::string target = end.baseURL() + "/api/session/moved";
    platform.onSequence(
        "GET", "/api/session/",
        {Reply{302, {{"Location", target}}, ""},
         Reply::json(sessionJSON("[" + membershipJSON("m1", "org-1", "Acme") + "]"))});
    // The impersonated member, as auth status shows it.
    platform.on("POST", kGetMemberPath,
                Reply::json(R"({"data":{"id":"m-imp","status":0,"roles":[],"account":)"
                            R"({"id":"a-imp","full_name":"Imp Ersonated"}}})"));
    KtRunner kt(platform.baseURL());
    kt.writeConfig(kSignedInProfile);

    auto r = kt.run({"auth", "status"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const RecordedRequest arrived = lastTo(end, "/api/session/moved");
    EXPECT_EQ(arrived.header("Cookie"), c.elsewhere ? "" : "kestrine_session=mine");
    EXPECT_EQ(arrived.header("X-Impersonate-Member-Id"), c.elsewhere ? "" : "m-imp");
    const std::string stored = c.elsewhere ? "mine" : "theirs";
    EXPECT_EQ(savedProfile(kt).SessionCookies.size(), 1u);
    EXPECT_THAT(kt.readConfig(), HasSubstr("value: \"" + stored + "\""));

    // The next run sends the platform the session that was kept.
    r = kt.run({"auth", "status"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const RecordedRequest next = lastTo(platform, "/api/session/");
    EXPECT_EQ(next.header("Cookie"), "kestrine_session=" + stored);
    EXPECT_EQ(next.header("X-Impersonate-Member-Id"), "m-imp");
  }
}

}  // namespace
}  // namespace kt::testing
