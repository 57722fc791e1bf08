// kt members show and kt members show-reporting-lines as a user meets them:
// the real kt binary against the fake platform, the requests sent and the
// whole screens printed.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "output/style.h"
#include "output/table.h"
#include "support/group_e2e.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Request paths are compared as strings against these, both in the handlers and in the recorded
// requests.
const std::string kGetMember = orgPath("organizations", "get-member");
const std::string kListMembers = orgPath("organizations", "list-members");
const std::string kReportingLine = orgPath("organizations", "all-members-for-reporting-line");

// The rule of the banner and the table, in plain text.
std::string rule(std::size_t n) {
  // Indented by two spaces like every other line of these screens; n is the width of the rule.
  return "  " + output::horizontalRule(n) + "\n";
}

class MembersShowTest : public GroupE2ETest {
 protected:
  MembersShowTest() : GroupE2ETest("organizations") {}

  // get-member answered per member ID from the given records; any other ID 404.
  void members(std::map<std::string, std::string> records) {
    // The records are captured by value, so the handler outlives this call; calling members()
    // again installs a new handler, which the m6 case below relies on.
    platform.onRequest("POST", kGetMember, [records](const RecordedRequest& req) {
      auto body = core::json::parse(req.body);
      const auto* id = body ? body->get("member_id") : nullptr;
      auto it = id != nullptr ? records.find(id->asString()) : records.end();
      // A missing body, a missing member_id or an unknown ID all get the same 404 body, which the
      // error messages in later tests quote.
      if (it == records.end()) return Reply::json(R"({"error":"gone"})", 404);
      // The braces are doubled because fmt treats a single brace as a placeholder.
      return Reply::json(fmt::format(R"({{"data":{}}})", it->second));
    });
  }
  void memberList(std::vector<std::string> pages) {
    // The pages are captured by value and handed to pagedReply for each list-members request.
    platform.onRequest("POST", kListMembers,
                       [pages](const RecordedRequest& req) { return pagedReply(req, pages); });
  }
};

// ---- members show ------------------------------------------------------------------

constexpr char kPat[] = R"({"id":"m1","status":0,"roles":["Manager","member"],"account_id":"a1",
  "account":{"id":"a1","email":"pat@example.com","full_name":"Pat Example"},
  "join_date":"2021-04-01","leave_date":"2025-12-31","employee_identifier":"E-7",
  "manager_member_id":"m9","organization_unit":{"id":"u1","name":"Engineering","parent_id":null},
  "jobs":[{"id":"j1","title":"Engineer","start_date":"2022-01-01"},
          {"id":"j2","title":"Staff Engineer","start_date":"2024-01-01",
           "employment_type":"full_time",
           "job_profile":{"id":"p2","job_group":"IC","family":"Eng","role":"Staff","level":"4",
                          "level_name":"Staff","grade":"P4"}}]})";
// Pat's manager: it has a job but no organization unit, and its CEO title is what the Manager
// block shows.
constexpr char kAda[] = R"({"id":"m9","status":0,"roles":["manager"],"account_id":"a9",
  "account":{"id":"a9","email":"ada@example.com","full_name":"Ada Chief"},
  "jobs":[{"id":"j9","title":"CEO","start_date":"2019-01-01"}]})";

// Two pages of members: m2 and m3 report to m1 (m3 on the second page); m4
// names "M1", which is no match.
const std::vector<std::string> kOrganization = {
    fmt::format(R"([{},{{"id":"m2","status":0,"manager_member_id":"m1","account_id":"a2",
      "account":{{"id":"a2","email":"","full_name":"Lee Report"}},
      "jobs":[{{"id":"j3","title":"Engineer","start_date":"2023-01-01"}}]}}])",
                kPat),
    R"([{"id":"m3","status":0,"manager_member_id":"m1","account_id":"a3"},
        {"id":"m4","status":0,"manager_member_id":"M1","account_id":"a4"}])"};

// The reporting line runs from the top of the organization down to m1, and the view draws it in
// that order.
constexpr char kChain[] = R"({"data":[
  {"id":"m10","status":0,"account_id":"a10","account":{"id":"a10","email":"","full_name":"Top Boss"}},
  {"id":"m9","status":0,"account_id":"a9","account":{"id":"a9","email":"","full_name":"Ada Chief"}},
  {"id":"m1","status":0,"account_id":"a1","account":{"id":"a1","email":"","full_name":"Pat Example"}}]})";

