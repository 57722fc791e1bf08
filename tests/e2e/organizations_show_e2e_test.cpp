// organizations show: the rich view against a full fixture, and against one
// whose side lookups fail (the view still prints, with its warnings, and
// succeeds).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "organizations_fixture.h"
#include "output/style.h"
#include "output/table.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Acme as get-organization returns it: purpose 0 is shown by the view as "production" (see
// headOfView).
constexpr char kAcme[] =
    R"({"data":{"id":"org-1","name":"Acme","status":0,"purpose":0,)"
    R"("inserted_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-01T00:00:00Z"}})";

// Builds one org-1 member with one job; status and the raw JSON roles array are inserted as given,
// and the other IDs derive from id, e.g. "m1" gives account "a-m1" and job "j-m1".
std::string member(std::string_view id, int status, std::string_view roles) {
  return fmt::format(
      R"({{"id":"{}","status":{},"roles":{},"account_id":"a-{}","organization_id":"org-1",)"
      R"("jobs":[{{"id":"j-{}","title":"Engineer","start_date":"2024-01-01",)"
      R"("job_profile":{{"id":"p1","job_group":"IC","family":"Eng","role":"Engineer",)"
      R"("level":"3","level_name":"Senior","grade":"P3"}}}}]}})",
      id, status, roles, id, id);
}

// Every successful view of Acme begins with these lines: an empty line, the banner, then the
// Organization section with ID, Name and Purpose.
std::string headOfView() {
  return "\n" + banner("Acme", "production") + viewHeading("  Organization") +
         kvLine("  ID", "org-1") + kvLine("  Name", "Acme") + kvLine("  Purpose", "production");
}

class OrgsShow : public OrgsE2E {
 protected:
  // Every OrgsShow test starts from these answers for org-1; a test that registers a path again
  // replaces the answer for that path.
  void SetUp() override {
    OrgsE2E::SetUp();
    answer("get-organization", kAcme);
    answer("list-organizational-units",
           R"({"data":[{"id":"u1","name":"Engineering","parent_id":null},)"
           R"({"id":"u2","name":"Backend","parent_id":"u1"}],)"
           R"("pagination":{"page":1,"page_size":20,"page_next":2}})");
    // Members on two pages: the summary counts all of them.
    platform.onRequest("POST", orgPath("list-members"), [](const RecordedRequest& req) {
      // The page is chosen by searching the request body for "page":2; any other body gets page 1,
      // whose page_next of 2 makes the command ask again.
      if (req.body.find(R"("page":2)") != std::string::npos) {
        return Reply::json(fmt::format(
            R"({{"data":[{}],"pagination":{{"page":2}}}})",
            member("m3", 0, R"(["system_administrator","people_operations","owner"])")));
      }
      return Reply::json(fmt::format(
          R"({{"data":[{},{}],"pagination":{{"page":1,"page_next":2}}}})",
          member("m1", 0, R"(["manager","member"])"), member("m2", 1, R"(["member","Manager"])")));
    });
  }
};

