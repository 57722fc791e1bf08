/*
 * Tests for the API client against a local fake platform that records each request: how the base
 * URL and a path join, how path values are escaped, which body and headers go out, and how empty
 * replies, bad JSON, redirects and error statuses come back. ClientTest gives each test a fresh
 * TestPlatform, so a request no route matches fails the test, and platform.only() checks that
 * exactly one request arrived. The small record types below declare their JSON keys through
 * jsonFields, so encoding can be checked without the real API entities.
 */
#include "api/client.h"

#include <gtest/gtest.h>

#include "api/entities.h"
#include "support/test_platform.h"

namespace kt::api {
namespace {

using kt::testing::RecordedRequest;
using kt::testing::Reply;
using kt::testing::TestPlatform;

// A request record whose fields are all left out when empty.
struct EmptyableParams {
  std::string Name;
  std::int64_t Count = 0;
  // The function-local static builds the field table once; with omitEmpty on both fields a default
  // EmptyableParams encodes as "{}", which the escaped-path test expects.
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&EmptyableParams::Name>("name", json::omitEmpty),
                     json::field<&EmptyableParams::Count>("count", json::omitEmpty));
    return f;
  }
};

// A list request record: list parameters first, then its own keys.
struct ListThingsParams {
  api::ListParams ListParams;
  std::string Query;
  bool Archived = false;
  // embed writes ListParams' keys flat into this object ahead of query; query has no omitEmpty so
  // it is always written, while archived appears only when true.
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::embed<&ListThingsParams::ListParams>(),
                     json::field<&ListThingsParams::Query>("query"),
                     json::field<&ListThingsParams::Archived>("archived", json::omitEmpty));
    return f;
  }
};

struct Thing {
  std::string ID;
  std::string Name;
  std::int64_t Count = 0;
  // Optional, so a reply without "score" leaves it empty and omitEmpty keeps it out when encoding.
  std::optional<StringFloat> Score;
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(
        json::field<&Thing::ID>("id"), json::field<&Thing::Name>("name"),
        json::field<&Thing::Count>("count"), json::field<&Thing::Score>("score", json::omitEmpty));
    return f;
  }
};

// pathWithParams replaces ":organization_id" with the escaped value.
constexpr std::string_view kListPath = "v1/o/:organization_id/things/list-things";

class ClientTest : public ::testing::Test {
 protected:
  // A new client on each call, pointed at this test's platform, with the options applied in order.
  std::shared_ptr<Client> client(std::vector<ClientOption> options = {}) {
    return NewClient(platform.baseURL(), options);
  }
  // Sends "{}" to "v1/<name>", answered with the reply.
  Result<APIResponse<Thing>> get(const Client& c, const std::string& name, Reply reply) {
    // The route is registered under "/api/v1/..." while the client is given "v1/...", so each use
    // also checks that requestURL inserts "/api".
    platform.on("POST", "/api/v1/" + name, std::move(reply));
    return c.postRaw<APIResponse<Thing>>("v1/" + name, "", "", "{}");
  }
  TestPlatform platform;
};

// All three trailing slashes go; header names are canonicalized ("x-test" becomes "X-Test") and a
// later option for the same name replaces the earlier one, so "two" wins over "one". No option
// sets an HTTP client, so it stays null.
TEST(NewClient, DropsEveryTrailingSlashAndAppliesOptionsInOrder) {
  auto c =
      NewClient("https://app.example.com///",
                {WithHeader("x-test", "one"), WithHeader("X-TEST", "two"), WithHeader("B", "b")});
  EXPECT_EQ(c->BaseURL, "https://app.example.com");
  EXPECT_EQ(c->Header, (HeaderSet{{"B", {"b"}}, {"X-Test", {"two"}}}));
  EXPECT_EQ(c->HTTPClient, nullptr);
}

