/*
 * Tests the list helpers in cmd/kit/lists.h against a fake server that replays canned replies and
 * records each request body. collectAll calls a page fetcher repeatedly, merging the command's own
 * request fields with paging parameters. It follows pagination.page_next until a reply has no next
 * page, and stops with an error when a next page does not move forward. transcode turns records
 * into a view type through JSON. The --match helpers keep records whose compact JSON matches a
 * case-insensitive pattern. The remaining tests cover empty-list output per format, ListOutput
 * printing, and the warnings parseListParams gives for filters it drops.
 */
#include "cmd/kit/lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/list_output.h"
#include "core/json_value.h"
#include "output/io.h"
#include "support/test_platform.h"

namespace kt::cmd {
namespace {

namespace json = core::json;
using kt::testing::Reply;
using kt::testing::TestPlatform;

// A request record whose JSON carries every ListParams key at the top level, because of
// json::embed, next to its own "query" key. The expected bodies in FollowsPageNextInOrder show
// filters, ordering and paging keys followed by "query":"q".
struct ListThingsParams {
  api::ListParams ListParams;
  std::string Query;
  static const json::Fields& jsonFields() {
    static const json::Fields f = json::fields(json::embed<&ListThingsParams::ListParams>(),
                                               json::field<&ListThingsParams::Query>("query"));
    return f;
  }
};

// A record as the API returns it. With omitEmpty a zero Count leaves the "count" key out of its
// JSON. That is why the Transcode test's zero-count things convert cleanly while {"2","b",5} does
// not, and why the pattern "count" matches no record in the Match test.
struct Thing {
  std::string ID;
  std::string Name;
  std::int64_t Count = 0;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&Thing::ID>("id"), json::field<&Thing::Name>("name"),
                     json::field<&Thing::Count>("count", json::omitEmpty));
    return f;
  }
};

// The display form of Thing: fewer keys, and a count that is text.
struct ThingView {
  std::string Name;
  std::string Count;
  // Optional, so a JSON object without a "label" key leaves it unset rather than empty.
  std::optional<std::string> Label;
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&ThingView::Name>("name"), json::field<&ThingView::Count>("count"),
                     json::field<&ThingView::Label>("label"));
    return f;
  }
};

// The server path that the fetchers' template "v1/o/:organization_id/things/list-things" reaches
// once organization_id is replaced by org1 and the client's /api prefix is added; replies are
// registered under it.
constexpr const char* kPath = "/api/v1/o/org1/things/list-things";

// Builds a Runtime with buffered IO, so tests can read what went to stdout and stderr through
// outText and errText. The parsed format is dereferenced without a check, so callers pass only
// names it accepts ("table", "json", "card"). An empty match leaves --match off.
Runtime runtime(std::string format = "table", std::string match = "") {
  Runtime rt;
  rt.outputFormat = *parseOutputFormat(format);
  rt.matchFlag = std::move(match);
  rt.io = output::IO::buffered();
  return rt;
}

// Parses only a sort string, with no filters. For example "-name" gives OrderBy {"name"} with
// direction "desc", as the list-members test's second body shows.
api::ListParams listparamsFor(std::string_view sort) {
  Runtime rt = runtime();
  return parseListParams(rt, sort, {});
}

// Holds a fake platform that records requests and a client pointed at its base URL; every test in
// the fixture shares both.
class CollectAllTest : public ::testing::Test {
 protected:
  // A command's page fetcher: its own request fields plus the given page.
  auto fetcher() {
    // Each call builds a fresh request from the page collectAll passes in, always with query "q",
    // and posts it through the client's generic typed post.
    return [this](api::ListParams page) {
      ListThingsParams params{std::move(page), "q"};
      return client->post<api::APIListResponse<Thing>>("v1/o/:organization_id/things/list-things",
                                                       "organization_id", "org1", params);
    };
  }
  // Wraps a data array into a list reply. An empty pagination string drops the "pagination" key
  // entirely, which collectAll takes as the last page.
  static Reply page(std::string data, std::string pagination = "") {
    return Reply::json(R"({"data":)" + data +
                       (pagination.empty() ? "" : R"(,"pagination":)" + pagination) + "}");
  }
  std::vector<std::string> bodies() const {
    std::vector<std::string> out;
    for (const auto& r : platform.requests()) out.push_back(r.body);
    return out;
  }
  TestPlatform platform;
  std::shared_ptr<api::Client> client = api::NewClient(platform.baseURL());
};

