/*
 * Checks the session client against a local TestPlatform server that records each request it
 * receives. The first tests cover pure helpers: isNewerVersion, encodeQuery,
 * APIResponse::DataField, and base URL and header normalisation. The fixture then builds clients
 * through NewWithSession, with version 0.5.0, an update-marker path in a fresh temporary directory
 * and a notice writer that collects text. Those tests drive real requests to check the headers
 * sent, the mapping of statuses to errors, the 426 upgrade demand, envelope parsing, cookie
 * tracking across answers and redirects, the daily update notice, and refusal of header text that
 * could end a line.
 */
#include "http/session.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "core/build_config.h"
#include "support/test_platform.h"

namespace kt::http {
namespace {

// Against 0.5.0, three dot-separated numbers are compared as numbers, so 0.10.0 is newer, and one
// leading v is allowed. A leading blank, a pre-release suffix, a fourth part, a missing part or an
// empty part make the text not newer. A current version of dev is never reported as older.
TEST(Version, AnnouncedNewer) {
  struct Case {
    const char* announced;
    bool newer;
  } cases[] = {
      {"0.6.0", true},    {"v0.6.0", true},     {"0.5.1", true},    {"1.0.0", true},
      {"0.5.0", false},   {"v0.5.0", false},    {"0.4.9", false},   {"0.6", false},
      {"0.6.0.1", false}, {"0.6.0-rc1", false}, {" v0.6.0", false}, {"v 0.6.0 ", true},
      {"0.10.0", true},   {"+0.6.0", true},     {"0.+-6.0", false}, {"", false},
      {"vv0.6.0", false}, {"0..6", false},      {"x.y.z", false},   {"0.6.0 ", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isNewerVersion(c.announced, "0.5.0"), c.newer) << c.announced;
  EXPECT_FALSE(isNewerVersion("0.6.0", "dev"));
}

// Keys come out sorted and each value repeats its key. Spaces become + and & becomes %26, and a
// key with an empty value list writes nothing.
TEST(Query, SortedKeysFormEncodedRepeatedValues) {
  Query q = {{"b", {"2", "x y"}}, {"a", {"1&2"}}, {"c", {}}};
  EXPECT_EQ(encodeQuery(q), "a=1%262&b=2&b=x+y");
  EXPECT_EQ(encodeQuery({}), "");
}

// DataField looks in "data" first when it is an object, and falls back to "results" only when data
// is absent, null or not an object. An object data without the key gives nothing, even if results
// has the key. A present JSON null comes back as the text "null", distinct from absent.
TEST(DataField, DataObjectFirstThenResults) {
  struct Case {
    const char* body;
    const char* key;
    std::optional<std::string> want;
  } cases[] = {
      {R"({"data":{"account":{"id":"a1"}}})", "account", R"({"id":"a1"})"},
      {R"({"data":{"other":1},"results":{"account":2}})", "account", std::nullopt},
      {R"({"data":null,"results":{"account":2}})", "account", "2"},
      {R"({"data":[1],"results":{"account":3}})", "account", "3"},
      {R"({"results":{"account":4}})", "account", "4"},
      {R"({"data":{"x":1}})", "members", std::nullopt},
      {R"({})", "account", std::nullopt},
      {R"({"data":{"impersonation":null}})", "impersonation", "null"},
  };
  for (const auto& c : cases) {
    APIResponse r;
    ASSERT_TRUE(json::decode(c.body, r)) << c.body;
    auto got = r.DataField(c.key);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.body;
    if (got) {
      EXPECT_EQ(got->text, *c.want) << c.body;
    }
  }
}

// Trailing slashes are dropped from the base URL. Header names and values are trimmed and names
// are put in canonical case. A blank value removes the header, and an empty name is ignored.
TEST(SessionClient, BaseURLLosesTrailingSlashesAndHeadersAreCanonical) {
  SessionClient c("https://app.example///", {});
  EXPECT_EQ(c.BaseURL(), "https://app.example");
  c.SetHeader(" x-impersonate-member-id ", " m1 ");
  ASSERT_EQ(c.Headers().count("X-Impersonate-Member-Id"), 1u);
  EXPECT_EQ(c.Headers().at("X-Impersonate-Member-Id"), std::vector<std::string>{"m1"});
  c.SetHeader("X-Impersonate-Member-Id", "  ");
  EXPECT_TRUE(c.Headers().empty());
  c.SetHeader("", "v");
  EXPECT_TRUE(c.Headers().empty());
}

}  // namespace
}  // namespace kt::http

namespace kt::http {
namespace {

using kt::testing::Reply;
using kt::testing::TestPlatform;
namespace fs = std::filesystem;

Cookie cookie(std::string name, std::string value) {
  Cookie c;
  c.Name = std::move(name);
  c.Value = std::move(value);
  return c;
}

Reply withHeaders(Reply r, HeaderList headers) {
  for (auto& h : headers) r.headers.push_back(std::move(h));
  return r;
}

// Each test gets its own directory from mkdtemp, removed when the fixture is destroyed. The marker
// sits in a cfg subdirectory that does not exist yet, so the client has to create it.
class SessionClientTest : public ::testing::Test {
 protected:
  SessionClientTest() {
    std::string tmpl = (fs::temp_directory_path() / "kt-session-test-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    marker_ = dir_ + "/cfg/.last-update-check";
  }
  ~SessionClientTest() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::shared_ptr<SessionClient> client(std::vector<Cookie> cookies = {}) {
    // The extra "//" checks that trailing slashes are dropped before paths are joined.
    auto c = NewWithSession(platform.baseURL() + "//", std::move(cookies));
    c->SetVersion("0.5.0");
    c->SetUpdateMarkerPath(marker_);
    c->SetNoticeWriter([this](std::string_view t) { notices.emplace_back(t); });
    return c;
  }
  TestPlatform platform;
  std::vector<std::string> notices;
  std::string dir_;
  std::string marker_;
};

// The query already in the path and the query map are merged and sorted into one string. No
// Content-Type is sent without a body. The empty cookie is left out and the value with a space is
// quoted.
TEST_F(SessionClientTest, GetSendsTheSessionHeadersAndQuery) {
  platform.on("GET", "/api/x", Reply::json(R"({"data":{}})"));
  auto c = client({cookie("sid", "a b"), cookie("empty", ""), cookie("t", "1")});
  c->SetHeader("x-impersonate-member-id", "m1");
  ASSERT_TRUE(c->Get("/api/x?fixed=1", {{"q", {"a b"}}, {"k", {"1", "2"}}}));
  auto r = platform.only();
  EXPECT_EQ(r.path, "/api/x");
  EXPECT_EQ(r.query, "fixed=1&k=1&k=2&q=a+b");
  EXPECT_EQ(r.header("Accept"), "application/json");
  EXPECT_FALSE(r.hasHeader("Content-Type"));
  EXPECT_EQ(r.header("Cookie"), "sid=\"a b\"; t=1");
  EXPECT_EQ(r.header("X-Kestrine-CLI-Version"), "0.5.0");
  EXPECT_EQ(r.header("User-Agent"), "kt/0.5.0");
  EXPECT_EQ(r.header("X-Impersonate-Member-Id"), "m1");
}

// This client is built directly, without SetVersion, so it shows the version-less headers.
TEST_F(SessionClientTest, PostWithAndWithoutBody) {
  platform.on("POST", "/api/session/logout", Reply::json(R"({"data":null})"));
  auto c = NewWithSession(platform.baseURL(), {});
  ASSERT_TRUE(c->Post("/api/session/logout"));
  json::Object body;
  body.members.emplace_back("provider", json::Value("google"));
  ASSERT_TRUE(c->Post("/api/session/logout", body));
  auto rs = platform.requests();
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[0].body, "");
  EXPECT_FALSE(rs[0].hasHeader("Content-Type"));
  EXPECT_EQ(rs[1].body, R"({"provider":"google"})");
  EXPECT_EQ(rs[1].header("Content-Type"), "application/json");
  // Without a version: no version header and no User-Agent of kt's own.
  EXPECT_FALSE(rs[0].hasHeader("X-Kestrine-CLI-Version"));
  EXPECT_FALSE(rs[0].header("User-Agent").starts_with("kt/"));
}

// 401, 403, 404 and 429 get fixed messages. Any other status gives "API error" with the status and
// the raw body untouched. In every case an APIError with the same Code and Message can be found in
// the error, and none counts as an upgrade demand.
TEST_F(SessionClientTest, StatusesMapToTheSessionErrors) {
  struct Case {
    int status;
    std::string body;
    std::string message;
  } cases[] = {
      {401, "{}",
       "unauthorized — run 'kt auth login' or 'kt auth whoami' to inspect your current session"},
      {403, "{}", "forbidden — you do not have permission for this action"},
      {404, "{}", "not found"},
      {429, "{}", "rate limited — please wait and try again"},
      {500, " boom \n", "API error 500:  boom \n"},
      {418, "", "API error 418: "},
  };
  for (const auto& c : cases) {
    platform.on("GET", "/api/s", Reply{c.status, {}, c.body});
    auto r = client()->Get("/api/s");
    ASSERT_FALSE(r) << c.status;
    EXPECT_EQ(r.error().message(), c.message);
    const auto* e = find<APIError>(r.error());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Code, c.status);
    EXPECT_EQ(e->Message, c.message);
    EXPECT_FALSE(IsUpgradeRequired(r.error()));
  }
}

// The first 426 reply supplies its own message and versions, and the message gets the update
// command appended. The second reply lacks a message and the third is not JSON; for both, the test
// expects the fixed outdated-version message and an empty MinimumVersion. IsUpgradeRequired still
// sees the demand through a wrap.
TEST_F(SessionClientTest, UpgradeDemand) {
  platform.onSequence(
      "GET", "/api/s",
      {Reply::json(R"({"minimum_version":"0.7.0","your_version":"0.5.0","message":"Too old."})",
                   426),
       Reply::json(R"({"minimum_version":"0.7.0","your_version":"0.5.0"})", 426),
       Reply{426, {}, "not json"}});
  auto c = client();
  auto r = c->Get("/api/s");
  ASSERT_FALSE(r);
  EXPECT_TRUE(IsUpgradeRequired(wrap("fetching identity", r.error())));
  const auto* u = find<UpgradeError>(r.error());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->MinimumVersion, "0.7.0");
  EXPECT_EQ(u->YourVersion, "0.5.0");
  EXPECT_EQ(r.error().message(),
            std::string("Too old.\n\nUpgrade with:\n  ") + build::kUpdateCommand);
  for (int i = 0; i < 2; ++i) {
    r = c->Get("/api/s");
    ASSERT_FALSE(r);
    u = find<UpgradeError>(r.error());
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->Message, "Your CLI version is outdated. Please upgrade to continue.");
    EXPECT_EQ(u->MinimumVersion, "");
  }
}