TEST(RequestURL, PutsApiBetweenBaseAndPathOnce) {
  struct Case {
    const char* base;
    const char* path;
    const char* want;
  } cases[] = {
      {"https://h", "v1/x", "https://h/api/v1/x"},
      {"https://h", "/v1/x", "https://h/api/v1/x"},
      {"https://h/", "//v1/x", "https://h/api/v1/x"},
      {"https://h/api", "v1/x", "https://h/api/v1/x"},
      {"https://h/api/", "/v1/x", "https://h/api/v1/x"},
      {"https://h/API", "v1/x", "https://h/API/api/v1/x"},
      {"https://h/myapi", "v1/x", "https://h/myapi/api/v1/x"},
      {"https://h/base/api", "v1/x", "https://h/base/api/v1/x"},
  };
  for (const auto& c : cases) {
    ClientCore core;
    core.BaseURL = c.base;  // set directly, so requestURL trims on its own
    EXPECT_EQ(core.requestURL(c.path), c.want) << c.base << " + " << c.path;
  }
}

// The value becomes one escaped segment: "/", space, "?" and "#" are percent-encoded, and "." and
// ".." become %2E forms so URL normalization cannot climb a level. A value equal to the
// placeholder comes out unchanged, so the result is not scanned again.
TEST(PathWithParams, EscapesTheValueAsOneSegment) {
  struct Case {
    const char* value;
    const char* want;
  } cases[] = {
      {"org-1", "v1/o/org-1/things/list-things"},
      {"a/b c", "v1/o/a%2Fb%20c/things/list-things"},
      {"x?y#z", "v1/o/x%3Fy%23z/things/list-things"},
      {"..", "v1/o/%2E%2E/things/list-things"},
      {".", "v1/o/%2E/things/list-things"},
      {":organization_id", "v1/o/:organization_id/things/list-things"},  // not filled in twice
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClientCore::pathWithParams(kListPath, {{"organization_id", c.value}}), c.want)
        << c.value;
  }
  // The key is found anywhere, every time it occurs; unknown parameters stay.
  EXPECT_EQ(ClientCore::pathWithParams("a:idb/:id/:other", {{"id", "1"}}), "a1b/1/:other");
  EXPECT_EQ(ClientCore::pathWithParams("v1/organizations/create-organization", {}),
            "v1/organizations/create-organization");
}

// The message is the prefix with the status, plus ": " and the body trimmed of whitespace when
// anything is left. Wrapping prepends context, and find still reaches the APIError through the
// wrap with its Body untrimmed.
TEST(APIErrorText, TrimsTheBodyAndLeavesItOutWhenBlank) {
  struct Case {
    int status;
    const char* body;
    const char* want;
  } cases[] = {
      {404, "  not found \n", "kestrine api error: status 404: not found"},
      {404, "", "kestrine api error: status 404"},
      {500, " \t\r\n ", "kestrine api error: status 500"},
      {422, R"({"error":"bad"})", R"(kestrine api error: status 422: {"error":"bad"})"},
  };
  for (const auto& c : cases) {
    APIError e;
    e.StatusCode = c.status;
    e.Body = c.body;
    EXPECT_EQ(e.Error(), c.want);
    kt::Error wrapped = wrap("listing things", makeAPIError(e));
    EXPECT_EQ(wrapped.message(), std::string("listing things: ") + c.want);
    const auto* found = find<APIError>(wrapped);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->StatusCode, c.status);
    EXPECT_EQ(found->Body, c.body);
  }
}

// The route is the percent-escaped path, so a match proves the escaping; the reply has no
// "pagination" key, so Pagination stays empty.
TEST_F(ClientTest, EmptyRecordIsSentAsBracesWithContentTypeUnderAnEscapedPath) {
  platform.on("POST", "/api/v1/o/a%2Fb%20c/things/list-things",
              Reply::json(R"({"data":{"id":"t1","name":"One","count":2}})"));
  auto res =
      client()->post<APIResponse<Thing>>(kListPath, "organization_id", "a/b c", EmptyableParams{});
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->Data.ID, "t1");
  EXPECT_EQ(res->Data.Count, 2);
  EXPECT_FALSE(res->Pagination.has_value());

  auto req = platform.only();
  EXPECT_EQ(req.method, "POST");
  EXPECT_EQ(req.body, "{}");
  EXPECT_EQ(req.header("Content-Type"), "application/json");
  EXPECT_EQ(req.header("Accept"), "application/json");
}

