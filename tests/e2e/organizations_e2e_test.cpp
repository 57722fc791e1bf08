// The organizations commands as a user meets them: the real kt binary against
// the fake platform, checking the requests sent and the bytes printed. Units
// and invitations are here too; domains and onboarding details, the rich view
// and the pages have files of their own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "core/json_value.h"
#include "core/time.h"
#include "organizations_fixture.h"
#include "output/style.h"
#include "output/table.h"

namespace kt::testing::orgs_e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace json = core::json;

// ---- list ---------------------------------------------------------------------

class OrgsList : public OrgsE2E {
 protected:
  // The session lists three memberships: m1 in org-1 with two roles, m2 in org-2 with an empty
  // roles array, and m3, whose organization has purpose 7 and which has no roles key. The config
  // makes org-2 the active organization.
  void SetUp() override {
    OrgsE2E::SetUp();
    // A purpose the labels do not know, and roles that are absent.
    const std::string odd = R"({"id":"m3","status":0,"organization_id":"org-3",)"
                            R"("organization":{"id":"org-3","name":"R&D <Lab>","purpose":7}})";
    // Every OrgsList test reads the memberships from this session reply alone.
    platform.on("GET", "/api/session/",
                Reply::json(sessionJSON(
                    "[" + membershipJSON("m1", "org-1", "Acme", 0, R"(["Manager","people ops"])") +
                    "," + membershipJSON("m2", "org-2", "Sandbox Co", 1, "[]") + "," + odd + "]")));
    kt.writeConfig(signedInConfig("        organization_id: \"org-2\"\n"));
  }
};