// A 200 with an empty body, a 200 with a non-object body, and a 204 with no body all fail with
// "parsing response:". The object envelope passes, with data kept as raw text and pagination
// parsed.
TEST_F(SessionClientTest, SuccessBodyMustBeTheEnvelope) {
  platform.onSequence("GET", "/api/s",
                      {Reply{200, {}, ""}, Reply{200, {}, "[1]"}, Reply{204, {}, ""},
                       Reply::json(R"({"data":{"a":1},"pagination":{"page":1,"page_next":2}})")});
  auto c = client();
  for (int i = 0; i < 3; ++i) {
    auto r = c->Get("/api/s");
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().message().starts_with("parsing response: ")) << r.error().message();
  }
  auto r = c->Get("/api/s");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Data.text, R"({"a":1})");
  ASSERT_TRUE(r->Pagination);
  EXPECT_EQ(r->Pagination->PageNext, 2);
}

// After each answer its Set-Cookie headers are merged into the list, and the handler gets the
// whole list once for each answer that changed it. The first answer replaces sid in place and
// appends extra, and the same header again changes nothing. The 401 answer's cookies are still
// applied: sid is deleted, while ghost, never stored, changes nothing.
TEST_F(SessionClientTest, CookiesFollowTheAnswersAndChangesAreReported) {
  Cookie stored = cookie("sid", "old");  // as KESTRINE_SESSION_COOKIE gives it
  auto c = client({stored, cookie("keep", "1")});
  std::vector<std::vector<Cookie>> reports;
  c->SetCookieChangeHandler([&](const std::vector<Cookie>& list) { reports.push_back(list); });

  platform.onSequence(
      "GET", "/api/s",
      {withHeaders(Reply::json("{}"),
                   {{"Set-Cookie", "sid=new; Path=/; Domain=127.0.0.1; HttpOnly"},
                    {"Set-Cookie", "extra=x"}}),
       withHeaders(Reply::json("{}"),
                   {{"Set-Cookie", "sid=new; Path=/; Domain=127.0.0.1; HttpOnly"}}),
       withHeaders(Reply::json("{}", 401), {{"Set-Cookie", "sid=; Max-Age=0; Path=/"},
                                            {"Set-Cookie", "ghost=; Max-Age=0"}})});
  ASSERT_TRUE(c->Get("/api/s"));
  ASSERT_EQ(reports.size(), 1u);  // once per answer, with the whole list
  ASSERT_EQ(reports[0].size(), 3u);
  EXPECT_EQ(reports[0][0].Value, "new");
  EXPECT_EQ(reports[0][0].Domain, "127.0.0.1");
  EXPECT_TRUE(reports[0][0].HTTPOnly);
  EXPECT_EQ(reports[0][1].Name, "keep");
  EXPECT_EQ(reports[0][2].Name, "extra");

  ASSERT_TRUE(c->Get("/api/s"));  // the same cookie again: no report
  EXPECT_EQ(reports.size(), 1u);

  auto r = c->Get("/api/s");  // deleted, then the request fails
  ASSERT_FALSE(r);
  EXPECT_EQ(find<APIError>(r.error())->Code, 401);
  ASSERT_EQ(reports.size(), 2u);
  ASSERT_EQ(reports[1].size(), 2u);
  EXPECT_EQ(reports[1][0].Name, "keep");
  EXPECT_EQ(c->Cookies(), reports[1]);
  auto rs = platform.requests();
  // The first request carries the starting cookies and the second the merged list.
  EXPECT_EQ(rs[0].header("Cookie"), "sid=old; keep=1");
  EXPECT_EQ(rs[1].header("Cookie"), "sid=new; keep=1; extra=x");
}

