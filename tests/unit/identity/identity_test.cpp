/*
 * Checks the identity helpers: role canonicalisation, the staff-domain super-admin test,
 * membership lookup with impersonation first, job and manager fallbacks, and the JSON form of
 * Member and MeResponse. Records are filled field by field and compared as exact strings, so the
 * "-" placeholders, tie rules and key order written here are what callers see.
 */
#include "identity/identity.h"

#include <gtest/gtest.h>

#include "core/build_config.h"

namespace kt::identity {
namespace {

// Blanks around the text, non-ASCII ones included, are trimmed and letters lowercased, É too.
// Hyphens, spaces and underscores count as separators, so spellings such as peopleops or people
// operation reach one snake_case role. A tab is not a separator, so "team\tlead" comes back as
// given, and text matching no role, such as "---", is kept rather than emptied.
TEST(CanonicalRole, Table) {
  struct Case {
    const char* in;
    const char* want;
  } cases[] = {
      {"  MANAGER  ", "manager"},
      {"Member", "member"},
      {"People-Operations", "people_operations"},
      {"people operation", "people_operations"},
      {"People_Ops", "people_operations"},
      {"peopleops", "people_operations"},
      {"people - - operations", "people_operations"},
      {"System Administrator", "system_administrator"},
      {"system__admin-istrator", "system_administrator"},
      {"Team Lead", "team_lead"},
      {"team__lead", "team_lead"},
      {"_team lead-", "team_lead"},
      {"---", "---"},
      {"team\tlead", "team\tlead"},
      {"", ""},
      {"   ", ""},
      {"\u00a0ÉQUIPE\u2003", "équipe"},
  };
  for (const auto& c : cases) EXPECT_EQ(CanonicalRole(c.in), c.want) << c.in;
}

// An absent list and an empty one both give nothing. Otherwise each entry is mapped in place, and
// an empty entry stays empty, so positions line up with the input. RolesLabel joins with ", " and
// falls back to "-" once Roles is absent.
TEST(CanonicalRoles, KeepsLengthOrderAndEmptyEntries) {
  EXPECT_FALSE(CanonicalRoles(std::nullopt));
  EXPECT_FALSE(CanonicalRoles(std::vector<std::string>{}));
  auto got = CanonicalRoles(std::vector<std::string>{"Manager", "", "people ops"});
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, (std::vector<std::string>{"manager", "", "people_operations"}));
  Member m;
  m.Roles = std::vector<std::string>{"Manager", "", "people ops"};
  EXPECT_EQ(m.RolesLabel(), "manager, , people_operations");
  m.Roles.reset();
  EXPECT_EQ(m.RolesLabel(), "-");
}

// Only an address whose domain equals the staff domain passes; surrounding blanks and the case of
// the local part do not matter. A subdomain, an added suffix or a longer name ending in the same
// letters fails, while a bare "@" plus the domain, with no local part, passes. A null pointer
// gives false.
TEST(IsSuperAdmin, StaffDomainOnly) {
  // Built from the configured domain, so the cases follow whatever value the build sets.
  const std::string domain = build::kStaffEmailDomain;
  struct Case {
    std::string email;
    bool staff;
  } cases[] = {
      {"ada@" + domain, true},
      {"  ADA@" + domain + "  ", true},
      {"@" + domain, true},
      {"ada@eu." + domain, false},
      {"ada@" + domain + ".evil.example", false},
      {"ada@not" + domain, false},
      {"", false},
  };
  for (auto& c : cases) {
    MeResponse me;
    me.Account.Email = c.email;
    EXPECT_EQ(IsSuperAdmin(&me), c.staff) << c.email;
  }
  EXPECT_FALSE(IsSuperAdmin(nullptr));
}

// FindMembership matches either a member's OrganizationID or its nested Organization's ID,
// comparing exactly, so " o2" misses. MembershipForOrganization tries the impersonated member
// first when its organisation matches, then falls back to that lookup.
TEST(Membership, MatchesThroughEitherOrganizationIDAndPrefersImpersonation) {
  MeResponse me;
  EXPECT_EQ(me.FindMembership("o1"), nullptr);
  Member a;
  a.ID = "m-a";
  a.OrganizationID = "o1";
  Member b;
  b.ID = "m-b";
  b.Organization.ID = "o2";
  me.Members = std::vector<Member>{a, b};
  ASSERT_NE(me.FindMembership("o1"), nullptr);
  EXPECT_EQ(me.FindMembership("o1")->ID, "m-a");
  EXPECT_EQ(me.FindMembership("o2")->ID, "m-b");
  EXPECT_EQ(me.FindMembership(" o2"), nullptr);
  EXPECT_EQ(memberOrganizationID(a), "o1");
  EXPECT_EQ(memberOrganizationID(b), "o2");

  ImpersonationState imp;
  imp.Member.ID = "m-imp";
  imp.Member.OrganizationID = "o2";
  me.Impersonation = imp;
  EXPECT_EQ(me.MembershipForOrganization("o2")->ID, "m-imp");
  EXPECT_EQ(me.MembershipForOrganization("o1")->ID, "m-a");
}

// CurrentJob takes the job with the latest date, the first listed when dates tie (j2 over j3), and
// a lone job with no date still counts. JobTitle prefers the member's own profile title, then the
// current job's profile title, then that job's Title, then "-". ManagerName prefers the manager's
// account name, then ManagerMemberID, then "-".
TEST(Member, CurrentJobAndTitles) {
  Member m;
  EXPECT_FALSE(m.CurrentJob());
  EXPECT_EQ(m.JobTitle(), "-");
  MemberJob j1{"j1", "Engineer", "", "2023-01-01", std::nullopt};
  MemberJob j2{"j2", "Senior", "", "2024-06-01", std::nullopt};
  MemberJob j3{"j3", "Later listed", "", "2024-06-01", std::nullopt};
  m.Jobs = {j1, j2, j3};
  ASSERT_TRUE(m.CurrentJob());
  EXPECT_EQ(m.CurrentJob()->ID, "j2");
  EXPECT_EQ(m.JobTitle(), "Senior");
  m.Jobs[1].JobProfile = JobProfile{"Staff Engineer", "", "", {}, "", ""};
  EXPECT_EQ(m.JobTitle(), "Staff Engineer");
  m.JobProfile = JobProfile{"Own title", "", "", {}, "", ""};
  EXPECT_EQ(m.JobTitle(), "Own title");

  Member single;
  single.Jobs = {MemberJob{"only", "", "", "", std::nullopt}};
  EXPECT_EQ(single.CurrentJob()->ID, "only");
  EXPECT_EQ(single.JobTitle(), "-");

  Member withManager;
  EXPECT_EQ(withManager.ManagerName(), "-");
  withManager.ManagerMemberID = "m-boss";
  EXPECT_EQ(withManager.ManagerName(), "m-boss");
  withManager.Manager = std::make_shared<Member>();
  withManager.Manager->Account = Account{};
  withManager.Manager->Account->FullName = "Grace Hopper";
  EXPECT_EQ(withManager.ManagerName(), "Grace Hopper");
  EXPECT_EQ(withManager.AccountName(), "-");
  EXPECT_EQ(withManager.OrgUnitName(), "-");
}

// A default Member writes roles as null and always writes organization, but leaves out absent
// fields such as organization_id and account. Decoding skips unknown keys and accepts a null
// manager_member_id, which is then not written back. A level given as a number or a numeric string
// is read, while a non-numeric one is dropped. Re-encoding writes job_profile with only title,
// always present, and level.
TEST(Member, JSONFormKeepsKeyOrderAndOmissions) {
  Member m;
  m.ID = "m1";
  std::string text = *json::encode(m);
  EXPECT_EQ(
      text,
      R"({"id":"m1","status":0,"roles":null,"organization":{"id":"","name":"","purpose":0}})");

  Member full;
  ASSERT_TRUE(json::decode(
      R"({"id":"m2","status":1,"roles":["manager"],"organization_id":"o1",
          "organization":{"id":"o1","name":"Acme","purpose":1},
          "account":{"id":"a1","full_name":"Ada","email":"ada@example.com","kind":1},
          "manager_member_id":null,"employee_identifier":"E1",
          "jobs":[{"id":"j1","title":"Eng","job_profile":{"level":"3","role":"x"}},
                  {"id":"j2","title":"Eng","job_profile":{"level":"L3"}},
                  {"id":"j3","title":"Eng","job_profile":{"level":4.5}}],
          "unknown":true})",
      full));
  EXPECT_EQ(full.Jobs[0].JobProfile->Level.value, 3.0);
  EXPECT_FALSE(full.Jobs[1].JobProfile->Level.value);
  EXPECT_EQ(full.Jobs[2].JobProfile->Level.value, 4.5);
  EXPECT_EQ(
      *json::encode(full),
      R"({"id":"m2","status":1,"roles":["manager"],"organization_id":"o1",)"
      R"("organization":{"id":"o1","name":"Acme","purpose":1},)"
      R"("account":{"id":"a1","full_name":"Ada","email":"ada@example.com","kind":1},)"
      R"("employee_identifier":"E1","jobs":[{"id":"j1","title":"Eng","job_profile":{"title":"","level":3}},)"
      R"({"id":"j2","title":"Eng","job_profile":{"title":""}},)"
      R"({"id":"j3","title":"Eng","job_profile":{"title":"","level":4.5}}]})");

  // A string where status expects a number fails the whole decode.
  Member bad;
  EXPECT_FALSE(json::decode(R"({"status":"active"})", bad));
}

// A default MeResponse still writes its account with three empty strings, and writes members and
// impersonation as null rather than leaving them out.
TEST(MeResponse, AbsentPartsAreWrittenAsNull) {
  MeResponse me;
  EXPECT_EQ(
      *json::encode(me),
      R"({"account":{"id":"","full_name":"","email":""},"members":null,"impersonation":null})");
}

}  // namespace
}  // namespace kt::identity