TEST_F(OrgsList, TableComesFromTheSessionAnswerAlone) {
  // Purpose 0 prints "production", 1 prints "sandbox", and an unmapped value such as 7 prints
  // "unknown". Roles print in canonical lower-case form, so "Manager" becomes "manager" and
  // "people ops" becomes "people_operations". Empty or absent roles print "-".
  const auto r = kt.run({"organizations", "list", "--sort", "name", "--filter", "purpose=1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "NAME", "PURPOSE", "ROLES"},
                                  {{"org-1", "Acme", "production", "manager, people_operations"},
                                   {"org-2", "Sandbox Co", "sandbox", "-"},
                                   {"org-3", "R&D <Lab>", "unknown", "-"}}) +
                       "\n  3 organization(s)\n\n");
  // Neither --sort nor --filter sends anything: no API request at all.
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(OrgsList, JSONBuildsSortedEntriesWithTheActiveFlag) {
  const auto r = kt.run({"orgs", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"([
  {
    "active": false,
    "id": "org-1",
    "member_id": "m1",
    "name": "Acme",
    "purpose": "production",
    "roles": [
      "manager",
      "people_operations"
    ]
  },
  {
    "active": true,
    "id": "org-2",
    "member_id": "m2",
    "name": "Sandbox Co",
    "purpose": "sandbox",
    "roles": null
  },
  {
    "active": false,
    "id": "org-3",
    "member_id": "m3",
    "name": "R\u0026D \u003cLab\u003e",
    "purpose": "unknown",
    "roles": null
  }
]
)");
  EXPECT_THAT(apiRequests(), IsEmpty());
}

TEST_F(OrgsList, MatchTestsEachMembershipsJSONText) {
  // The purpose is the number 1 in the membership's JSON, so "sandbox" finds
  // only the organization whose name holds the word.
  auto r = kt.run({"organizations", "list", "--match", "SANDBOX", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The output is parsed rather than compared as text, so this test checks only which entry
  // survived the match.
  auto doc = json::parse(r.out);
  ASSERT_TRUE(doc && doc->isArray()) << r.out;
  ASSERT_EQ(doc->asArray().size(), 1u);
  EXPECT_EQ(doc->asArray()[0].get("id")->asString(), "org-2");

  // A match that finds nothing still exits 0. It warns in text mode and prints an empty array in
  // JSON mode.
  r = kt.run({"organizations", "list", "--match", "nothing-like-this"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ⚠ No organizations found.\n");
  r = kt.run({"organizations", "list", "--match", "nothing-like-this", "--output", "json"});
  EXPECT_EQ(r.out, "[]\n");

  // "(" is not a valid pattern, so the run exits 1 with an error naming --match.
  r = kt.run({"organizations", "list", "--match", "("});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("invalid --match pattern: "));
}

// This membership's organization summary has no id, so the entry takes org-1 from organization_id.
// It is flagged active because that id matches the organization the fixture's default config
// selects.
TEST_F(OrgsE2E, AMembershipWhoseSummaryLacksTheIDIsNamedByOrganizationID) {
  platform.on("GET", "/api/session/",
              Reply::json(sessionJSON(R"([{"id":"m1","roles":[],"organization_id":"org-1",)"
                                      R"("organization":{"name":"Acme","purpose":0}}])")));
  const auto r = kt.run({"organizations", "list", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto doc = json::parse(r.out);
  ASSERT_TRUE(doc && doc->isArray() && doc->asArray().size() == 1) << r.out;
  EXPECT_EQ(doc->asArray()[0].get("id")->asString(), "org-1");
  EXPECT_TRUE(doc->asArray()[0].get("active")->asBool());
}

// ---- get ----------------------------------------------------------------------

constexpr char kLab[] =
    R"({"data":{"id":"org-1","name":"R\u0026D \u003cLab\u003e","status":0,"purpose":1,)"
    R"("inserted_at":"2024-01-01T00:00:00Z","updated_at":"2024-02-01T00:00:00Z",)"
    R"("settings":{"id":"s1","organization_id":"org-1","automatic_registration":true}}})";

TEST_F(OrgsE2E, GetJSONIsTheRecordAsReturnedWithItsEscapes) {
  answer("get-organization", kLab);
  const auto r = kt.run({"organizations", "get", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "org-1",
  "name": "R\u0026D \u003cLab\u003e",
  "status": 0,
  "purpose": 1,
  "inserted_at": "2024-01-01T00:00:00Z",
  "updated_at": "2024-02-01T00:00:00Z",
  "settings": {
    "id": "s1",
    "organization_id": "org-1",
    "automatic_registration": true
  }
}
)");
  EXPECT_THAT(bodies(orgPath("get-organization")), ElementsAre("{}"));
}

// The text view decodes the name's escapes to "R&D <Lab>" and maps purpose 1 to "sandbox". It then
// adds a membership block from the session: member m1, with its roles in canonical form.
TEST_F(OrgsE2E, GetShowsTheOrganizationAndYourMembership) {
  answer("get-organization", kLab);
  const auto r = kt.run({"organizations", "get"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, sectionHeading("Organization") + kvLine("Name", "R&D <Lab>") +
                       kvLine("ID", "org-1") + kvLine("Purpose", "sandbox") +
                       sectionHeading("Your Membership") + kvLine("Member ID", "m1") +
                       kvLine("Roles", "manager, people_operations") + "\n");
}

TEST_F(OrgsE2E, GetOfAnOrganizationOutsideTheMembershipsHasNoMembershipBlock) {
  // An organization id given as an argument goes into the request path through orgPath. The
  // session holds no membership for org-9, so the membership block is left out. Purpose 0 prints
  // "production".
  platform.on("POST", orgPath("get-organization", "org-9"),
              Reply::json(R"({"data":{"id":"org-9","name":"Outside","purpose":0}})"));
  const auto r = kt.run({"organizations", "get", "org-9"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, sectionHeading("Organization") + kvLine("Name", "Outside") +
                       kvLine("ID", "org-9") + kvLine("Purpose", "production") + "\n");
}

TEST_F(OrgsE2E, GetFailuresAndTheArgumentRule) {
  // A 500 reply gives a "fetching organization" error carrying the status and the raw body.
  answer("get-organization", R"({"error":"down"})", 500);
  auto r = kt.run({"organizations", "get"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "  ✗ fetching organization: kestrine api error: status 500: {\"error\":\"down\"}\n");

  // An answer that does not read as an organization fails the fetch.
  answer("get-organization", R"({"data":{"id":"org-1","name":"Acme","purpose":"zero"}})");
  r = kt.run({"organizations", "get"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "  ✗ fetching organization: json: cannot unmarshal string into field data.purpose of "
            "type integer\n");
  EXPECT_EQ(r.out, "");

  // Counting the requests before and after shows that the two-argument call is refused before
  // anything is sent.
  const auto before = platform.requests().size();
  r = kt.run({"organizations", "get", "a", "b"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("accepts at most 1 arg(s), received 2"));
  EXPECT_EQ(platform.requests().size(), before);
}

// ---- create, create-sandbox -------------------------------------------------------

constexpr char kCreated[] =
    R"({"data":{"id":"org-9","name":"Acme Corporation","status":0,"purpose":0,)"
    R"("inserted_at":"2024-03-01T00:00:00Z","updated_at":"2024-03-01T00:00:00Z"}})";

// The spaces and tab around --name are trimmed from the body. The hint names the id taken from the
// reply.
TEST_F(OrgsE2E, CreateSendsTheTrimmedNameAndPrintsTheUseHint) {
  platform.on("POST", "/api/v1/organizations/create-organization", Reply::json(kCreated));
  const auto r = kt.run({"organizations", "create", "--name", "  Acme Corporation \t"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("/api/v1/organizations/create-organization"),
              ElementsAre(R"({"name":"Acme Corporation"})"));
  EXPECT_EQ(r.out, "  ✓ Organization created\n" + kvLine("Name", "Acme Corporation") +
                       "  Organization ID: org-9\n"
                       "  Run 'kt organizations use org-9' to set it as active.\n");
  // The new organization does not become the active one.
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-1");
}

// A blank --name and a missing one give the same error, and no request of any kind reaches the
// fake.
TEST_F(OrgsE2E, CreateRefusesABlankNameBeforeAnyRequest) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"organizations", "create", "--name", "   "}, {"organizations", "create"}}) {
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "  ✗ --name is required\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_THAT(platform.requests(), IsEmpty());
}

TEST_F(OrgsE2E, CreateWhileSignedOutNamesTheSignInNotTheName) {
  // This runner is built from the base URL alone, with no signed-in config, so the sign-in check
  // fires before the blank name is looked at. Only the first line of stderr is compared.
  KtRunner signedOut(platform.baseURL());
  const auto r = signedOut.run({"organizations", "create", "--name", "   "});
  EXPECT_NE(r.exitCode, 0);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "  ✗ not authenticated — run 'kt auth login'\n");
  EXPECT_THAT(platform.requests(), IsEmpty());
}

// create-sandbox takes no name; this run's body carries only seed_content true.
TEST_F(OrgsE2E, CreateSandboxSendsSeedContentOnly) {
  platform.on("POST", "/api/v1/organizations/create-sandbox-organization",
              Reply::json(R"({"data":{"id":"org-s","name":"Sandbox 42","purpose":1}})"));
  auto r = kt.run({"organizations", "create-sandbox"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies("/api/v1/organizations/create-sandbox-organization"),
              ElementsAre(R"({"seed_content":true})"));
  EXPECT_EQ(r.out, "  ✓ Sandbox organization created\n" + kvLine("Name", "Sandbox 42") +
                       "  Organization ID: org-s\n"
                       "  Run 'kt organizations use org-s' to set it as active.\n");

  r = kt.run({"organizations", "create-sandbox", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // In JSON mode the missing status prints as 0 and the missing timestamps as empty strings, so
  // the printed record is a decoded one, unlike get's record, which is printed as returned.
  EXPECT_EQ(r.out, R"({
  "id": "org-s",
  "name": "Sandbox 42",
  "status": 0,
  "purpose": 1,
  "inserted_at": "",
  "updated_at": ""
}
)");
  EXPECT_EQ(savedProfile(kt).OrganizationID, "org-1");

  // This second registration answers the next run with a 422, which is reported as "creating
  // sandbox" with the status and the raw body.
  platform.on("POST", "/api/v1/organizations/create-sandbox-organization",
              Reply::json(R"({"error":"quota"})", 422));
  r = kt.run({"organizations", "create-sandbox"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ creating sandbox: kestrine api error: status 422: {\"error\":\"quota\"}\n");
}

// ---- units --------------------------------------------------------------------

TEST_F(OrgsE2E, UnitsListFetchesEveryPageAndPrintsDashesForThePath) {
  // Unit listing pages explicitly: every request carries page and page_size 100. "-name" becomes
  // order_by name with direction desc.
  platform.onSequence("POST", orgPath("list-organizational-units"),
                      {Reply::json(R"({"data":[{"id":"u1","name":"Engineering","parent_id":null}],)"
                                   R"("pagination":{"page":1,"page_size":100,"page_next":2}})"),
                       Reply::json(R"({"data":[{"id":"u2","name":"Backend","parent_id":"u1"}],)"
                                   R"("pagination":{"page":2,"page_size":100}})")});
  auto r = kt.run({"organizations", "units", "list", "--sort", "-name"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(
      bodies(orgPath("list-organizational-units")),
      ElementsAre(R"({"order_by":["name"],"order_directions":["desc"],"page":1,"page_size":100})",
                  R"({"order_by":["name"],"order_directions":["desc"],"page":2,"page_size":100})"));
  // PATH prints "-" for both units, Backend included, although Backend's parent_id is u1.
  EXPECT_EQ(r.out, "\n" +
                       plainTable({"ID", "NAME", "PATH"},
                                  {{"u1", "Engineering", "-"}, {"u2", "Backend", "-"}}) +
                       "  2 unit(s)\n\n");

  // JSON output keeps only id and name for each unit. The match "BACK" finds "Backend", so the
  // match ignores case, as "SANDBOX" did for the organizations.
  r = kt.run({"organizations", "units", "list", "--output", "json", "--match", "BACK"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "[\n  {\n    \"id\": \"u2\",\n    \"name\": \"Backend\"\n  }\n]\n");
}

TEST_F(OrgsE2E, UnitsListWithoutUnitsWarns) {
  // No units is not an error: text mode warns and JSON mode prints an empty array.
  answer("list-organizational-units", R"({"data":[]})");
  EXPECT_EQ(kt.run({"organizations", "units", "list"}).out, "  ⚠ No organizational units found.\n");
  EXPECT_EQ(kt.run({"organizations", "units", "list", "--output", "json"}).out, "[]\n");
}

TEST_F(OrgsE2E, UnitsGetShowsTheUnitOrTheRecordAsReturned) {
  answer("get-organizational-unit",
         R"({"data":{"id":"u1","name":"Engineering","parent_id":null,"organization_id":"org-1",)"
         R"("inserted_at":"2024-01-01T00:00:00Z","updated_at":"2024-01-02T00:00:00Z"}})");
  // The unit id argument is sent as unit_id in the body. JSON mode prints every field of the
  // reply, parent_id null included.
  auto r = kt.run({"organizations", "units", "get", "u1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies(orgPath("get-organizational-unit")), ElementsAre(R"({"unit_id":"u1"})"));
  EXPECT_EQ(r.out, sectionHeading("Organizational Unit") + kvLine("Name", "Engineering") +
                       kvLine("ID", "u1") + kvLine("Path", "-") + "\n");

  r = kt.run({"organizations", "units", "get", "u1", "--output", "json"});
  EXPECT_EQ(r.out, R"({
  "id": "u1",
  "name": "Engineering",
  "parent_id": null,
  "organization_id": "org-1",
  "inserted_at": "2024-01-01T00:00:00Z",
  "updated_at": "2024-01-02T00:00:00Z"
}
)");

  // With no argument, the argument count check refuses the command before anything is sent.
  r = kt.run({"organizations", "units", "get"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("accepts 1 arg(s), received 0"));
}

TEST_F(OrgsE2E, UnitsCreateSendsTheFlagsGivenOrDataWhole) {
  // The same reply answers every case, so each run prints Name "Backend" and ID "u3" whatever body
  // was sent.
  answer("create-organizational-unit",
         R"({"data":{"id":"u3","name":"Backend","parent_id":"u1","organization_id":"org-1"}})");
  // Each case pairs its flags with the exact body expected. With only --parent-id, the name still
  // goes out as an empty string, and with --data the unknown colour key is dropped while unit_type
  // stays.
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      {{"--name", "Backend", "--parent-id", "u1"}, R"({"name":"Backend","parent_id":"u1"})"},
      // Given empty, the name is still sent; the platform answers.
      {{"--name", ""}, R"({"name":""})"},
      {{"--parent-id", "u1"}, R"({"name":"","parent_id":"u1"})"},
      // --data wins whole, unit_type included; --name is not read.
      {{"--name", "Ignored", "--data", R"({"name":"Ops","unit_type":"team","colour":"red"})"},
       R"({"name":"Ops","unit_type":"team"})"},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels any failure with the case's flags, since all the cases share one loop.
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    std::vector<std::string> args = {"organizations", "units", "create"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(bodies(orgPath("create-organizational-unit")).back(), c.body);
    EXPECT_EQ(r.out,
              "  ✓ Organizational unit created\n" + kvLine("Name", "Backend") + kvLine("ID", "u3"));
  }

  // Counting the bodies before the refusals checks that neither refusal reaches the platform. No
  // flags gives the no-fields error, and a name of type number fails while the request body is
  // being mapped.
  const auto before = bodies(orgPath("create-organizational-unit")).size();
  auto r = kt.run({"organizations", "units", "create"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "  ✗ no fields provided — use field flags or --data <json>\n");
  r = kt.run({"organizations", "units", "create", "--data", R"({"name":7})"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("mapping request body: "));
  EXPECT_EQ(bodies(orgPath("create-organizational-unit")).size(), before);
}

// ---- invitations --------------------------------------------------------------

constexpr char kInvitation[] =
    R"({"data":{"id":"inv-1","organization_id":"org-1","recipient_email":"x@y.z",)"
    R"("invited_by_member_id":"m1","claimed_by_member_id":null,"status":"pending",)"
    R"("expires_at":"2030-01-06T00:00:00Z","token_base64":"dG9rZW4=",)"
    R"("inserted_at":"2030-01-01T00:00:00Z","updated_at":"2030-01-01T00:00:00Z"}})";

// Whole seconds since the Unix epoch from the system clock, used to bracket the expiry the command
// computes.
std::int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TEST_F(OrgsE2E, InvitationCreateSendsExpiryAddressAndCanonicalRoles) {
  answer("create-organization-invitation", kInvitation);
  // Reading the clock before and after the run bounds the moment the command chose. expires_at
  // must fall in [before + 432000, after + 432000], where 432000 = 5 × 86400 seconds.
  const std::int64_t before = unixNow();
  const auto r = kt.run({"organizations", "invitations", "create", "--email", "x@y.z", "--role",
                         "manager", "--role", "People Ops"});
  const std::int64_t after = unixNow();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Invitation created\n" + kvLine("Email", "x@y.z") + kvLine("ID", "inv-1"));

  const auto sent = bodies(orgPath("create-organization-invitation"));
  ASSERT_EQ(sent.size(), 1u);
  auto body = json::parse(sent[0]);
  ASSERT_TRUE(body && body->isObject()) << sent[0];
  // Five days from the moment of the call, whole seconds, in UTC.
  const std::string expires = body->get("expires_at")->asString();
  // 20 characters is the seconds-only RFC 3339 form, with no fraction and a trailing Z.
  EXPECT_EQ(expires.size(), 20u) << expires;
  EXPECT_EQ(expires.back(), 'Z') << expires;
  const auto at = core::Time::parseRFC3339(expires);
  ASSERT_TRUE(at) << expires;
  EXPECT_GE(at->unixSeconds(), before + 432000);
  EXPECT_LE(at->unixSeconds(), after + 432000);
  // The address goes out as recipient_email; the roles reach the platform in
  // canonical form.
  EXPECT_EQ(sent[0], R"({"expires_at":")" + expires +
                         R"(","recipient_email":"x@y.z","roles":["manager","people_operations"]})");
}

TEST_F(OrgsE2E, InvitationCreateBodyCases) {
  // Every case uses the "invites" alias, and in each expected body the keys are in alphabetical
  // order.
  answer("create-organization-invitation", kInvitation);
  struct Case {
    std::vector<std::string> flags;
    std::string body;
  } cases[] = {
      // An expiry that was given, even empty, is kept: empty, it is left out.
      {{"--email", "x@y.z", "--expires-at", ""}, R"({"recipient_email":"x@y.z"})"},
      {{"--email", "x@y.z", "--expires-at", "2031-02-03T04:05:06Z"},
       R"({"expires_at":"2031-02-03T04:05:06Z","recipient_email":"x@y.z"})"},
      {{"--data", R"({"recipient_email":"r@y.z","expires_at":"soon"})"},
       R"({"expires_at":"soon","recipient_email":"r@y.z"})"},
      // email wins over recipient_email; invited_by_member_id comes only by --data.
      {{"--data",
        R"({"email":"e@y.z","recipient_email":"r@y.z","expires_at":"x","invited_by_member_id":"m1"})"},
       R"({"expires_at":"x","invited_by_member_id":"m1","recipient_email":"e@y.z"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    std::vector<std::string> args = {"organizations", "invites", "create"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(bodies(orgPath("create-organization-invitation")).back(), c.body);
  }
}

// Each case must exit 1 with no body sent. For --data null, only the "invalid --data JSON" part of
// the error is checked, because the rest of its text is not fixed by this test.
TEST_F(OrgsE2E, InvitationCreateRefusalsComeBeforeAnyRequest) {
  struct Case {
    std::vector<std::string> flags;
    std::string err;
  } cases[] = {
      {{}, "  ✗ no fields provided — use field flags or --data <json>\n"},
      {{"--data", R"({"email":"x@y.z","roles":"manager"})"},
       "  ✗ invalid roles value: expected array\n"},
      {{"--data", R"({"email":"x@y.z","roles":["manager",3]})"},
       "  ✗ invalid roles value: expected strings\n"},
      {{"--data", "null"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.flags));
    std::vector<std::string> args = {"organizations", "invitations", "create"};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const auto r = kt.run(args);
    EXPECT_EQ(r.exitCode, 1);
    if (!c.err.empty()) {
      EXPECT_EQ(r.err, c.err);
    } else {
      EXPECT_THAT(r.err, HasSubstr("invalid --data JSON"));
    }
  }
  EXPECT_THAT(bodies(orgPath("create-organization-invitation")), IsEmpty());
}

// JSON mode prints the created invitation as returned, token_base64 included, in the reply's key
// order.
TEST_F(OrgsE2E, InvitationCreateJSONShowsTheTokenToItsCreator) {
  answer("create-organization-invitation", kInvitation);
  const auto r =
      kt.run({"organizations", "invitations", "create", "--email", "x@y.z", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"({
  "id": "inv-1",
  "organization_id": "org-1",
  "recipient_email": "x@y.z",
  "invited_by_member_id": "m1",
  "claimed_by_member_id": null,
  "status": "pending",
  "expires_at": "2030-01-06T00:00:00Z",
  "token_base64": "dG9rZW4=",
  "inserted_at": "2030-01-01T00:00:00Z",
  "updated_at": "2030-01-01T00:00:00Z"
}
)");
}

TEST_F(OrgsE2E, InvitationsListNormalisesTheAddress) {
  // The list sends page 1 and page_size 100. A null recipient_email prints an empty EMAIL cell
  // rather than "-", while missing roles print "-".
  answer("list-organization-invitations",
         R"({"data":[{"id":"inv-1","recipient_email":"x@y.z","status":"pending"},)"
         R"({"id":"inv-2","recipient_email":null,"status":"expired"}]})");
  auto r = kt.run({"organizations", "invitations", "list"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(bodies(orgPath("list-organization-invitations")),
              ElementsAre(R"({"page":1,"page_size":100})"));
  EXPECT_EQ(r.out,
            "\n" +
                plainTable({"ID", "EMAIL", "ROLES", "STATUS"},
                           {{"inv-1", "x@y.z", "-", "pending"}, {"inv-2", "", "-", "expired"}}) +
                "  2 invitation(s)\n\n");

  // --match sees the normalised record, whose email holds the address.
  r = kt.run(
      {"organizations", "invitations", "list", "--output", "json", "--match", "\"email\":\"x@"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, R"([
  {
    "id": "inv-1",
    "email": "x@y.z",
    "recipient_email": "x@y.z",
    "roles": null,
    "status": "pending"
  }
]
)");
}

TEST_F(OrgsE2E, InvitationsListAsCardsAndEmpty) {
  answer("list-organization-invitations",
         R"({"data":[{"id":"inv-1","recipient_email":"x@y.z","roles":["member","admin"],)"
         R"("status":"pending"}]})");
  // The card shows ID, EMAIL and STATUS; roles are left out of the card even when the record has
  // them.
  auto r = kt.run({"organizations", "invitations", "list", "--output", "card"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out,
            "\n\n  ID:                    inv-1\n  EMAIL:                 x@y.z\n"
            "  STATUS:                pending\n\n  1 invitation(s)\n\n");
  // --match is applied to the normalised records.
  EXPECT_EQ(kt.run({"organizations", "invitations", "list", "--match", "zzz"}).out,
            "  ⚠ No invitations found.\n");

  // An empty list warns in text mode and prints an empty array in JSON mode.
  answer("list-organization-invitations", R"({"data":[]})");
  EXPECT_EQ(kt.run({"organizations", "invitations", "list"}).out, "  ⚠ No invitations found.\n");
  EXPECT_EQ(kt.run({"organizations", "invitations", "list", "--output", "json"}).out, "[]\n");

  // A numeric status fails decoding, and that error is reported rather than the one for the
  // invalid "(" pattern.
  answer("list-organization-invitations", R"({"data":[{"id":"inv-1","status":7}]})");
  r = kt.run({"organizations", "invitations", "list", "--match", "("});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "  ✗ fetching invitations: json: cannot unmarshal number 7 into field data.status of "
            "type string\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(OrgsE2E, InvitationDeleteNamesTheInvitation) {
  answer("delete-organization-invitation", kInvitation);
  // In JSON mode delete prints only the deleted id, not the returned record, and the request body
  // names the invitation as invitation_id.
  auto r = kt.run({"organizations", "invitations", "delete", "inv-1", "--output", "json"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "{\n  \"deleted\": \"inv-1\"\n}\n");
  EXPECT_THAT(bodies(orgPath("delete-organization-invitation")),
              ElementsAre(R"({"invitation_id":"inv-1"})"));

  r = kt.run({"organizations", "invitations", "delete", "inv-1"});
  EXPECT_EQ(r.out, "  ✓ Invitation inv-1 deleted\n");

  // A 410 reply fails the delete with exit 1, an empty stdout and the status with the raw body.
  answer("delete-organization-invitation", R"({"error":"gone"})", 410);
  r = kt.run({"organizations", "invitations", "delete", "inv-1", "--output", "json"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "  ✗ deleting invitation: kestrine api error: status 410: {\"error\":\"gone\"}\n");

  // With no argument, the argument count check refuses the delete.
  r = kt.run({"organizations", "invitations", "delete"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("accepts 1 arg(s), received 0"));
}

}  // namespace
}  // namespace kt::testing::orgs_e2e