TEST_F(ClientTest, DotDotIdStaysOneEscapedSegment) {
  platform.on("POST", "/api/v1/o/%2E%2E/things/list-things", Reply::json(R"({"data":{}})"));
  auto res =
      client()->post<APIResponse<Thing>>(kListPath, "organization_id", "..", EmptyableParams{});
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(platform.only().path, "/api/v1/o/%2E%2E/things/list-things");
}

// A base ending in "/api/" with a path starting "/" still gets only one "/api".
TEST_F(ClientTest, BaseEndingInApiGetsNoSecondApi) {
  platform.on("POST", "/api/v1/x", Reply::json(R"({"data":{}})"));
  auto c = NewClient(platform.baseURL() + "/api/");
  ASSERT_TRUE((c->postRaw<APIResponse<Thing>>("/v1/x", "", "", std::nullopt).ok()));
  EXPECT_EQ(platform.only().path, "/api/v1/x");
}

// With no record the body is empty and Content-Length is "0"; Accept is sent either way.
TEST_F(ClientTest, WithoutRecordTheBodyIsEmptyWithoutContentTypeButWithAccept) {
  platform.on("POST", "/api/v1/o/o1/things/start", Reply::json(R"({"data":{"id":"s"}})"));
  auto res = client()->postRaw<APIResponse<Thing>>("v1/o/:organization_id/things/start",
                                                   "organization_id", "o1", std::nullopt);
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->Data.ID, "s");
  auto req = platform.only();
  EXPECT_EQ(req.body, "");
  EXPECT_EQ(req.header("Content-Length"), "0");
  EXPECT_FALSE(req.hasHeader("Content-Type"));
  EXPECT_EQ(req.header("Accept"), "application/json");
}

// The expected values show the merge: the client's Accept follows the built-in "application/json"
// instead of replacing it, "cookie" replaces "Cookie" because names match case-insensitively, and
// X-Multi, added after construction, goes out with both values in order, so the header set is read
// when the request is sent.
TEST_F(ClientTest, ClientHeadersFollowTheRoutineOwnAndKeepTheirValues) {
  auto c = client({WithHeader("x-kestrine-cli-version", "0.5.0"),
                   WithHeader("User-Agent", "kt/0.5.0"), WithHeader("Cookie", "old=1"),
                   WithHeader("cookie", "session=abc"), WithHeader("accept", "text/plain")});
  // A holder may change the set after construction.
  c->Header["X-Multi"] = {"one", "two"};
  platform.on("POST", "/api/v1/x", Reply::json(R"({"data":{}})"));
  ASSERT_TRUE((c->postRaw<APIResponse<Thing>>("v1/x", "", "", std::nullopt).ok()));

  auto req = platform.only();
  auto all = [&](std::string_view name) {
    std::vector<std::string> out;
    for (const auto& [k, v] : req.headers) {
      if (k == name) out.push_back(v);
    }
    return out;
  };
  EXPECT_EQ(all("Accept"), (std::vector<std::string>{"application/json", "text/plain"}));
  EXPECT_EQ(all("Cookie"), (std::vector<std::string>{"session=abc"}));
  EXPECT_EQ(all("X-Kestrine-Cli-Version"), (std::vector<std::string>{"0.5.0"}));
  EXPECT_EQ(all("User-Agent"), (std::vector<std::string>{"kt/0.5.0"}));
  EXPECT_EQ(all("X-Multi"), (std::vector<std::string>{"one", "two"}));
}

// A CR LF in a header value makes the call fail with an error that is not an APIError, and the
// platform records nothing.
TEST_F(ClientTest, HeaderValueWithLineBreakIsRefusedBeforeAnyRequest) {
  auto c = client({WithHeader("X-Impersonate-Member-Id", "m1\r\nX-Admin: 1")});
  auto res = c->postRaw<APIResponse<Thing>>("v1/x", "", "", std::nullopt);
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(find<APIError>(res.error()), nullptr);
  EXPECT_TRUE(platform.requests().empty());
}

