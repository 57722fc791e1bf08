// Lists made record by record as their pages arrive (listRecords,
// ListOutput) print byte for byte what lists printed when every page was
// gathered first, converted through JSON text and printed from one Table; and
// they fail with the same error, with nothing on standard output.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "api/client.h"
#include "api/okrs.h"
#include "api/organizations.h"
#include "cli/command.h"
#include "cmd/kit/list_output.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/subcommand.h"
#include "identity/display.h"
#include "identity/identity.h"
#include "output/io.h"
#include "output/print.h"
#include "output/table.h"
#include "support/file_size_limit.h"
#include "support/transcode_through_text.h"
#include "support/test_platform.h"

namespace kt::cmd {
namespace {

using kt::testing::underAFileSizeLimit;

namespace json = core::json;
using kt::testing::Reply;
using kt::testing::TestPlatform;
using kt::testing::transcodeThroughText;
using output::ColorProfile;

// Both lists are POSTs under org1, the organization runList puts on the context.
constexpr const char* kMembersPath = "/api/v1/o/org1/organizations/list-members";
constexpr const char* kCheckInsPath = "/api/v1/o/org1/okrs/list-check-ins-for-okr";

// ---- the road before --------------------------------------------------------

template <class Display>
Status previousPrintList(const RunContext& r, const std::vector<Display>& records,
                         const ListView<Display>& view) {
  // renderEmptyList decides the empty form before the format is checked; the tests below expect
  // "[]" for JSON and a warning line otherwise.
  if (records.empty()) return renderEmptyList(r.rt, view.empty);
  if (r.json()) return output::WriteJSON(r.io(), records);
  auto table = output::NewTable(view.headers);
  for (const auto& record : records) table.AddRow(view.row(record));
  // This blank line and the one after the count frame table and card output alike.
  r.io().writeOut("\n");
  if (r.rt.outputFormat == OutputFormat::Card) {
    table.PrintCards(r.io());
  } else {
    table.Print(r.io());
  }
  // blankBeforeCount adds one more empty line between the table and the count.
  if (view.blankBeforeCount) r.io().writeOut("\n");
  // view.count is a runtime format with one {} for the row count, so "{} member(s)" over three
  // rows prints "3 member(s)".
  output::Muted(r.io(), fmt::format(fmt::runtime(view.count), table.Rows.size()));
  r.io().writeOut("\n");
  return {};
}

template <class Display, class Fetch>
Result<std::vector<Display>> previousGather(Fetch&& fetchPage, const api::ListParams& params,
                                            const ListView<Display>& view) {
  // Every page is fetched before any record is converted. A later page's fetch failure is
  // therefore reported even when an earlier page held a record that does not convert.
  auto fetched = collectAll(std::forward<Fetch>(fetchPage), params);
  if (!fetched) return wrap(view.fetching, std::move(fetched).error());
  // Records are sized up front and filled by index. Conversion stops at the first record that
  // fails, and that error is prefixed with view.parsing.
  std::vector<Display> records(fetched->size());
  for (std::size_t i = 0; i < fetched->size(); ++i) {
    if (auto st = transcodeThroughText((*fetched)[i], records[i]); !st) {
      return wrap(view.parsing, std::move(st).error());
    }
  }
  return records;
}

template <class Display, class Fetch>
Status previousListRecords(const RunContext& r, Fetch&& fetchPage, const api::ListParams& params,
                           const ListView<Display>& view) {
  // view.keep runs first, then --match is compiled and applied. Because the pattern is compiled
  // only after every page is read, an invalid pattern loses to a fetch failure or a misfit in the
  // error tests.
  auto records = previousGather(std::forward<Fetch>(fetchPage), params, view);
  if (!records) return std::move(records).error();
  if (view.keep) std::erase_if(*records, [&](const Display& d) { return !view.keep(d); });
  auto expression = detail::compileMatch(r.rt);
  if (!expression) return std::move(expression).error();
  std::erase_if(*records,
                [&](const Display& d) { return !detail::matchAny(d, expression->get()); });
  return previousPrintList(r, *records, view);
}

// ---- running a list ---------------------------------------------------------

struct Setting {
  // The defaults give a plain-colour table with no --match.
  std::string format = "table";
  std::string match = "";
  ColorProfile profile = ColorProfile::Plain;
};

// Trace label for SCOPED_TRACE; the colour profile appears as its enum number.
std::string describe(const Setting& s) {
  return fmt::format("--output {} --match '{}' profile {}", s.format, s.match,
                     static_cast<int>(s.profile));
}

// What one run left: standard output and error, the status and the request
// bodies the platform received.
struct Outcome {
  std::string out;
  std::string err;
  std::string status;
  std::vector<std::string> bodies;
};

// Runs road(RunContext&) against a fresh platform answering the pages in
// order (the last one again for any request after them).
Outcome runList(const char* path, const std::vector<Reply>& pages, const Setting& s,
                const std::function<Status(const RunContext&)>& road) {
  // A new platform per run, so the recorded requests belong to this run alone and each road starts
  // from the first page.
  TestPlatform platform;
  platform.onSequence("POST", path, pages);
  Runtime rt;
  // s.format must be a format parseOutputFormat accepts, since the result is dereferenced
  // directly.
  rt.outputFormat = *parseOutputFormat(s.format);
  rt.matchFlag = s.match;
  rt.io = output::IO::buffered(s.profile);
  cli::Command cmd("list");
  const cli::Args args;
  const Subcommand sub{.use = "list"};
  const FlagStore store;
  // The context is built from empty args, subcommand and flag store, with org and client set by
  // hand instead of through command setup.
  RunContext r(rt, cmd, args, sub, store);
  r.org = "org1";
  r.client = api::NewClient(platform.baseURL());
  const Status st = road(r);
  // The status becomes "ok" or the error message, so the two roads' outcomes compare as plain
  // strings.
  Outcome run{rt.io->outText(), rt.io->errText(), st ? "ok" : st.error().message(), {}};
  // Request bodies show whether both roads asked for the same pages with the same parameters.
  for (const auto& req : platform.requests()) run.bodies.push_back(req.body);
  return run;
}

void expectSameRun(const Outcome& got, const Outcome& want) {
  EXPECT_EQ(got.status, want.status);
  // Compared with == so that a failure prints only the first 3000 bytes of each output, which runs
  // to hundreds of kilobytes in the spool test.
  EXPECT_TRUE(got.out == want.out) << "printed:\n"
                                   << got.out.substr(0, 3000) << "\nbefore:\n"
                                   << want.out.substr(0, 3000);
  EXPECT_EQ(got.err, want.err);
  EXPECT_EQ(got.bodies, want.bodies);
}

// Builds a list reply from raw JSON data; when pagination is empty, the field is left out
// entirely.
Reply page(const std::string& data, const std::string& pagination = "") {
  return Reply::json(R"({"data":)" + data +
                     (pagination.empty() ? "" : R"(,"pagination":)" + pagination) + "}");
}

// ---- members -------------------------------------------------------------------

ListView<identity::Member> membersView(bool blankBeforeCount = false,
                                       std::function<bool(const identity::Member&)> keep = {}) {
  // keep is an optional filter applied before --match, and blankBeforeCount asks for the extra
  // empty line before the count.
  return {
      .fetching = "fetching members",
      .parsing = "parsing members",
      .empty = "No members found.",
      .headers = {"ID", "NAME", "ROLES", "JOB TITLE", "ORG UNIT", "MANAGER"},
      .row =
          [](const identity::Member& m) {
            return std::vector<std::string>{m.ID,         m.AccountName(), m.RolesLabel(),
                                            m.JobTitle(), m.OrgUnitName(), m.ManagerName()};
          },
      .count = "{} member(s)",
      .blankBeforeCount = blankBeforeCount,
      .keep = std::move(keep),
  };
}

// The list as the members command reads it.
Status listMembers(const RunContext& r, const ListView<identity::Member>& view) {
  // The road under test: listRecords pages through ListMembers with jobs included and prints
  // records as they arrive.
  api::ListMembersParams request;
  request.IncludeJobs = true;
  return listRecords(r, request, inOrg(r, &api::Client::ListMembers), view);
}

auto membersFetch(const RunContext& r) {
  // The reference road's page fetcher. It sends the same parameters as listMembers, so both roads
  // must produce identical request bodies. It holds r by reference, so it must not outlive the
  // context.
  return [&r](api::ListParams page) {
    api::ListMembersParams params;
    params.ListParams = std::move(page);
    params.IncludeJobs = true;
    return r.api().ListMembers(r.org, params);
  };
}

std::string member(int i, std::string_view name, std::string_view unit,
                   std::string_view extra = "") {
  // Twelve placeholders, with doubled braces escaping the JSON ones. Status alternates between 0
  // and 1 and the title ends in i%4. The level is empty for multiples of 5 and i%7 otherwise.
  // extra is spliced in as further fields before the closing brace; member 3, for example, gets
  // "Engineer 3".
  return fmt::format(
      R"({{"id":"m{}","status":{},"roles":["Manager","people_operations"],"account_id":"a{}",)"
      R"("organization_id":"o1",)"
      R"("account":{{"id":"a{}","full_name":"{}","email":"m{}@example.com"}},)"
      R"("organization_unit":{{"id":"{}","name":"Unit {}"}},)"
      R"("jobs":[{{"id":"j{}","title":"Engineer {}","start_date":"2024-01-01",)"
      R"("job_profile":{{"id":"p","level":"{}"}}}}]{}}})",
      i, i % 2, i, i, name, i, unit, unit, i, i % 4, i % 5 == 0 ? "" : std::to_string(i % 7),
      extra);
}

const std::vector<Reply>& twoMemberPages() {
  // Two pages with three members. The names carry JSON escapes, quotes, a tab and markup-like
  // characters, and page 1 names page 2 as next. The vector is static, so every call shares the
  // same replies.
  static const std::vector<Reply> pages = {
      page(
          "[" + member(1, "Ada Lovelace", "u1") + "," +
              member(2, "Caf\\u00e9 \\u65e5\\u672c <R&D>", "u2", R"(,"employee_identifier":"E2")") +
              "]",
          R"({"page":1,"page_next":2})"),
      page("[" + member(3, "Grace \\\"Amazing\\\" Hopper\\twith a tab", "u1") + "]",
           R"({"page":2,"page_count":2})"),
  };
  return pages;
}

// The display records of the pages, as the road before converted them.
std::vector<identity::Member> displayed(const std::vector<Reply>& pages) {
  // Decodes each reply and converts each API member to a display member, giving the records the
  // JSON output must equal independently of either road.
  std::vector<identity::Member> out;
  for (const auto& p : pages) {
    api::APIListResponse<api::Member> answer;
    EXPECT_TRUE(json::decode(p.body, answer));
    for (const auto& m : answer.Data) {
      identity::Member d;
      EXPECT_TRUE(transcodeThroughText(m, d));
      out.push_back(std::move(d));
    }
  }
  return out;
}

bool inUnit1(const identity::Member& m) {
  return m.OrganizationUnit && m.OrganizationUnit->ID == "u1";
}

TEST(ListOutput, MembersPrintAsBefore) {
  // Every combination of format, colour profile, --match pattern, blank line and keep filter runs
  // both roads on the same pages, 120 pairs in all.
  for (const char* format : {"json", "table", "card"}) {
    for (ColorProfile profile : {ColorProfile::Plain, ColorProfile::TrueColor}) {
      for (const char* match : {"", "ada|hopper", "CAF\xc3\x89", "r.u0026d", "nobody"}) {
        for (bool blank : {false, true}) {
          for (bool keep : {false, true}) {
            const Setting s{format, match, profile};
            SCOPED_TRACE(describe(s) + (blank ? " blank" : "") + (keep ? " keep u1" : ""));
            const auto view = keep ? membersView(blank, inUnit1) : membersView(blank);
            const Outcome now = runList(kMembersPath, twoMemberPages(), s,
                                        [&](const RunContext& r) { return listMembers(r, view); });
            const Outcome before =
                runList(kMembersPath, twoMemberPages(), s, [&](const RunContext& r) {
                  return previousListRecords(r, membersFetch(r), {}, view);
                });
            expectSameRun(now, before);
            EXPECT_EQ(now.status, "ok");
            // Two requests: page 1 names page 2, and page 2 names no next page.
            EXPECT_EQ(now.bodies.size(), 2u);
          }
        }
      }
    }
  }
}

// The forms spelled out: the JSON of the display records, indented, and a
// newline; an empty line, the table, the count line and an empty line.
TEST(ListOutput, MembersInTheirExactForms) {
  const auto records = displayed(twoMemberPages());
  ASSERT_EQ(records.size(), 3u);
  const auto view = membersView();

  const Outcome asJSON = runList(kMembersPath, twoMemberPages(), {"json"},
                                 [&](const RunContext& r) { return listMembers(r, view); });
  // The JSON form is the display records encoded with indentation plus one newline; the next check
  // pins how the unusual name characters are escaped in it.
  EXPECT_EQ(asJSON.out, *json::encode(records, true) + "\n");
  EXPECT_NE(asJSON.out.find(
                "\"full_name\": \"Caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac \\u003cR\\u0026D\\u003e\""),
            std::string::npos)
      << asJSON.out;

  // The table form is an empty line, the table as Table::Render draws it for the profile, the
  // muted count line and a closing empty line.
  for (ColorProfile profile : {ColorProfile::Plain, ColorProfile::ANSI256}) {
    const Outcome asTable = runList(kMembersPath, twoMemberPages(), {"table", "", profile},
                                    [&](const RunContext& r) { return listMembers(r, view); });
    output::Table table = output::NewTable(view.headers);
    for (const auto& m : records) table.AddRow(view.row(m));
    auto count = output::IO::buffered(profile);
    output::Muted(*count, "3 member(s)");
    EXPECT_EQ(asTable.out, "\n" + table.Render(profile) + count->outText() + "\n");
  }

  // One page and one row, so the widths can be checked by hand. ID is 2+3=5, the name is 33+3=36
  // and ROLES is 26+3=29, and the rule spans the column sum, 104.
  const Outcome plain = runList(kMembersPath, {twoMemberPages()[1]}, {"table"},
                                [&](const RunContext& r) { return listMembers(r, view); });
  // Widths: the widest header or cell in bytes, plus 3; the tab is one blank.
  EXPECT_EQ(plain.out,
            "\n"
            "  ID   NAME                                ROLES                        "
            "JOB TITLE    ORG UNIT   MANAGER   \n"
            "  " +
                output::horizontalRule(5 + 36 + 29 + 13 + 11 + 10) +
                "\n"
                "  m3   Grace \"Amazing\" Hopper with a tab   manager, people_operations   "
                "Engineer 3   Unit u1    -         \n"
                "  1 member(s)\n"
                "\n");
}

// Enough records that the JSON and the table rows move to the spool's file.
TEST(ListOutput, ThousandsOfMembersThroughTheSpool) {
  // Three pages of 700 members, 2100 in all, with names of varying length spread over three units.
  std::vector<Reply> pages;
  for (int p = 0; p < 3; ++p) {
    std::string data = "[";
    for (int i = 0; i < 700; ++i) {
      const int n = p * 700 + i;
      if (i > 0) data += ",";
      data += member(n, "Member " + std::to_string(n) + std::string(n % 23, 'x'),
                     "u" + std::to_string(n % 3));
    }
    data += "]";
    // Page 1 points to 2 and page 2 to 3; the last page has no pagination.
    pages.push_back(page(data, p < 2 ? fmt::format(R"({{"page_next":{}}})", p + 2) : ""));
  }
  const auto records = displayed(pages);
  ASSERT_EQ(records.size(), 2100u);
  for (const Setting& s : {Setting{"json"}, Setting{"table"}, Setting{"card"},
                           Setting{"table", "", ColorProfile::TrueColor}, Setting{"json", "7"}}) {
    SCOPED_TRACE(describe(s));
    const auto view = membersView(true);
    const Outcome now =
        runList(kMembersPath, pages, s, [&](const RunContext& r) { return listMembers(r, view); });
    const Outcome before = runList(kMembersPath, pages, s, [&](const RunContext& r) {
      return previousListRecords(r, membersFetch(r), {}, view);
    });
    expectSameRun(now, before);
    // Each output must pass 3 << 16 = 196608 bytes, the size this test relies on to push the list
    // into the spool's file.
    EXPECT_GT(now.out.size(), 3u << 16);
    // Only unfiltered JSON is compared with the directly encoded records; filtered runs must still
    // match the reference road.
    if (s.format == "json" && s.match.empty()) {
      EXPECT_TRUE(now.out == *json::encode(records, true) + "\n");
    }
  }
}

TEST(ListOutput, NothingLeftPrintsTheEmptyForm) {
  using Keep = std::function<bool(const identity::Member&)>;
  const Keep noUnit = [](const identity::Member& m) { return !m.OrganizationUnit; };
  const Keep inUnit2 = [](const identity::Member& m) {
    return m.OrganizationUnit && m.OrganizationUnit->ID == "u2";
  };
  // An empty page that points on, then a page whose data is null: neither yields a record.
  const std::vector<Reply> none = {page("[]", R"({"page_next":2})"), page("null")};
  struct Case {
    std::string name;
    std::vector<Reply> pages;
    std::string match;
    Keep keep;
  } cases[] = {
      {"no records on any page", none, "", {}},
      {"--match drops every record", twoMemberPages(), "nobody", {}},
      {"the view's filter drops every record", twoMemberPages(), "", noUnit},
      {"each drops what the other keeps", twoMemberPages(), "ada", inUnit2},
  };
  // Each way of ending with no records, whether no data, --match, keep or the two together, must
  // give the same empty form.
  for (const auto& c : cases) {
    for (const char* format : {"json", "table", "card"}) {
      const Setting s{format, c.match, ColorProfile::TrueColor};
      SCOPED_TRACE(c.name + " " + describe(s));
      const auto view = membersView(false, c.keep);
      const Outcome now = runList(kMembersPath, c.pages, s,
                                  [&](const RunContext& r) { return listMembers(r, view); });
      const Outcome before = runList(kMembersPath, c.pages, s, [&](const RunContext& r) {
        return previousListRecords(r, membersFetch(r), {}, view);
      });
      expectSameRun(now, before);
      EXPECT_EQ(now.status, "ok");
      // The expected non-JSON output is the warning exactly as output::Warn writes it with the
      // same profile.
      auto warning = output::IO::buffered(ColorProfile::TrueColor);
      output::Warn(*warning, "No members found.");
      EXPECT_EQ(now.out, std::string(format) == "json" ? "[]\n" : warning->outText());
    }
  }
}

// The records gathered first and then printed, as the commands that looked
// at the records first did, print what the list road prints.
TEST(ListOutput, GatheredRecordsPrintAsTheListRoadDoes) {
  // Gathering with collectAll and then printing with previousPrintList must match listRecords, for
  // both full and empty pages.
  for (const char* format : {"json", "table", "card"}) {
    for (bool empty : {false, true}) {
      const Setting s{format, "", ColorProfile::ANSI16};
      SCOPED_TRACE(describe(s) + (empty ? " empty" : ""));
      const auto pages = empty ? std::vector<Reply>{page("[]")} : twoMemberPages();
      const auto view = membersView(true);
      // road(previous) chooses the side, so both runList calls share one setup.
      const auto road = [&](bool previous) {
        return [&, previous](const RunContext& r) -> Status {
          if (!previous) return listMembers(r, view);
          auto records =
              collectAll<identity::Member>(membersFetch(r), {}, view.fetching, view.parsing);
          if (!records) return std::move(records).error();
          return previousPrintList(r, *records, view);
        };
      };
      expectSameRun(runList(kMembersPath, pages, s, road(false)),
                    runList(kMembersPath, pages, s, road(true)));
    }
  }
}

// ---- check-ins: records that may not convert ------------------------------------

ListView<identity::OKRCheckIn> checkInsView() {
  // No keep filter and no blank line before the count.
  return {
      .fetching = "fetching check-ins",
      .parsing = "parsing check-ins",
      .empty = "No check-ins found.",
      .headers = {"ID", "CONFIDENCE", "NOTE", "CREATED"},
      .row =
          [](const identity::OKRCheckIn& c) {
            return std::vector<std::string>{c.ID, c.ConfidenceLabel(), c.Note, c.InsertedAt};
          },
      .count = "{} check-in(s)",
  };
}

Status listCheckIns(const RunContext& r, const ListView<identity::OKRCheckIn>& view) {
  api::ListCheckInsForOKRParams request;
  request.OKRID = "ok1";
  return listRecords(r, request, inOrg(r, &api::Client::ListCheckInsForOKR), view);
}

auto checkInsFetch(const RunContext& r) {
  // Same parameters as listCheckIns; r is held by reference.
  return [&r](api::ListParams page) {
    api::ListCheckInsForOKRParams params;
    params.ListParams = std::move(page);
    params.OKRID = "ok1";
    return r.api().ListCheckInsForOKR(r.org, params);
  };
}

// key_result_updates is spliced in raw, so each page can carry values that convert or not.
std::string checkIn(std::string_view id, std::string_view updates) {
  return fmt::format(R"({{"id":"{}","okr_id":"ok1","member_id":"m1","confidence":60,"note":"n {}",)"
                     R"("inserted_at":"2024-05-01T10:00:00Z","key_result_updates":{}}})",
                     id, id, updates);
}

// Both records convert: a string under k1, and null.
const Reply kGoodFirst =
    page("[" + checkIn("c1", R"({"k1":"1.5"})") + "," + checkIn("c2", "null") + "]",
         R"({"page_next":2})");
// c2's boolean under k1 does not convert, while c1 and c3 do; page 2 is named as next.
const Reply kMisfitFirst =
    page("[" + checkIn("c1", R"({"k1":"1.5"})") + "," + checkIn("c2", R"({"k1":true})") + "," +
             checkIn("c3", "{}") + "]",
         R"({"page_next":2})");
// A number under k4 converts.
const Reply kGoodSecond = page("[" + checkIn("c4", R"({"k4":4})") + "]");
// An array under k2 does not convert.
const Reply kMisfitSecond = page("[" + checkIn("c4", R"({"k2":[1]})") + "]");
const Reply kFailure = Reply::json(R"({"error":"boom"})", 500);
// Served as page 2 but naming page 1 as next, so paging must stop with an error.
const Reply kBackwards = page("[" + checkIn("c4", "{}") + "]", R"({"page_next":1})");

// The client's own message, prefixed with the view's fetching text.
constexpr std::string_view kFetchFailed =
    R"(fetching check-ins: kestrine api error: status 500: {"error":"boom"})";
constexpr std::string_view kMisfit =
    "parsing check-ins: parsing API data: parsing key_result_updates[k1]: ";

// In every case both pages are requested before an error is reported, and nothing reaches standard
// output. A fetch failure on any page wins over a misfit, a misfit wins over an invalid --match,
// and among misfits the first record's error is kept.
TEST(ListOutput, ErrorsComeInTheOrderTheyDidAndPrintNothing) {
  struct Case {
    std::string name;
    std::vector<Reply> pages;
    std::string match;
    std::string want;  // how the error starts
  } cases[] = {
      {"a misfit on page 1, then page 2 fails",
       {kMisfitFirst, kFailure},
       "",
       std::string(kFetchFailed)},
      {"a misfit on page 1, page 2 good", {kMisfitFirst, kGoodSecond}, "", std::string(kMisfit)},
      {"misfits on both pages: the first one",
       {kMisfitFirst, kMisfitSecond},
       "",
       std::string(kMisfit)},
      {"page 2 fails after a good page 1", {kGoodFirst, kFailure}, "", std::string(kFetchFailed)},
      {"page 2 points back",
       {kGoodFirst, kBackwards},
       "",
       "fetching check-ins: pagination did not advance: page 2 points to page 1"},
      {"an invalid --match, once the pages are read",
       {kGoodFirst, kGoodSecond},
       "(",
       "invalid --match pattern: "},
      {"an invalid --match and page 2 failing",
       {kGoodFirst, kFailure},
       "(",
       std::string(kFetchFailed)},
      {"an invalid --match and a misfit", {kMisfitFirst, kGoodSecond}, "[", std::string(kMisfit)},
  };
  for (const auto& c : cases) {
    for (const char* format : {"json", "table", "card"}) {
      const Setting s{format, c.match};
      SCOPED_TRACE(c.name + " " + describe(s));
      const auto view = checkInsView();
      const Outcome now = runList(kCheckInsPath, c.pages, s,
                                  [&](const RunContext& r) { return listCheckIns(r, view); });
      const Outcome before = runList(kCheckInsPath, c.pages, s, [&](const RunContext& r) {
        return previousListRecords(r, checkInsFetch(r), {}, view);
      });
      expectSameRun(now, before);
      EXPECT_TRUE(now.status.starts_with(c.want)) << now.status;
      EXPECT_EQ(now.out, "");
      EXPECT_EQ(now.bodies.size(), 2u) << "both pages are requested";
    }
  }
}

TEST(ListOutput, CollectAllConvertsAndFailsAsBefore) {
  // Pairings of good and misfit pages plus one failing fetch: collectAll's records, written as
  // compact JSON, or its error must equal previousGather's.
  const std::vector<std::vector<Reply>> cases = {{kMisfitFirst, kFailure},
                                                 {kMisfitFirst, kGoodSecond},
                                                 {kGoodFirst, kMisfitSecond},
                                                 {kGoodFirst, kGoodSecond}};
  for (const auto& pages : cases) {
    const auto view = checkInsView();
    const auto road = [&](bool previous) {
      return [&, previous](const RunContext& r) -> Status {
        auto records = previous ? previousGather(checkInsFetch(r), {}, view)
                                : collectAll<identity::OKRCheckIn>(checkInsFetch(r), {},
                                                                   view.fetching, view.parsing);
        if (!records) return std::move(records).error();
        // Compact encoding is enough, since only the two roads' texts are compared.
        auto text = json::encode(*records);
        if (!text) return std::move(text).error();
        r.io().writeOut(*text);
        return {};
      };
    };
    expectSameRun(runList(kCheckInsPath, pages, {}, road(false)),
                  runList(kCheckInsPath, pages, {}, road(true)));
  }
}

// ---- when the spool's file cannot take the list ---------------------------------

void fillAndPrint(const char* format) {
  // Writes 20000 records through ListOutput, each as a JSON string element or a two-cell row, then
  // prints. Status and printed size go to standard error, where EXPECT_EXIT matches its pattern.
  Runtime rt;
  rt.outputFormat = *parseOutputFormat(format);
  rt.io = output::IO::buffered();
  ListOutput out(rt, {"ID", "NAME"});
  for (int i = 0; i < 20000; ++i) {
    // In JSON mode each element is written and then counted with recordWritten; otherwise it
    // becomes a table row.
    if (out.json()) {
      out.jsonElement().string(std::string(40, 'j') + std::to_string(i));
      out.recordWritten();
    } else {
      out.addRow({std::to_string(i), "a name of some length"});
    }
  }
  const Status st = out.print("No things found.", {}, [] {});
  std::fprintf(stderr, "status=%s printed=%zu\n", st ? "ok" : st.error().message().c_str(),
               rt.io->outText().size());
}

TEST(ListOutput, ASpoolThatCannotHoldTheListFailsAndPrintsNothing) {
  // underAFileSizeLimit runs the body under a file size limit that the spool's file exceeds. Exit
  // code 0 shows the child runs to the end. The status names the spool's file for every format,
  // JSON with its own prefix, and printed=0 shows nothing reached standard output.
  EXPECT_EXIT(underAFileSizeLimit([] { fillAndPrint("json"); }), ::testing::ExitedWithCode(0),
              "status=writing JSON output: the temporary file holding the list failed printed=0");
  EXPECT_EXIT(underAFileSizeLimit([] { fillAndPrint("table"); }), ::testing::ExitedWithCode(0),
              "status=writing output: the temporary file holding the list failed printed=0");
  EXPECT_EXIT(underAFileSizeLimit([] { fillAndPrint("card"); }), ::testing::ExitedWithCode(0),
              "status=writing output: the temporary file holding the list failed printed=0");
}

}  // namespace
}  // namespace kt::cmd