// The Set-Cookie and latest-version headers of the 302 hop are ignored. The POST is followed as a
// GET that still carries the session cookie and the version header.
TEST_F(SessionClientTest, ARedirectedAnswerIsReadAtItsFinalPlace) {
  platform.on("POST", "/api/s",
              Reply{302,
                    {{"Location", "/api/s/final"},
                     {"Set-Cookie", "hop=1"},
                     {"X-Kestrine-CLI-Latest", "9.0.0"}},
                    ""});
  platform.on("GET", "/api/s/final",
              withHeaders(Reply::json(R"({"data":{"ok":true}})"), {{"Set-Cookie", "sid=new"}}));
  auto c = client({cookie("sid", "old")});
  auto r = c->Post("/api/s", std::map<std::string, int>{{"a", 1}});
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->Data.text, R"({"ok":true})");
  // Only the final answer's cookies and headers count.
  EXPECT_EQ(c->Cookies(), std::vector<Cookie>{cookie("sid", "new")});
  EXPECT_TRUE(notices.empty());
  auto rs = platform.requests();
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs[1].method, "GET");
  EXPECT_EQ(rs[1].header("Cookie"), "sid=old");
  EXPECT_EQ(rs[1].header("X-Kestrine-Cli-Version"), "0.5.0");
}