// Three replies are chained by page_next 2 then 3, and the third has none, so there are exactly
// three requests. The empty second page is still followed because it names a next page. Since
// start leaves Page and PageSize unset, paging begins at page 1 with page_size 100, while the
// filters and ordering repeat unchanged in every body.
TEST_F(CollectAllTest, FollowsPageNextInOrder) {
  platform.onSequence("POST", kPath,
                      {page(R"([{"id":"1"},{"id":"2"}])", R"({"page":1,"page_next":2})"),
                       page("[]", R"({"page":2,"page_next":3})"),
                       page(R"([{"id":"3"}])", R"({"page":3,"page_count":3})")});
  api::ListParams start;
  start.Filters.push_back({"status", "==", json::Value("10")});
  start.OrderBy = {"name"};
  start.OrderDirections = {"asc"};

  auto got = collectAll(fetcher(), start);
  ASSERT_TRUE(got) << got.error().message();
  std::vector<std::string> ids;
  for (const auto& t : *got) ids.push_back(t.ID);
  EXPECT_EQ(ids, (std::vector<std::string>{"1", "2", "3"}));

  // The part shared by every body; only the "page" value differs between the three requests.
  const std::string common =
      R"({"filters":[{"field":"status","op":"==","value":"10"}],"order_by":["name"],)"
      R"("order_directions":["asc"],)";
  EXPECT_EQ(bodies(), (std::vector<std::string>{
                          common + R"("page":1,"page_size":100,"query":"q"})",
                          common + R"("page":2,"page_size":100,"query":"q"})",
                          common + R"("page":3,"page_size":100,"query":"q"})",
                      }));
}

// Uses a real client operation rather than the generic post. The lambda overwrites only
// params.ListParams on each page, so IncludeJobs set once is sent on every request. The first
// reply has page_next but no "page", and the second request still asks for page 2.
TEST_F(CollectAllTest, ThroughAListOperationWithTheCommandsOwnFields) {
  platform.onSequence("POST", "/api/v1/o/org1/organizations/list-members",
                      {page(R"([{"id":"m1"}])", R"({"page_next":2})"), page(R"([{"id":"m2"}])")});
  api::ListMembersParams params;
  params.IncludeJobs = true;
  auto members = collectAll(
      [&](api::ListParams page) {
        params.ListParams = std::move(page);
        return client->ListMembers("org1", params);
      },
      listparamsFor("-name"));
  ASSERT_TRUE(members) << members.error().message();
  ASSERT_EQ(members->size(), 2u);
  EXPECT_EQ((*members)[1].ID, "m2");
  auto sent = platform.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].body.find(R"("order_by":["name"],"order_directions":["desc"],"page":2,)"
                              R"("page_size":100)"),
            std::string::npos)
      << sent[1].body;
  EXPECT_NE(sent[1].body.find(R"("include_jobs":true)"), std::string::npos) << sent[1].body;
}

// A start Page of 3 and PageSize of 20 are sent exactly as given. The single reply has no
// pagination, so only one request goes out.
TEST_F(CollectAllTest, StartsWhereTheParametersSay) {
  platform.on("POST", kPath, page(R"([{"id":"9"}])"));
  api::ListParams start;
  start.Page = 3;
  start.PageSize = 20;
  auto got = collectAll(fetcher(), start);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->size(), 1u);
  EXPECT_EQ(platform.only().body, R"({"page":3,"page_size":20,"query":"q"})");
}

// In the second case the first reply gives no current page, so the request's page 1 counts; next 2
// advances, then page 2 pointing back to 1 fails. The request count shows the failing next page is
// never fetched.
TEST_F(CollectAllTest, PageNextThatDoesNotAdvanceFails) {
  struct Case {
    std::vector<Reply> replies;
    std::string want;
    std::size_t requests;
  } cases[] = {
      {{page(R"([{"id":"1"}])", R"({"page":1,"page_next":1})")},
       "pagination did not advance: page 1 points to page 1",
       1},
      {{page(R"([{"id":"1"}])", R"({"page_next":2})"),
        page(R"([{"id":"2"}])", R"({"page_next":1})")},
       "pagination did not advance: page 2 points to page 1",
       2},
  };
  // Each case gets its own platform and client, so request counts and reply sequences do not leak
  // between cases.
  for (const auto& c : cases) {
    TestPlatform p;
    p.onSequence("POST", kPath, c.replies);
    auto cl = api::NewClient(p.baseURL());
    auto got = collectAll(
        [&](api::ListParams page) {
          return cl->post<api::APIListResponse<Thing>>("v1/o/:organization_id/things/list-things",
                                                       "organization_id", "org1",
                                                       ListThingsParams{std::move(page), "q"});
        },
        {});
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().message(), c.want);
    EXPECT_EQ(p.requests().size(), c.requests);
  }
}