// A 204 is read as empty even though it carries a body; a 200 or 201 whose body is empty or only
// whitespace is read as empty too.
TEST_F(ClientTest, NoContentAndBlankBodiesSucceedWithAnEmptyEnvelope) {
  for (Reply reply : {Reply{204, {}, R"({"data":{"id":"ignored"}})"}, Reply{200, {}, ""},
                      Reply{200, {}, " \n\t "}, Reply{201, {}, ""}}) {
    auto res = get(*client(), "empty", reply);
    ASSERT_TRUE(res.ok()) << reply.status << ": " << res.error().message();
    EXPECT_EQ(res->Data.ID, "");
    EXPECT_FALSE(res->Pagination.has_value());
  }
}

// Each wanted text is matched as a substring of the message; the status is 200, so none of these
// is an APIError.
TEST_F(ClientTest, MalformedOrMistypedAnswersAreReadingErrors) {
  struct Case {
    const char* body;
    const char* want;
  } cases[] = {
      {"{", "unexpected end of JSON input"},
      {"<html>oops</html>", "invalid JSON"},
      {R"({"data":{"count":"3"}})",
       "json: cannot unmarshal string into field data.count of type integer"},
      {R"({"data":{"count":1.5}})",
       "json: cannot unmarshal number 1.5 into field data.count of type integer"},
      {R"({"data":{"score":"abc"}})", R"(cannot parse "abc" as float: invalid syntax)"},
  };
  for (const auto& c : cases) {
    auto res = get(*client(), "bad", Reply::json(c.body));
    ASSERT_FALSE(res.ok()) << c.body;
    EXPECT_NE(res.error().message().find(c.want), std::string::npos) << res.error().message();
    EXPECT_EQ(find<APIError>(res.error()), nullptr);
  }
}

// Reading stops after the first JSON value, so the trailing value and garbage are never parsed;
// the string "3.5" is read as 3.5.
TEST_F(ClientTest, TrailingDataAfterTheFirstValueIsIgnored) {
  auto res = get(*client(), "trailing",
                 Reply::json(R"({"data":{"id":"t","score":"3.5"}} {"more":true} garbage)"));
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(res->Data.ID, "t");
  ASSERT_TRUE(res->Data.Score.has_value());
  EXPECT_EQ(res->Data.Score->value, 3.5);
}

// A route for the Location target exists, yet only one request is recorded, so the redirect was
// not followed; the empty body leaves the message with no ": " part.
TEST_F(ClientTest, RedirectIsAnAPIErrorAndIsNotFollowed) {
  platform.on("POST", "/api/v1/elsewhere", Reply::json(R"({"data":{}})"));
  auto res = get(*client(), "moved", Reply{302, {{"Location", "/api/v1/elsewhere"}}, ""});
  ASSERT_FALSE(res.ok());
  const auto* e = find<APIError>(res.error());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->StatusCode, 302);
  ASSERT_TRUE(e->Header.has_value());
  EXPECT_EQ(e->Header->at("Location"), (std::vector<std::string>{"/api/v1/elsewhere"}));
  EXPECT_EQ(res.error().message(), "kestrine api error: status 302");
  EXPECT_EQ(platform.requests().size(), 1u);
}

// Both Set-Cookie values are kept, in order, under one key; Body stays raw while the message uses
// the trimmed text. The second reply's whitespace-only body leaves the message at the status
// alone.
TEST_F(ClientTest, ErrorStatusCarriesStatusHeadersAndRawBody) {
  auto res = get(*client(), "missing",
                 Reply{404,
                       {{"X-Request-Id", "r1"}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}},
                       "  not found \n"});
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(res.error().message(), "kestrine api error: status 404: not found");
  const auto* e = find<APIError>(res.error());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->StatusCode, 404);
  EXPECT_EQ(e->Body, "  not found \n");
  ASSERT_TRUE(e->Header.has_value());
  EXPECT_EQ(e->Header->at("X-Request-Id"), (std::vector<std::string>{"r1"}));
  EXPECT_EQ(e->Header->at("Set-Cookie"), (std::vector<std::string>{"a=1", "b=2"}));

  res = get(*client(), "boom", Reply{500, {}, "   "});
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(res.error().message(), "kestrine api error: status 500");
}