// Counts traced from the fixture: m1 and m3 have status 0 and m2 status 1, giving Total 3, Active
// 2, Disabled 1; "member" appears in m1 and m2 (2), "manager" only lowercase in m1 (1), while m2's
// "Manager" and m3's "owner" are not listed. Roles are ordered by count, then by name. Your
// Membership roles come from the session answer, not from the members list.
TEST_F(OrgsShow, FullView) {
  auto units = output::NewTable({"ID", "NAME", "PATH"});
  units.AddRow({"u1", "Engineering", "-"});
  units.AddRow({"u2", "Backend", "-"});
  const std::string want =
      headOfView() + viewHeading("  Your Membership") + kvLine("  Member ID", "m1") +
      kvLine("  Roles", "manager, people_operations") + viewHeading("  Org Units") +
      units.Render(output::ColorProfile::Plain) + "    2 unit(s)\n" + viewHeading("  Members") +
      kvLine("  Total", "3") + kvLine("  Active", "2") + kvLine("  Disabled", "1") +
      viewHeading("  Roles") + kvLine("  member", "2") + kvLine("  manager", "1") +
      kvLine("  people_operations", "1") +
      // Wider than the key column: the output library lays the key out without
      // its leading blanks.
      "  system_administrator:  1\n" + "\n";

  // The view has no JSON or card form: every format prints it alike.
  for (const std::string format : {"table", "json", "card"}) {
    // Each format runs the command again, which is why every path below was requested three times.
    SCOPED_TRACE(format);
    const auto r = kt.run({"organizations", "show", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, want);
  }
  // One units request without list parameters: only the first page is shown.
  EXPECT_THAT(bodies(orgPath("list-organizational-units")), ElementsAre("{}", "{}", "{}"));
  // Three runs, each reading members pages 1 and 2, give six bodies; each asks for 100 per page
  // with jobs included.
  const auto members = bodies(orgPath("list-members"));
  ASSERT_EQ(members.size(), 6u);
  EXPECT_EQ(members[0], R"({"page":1,"page_size":100,"include_jobs":true})");
  EXPECT_EQ(members[1], R"({"page":2,"page_size":100,"include_jobs":true})");
}

// With colour forced, the org and member IDs are rendered in the muted style and sit at the end of
// their key/value lines.
TEST_F(OrgsShow, IDsAreMutedAndKeepTheirColour) {
  kt.setEnv("CLICOLOR_FORCE", "1");
  const auto r = kt.run({"organizations", "show"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string id = output::MutedStyle.render("org-1", output::ColorProfile::ANSI16);
  EXPECT_THAT(r.out, HasSubstr(" " + id + "\n"));
  EXPECT_THAT(
      r.out, HasSubstr(" " + output::MutedStyle.render("m1", output::ColorProfile::ANSI16) + "\n"));
  EXPECT_EQ(r.out.find("?["), std::string::npos) << r.out;
}

// Units answer 500, members fail with 503 on page 2 after page 1 succeeds, and the session answers
// 500; the command still exits 0 with an empty standard error.
TEST_F(OrgsShow, FailedSideLookupsBecomeWarningsAndTheViewSucceeds) {
  answer("list-organizational-units", R"({"error":"units down"})", 500);
  // The members fail on their second page: none of them are summarised.
  platform.onSequence(
      "POST", orgPath("list-members"),
      {Reply::json(fmt::format(R"({{"data":[{}],"pagination":{{"page":1,"page_next":2}}}})",
                               member("m1", 0, R"(["member"])"))),
       Reply::json(R"({"error":"members down"})", 503)});
  // This replaces the fixture's session answer, so resolving the caller's membership fails too.
  platform.on("GET", "/api/session/", Reply::json(R"({"error":"session down"})", 500));

  // With the ID given, no active organization is needed before the view.
  const auto r = kt.run({"organizations", "show", "org-1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Only the organization block remains; the three failures are listed on standard output in
  // order, units, members, then the membership context, each with its underlying error text.
  EXPECT_EQ(r.out,
            headOfView() + sectionHeading("Lookup Warnings") +
                "  ⚠ Org-unit lookup failed: kestrine api error: status 500: "
                "{\"error\":\"units down\"}\n"
                "  ⚠ Member summary lookup failed: kestrine api error: status 503: "
                "{\"error\":\"members down\"}\n"
                "  ⚠ Unable to resolve your membership context: fetching identity: API error 500: "
                "{\"error\":\"session down\"}\n"
                "\n");
}

// For org-9 the caller has no membership, so there is no Your Membership section and no warning
// for it.
TEST_F(OrgsShow, OtherRoleTextsAreCountedButNotListed) {
  // Another organization: no membership of the caller, and no warning for it.
  platform.on("POST", orgPath("get-organization", "org-9"),
              Reply::json(R"({"data":{"id":"org-9","name":"Outside","purpose":1}})"));
  platform.on("POST", orgPath("list-organizational-units", "org-9"), Reply::json(R"({"data":[]})"));
  platform.on(
      "POST", orgPath("list-members", "org-9"),
      Reply::json(fmt::format(R"({{"data":[{}]}})", member("x1", 0, R"(["Member","owner"])"))));
  const auto r = kt.run({"organizations", "show", "org-9"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Purpose 1 shows as "sandbox"; with no units there is no Org Units section, with no disabled
  // member no Disabled line, and the Roles heading stands alone because neither "Member" nor
  // "owner" is listed.
  EXPECT_EQ(r.out, "\n" + banner("Outside", "sandbox") + viewHeading("  Organization") +
                       kvLine("  ID", "org-9") + kvLine("  Name", "Outside") +
                       kvLine("  Purpose", "sandbox") + viewHeading("  Members") +
                       kvLine("  Total", "1") + kvLine("  Active", "1") + viewHeading("  Roles") +
                       "\n");
}

// The organization read is the one lookup whose failure is fatal: exit 1, nothing on standard
// output, and the error wrapped as "fetching organization".
TEST_F(OrgsShow, TheOrganizationItselfMustBeRead) {
  answer("get-organization", R"({"error":"nope"})", 500);
  auto r = kt.run({"organizations", "show"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "  ✗ fetching organization: kestrine api error: status 500: {\"error\":\"nope\"}\n");

  r = kt.run({"organizations", "show", "a", "b"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("accepts at most 1 arg(s), received 2"));
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