// Another origin gets neither the session nor the impersonation, and cannot
// set the session: its cookies are not kept.
TEST_F(SessionClientTest, ARedirectToAnotherOriginGetsNoSessionAndCannotSetOne) {
  // A second TestPlatform stands for a different origin, reached through an absolute Location.
  TestPlatform other;
  platform.on("GET", "/api/s", Reply{302, {{"Location", other.baseURL() + "/api/s"}}, ""});
  other.on("GET", "/api/s",
           withHeaders(Reply::json(R"({"data":{}})"), {{"Set-Cookie", "sid=theirs"}}));
  auto c = client({cookie("sid", "s3cret")});
  c->SetHeader("X-Impersonate-Member-Id", "m1");
  int changes = 0;
  c->SetCookieChangeHandler([&](const std::vector<Cookie>&) { ++changes; });
  auto r = c->Get("/api/s");
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(platform.only().header("Cookie"), "sid=s3cret");
  EXPECT_EQ(platform.only().header("X-Impersonate-Member-Id"), "m1");
  const auto there = other.only();
  EXPECT_FALSE(there.hasHeader("Cookie"));
  EXPECT_FALSE(there.hasHeader("X-Impersonate-Member-Id"));
  EXPECT_EQ(c->Cookies(), std::vector<Cookie>{cookie("sid", "s3cret")});
  EXPECT_EQ(changes, 0);

  // A refusal there is still the answer.
  other.on("GET", "/api/s", Reply::json("{}", 401));
  // The 401 from the other origin comes back as the APIError, like any refusal.
  r = c->Get("/api/s");
  ASSERT_FALSE(r);
  const auto* refused = find<APIError>(r.error());
  ASSERT_NE(refused, nullptr) << r.error().message();
  EXPECT_EQ(refused->Code, 401);
}