// The profile's part above the manager block, the same whatever the side
// lookups give.
std::string patProfile(std::string_view subtitle) {
  // In this block the role "Manager" is printed lowercased, status 0 as "0 (Active)", the level
  // joined with its level_name, and the job shown is j2, not j1.
  return "\n" + rule(65) + "  Pat Example — Staff Engineer\n" + "  " + std::string(subtitle) +
         "\n" + rule(65) +
         // Member
         "\n  Member\n" + kvLine("  ID", "m1") + kvLine("  Status", "0 (Active)") +
         kvLine("  Roles", "manager, member") + kvLine("  Join Date", "2021-04-01") +
         kvLine("  Leave Date", "2025-12-31") + kvLine("  Employee ID", "E-7") +
         // Account
         "\n  Account\n" + kvLine("  ID", "a1") + kvLine("  Name", "Pat Example") +
         kvLine("  Email", "pat@example.com") +
         // The current job; the platform's job_group fills no Group line.
         "\n  Job\n" + kvLine("  Title", "Staff Engineer") +
         kvLine("  Employment Type", "full_time") + kvLine("  Start Date", "2024-01-01") +
         kvLine("  Family", "Eng") + kvLine("  Level", "4 (Staff)") + kvLine("  Grade", "P4") +
         // Organization
         "\n  Organization\n" + kvLine("  Org Unit", "Engineering") + kvLine("  Org Unit ID", "u1");
}

TEST_F(MembersShowTest, ShowsTheWholeProfileWithManagerReportsAndReportingLine) {
  members({{"m1", kPat}, {"m9", kAda}});
  memberList(kOrganization);
  platform.on("POST", kReportingLine, Reply::json(kChain));

  // m3 has no account and no job, so both cells are "-"; m4 names "M1" as its manager, which does
  // not match m1, so it is left out.
  auto reports = output::NewTable({"ID", "NAME", "JOB TITLE"});
  reports.AddRow({"m2", "Lee Report", "Engineer"});
  reports.AddRow({"m3", "-", "-"});
  // The subtitle joins the unit, the manager's name and the roles with " · ".
  const std::string expected =
      patProfile("Engineering · Reports to Ada Chief · manager, member") + "\n  Manager\n" +
      kvLine("  Name", "Ada Chief") + kvLine("  ID", "m9") + kvLine("  Job Title", "CEO") +
      "\n  Direct Reports\n" + reports.Render(output::ColorProfile::Plain) +
      "\n  Reporting Line\n"
      "    Top Boss  m10\n"
      "      └─ Ada Chief  m9\n"
      "        └─ Pat Example  m1\n"
      "\n";

  // The view is text under every output format, and the global list flags
  // change none of its lookups.
  for (const auto& extra : std::vector<std::vector<std::string>>{
           {},
           {"--output", "json"},
           {"--output", "card", "--sort", "-name", "--filter", "status=1", "--match", "nobody"}}) {
    // Labels any failure with the extra flags of the current round.
    SCOPED_TRACE(fmt::format("{}", fmt::join(extra, " ")));
    std::vector<std::string> args = {"members", "show", "m1"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The platform keeps every request across the three rounds, so only the requests after this
    // index belong to this run.
    const auto before = platform.requests().size();
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);

    std::vector<std::string> sent;
    const auto all = platform.requests();
    for (std::size_t i = before; i < all.size(); ++i) {
      if (all[i].method == "POST") sent.push_back(all[i].path + " " + all[i].body);
    }
    // The same five requests in the same order for every flag set: the member, its manager, both
    // list pages and then the reporting line.
    EXPECT_THAT(sent,
                ElementsAre(kGetMember + R"( {"member_id":"m1","include_jobs":true,)"
                                         R"("include_organization_unit":true})",
                            kGetMember + R"( {"member_id":"m9","include_jobs":true,)"
                                         R"("include_organization_unit":true})",
                            kListMembers + R"( {"page":1,"page_size":100,"include_jobs":true})",
                            kListMembers + R"( {"page":2,"page_size":100,"include_jobs":true})",
                            kReportingLine + R"( {"manager_member_id":"m1"})"));
  }
}