// The second page fails with status 500. collectAll returns that error as it is: the APIError can
// still be found in it, its message carries no extra prefix, and the records from page one are not
// returned.
TEST_F(CollectAllTest, FetcherErrorComesBackUnchanged) {
  platform.onSequence(
      "POST", kPath,
      {page(R"([{"id":"1"}])", R"({"page_next":2})"), Reply::json(R"({"error":"boom"})", 500)});
  auto got = collectAll(fetcher(), {});
  ASSERT_FALSE(got);
  const auto* apiErr = find<api::APIError>(got.error());
  ASSERT_NE(apiErr, nullptr);
  EXPECT_EQ(apiErr->StatusCode, 500);
  EXPECT_EQ(got.error().message(), R"(kestrine api error: status 500: {"error":"boom"})");
}

// transcode encodes each source record to JSON and decodes it into the target type. It keeps going
// after a record fails, so all three views exist, and it reports the first error. Thing 2's count
// 5 is a JSON number, while ThingView.Count is a string, so decoding it fails; its Name is still
// filled and its Count stays "". An empty optional source succeeds and leaves the output empty,
// and a single record converts on its own.
TEST(Transcode, FillsWhatFitsAndReportsTheFirstMismatch) {
  std::vector<Thing> things = {{"1", "a", 0}, {"2", "b", 5}, {"3", "c", 0}};
  std::vector<ThingView> views;
  auto st = transcode(things, views);
  ASSERT_FALSE(st);
  EXPECT_TRUE(st.error().message().starts_with("parsing API data: json: ")) << st.error().message();
  ASSERT_EQ(views.size(), 3u);
  EXPECT_EQ(views[0].Name, "a");
  EXPECT_EQ(views[1].Name, "b");
  EXPECT_EQ(views[1].Count, "");
  EXPECT_EQ(views[2].Name, "c");
  EXPECT_FALSE(views[0].Label.has_value());

  std::optional<std::vector<Thing>> none;
  std::vector<ThingView> empty;
  EXPECT_TRUE(transcode(none, empty));
  EXPECT_TRUE(empty.empty());

  ThingView one;
  EXPECT_TRUE(transcode(Thing{"1", "solo", 0}, one));
  EXPECT_EQ(one.Name, "solo");

  // Has a double field only, so a value of infinity, which has no JSON form, makes the encoding
  // step fail before any decoding.
  struct Unwritable {
    double D = 0;
    static const json::Fields& jsonFields() {
      static const json::Fields f = json::fields(json::field<&Unwritable::D>("d"));
      return f;
    }
  };
  ThingView out;
  auto bad = transcode(Unwritable{std::numeric_limits<double>::infinity()}, out);
  ASSERT_FALSE(bad);
  EXPECT_TRUE(bad.error().message().starts_with("marshaling API data: ")) << bad.error().message();
}

// The things --match keeps, in their order.
Status keepMatched(const Runtime& rt, std::vector<Thing>& things) {
  // compileMatch gives a null expression when --match is empty, and matchAny lets every record
  // through with null. A bad pattern returns here before the list is touched, so even an empty
  // list reports it.
  auto expression = detail::compileMatch(rt);
  if (!expression) return std::move(expression).error();
  // erase_if removes the misses in place and keeps the survivors in their original order.
  std::erase_if(things, [&](const Thing& t) { return !detail::matchAny(t, expression->get()); });
  return {};
}

std::vector<std::string> names(const std::vector<Thing>& things) {
  std::vector<std::string> out;
  for (const auto& t : things) out.push_back(t.Name);
  return out;
}

TEST(Match, CaseInsensitiveOnTheCompactEscapedJSON) {
  const std::vector<Thing> all = {{"1", "Acme Corporation", 0},
                                  {"2", "R&D", 0},
                                  {"3", "Caf\xc3\xa9 \"Z\"", 0},
                                  {"4", "line\nbreak", 0}};
  struct Case {
    std::string pattern;
    std::vector<std::string> want;
  } cases[] = {
      {"", {"Acme Corporation", "R&D", "Caf\xc3\xa9 \"Z\"", "line\nbreak"}},
      {"ACME", {"Acme Corporation"}},
      {"acme|r.u0026d", {"Acme Corporation", "R&D"}},
      {"R&D", {}},
      {"R.u0026D", {"R&D"}},
      {"CAF\xc3\x89", {"Caf\xc3\xa9 \"Z\""}},
      {R"(\\"z\\")", {"Caf\xc3\xa9 \"Z\""}},
      {R"(line\\nbreak)", {"line\nbreak"}},
      {"\"id\"", {"Acme Corporation", "R&D", "Caf\xc3\xa9 \"Z\"", "line\nbreak"}},
      {"count", {}},
      {"^\\{\"id\":\"2\",\"name\"", {"R&D"}},
  };
  for (const auto& c : cases) {
    auto rt = runtime("table", c.pattern);
    auto things = all;
    auto st = keepMatched(rt, things);
    ASSERT_TRUE(st) << c.pattern << ": " << st.error().message();
    EXPECT_EQ(names(things), c.want) << c.pattern;
  }
}

