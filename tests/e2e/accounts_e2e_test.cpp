// The accounts commands as a user meets them: get with its impersonation
// block, update-name on the caller's own account, management, and the rich
// account view; the real kt binary against the fake platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "organizations_fixture.h"
#include "output/table.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AccountsTest : public OrgsE2E {
 protected:
  // The session answer with an impersonation in force.
  void impersonating() {
    // The first "impersonation":null in the stock session is swapped for an impersonation of
    // member m7. This relies on kOrgsSession containing that exact text.
    std::string session = kOrgsSession;
    const std::string none = R"("impersonation":null)";
    session.replace(
        session.find(none), none.size(),
        R"("impersonation":{"member":{"id":"m7","roles":["Member","people ops"],)"
        R"("organization_id":"org-1"},)"
        R"("account":{"id":"acc-7","full_name":"Pat Example","email":"pat@example.com"}})");
    platform.on("GET", "/api/session/", Reply::json(session));
  }
};

// These are the account rows that every table form of get starts with.
const std::string kAccountBlock = sectionHeading("Account") + kvLine("Name", "Ada Lovelace") +
                                  kvLine("Email", "ada@example.com") + kvLine("ID", "acc-1");

// ---- get ----------------------------------------------------------------------

TEST_F(AccountsTest, GetShowsTheAccountFromTheSessionAlone) {
  auto r = kt.run({"accounts", "get"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Everything shown comes from the session: the Organizations row is the count of the account's
  // organizations.
  EXPECT_EQ(r.out, kAccountBlock + kvLine("Organizations", "2") + "\n");

  r = kt.run({"accounts", "get", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The JSON form lists its four keys in alphabetical order and has org_count as a number.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"email\": \"ada@example.com\",\n"
            "  \"full_name\": \"Ada Lovelace\",\n"
            "  \"id\": \"acc-1\",\n"
            "  \"org_count\": 2\n"
            "}\n");
  // get sends no API request at all.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(AccountsTest, GetEndsWithTheImpersonationInForce) {
  impersonating();
  auto r = kt.run({"accounts", "get"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The impersonation block is added below the account rows. Roles are shown in their normalised
  // form, so "people ops" becomes "people_operations".
  EXPECT_EQ(r.out, kAccountBlock + kvLine("Organizations", "2") +
                       sectionHeading("Impersonation (active)") +
                       kvLine("As", "Pat Example (pat@example.com)") + kvLine("Member ID", "m7") +
                       kvLine("Roles", "member, people_operations") + "\n");
  // The JSON form holds nothing of the impersonation.
  r = kt.run({"accounts", "get", "--output", "json"});
  // The JSON form holds nothing of the impersonation; it keeps only the account fields and
  // org_count.
  EXPECT_EQ(r.out.find("impersonation"), std::string::npos) << r.out;
  EXPECT_THAT(r.out, HasSubstr("\"org_count\": 2\n"));
}

TEST_F(AccountsTest, GetWarnsOfAConfiguredImpersonationThatIsNotInForce) {
  // Blanks only: never applied, but still configured.
  platform.on("GET", "/api/session/", Reply::json(sessionJSON("")));
  // A member ID made only of spaces still counts as configured, so get prints the warning instead
  // of an impersonation block. The session with no memberships gives an Organizations count of 0.
  kt.writeConfig(signedInConfig("        impersonated_member_id: \"   \"\n"));
  const auto r = kt.run({"accounts", "get"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, kAccountBlock + kvLine("Organizations", "0") +
                       "\n  ⚠ Impersonation is configured, but the target member could not be "
                       "loaded.\n\n");
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(AccountsTest, GetWhileSignedOutFails) {
  // This runner has no configuration written, so it has no session to use.
  KtRunner signedOut(platform.baseURL());
  const auto r = signedOut.run({"accounts", "get"});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_THAT(r.err, HasSubstr("not authenticated — run 'kt auth login'"));
}

// ---- update-name ----------------------------------------------------------------

constexpr char kUpdateName[] = "/api/v1/a/acc-1/organizations/update-account-name";
constexpr char kAccount[] =
    R"({"data":{"id":"acc-1","email":"ada@example.com","full_name":"Ada King",)"
    R"("preferred_name":null,"pronouns":null,"confirmed_at":"2020-01-01T00:00:00Z",)"
    R"("avatar_url":null,"kind":0,"inserted_at":"2020-01-01T00:00:00Z",)"
    R"("updated_at":"2024-01-01T00:00:00Z"}})";

// The name goes to the caller's own account, acc-1 in the path. Each case prints the same success
// line, and bodies(...).back() is the body of the latest request.
TEST_F(AccountsTest, UpdateNameChangesTheCallersOwnAccount) {
  platform.on("POST", kUpdateName, Reply::json(kAccount));
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"--full-name", "Ada King"}, R"({"full_name":"Ada King"})"},
      // Given empty, the name is sent empty; the platform answers.
      {{"--full-name", ""}, R"({"full_name":""})"},
      // --data wins whole, with the keys only it can set.
      {{"--full-name", "Ignored", "--data", R"({"full_name":"Ada K","pronouns":"she/her"})"},
       R"({"full_name":"Ada K","pronouns":"she/her"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    std::vector<std::string> args = {"accounts", "update-name"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "  ✓ Account name updated\n");
    EXPECT_EQ(bodies(kUpdateName).back(), c.body);
  }

  // The JSON form prints the platform's data object with its keys in the order they arrived, not
  // sorted the way get's JSON is.
  const auto r = kt.run({"accounts", "update-name", "--full-name", "Ada King", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "acc-1",
  "email": "ada@example.com",
  "full_name": "Ada King",
  "preferred_name": null,
  "pronouns": null,
  "confirmed_at": "2020-01-01T00:00:00Z",
  "avatar_url": null,
  "kind": 0,
  "inserted_at": "2020-01-01T00:00:00Z",
  "updated_at": "2024-01-01T00:00:00Z"
}
)");
}

TEST_F(AccountsTest, UpdateNameRefusalsAndFailures) {
  // With no field flags and no --data, the command exits 1 without sending any request at all.
  auto r = kt.run({"accounts", "update-name"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ no fields provided — use field flags or --data <json>\n");
  // The body is checked before the caller is even looked up.
  EXPECT_THAT(platform.requests(), IsEmpty());

  // The --data value must be a JSON object, so an array is rejected before any request is sent.
  r = kt.run({"accounts", "update-name", "--data", "[1]"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("invalid --data JSON"));

  platform.on("POST", kUpdateName, Reply::json(R"({"error":"managed"})", 403));
  r = kt.run({"accounts", "update-name", "--full-name", "Ada King"});
  // A 403 from the platform gives exit code 3.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_THAT(r.err, HasSubstr("  ✗ updating name: kestrine api error: status 403: "));
}

// ---- management -----------------------------------------------------------------

TEST_F(AccountsTest, ManagementNamesTheManagingOrganization) {
  answer("get-account-management-for-member",
         R"({"data":{"member_id":"m1","is_managed":true,"can_update_account_name":false,)"
         R"("managing_organization":{"id":"org-1","name":"Acme","status":0,"purpose":0}}})");
  auto r = kt.run({"accounts", "management", "m1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The member argument is sent as member_id in the request body.
  EXPECT_THAT(bodies(orgPath("get-account-management-for-member")),
              ElementsAre(R"({"member_id":"m1"})"));
  // The key "Can Update Account Name:" is wider than the key column of 22: it
  // wraps inside the column and the value follows its last line.
  EXPECT_EQ(r.out, sectionHeading("Account Management") + kvLine("Member ID", "m1") +
                       kvLine("Managed", "Yes") +
                       "  Can Update Account    \n"
                       "Name:                  No\n" +
                       kvLine("Managed By", "Acme") + kvLine("Managing Org ID", "org-1") + "\n");

  // The JSON form gives the managing organization inserted_at and updated_at as empty strings,
  // though the answer never had them.
  r = kt.run({"accounts", "management", "m1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "member_id": "m1",
  "is_managed": true,
  "can_update_account_name": false,
  "managing_organization": {
    "id": "org-1",
    "name": "Acme",
    "status": 0,
    "purpose": 0,
    "inserted_at": "",
    "updated_at": ""
  }
}
)");
}

TEST_F(AccountsTest, ManagementOfAnUnmanagedAccount) {
  answer("get-account-management-for-member",
         R"({"data":{"member_id":"m2","is_managed":false,"can_update_account_name":true}})");
  auto r = kt.run({"accounts", "management", "m2"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // An unmanaged account has no managing organization, so its two "Managed By" rows are left out.
  EXPECT_EQ(r.out, sectionHeading("Account Management") + kvLine("Member ID", "m2") +
                       kvLine("Managed", "No") +
                       "  Can Update Account    \n"
                       "Name:                  Yes\n"
                       "\n");

  answer("get-account-management-for-member", R"({"error":"no"})", 404);
  r = kt.run({"accounts", "management", "m2"});
  // A 404 from the platform gives exit code 4.
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_EQ(
      r.err,
      "  ✗ fetching account management: kestrine api error: status 404: {\"error\":\"no\"}\n");

  // The member argument is required.
  r = kt.run({"accounts", "management"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("accepts 1 arg(s), received 0"));
}

// ---- show -----------------------------------------------------------------------

std::string showHead() {
  // This is the top of the rich account view, built from the banner and the account rows with
  // indented keys.
  return "\n" + banner("Ada Lovelace", "ada@example.com") + viewHeading("  Account") +
         kvLine("  ID", "acc-1") + kvLine("  Name", "Ada Lovelace") +
         kvLine("  Email", "ada@example.com");
}

TEST_F(AccountsTest, ShowFullView) {
  impersonating();
  // The expected organization table is built with the same table code the command uses, in its
  // plain colour profile.
  auto orgs = output::NewTable({"ID", "NAME", "PURPOSE", "ROLES"});
  orgs.AddRow({"org-1", "Acme", "production", "manager, people_operations"});
  orgs.AddRow({"org-2", "Sandbox Co", "sandbox", "-"});
  const std::string want = showHead() + viewHeading("  Organizations") +
                           orgs.Render(output::ColorProfile::Plain) + "\n" +
                           kvLine("  Active Organization", "Acme (org-1)") +
                           kvLine("  Impersonation", "Pat Example (pat@example.com)") + "\n";
  // The view ignores --output: table, json and card all print the same text.
  for (const std::string format : {"table", "json", "card"}) {
    SCOPED_TRACE(format);
    const auto r = kt.run({"accounts", "show", "--output", format});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, want);
  }
  // The view reads the session answer only.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(AccountsTest, ShowWithoutMembershipsOrImpersonation) {
  platform.on("GET", "/api/session/", Reply::json(sessionJSON("")));
  kt.writeConfig(signedInConfig());
  const auto r = kt.run({"accounts", "show"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // With no memberships, the Organizations heading and its table are gone, and both closing rows
  // read "None".
  EXPECT_EQ(r.out, showHead() + "\n" + kvLine("  Active Organization", "None") +
                       kvLine("  Impersonation", "None") + "\n");
}

TEST_F(AccountsTest, ShowTakesNoArgumentAndNeedsTheSession) {
  // An extra argument is taken as an unknown subcommand, and the run ends before the session is
  // ever read.
  auto r = kt.run({"accounts", "show", "extra"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("unknown command \"extra\" for \"kt accounts show\""));
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(platform.requests(), IsEmpty());

  platform.on("GET", "/api/session/", Reply::json(R"({"error":"down"})", 500));
  // A failing session answer stops the view with exit 1 and nothing on stdout.
  r = kt.run({"accounts", "show"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("API error 500"));
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
