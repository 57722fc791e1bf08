// kt against answers no sound platform sends: a small hostile server gives a
// list and a get command malformed, truncated, endless or silent answers. Each
// one must end in a clear error: the exit code, the first line on standard
// error, nothing on standard output, no sanitizer report (which would abort
// the run). The probe binary is kt's command tree with the exchange limits
// made short, so that the silent servers fail within moments.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/member_answers.h"
#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/raw_server.h"
#include "support/test_certificates.h"

namespace kt::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kSession = kOneOrgSession;
constexpr const char* kListPath = kListMembersPath;
constexpr const char* kGetPath = kGetMemberPath;

std::string firstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

std::string nested(std::size_t levels) {
  return std::string(levels, '[') + std::string(levels, ']');
}

std::string okHead(std::size_t contentLength) {
  return fmt::format(
      "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n",
      contentLength);
}

struct Row {
  const char* name;
  RawAnswer answer;
  int exitCode;
  // The first line on standard error after "  ✗ " and the command's context;
  // "{url}" stands for the request's address.
  std::string error;
};

// The answers, for the list (data is an array of members) or the get (data is
// one member).
std::vector<Row> rows(bool list) {
  const auto data = [list](const std::string& member) {
    return list ? R"({"data":[)" + member + "]}" : R"({"data":)" + member + "}";
  };
  const std::string good = data(R"({"id":"m1","status":0})");
  const std::string odd = data(R"({"id":"m\ud800","status":0})");
  const std::string syntax = "invalid JSON: parse error at line 1, column ";
  return {
      {"truncated JSON", RawAnswer::http(200, good.substr(0, good.find(",") + 1)), 1,
       "unexpected end of JSON input"},
      {"HTML with 200",
       RawAnswer::http(200, "<html><body>Welcome</body></html>", {"Content-Type: text/html"}), 1,
       syntax + "1: syntax error while parsing value - invalid literal; last read: '<'"},
      {"wrong types", RawAnswer::http(200, data(R"({"id":["m1"],"status":"active"})")), 1,
       "json: cannot unmarshal array into field data.id of type string"},
      {"NaN", RawAnswer::http(200, data(R"({"id":"m1","status":NaN})")), 1,
       syntax + (list ? "30" : "29") +
           ": syntax error while parsing value - invalid literal; last read: '\"status\":N'"},
      {"1e999", RawAnswer::http(200, data(R"({"id":"m1","status":1e999})")), 1,
       "invalid JSON: number overflow parsing '1e999'"},
      {"a number beyond 2^64",
       RawAnswer::http(200, data(R"({"id":"m1","status":36893488147419103232})")), 1,
       "json: cannot unmarshal number 36893488147419103232 into field data.status of type "
       "integer"},
      // A text with a byte that is not UTF-8 or a lone surrogate reads (with
      // U+FFFD in its place); outside a text, or in an answer cut short, it fails.
      {"invalid UTF-8 outside a text", RawAnswer::http(200, data("{\"id\":\"m1\",\xff}")), 1,
       syntax + "2" + (list ? "1" : "0") +
           ": syntax error while parsing object key - invalid literal; last read: '\"m1\",\xff'; "
           "expected string literal"},
      {"a lone surrogate in a truncated answer",
       RawAnswer::http(200, odd.substr(0, odd.find(",") + 1)), 1, "unexpected end of JSON input"},
      {"a control byte", RawAnswer::http(200, data("{\"id\":\"m\x01\"}")), 1,
       syntax + "1" + (list ? "8" : "7") +
           ": syntax error while parsing value - invalid string: control character U+0001 (SOH) "
           "must be escaped to \\u0001; last read: '\"m<U+0001>'"},
      {"100,000 levels of nesting", RawAnswer::http(200, R"({"data":)" + nested(100000) + "}"), 1,
       "invalid JSON: exceeded max nesting depth"},
      {"a 302", RawAnswer::http(302, "", {"Location: https://elsewhere.example/"}), 1,
       "kestrine api error: status 302"},
      {"a 500 with an HTML body",
       RawAnswer::http(500, "<html><h1>Internal Server Error</h1></html>",
                       {"Content-Type: text/html"}),
       1, "kestrine api error: status 500: <html><h1>Internal Server Error</h1></html>"},
      {"a server closing mid-body", RawAnswer{okHead(good.size()) + good.substr(0, 10)}, 1,
       fmt::format("POST \"{{url}}\": transfer closed with {} bytes remaining to read",
                   good.size() - 10)},
      {"a server closing after the status line", RawAnswer{"HTTP/1.1 200 OK\r\n"}, 1,
       "POST \"{url}\": connection closed before the answer's headers ended"},
      {"a server closing inside the headers",
       RawAnswer{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Le"}, 1,
       "POST \"{url}\": connection closed before the answer's headers ended"},
      {"a Content-Length that is too long", RawAnswer{okHead(good.size() + 50) + good, true}, 1,
       "POST \"{url}\": no data moved for 500ms (stall timeout)"},
      {"headers and then nothing", RawAnswer{okHead(good.size()), true}, 1,
       "POST \"{url}\": no data moved for 500ms (stall timeout)"},
      {"a server that never answers", RawAnswer{"", true}, 1,
       "POST \"{url}\": no data moved for 500ms (stall timeout)"},
  };
}

// kt-probe with short exchange limits, signed in, against server.
KtResult runAgainst(const RawServer& server, const std::vector<std::string>& args) {
  KtRunner runner(server.baseURL());
  runner.setProgram(KT_PROBE_PATH);
  runner.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc");
  runner.setEnv("KT_PROBE_CONNECT_TIMEOUT_MS", "2000");
  runner.setEnv("KT_PROBE_STALL_TIMEOUT_MS", "500");
  return runner.run(args);
}

TEST(HostileAnswers, EveryMalformedAnswerEndsInAClearError) {
  int tried = 0;
  for (const bool list : {true, false}) {
    for (const Row& row : rows(list)) {
      SCOPED_TRACE(fmt::format("{} to members {}", row.name, list ? "list" : "get"));
      RawServer hostile;
      hostile.on("/api/session/", RawAnswer::http(200, kSession));
      hostile.on(list ? kListPath : kGetPath, row.answer);
      const KtResult r =
          runAgainst(hostile, list ? std::vector<std::string>{"members", "list"}
                                   : std::vector<std::string>{"members", "get", "m1"});
      ++tried;
      EXPECT_EQ(r.exitCode, row.exitCode) << r.err;
      EXPECT_EQ(r.out, "");
      std::string error = row.error;
      if (const auto at = error.find("{url}"); at != std::string::npos) {
        error.replace(at, 5, hostile.baseURL() + (list ? kListPath : kGetPath));
      }
      EXPECT_EQ(firstLine(r.err),
                fmt::format("  ✗ fetching {}: {}", list ? "members" : "member", error))
          << r.err;
    }
  }
  std::printf("malformed answers tried: %d, each a clear error\n", tried);
}

// An empty success answer reads as an empty envelope, as the API client
// defines it: the list shows no members, the get a member without fields.
TEST(HostileAnswers, AnEmptySuccessBodyIsAnEmptyEnvelope) {
  for (const bool list : {true, false}) {
    SCOPED_TRACE(list ? "list" : "get");
    RawServer hostile;
    hostile.on("/api/session/", RawAnswer::http(200, kSession));
    hostile.on(list ? kListPath : kGetPath, RawAnswer::http(200, ""));
    const KtResult r = runAgainst(hostile, list ? std::vector<std::string>{"members", "list"}
                                                : std::vector<std::string>{"members", "get", "m1"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, list ? "  ⚠ No members found.\n"
                          : "\n  Name:                  -\n  ID:                    \n"
                            "  Status:                0 (Active)\n  Roles:                 -\n"
                            "  Join Date:             -\n  Leave Date:            -\n\n");
  }
}

// The connection closes inside an answer's header block: the command fails
// with nothing on standard output, whichever request it was, and nothing the
// cut headers said is used: the stored session stays, no update notice shows.
TEST(HostileAnswers, AnAnswerCutInsideItsHeadersFailsTheCommand) {
  const std::string cutHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* cutPath;  // the request whose answer is cut
    int cutAt;            // which request to that path, from 1
    const char* context;  // the command's words before the failure
    const char* method;
  } cases[] = {
      {"members list, page 1",
       {"members", "list", "--output", "json"},
       kListPath,
       1,
       "fetching members",
       "POST"},
      {"members list, page 2",
       {"members", "list", "--output", "json"},
       kListPath,
       2,
       "fetching members",
       "POST"},
      {"members create",
       {"members", "create", "--account-id", "a9"},
       "/api/v1/o/org-1/organizations/create-member",
       1,
       "creating member",
       "POST"},
      {"the session",
       {"auth", "whoami"},
       "/api/session/",
       1,
       "authentication failed: fetching identity: request failed",
       "GET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawServer hostile;
    // The cut answer would set a new session and announce a newer kt.
    const RawAnswer cut{cutHead + "Set-Cookie: kestrine_session=replaced; Path=/\r\n" +
                        "X-Kestrine-CLI-Latest: 99.0.0\r\n"};
    std::vector<RawAnswer> answers(static_cast<std::size_t>(c.cutAt - 1),
                                   RawAnswer::http(200, membersPage(1, 2)));
    answers.push_back(cut);
    hostile.on("/api/session/", RawAnswer::http(200, kSession));
    hostile.onSequence(c.cutPath, answers);
    KtRunner kt(hostile.baseURL());
    kt.writeConfig("profiles:\n    default:\n        base_url: \"" + hostile.baseURL() +
                   "\"\n        session_cookies:\n            - name: \"kestrine_session\"\n"
                   "              value: \"mine\"\n        organization_id: \"org-1\"\n");
    const std::string configBefore = kt.readConfig();
    const KtResult r = kt.run(c.args);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, fmt::format("  ✗ {}: {} \"{}{}\": connection closed before the answer's "
                                 "headers ended\n",
                                 c.context, c.method, hostile.baseURL(), c.cutPath));
    EXPECT_EQ(kt.readConfig(), configBefore);
  }
}

// A chunked session answer whose trailer (the fields after its last chunk)
// would replace the session, clear it or announce a newer kt: a trailer is not
// the answer's headers, so the session stays as stored and no notice shows;
// the body and the status stand.
TEST(HostileAnswers, TheTrailerOfAChunkedAnswerIsNotItsHeaders) {
  struct Case {
    const char* name;
    int status;
    const char* trailer;
  } cases[] = {
      {"a new session and a newer kt", 200,
       "Set-Cookie: kestrine_session=REPLACED; Path=/\r\nX-Kestrine-CLI-Latest: 99.0.0\r\n"},
      {"the session cleared, on a refusal", 401,
       "Set-Cookie: kestrine_session=; Path=/; Max-Age=0\r\n"},
  };
  for (const bool tls : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(fmt::format("{} over {}", c.name, tls ? "TLS" : "plain HTTP"));
      TestCertificates certificates;
      RawServer hostile = tls ? RawServer(certificates) : RawServer();
      const std::string body = c.status == 200 ? std::string(kSession) : "{}";
      hostile.on("/api/session/", RawAnswer{fmt::format(
                                      "HTTP/1.1 {} Status\r\nContent-Type: application/json\r\n"
                                      "Transfer-Encoding: chunked\r\n\r\n{:x}\r\n{}\r\n0\r\n{}\r\n",
                                      c.status, body.size(), body, c.trailer)});
      KtRunner kt(hostile.baseURL());
      kt.setEnv("SSL_CERT_FILE", certificates.rootFile());
      kt.setEnv("SSL_CERT_DIR", std::nullopt);
      kt.writeConfig("profiles:\n    default:\n        base_url: \"" + hostile.baseURL() +
                     "\"\n        session_cookies:\n            - name: \"kestrine_session\"\n"
                     "              value: \"mine\"\n        organization_id: \"org-1\"\n");
      const std::string configBefore = kt.readConfig();
      const KtResult r = kt.run({"auth", "whoami"});
      if (c.status == 200) {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out,
                  sectionHeading("Account") + kvLine("Name", "Morgan Me") +
                      kvLine("Email", "me@example.com") + kvLine("Account ID", "a-me") +
                      kvLine("Kind", "real") + "\n" + sectionHeading("Session") +
                      kvLine("Active Org", "Acme (org-1)") + kvLine("Impersonation", "inactive") +
                      "\n" + sectionHeading("Memberships") +
                      fmt::format("  MEMBER ID   ORGANIZATION   ORG ID   ROLES    STATUS       \n"
                                  "  {:─<58}\n"
                                  "  m-me        Acme           org-1    member   0 (Active)   \n"
                                  "\n",
                                  ""));
      } else {
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out,
                  "  Check 'kt auth whoami' for your current identity and impersonation state. If "
                  "auth is stale, run 'kt auth login'.\n");
        EXPECT_EQ(
            r.err,
            "  ✗ authentication failed: fetching identity: unauthorized — run 'kt auth login' "
            "or 'kt auth whoami' to inspect your current session\n");
      }
      EXPECT_EQ(kt.readConfig(), configBefore);
      EXPECT_FALSE(std::filesystem::exists(kt.configDir() + "/.last-update-check"));
    }
  }
}

// A session answer with a header line of 1 MB: libcurl refuses it, and the
// error says so rather than that memory ran out.
TEST(HostileAnswers, AHugeSessionCookieIsNamedForItsSize) {
  RawServer hostile;
  hostile.on("/api/session/",
             RawAnswer::http(200, kSession,
                             {"Content-Type: application/json",
                              "Set-Cookie: big=" + std::string(1 << 20, 'x') + "; Path=/"}));
  const KtResult r = runAgainst(hostile, {"members", "list"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, fmt::format("  ✗ checking organizations: fetching identity: request failed: "
                               "GET \"{}/api/session/\": answer header too large: a header line "
                               "passes libcurl's limit of 100 KB\n",
                               hostile.baseURL()));
}

}  // namespace
}  // namespace kt::testing