// The error text contains "(?i)(", which shows the user's pattern is wrapped in a case-insensitive
// group before it is compiled.
TEST(Match, InvalidPatternIsReportedEvenForAnEmptyList) {
  auto rt = runtime("table", "(");
  std::vector<Thing> none;
  auto st = keepMatched(rt, none);
  ASSERT_FALSE(st);
  EXPECT_TRUE(st.error().message().starts_with("invalid --match pattern: "))
      << st.error().message();
  EXPECT_NE(st.error().message().find("(?i)("), std::string::npos) << st.error().message();

  auto compiled = detail::compileMatch(rt);
  EXPECT_FALSE(compiled);
  auto empty = detail::compileMatch(runtime());
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, nullptr);
}

TEST(Match, MatchAnyWithOneCompiledExpression) {
  auto compiled = detail::compileMatch(runtime("table", "acme"));
  ASSERT_TRUE(compiled);
  EXPECT_TRUE(detail::matchAny(Thing{"1", "ACME", 0}, compiled->get()));
  EXPECT_FALSE(detail::matchAny(Thing{"1", "Other", 0}, compiled->get()));
  // A null expression matches any record.
  EXPECT_TRUE(detail::matchAny(Thing{"1", "Other", 0}, nullptr));
}

// JSON output writes an empty array and no warning. Table and card output write the warning line
// to stdout, not stderr.
TEST(RenderEmptyList, JSONOrWarning) {
  auto json = runtime("json");
  ASSERT_TRUE(renderEmptyList(json, "No things found."));
  EXPECT_EQ(json.io->outText(), "[]\n");
  EXPECT_EQ(json.io->errText(), "");
  for (const char* format : {"table", "card"}) {
    auto rt = runtime(format);
    ASSERT_TRUE(renderEmptyList(rt, "No things found."));
    EXPECT_EQ(rt.io->outText(), "  \u26a0 No things found.\n") << format;
  }
}

// ListOutput prints a blank line and then the same text as rendering the table directly with plain
// colour, or as printing its cards. The last check confirms that cards and table differ.
TEST(ListOutputPrint, EmptyLineThenTableOrCards) {
  output::Table t = output::NewTable({"ID", "NAME"});
  t.AddRow({"1", "Ada"});
  const auto printed = [](Runtime& rt) {
    ListOutput out(rt, {"ID", "NAME"});
    out.addRow({"1", "Ada"});
    EXPECT_TRUE(out.print("No things found.", {}, [] {}));
  };
  auto table = runtime("table");
  printed(table);
  EXPECT_EQ(table.io->outText(), "\n" + t.Render(output::ColorProfile::Plain));
  auto cards = runtime("card");
  printed(cards);
  auto direct = runtime("card");
  t.PrintCards(*direct.io);
  EXPECT_EQ(cards.io->outText(), "\n" + direct.io->outText());
  EXPECT_NE(cards.io->outText(), table.io->outText());
}

// Only the well-formed "kind=a" survives. Each rejected filter gets its own warning on stderr, in
// the order given, even under JSON output, so stdout stays empty for the data.
TEST(ParseListParams, DroppedFilterWarnsOnStandardError) {
  auto rt = runtime("json");
  api::ListParams p = parseListParams(rt, "-name", {"status:=10", "kind=a", "time=10:30"});
  ASSERT_EQ(p.Filters.size(), 1u);
  EXPECT_EQ(p.Filters[0].Field, "kind");
  EXPECT_EQ(p.OrderBy, std::vector<std::string>{"name"});
  EXPECT_EQ(rt.io->outText(), "");
  EXPECT_EQ(rt.io->errText(),
            "  \u26a0 ignoring --filter \"status:=10\": expected field=value or field:op=value\n"
            "  \u26a0 ignoring --filter \"time=10:30\": expected field=value or field:op=value\n");
}

}  // namespace
}  // namespace kt::cmd