// The first answer shows the notice and writes the announced version to the marker with mode 0600.
// A marker less than 24 hours old, or one stamped in the future, holds the notice back. At 24 h
// and 1 s old the notice is shown again and the marker is rewritten with the current time.
TEST_F(SessionClientTest, UpdateNoticeAtMostOnceADay) {
  platform.on("GET", "/api/s",
              withHeaders(Reply::json("{}"), {{"X-Kestrine-CLI-Latest", "v0.6.0"}}));
  auto c = client();
  ASSERT_TRUE(c->Get("/api/s"));
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0],
            std::string("\nA newer version of kt is available (v0.6.0). Update with:\n  ") +
                build::kUpdateCommand + "\n\n");
  ASSERT_TRUE(fs::exists(marker_));
  // Masking with perms::all compares only the permission bits.
  EXPECT_EQ(fs::status(marker_).permissions() & fs::perms::all, fs::perms(0600));
  std::ifstream in(marker_);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "v0.6.0");

  ASSERT_TRUE(c->Get("/api/s"));
  EXPECT_EQ(notices.size(), 1u);  // the marker is fresh

  // A marker from the future counts as fresh; one a day old or older does not.
  fs::last_write_time(marker_, fs::file_time_type::clock::now() + std::chrono::hours(5));
  ASSERT_TRUE(c->Get("/api/s"));
  EXPECT_EQ(notices.size(), 1u);
  fs::last_write_time(
      marker_, fs::file_time_type::clock::now() - std::chrono::hours(24) - std::chrono::seconds(1));
  ASSERT_TRUE(c->Get("/api/s"));
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_LT(fs::file_time_type::clock::now() - fs::last_write_time(marker_),
            std::chrono::minutes(1));
}

// With version dev no notice and no marker come from any reply: 0.5.0 is not newer, while 0.6 and
// 0.6.0-beta are not accepted forms. Once the version is 0.5.0 again, the next request fails and
// still shows one notice.
TEST_F(SessionClientTest, NoNoticeForOlderOrUnparsableVersionsOrADevBuild) {
  platform.onSequence("GET", "/api/s",
                      {withHeaders(Reply::json("{}"), {{"X-Kestrine-CLI-Latest", "0.5.0"}}),
                       withHeaders(Reply::json("{}"), {{"X-Kestrine-CLI-Latest", "0.6"}}),
                       withHeaders(Reply::json("{}"), {{"X-Kestrine-CLI-Latest", "0.6.0-beta"}}),
                       withHeaders(Reply::json("{}", 500), {{"X-Kestrine-CLI-Latest", "1.0.0"}})});
  auto c = client();
  c->SetVersion("dev");
  for (int i = 0; i < 4; ++i) (void)c->Get("/api/s");
  EXPECT_TRUE(notices.empty());
  EXPECT_FALSE(fs::exists(marker_));
  c->SetVersion("0.5.0");
  // Shown even on a failed status.
  auto r = c->Get("/api/s");
  EXPECT_FALSE(r);
  EXPECT_EQ(notices.size(), 1u);
}

// A cookie name or header value holding CR LF fails with "building request:" before anything is
// sent, so the server records no request.
TEST_F(SessionClientTest, HeaderTextThatCouldEndTheLineIsRefusedBeforeSending) {
  auto c = client({cookie("sid\r\nX-Evil", "1")});
  auto r = c->Get("/api/s");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().message().starts_with("building request: ")) << r.error().message();

  auto d = client();
  d->SetHeader("X-Impersonate-Member-Id", "m1\r\nX-Evil: 1");
  r = d->Get("/api/s");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().message().starts_with("building request: "));
  EXPECT_TRUE(platform.requests().empty());

  // A stored cookie with a line break or NUL is refused, as the API client
  // refuses it, never cleaned and sent.
  for (std::string value : {std::string("a\r\nb"), std::string("a\nb"), std::string("a\0b", 3)}) {
    // CR LF, a bare LF and NUL all give the same message naming the Cookie header, which is why
    // requestCookieHeader leaves those bytes in place.
    r = client({cookie("sid", value)})->Get("/api/s");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message(),
              "building request: invalid value for header Cookie: it contains CR, LF or NUL");
  }
  EXPECT_TRUE(platform.requests().empty());
}

TEST_F(SessionClientTest, NoAnswerIsARequestFailure) {
  // Nothing is expected to answer on loopback port 1, so the error starts with "request failed:"
  // rather than an API error.
  auto c = NewWithSession("http://127.0.0.1:1", {});
  auto r = c->Get("/api/s");
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().message().starts_with("request failed: ")) << r.error().message();
}

}  // namespace
}  // namespace kt::http