// Expected key order: filters, page and page_size from the embedded ListParams, then query;
// archived is false and the order lists are empty, so they are left out. The reply's snake_case
// pagination keys fill Page, PageNext and ItemCount.
TEST_F(ClientTest, ListRequestSendsListParamsFlatAndFirst) {
  platform.on(
      "POST", "/api/v1/o/o1/things/list-things",
      Reply::json(
          R"({"data":[{"id":"a"},{"id":"b"}],)"
          R"("pagination":{"page":2,"page_size":100,"page_count":3,"page_next":3,"item_count":250}})"));
  ListThingsParams params;
  params.ListParams.Filters.push_back(Filter{"name", "==", json::Value("Ada")});
  params.ListParams.Page = 2;
  params.ListParams.PageSize = 100;
  params.Query = "q";
  auto res = client()->post<APIListResponse<Thing>>(kListPath, "organization_id", "o1", params);
  ASSERT_TRUE(res.ok()) << res.error().message();
  EXPECT_EQ(
      platform.only().body,
      R"({"filters":[{"field":"name","op":"==","value":"Ada"}],"page":2,"page_size":100,"query":"q"})");
  ASSERT_EQ(res->Data.size(), 2u);
  EXPECT_EQ(res->Data[1].ID, "b");
  ASSERT_TRUE(res->Pagination.has_value());
  EXPECT_EQ(res->Pagination->Page, 2);
  EXPECT_EQ(res->Pagination->PageNext, 3);
  EXPECT_EQ(res->Pagination->ItemCount, 250);
}

// A filter value that is an empty string is still written, while a missing value drops the "value"
// key; a filter with empty field and op encodes as "{}". A null page_next decodes as absent and is
// then left out when encoding.
TEST(ListParamsJSON, EachKeyLeftOutWhenEmptyAndFilterValueOnlyWhenAbsent) {
  EXPECT_EQ(*json::encode(ListParams{}), "{}");
  ListParams p;
  p.Filters = {Filter{"status", "in", json::Value(json::Array{"1", "2"})},
               Filter{"name", "==", json::Value("")}, Filter{"", "", std::nullopt}};
  p.OrderBy = {"name"};
  p.OrderDirections = {"desc"};
  EXPECT_EQ(
      *json::encode(p),
      R"({"filters":[{"field":"status","op":"in","value":["1","2"]},)"
      R"({"field":"name","op":"==","value":""},{}],"order_by":["name"],"order_directions":["desc"]})");

  Pagination last;
  ASSERT_TRUE(
      json::decode(R"({"page":3,"page_size":100,"page_count":3,"page_next":null,"item_count":250})",
                   last)
          .ok());
  EXPECT_FALSE(last.PageNext.has_value());
  EXPECT_EQ(*json::encode(last), R"({"page":3,"page_size":100,"page_count":3,"item_count":250})");
}

// The inner block destroys the platform before the request is sent, so closedPort names a port it
// no longer serves. The error keeps the transport's message behind the method and quoted URL, and
// is not an APIError; a base that is not a URL fails too.
TEST(ClientTransport, ConnectionFailureIsReturnedAsItCame) {
  int closedPort;
  {
    kt::testing::FakePlatform gone;
    closedPort = gone.port();
  }
  auto c = NewClient("http://127.0.0.1:" + std::to_string(closedPort));
  auto res = c->postRaw<APIResponse<Thing>>("v1/x", "", "", std::nullopt);
  ASSERT_FALSE(res.ok());
  EXPECT_EQ(find<APIError>(res.error()), nullptr);
  EXPECT_TRUE(res.error().message().starts_with(
      "POST \"http://127.0.0.1:" + std::to_string(closedPort) + "/api/v1/x\": "))
      << res.error().message();

  auto bad = NewClient("not a url");
  EXPECT_FALSE((bad->postRaw<APIResponse<Thing>>("v1/x", "", "", std::nullopt).ok()));
}

}  // namespace
}  // namespace kt::api
