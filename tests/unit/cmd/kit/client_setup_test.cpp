/*
 * Tests the helpers that decide which organization a command acts on and how that organization is
 * shown. A table of cases drives resolveActiveOrganizationID. reconcileActiveOrganization is
 * checked against the runtime's flag and against whether that flag came from the command line.
 * cookiesHeader, activeOrganizationLabel and the client guards each get direct cases. The fixtures
 * come from membership and me, which build identity records in memory, so none of these tests
 * sends a request.
 */
#include "cmd/kit/client_setup.h"

#include <gtest/gtest.h>

#include "core/build_config.h"

namespace kt::cmd {
namespace {

// Builds a membership whose ID is "m-" plus org. With nested set, the organization ID goes inside
// Organization instead of the flat OrganizationID field, so both shapes can be checked. The name
// always lands in Organization.Name, and an empty name is allowed.
identity::Member membership(std::string org, std::string name = "", bool nested = false) {
  identity::Member m;
  m.ID = "m-" + org;
  if (nested) {
    m.Organization.ID = org;
  } else {
    m.OrganizationID = org;
  }
  m.Organization.Name = std::move(name);
  return m;
}

// Wraps the memberships in a session answer. Only the email changes between ordinary and staff
// cases, and staff cases pass one built from build::kStaffEmailDomain.
identity::MeResponse me(std::vector<identity::Member> members,
                        std::string email = "u@example.com") {
  identity::MeResponse r;
  r.Account.Email = std::move(email);
  r.Members = std::move(members);
  return r;
}

// Each case gives an ID and an optional identity, then the ID and changed flag expected back. The
// given ID is trimmed and kept when it matches a membership or the account is staff. With exactly
// one membership, that membership replaces or fills it in. Among several memberships, an unknown
// ID is cleared and marked changed. An empty ID with several memberships or none stays empty and
// unchanged.
TEST(ResolveActiveOrganizationID, Table) {
  const std::string staff = std::string("s@") + build::kStaffEmailDomain;
  struct Case {
    const char* name;
    std::string id;
    std::optional<identity::MeResponse> me;
    std::string wantID;
    bool wantChanged;
  } cases[] = {
      {"no identity", " o1 ", std::nullopt, "o1", false},
      {"member", "o2", me({membership("o1"), membership("o2")}), "o2", false},
      {"member once trimmed", " o2 ", me({membership("o1"), membership("o2")}), "o2", false},
      {"member through the nested organization", "o3", me({membership("o3", "", true)}), "o3",
       false},
      {"staff keeps any", "other", me({membership("o1")}, staff), "other", false},
      {"one membership replaces", "gone", me({membership("o1")}), "o1", true},
      {"one membership fills in", "", me({membership("o1", "", true)}), "o1", true},
      {"several and unknown", "gone", me({membership("o1"), membership("o2")}), "", true},
      {"several and none", "", me({membership("o1"), membership("o2")}), "", false},
      {"none at all", "", me({}), "", false},
      {"staff without any", "", me({}, staff), "", false},
  };
  for (const auto& c : cases) {
    // A missing identity is passed as nullptr; the "no identity" case shows the ID is still
    // trimmed but never reported as changed.
    const auto got = resolveActiveOrganizationID(c.id, c.me ? &*c.me : nullptr);
    EXPECT_EQ(got.id, c.wantID) << c.name;
    EXPECT_EQ(got.changed, c.wantChanged) << c.name;
  }
}

// The flag keeps its spacing, because a trimmed match is not a change and the runtime is left as
// given.
TEST(ReconcileActiveOrganization, UntrimmedMatchStaysAsGiven) {
  Runtime rt;
  rt.organizationFlag = " o1 ";
  ASSERT_TRUE(reconcileActiveOrganization(rt, me({membership("o1")})));
  EXPECT_EQ(rt.organizationFlag, " o1 ");
}

// When organizationFromFlag is set, an organization missing from the memberships becomes an error
// rather than a replacement, and the flag is left untouched.
TEST(ReconcileActiveOrganization, CommandLineOrganizationIsNeverReplaced) {
  Runtime rt;
  rt.organizationFlag = "elsewhere";
  rt.organizationFromFlag = true;
  auto st = reconcileActiveOrganization(rt, me({membership("o1")}));
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "organization elsewhere not found in your memberships");
  EXPECT_EQ(rt.organizationFlag, "elsewhere");

  // An explicitly empty one is no organization: the single membership fills in.
  rt.organizationFlag = "";
  ASSERT_TRUE(reconcileActiveOrganization(rt, me({membership("o1")})));
  EXPECT_EQ(rt.organizationFlag, "o1");
}

// Only cookies with both a name and a value are joined, as name=value pairs separated by "; ".
// Here b (no value) and d (no name) drop out, and an empty list gives an empty string.
TEST(CookiesHeader, NamedCookiesWithValuesOnly) {
  http::Cookie a, b, c, d;
  a.Name = "a";
  a.Value = "1";
  b.Name = "b";
  c.Name = "c";
  c.Value = "3";
  d.Value = "orphan";
  EXPECT_EQ(cookiesHeader({a, b, c, d}), "a=1; c=3");
  EXPECT_EQ(cookiesHeader({}), "");
}

// The label is "None" with no organization and "Name (ID)" when the membership has a name. It is
// the bare ID when the membership has no name. It is "Unknown (ID)" when there is no identity, or
// when a staff account names an organization outside its memberships.
TEST(ActiveOrganizationLabel, Cases) {
  Runtime rt;
  const auto who = me({membership("o1", "Acme"), membership("o2")});
  EXPECT_EQ(activeOrganizationLabel(rt, &who), "None");
  rt.organizationFlag = "o1";
  EXPECT_EQ(activeOrganizationLabel(rt, &who), "Acme (o1)");
  EXPECT_EQ(activeOrganizationLabel(rt, nullptr), "Unknown (o1)");
  rt.organizationFlag = "o2";
  EXPECT_EQ(activeOrganizationLabel(rt, &who), "o2");
  rt.organizationFlag = "o9";
  const auto staff = me({}, std::string("s@") + build::kStaffEmailDomain);
  EXPECT_EQ(activeOrganizationLabel(rt, &staff), "Unknown (o9)");
}

// With neither a session nor an API client, every guard and fetchMe fail with the same sign-in
// message, even though an organization is set.
TEST(Guards, WithoutClientsTheyAskForSignIn) {
  Runtime rt;
  rt.organizationFlag = "o1";
  EXPECT_EQ(requireClient(rt).error().message(), "not authenticated — run 'kt auth login'");
  EXPECT_EQ(requireAPIClient(rt).error().message(), "not authenticated — run 'kt auth login'");
  EXPECT_EQ(requireOrg(rt).error().message(), "not authenticated — run 'kt auth login'");
  EXPECT_EQ(requireOrgClient(rt).error().message(), "not authenticated — run 'kt auth login'");
  EXPECT_EQ(fetchMe(rt).error().message(), "not authenticated — run 'kt auth login'");
}

}  // namespace
}  // namespace kt::cmd