TEST_F(MembersShowTest, FailedSideLookupsBecomeWarningsAndTheViewStillPrints) {
  // With m9 absent from the records, the manager lookup gets the handler's 404.
  members({{"m1", kPat}});  // the manager m9 answers 404
  platform.on("POST", kListMembers, Reply::json(R"({"error":"down"})", 500));
  // An empty body makes an error message with no body part, as the third warning shows.
  platform.on("POST", kReportingLine, Reply::json("", 503));

  const auto r = kt.run({"members", "show", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Without a manager the subtitle drops its "Reports to" part, the empty blocks print "None", and
  // each failure becomes one warning line while the exit code stays 0 and stderr stays empty.
  EXPECT_EQ(r.out, patProfile("Engineering · manager, member") +
                       "\n  Manager\n"
                       "    None (top of organization)\n"
                       "\n  Direct Reports\n"
                       "    None\n"
                       "\n  Lookup Warnings\n"
                       "  ─────────────────\n"
                       "  ⚠ Manager lookup failed for m9: kestrine api error: status 404: "
                       "{\"error\":\"gone\"}\n"
                       "  ⚠ Direct-reports lookup failed: kestrine api error: status 500: "
                       "{\"error\":\"down\"}\n"
                       "  ⚠ Reporting-line lookup failed: kestrine api error: status 503\n"
                       "\n");
}

TEST_F(MembersShowTest, AMemberWithLittleDataPrintsOnlyItsBlocks) {
  // No account, no manager, no roles; a job without a title; a unit without
  // a name, whose empty part still leads the subtitle.
  members({{"m5", R"({"id":"m5","status":1,"roles":["member"],"account_id":"a5",
    "organization_unit":{"id":"u5","name":""},
    "jobs":[{"id":"j5","title":"","start_date":""}]})"}});
  // A list in which nobody reports to m5, so the Direct Reports block prints "None".
  memberList({R"([{"id":"m5","status":1,"account_id":"a5"}])"});
  platform.on("POST", kReportingLine, Reply::json(R"({"data":[]})"));

  const auto r = kt.run({"members", "show", "m5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The missing name prints as "-", status 1 as "1 (Disabled)", and there is no Account block; the
  // Join Date prints "-", while Leave Date and Employee ID have no line at all, and the empty unit
  // name prints as nothing, not "-".
  EXPECT_EQ(r.out, "\n" + rule(65) + "  -\n   · member\n" + rule(65) + "\n  Member\n" +
                       kvLine("  ID", "m5") + kvLine("  Status", "1 (Disabled)") +
                       kvLine("  Roles", "member") + kvLine("  Join Date", "-") + "\n  Job\n" +
                       kvLine("  Title", "-") + "\n  Organization\n" + kvLine("  Org Unit", "") +
                       kvLine("  Org Unit ID", "u5") +
                       "\n  Manager\n    None (top of organization)\n"
                       "\n  Direct Reports\n    None\n"
                       "\n");
  // No manager named: no manager request.
  EXPECT_EQ(bodiesTo(platform, kGetMember).size(), 1u);

  // Nothing of the banner's subtitle: no subtitle line at all.
  members({{"m6", R"({"id":"m6","status":0,"roles":null,"account_id":"a6"})"}});
  // m6 has null roles, no unit and no jobs, so no part of a subtitle remains.
  const auto bare = kt.run({"members", "show", "m6"});
  ASSERT_EQ(bare.exitCode, 0) << bare.err;
  EXPECT_THAT(bare.out,
              ::testing::StartsWith("\n" + rule(65) + "  -\n" + rule(65) + "\n  Member\n"));
}

TEST_F(MembersShowTest, TheMemberItselfMustBeRead) {
  // An empty map makes every get-member request answer 404.
  members({});
  const auto r = kt.run({"members", "show", "m404"});
  // A failed read of the member itself is fatal: exit code 4, the error on stderr, nothing on
  // stdout, and no side lookup is sent.
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(r.err, "  ✗ fetching member: kestrine api error: status 404: {\"error\":\"gone\"}\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(bodiesTo(platform, kListMembers).size(), 0u);

  const auto none = kt.run({"members", "show"});
  // A missing argument is a usage error with exit code 1, refused before any request.
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(none.err, "  ✗ accepts 1 arg(s), received 0\n");
}

TEST_F(MembersShowTest, NamesFromTheDataCannotDriveTheTerminal) {
  members({{"m1", R"({"id":"m1","status":0,"roles":[],"account_id":"a1",
    "account":{"id":"a1","email":"x\u0007@example.com","full_name":"Evil\u001b[2JName"},
    "jobs":[{"id":"j1","title":"Boss\u009b1m","start_date":"2024-01-01"}]})"}});
  memberList({R"([{"id":"m2","status":0,"manager_member_id":"m1","account_id":"a2",
    "account":{"id":"a2","email":"","full_name":"Rep\u001b]0;owned\u0007"}}])"});
  platform.on("POST", kReportingLine, Reply::json(R"({"data":[{"id":"m1","status":0,
    "account_id":"a1","account":{"id":"a1","email":"","full_name":"Evil\u001b[2JName"}}]})"));

  const auto r = kt.run({"members", "show", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // ESC, BEL and the one-character CSI U+009B each become a single '?', and the visible text
  // around them stays.
  EXPECT_THAT(r.out, HasSubstr("  Evil?[2JName — Boss?1m\n"));
  EXPECT_THAT(r.out, HasSubstr(kvLine("  Email", "x?@example.com")));
  EXPECT_THAT(r.out, HasSubstr("  m2   Rep?]0;owned?   -"));
  EXPECT_THAT(r.out, HasSubstr("\n    Evil?[2JName  m1\n"));
  // None of the raw bytes are left anywhere: ESC, BEL, or the two UTF-8 bytes of U+009B.
  EXPECT_THAT(r.out, Not(HasSubstr("\x1b")));
  EXPECT_THAT(r.out, Not(HasSubstr("\x07")));
  EXPECT_THAT(r.out, Not(HasSubstr("\xc2\x9b")));
}

TEST_F(MembersShowTest, IDsAreMutedWhenColoursAreOn) {
  members({{"m1", kPat}, {"m9", kAda}});
  memberList(kOrganization);
  platform.on("POST", kReportingLine, Reply::json(kChain));
  // Forces colour even though the output is not a terminal; the expected strings are rendered with
  // the same ANSI16 profile.
  kt.setEnv("CLICOLOR_FORCE", "1");

  const auto r = kt.run({"members", "show", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto muted = [](std::string_view text) {
    return output::MutedStyle.render(text, output::ColorProfile::ANSI16);
  };
  const auto key = [](std::string_view text) {
    return output::KeyStyle.render(text, output::ColorProfile::ANSI16);
  };
  EXPECT_THAT(r.out, HasSubstr("  " + key("  ID:") + " " + muted("m1") + "\n"));
  EXPECT_THAT(r.out, HasSubstr("    Top Boss  " + muted("m10") + "\n"));
  // The tree glyph and its indentation are muted, but the name is not.
  EXPECT_THAT(r.out, HasSubstr("    " + muted("    └─ ") + "Pat Example  " + muted("m1") + "\n"));
  // Sanitizing does not touch the escape sequences kt itself writes for its styles, so no '?['
  // appears.
  EXPECT_THAT(r.out, Not(HasSubstr("?[")));
}

// ---- members show-reporting-lines -----------------------------------------------------

// A member record of the list: ID, name ("" for no account), manager, status
// and job title ("" for no job).
std::string member(std::string_view id, std::string_view name, std::string_view manager,
                   int status = 0, std::string_view job = "") {
  // The account ID is derived from the member ID, e.g. "m2" gives "a-m2".
  std::string out = fmt::format(R"({{"id":"{}","status":{},"account_id":"a-{}")", id, status, id);
  // An empty manager is sent as an explicit null, which makes the member a root of the tree.
  out += manager.empty() ? R"(,"manager_member_id":null)"
                         : fmt::format(R"(,"manager_member_id":"{}")", manager);
  if (!name.empty()) {
    out += fmt::format(R"(,"account":{{"id":"a-{}","email":"","full_name":"{}"}})", id, name);
  }
  if (!job.empty()) {
    out +=
        fmt::format(R"(,"jobs":[{{"id":"j-{}","title":"{}","start_date":"2020-01-01"}}])", id, job);
  }
  return out + "}";
}

std::string list(std::initializer_list<std::string> records) {
  // Joins ready-made JSON records into one array, e.g. {a, b} gives "[a,b]".
  return fmt::format("[{}]", fmt::join(records, ","));
}

// Three levels under Ada, on two pages, and Orphan, whose manager the list
// does not hold.
const std::vector<std::string> kThreeLevels = {
    list({member("r1", "Ada Chief", "", 0, "CEO"), member("m2", "Bo Lead", "r1", 0, "VP"),
          member("m3", "Cy Dev", "m2", 1)}),
    list({member("m4", "Di Ops", "r1", 2), member("o1", "Orphan", "gone"),
          member("m5", "Ed Intern", "m4")})};

TEST_F(MembersShowTest, TheTreeOfTheWholeOrganization) {
  memberList(kThreeLevels);
  // Roots are members with a null manager; Orphan, whose manager "gone" is not in the list, heads
  // its own block. Job titles appear in parentheses only where a member has a job, status 1 is
  // marked [disabled] while status 2 gets no mark, and the footer counts all 6.
  const std::string expected =
      "\n"
      "  Ada Chief (CEO)  r1\n"
      "  ├─ Bo Lead (VP)  m2\n"
      "  │  └─ Cy Dev  m3 [disabled]\n"
      "  └─ Di Ops  m4\n"
      "     └─ Ed Intern  m5\n"
      "\n"
      "  Orphan  o1\n"
      "\n"
      "  6 member(s)\n"
      "\n";
  // Neither the output format nor the list flags change the tree.
  for (const auto& extra : std::vector<std::vector<std::string>>{
           {}, {"--output", "json", "--sort", "name", "--filter", "status=0", "--match", "Ada"}}) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(extra, " ")));
    std::vector<std::string> args = {"members", "show-reporting-lines"};
    args.insert(args.end(), extra.begin(), extra.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, expected);
  }
  // Each of the two runs fetches both pages, so four bodies in all.
  EXPECT_THAT(bodiesTo(platform, kListMembers),
              ElementsAre(R"({"page":1,"page_size":100,"include_jobs":true})",
                          R"({"page":2,"page_size":100,"include_jobs":true})",
                          R"({"page":1,"page_size":100,"include_jobs":true})",
                          R"({"page":2,"page_size":100,"include_jobs":true})"));
}

TEST_F(MembersShowTest, TheTreeFromAGivenMember) {
  memberList(kThreeLevels);
  // A member with a manager starts the tree as a root; the footer counts the
  // whole list.
  const auto r = kt.run({"members", "show-reporting-lines", "m2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Only m2's subtree is drawn, with m2 itself as the root, yet the footer still counts the whole
  // list.
  EXPECT_EQ(r.out,
            "\n"
            "  Bo Lead (VP)  m2\n"
            "  └─ Cy Dev  m3 [disabled]\n"
            "\n"
            "  6 member(s)\n"
            "\n");

  const auto missing = kt.run({"members", "show-reporting-lines", "nobody"});
  // A start member missing from the list is refused with exit code 1 and nothing on stdout.
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "  ✗ member nobody not found\n");
  EXPECT_EQ(missing.out, "");

  const auto two = kt.run({"members", "show-reporting-lines", "m2", "m3"});
  // More than one argument is refused as a usage error.
  EXPECT_EQ(two.exitCode, 1);
  EXPECT_EQ(two.err, "  ✗ accepts at most 1 arg(s), received 2\n");
}

TEST_F(MembersShowTest, AManagerLoopEndsTheTree) {
  // x and y manage each other; s is its own manager. None of them is at the
  // top, so the whole organization shows only Root, while the footer counts
  // every member.
  memberList({list({member("x", "Xa", "y"), member("r", "Root", ""), member("y", "Ya", "x"),
                    member("s", "Sam", "s"), member("k", "Kid", "x")})});
  const auto whole = kt.run({"members", "show-reporting-lines"});
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  // x and y manage each other, s manages itself and k sits under x, so none has a null manager;
  // only r is drawn, while the footer counts all 5.
  EXPECT_EQ(whole.out, "\n  Root  r\n\n  5 member(s)\n\n");

  // Started on the loop, the tree meets x again below y: that line is marked
  // and the drawing goes no deeper, while x's other report is still drawn.
  const auto loop = kt.run({"members", "show-reporting-lines", "x"});
  ASSERT_EQ(loop.exitCode, 0) << loop.err;
  // Meeting x again below y marks that line [manager loop] and stops going deeper there; Kid is
  // still drawn under the first x.
  EXPECT_EQ(loop.out,
            "\n"
            "  Xa  x\n"
            "  ├─ Ya  y\n"
            "  │  └─ Xa  x [manager loop]\n"
            "  └─ Kid  k\n"
            "\n"
            "  5 member(s)\n"
            "\n");

  const auto self = kt.run({"members", "show-reporting-lines", "s"});
  ASSERT_EQ(self.exitCode, 0) << self.err;
  // A member that is its own manager appears once more under itself, marked as a loop.
  EXPECT_EQ(self.out, "\n  Sam  s\n  └─ Sam  s [manager loop]\n\n  5 member(s)\n\n");
}

TEST_F(MembersShowTest, NoRootPrintsTheEmptyWarningOrAnEmptyJSONList) {
  memberList({"[]"});
  const auto empty = kt.run({"members", "show-reporting-lines"});
  EXPECT_EQ(empty.exitCode, 0);
  // An empty list still exits 0; the warning goes to stdout, and JSON output gives an empty array.
  EXPECT_EQ(empty.out, "  ⚠ No members found.\n");
  const auto js = kt.run({"members", "show-reporting-lines", "--output", "json"});
  EXPECT_EQ(js.exitCode, 0);
  EXPECT_EQ(js.out, "[]\n");

  // Everyone inside a loop: no member is at the top.
  memberList({list({member("x", "Xa", "y"), member("y", "Ya", "x")})});
  // The list holds two members but both are in a loop, so there is no root and the same warning
  // prints.
  EXPECT_EQ(kt.run({"members", "show-reporting-lines"}).out, "  ⚠ No members found.\n");
}

TEST_F(MembersShowTest, TheTreeFailsWhenTheMembersCannotBeFetched) {
  platform.on("POST", kListMembers, Reply::json(R"({"error":"no"})", 403));
  const auto r = kt.run({"members", "show-reporting-lines"});
  // The 403 ends with exit code 3, where the 404 of a missing member gave 4.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, "  ✗ fetching members: kestrine api error: status 403: {\"error\":\"no\"}\n");
}

TEST_F(MembersShowTest, TheTreeIsStyledAndItsNamesCannotDriveTheTerminal) {
  memberList({list({member("r1", "Boss\\u001b[2J", "", 0, "C\\u0007EO"),
                    member("m2", "Rep\\u001b]0;x", "r1", 1)})});
  const auto plain = kt.run({"members", "show-reporting-lines"});
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  // The tree applies the same '?' substitution to names and to job titles.
  EXPECT_EQ(plain.out,
            "\n  Boss?[2J (C?EO)  r1\n  └─ Rep?]0;x  m2 [disabled]\n\n  2 member(s)\n\n");

  // The root's name bold, glyphs, IDs and marks muted.
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto coloured = kt.run({"members", "show-reporting-lines"});
  const auto style = [](const output::Style& s, std::string_view text) {
    return s.render(text, output::ColorProfile::ANSI16);
  };
  // Only the root's name is bold; the job title stays plain, and the glyphs, IDs, the [disabled]
  // mark and the whole footer line, indentation included, are muted.
  EXPECT_EQ(coloured.out, "\n  " + style(output::BoldStyle, "Boss?[2J") + " (C?EO)  " +
                              style(output::MutedStyle, "r1") + "\n  " +
                              style(output::MutedStyle, "└─ ") + "Rep?]0;x  " +
                              style(output::MutedStyle, "m2") + " " +
                              style(output::MutedStyle, "[disabled]") + "\n\n" +
                              style(output::MutedStyle, "  2 member(s)") + "\n\n");
}

}  // namespace
}  // namespace kt::testing
