/*
 * Tests how members filter entries are parsed, how org-unit filters are pulled out of them and
 * checked against the --unit-id value, how members are matched to a unit, and how the members
 * command group is built. parseMembersFilter splits one entry into field, operator and value and
 * reports whether it recognised the form. extractMembersUnitIDFilter runs over the whole list: it
 * removes the unit entries, joins their values with the flag value, and returns the one unit ID
 * together with the other entries. The group tests build commands from a default Runtime and look
 * at aliases, help texts and flags that several subcommands declare.
 */
#include "cmd/members/members.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt::cmd {
namespace {

using ::testing::ElementsAre;

// A colon after the first character selects the colon form even when an "=" comes first, so
// "unit_id=a:b" is unrecognised rather than a match on "a:b". Without a colon the entry splits at
// the first "=", and any later "=" stays in the value, as "unit_id=a=b" gives "a=b". The "=" form
// always yields the operator "==".
TEST(ParseMembersFilter, ReadsTheColonAndTheEqualsForms) {
  // When an entry is unrecognised, its field, op and value are all expected to be empty strings.
  struct Case {
    std::string entry;
    std::string field, op, value;
    bool recognised;
  } cases[] = {
      {"unit_id=u1", "unit_id", "==", "u1", true},
      {"unit_id=a=b", "unit_id", "==", "a=b", true},
      {"unit_id:==u1", "unit_id", "==", "u1", true},
      {"unit_id:not_in=a,b", "unit_id", "not_in", "a,b", true},
      {"unit_id:in=a", "unit_id", "in", "a", true},
      {"unit_id:>=3", "unit_id", ">=", "3", true},
      {"unit_id:<=3", "unit_id", "<=", "3", true},
      {"unit_id:!=3", "unit_id", "!=", "3", true},
      {"unit_id:>3", "unit_id", ">", "3", true},
      {"unit_id:<3", "unit_id", "<", "3", true},
      // Field and value keep their blanks.
      {" unit_id =  u1 ", " unit_id ", "==", "  u1 ", true},
      // No ilike here, and a colon form without an operator is not read as "=".
      {"unit_id:ilike=u%", "", "", "", false},
      {"unit_id=a:b", "", "", "", false},
      // A leading ":" or "=" is no separator.
      {":unit_id", "", "", "", false},
      {"=u1", "", "", "", false},
      {"unit_id", "", "", "", false},
      {"", "", "", "", false},
  };
  for (const auto& c : cases) {
    // Every case runs in one loop, so the trace puts the failing entry into the message.
    SCOPED_TRACE(c.entry);
    const auto f = parseMembersFilter(c.entry);
    EXPECT_EQ(f.recognised, c.recognised);
    EXPECT_EQ(f.field, c.field);
    EXPECT_EQ(f.op, c.op);
    EXPECT_EQ(f.value, c.value);
  }
}

// Matching is exact: a different case, a leading blank, or a shortened or partial name all fail.
TEST(MembersUnitFilter, KnowsExactlyFourFieldNames) {
  for (const char* name :
       {"unit_id", "org_unit_id", "organization_unit.id", "organization_unit_id"}) {
    EXPECT_TRUE(isMembersUnitIDFilterField(name)) << name;
  }
  for (const char* name : {"Unit_ID", "unit", "organization_unit", " unit_id"}) {
    EXPECT_FALSE(isMembersUnitIDFilterField(name)) << name;
  }
}

TEST(MembersUnitFilter, TakesTheUnitOutAndKeepsTheRestInOrder) {
  // The flag " u1" and the value " u1 " agree once their blanks are trimmed, so there is no
  // conflict. Both unit entries are removed and the others keep their order. "unit_id:ilike=x" is
  // not a form parseMembersFilter recognises, so it stays as an ordinary filter.
  auto r = extractMembersUnitIDFilter(
      {"status=0", "unit_id=u1", "name:ilike=pa%", "org_unit_id:== u1 ", "unit_id:ilike=x"}, " u1");
  ASSERT_TRUE(r.ok()) << r.error().message();
  EXPECT_EQ(r->unitID, "u1");
  EXPECT_THAT(r->remaining, ElementsAre("status=0", "name:ilike=pa%", "unit_id:ilike=x"));

  // With no filters, a flag made only of blanks, here a no-break space and a space, gives an empty
  // unit ID and no error.
  auto none = extractMembersUnitIDFilter({}, "\u00a0 ");
  ASSERT_TRUE(none.ok());
  EXPECT_EQ(none->unitID, "");
}

// A conflict quotes both values and escapes an embedded quote as \". The flag value is named
// first, before any filter value. An operator other than equality is refused, even "not_in" with
// the same ID. A blank value, such as a tab or nothing after "==", is refused even when the flag
// is set.
TEST(MembersUnitFilter, RefusesWhatItCannotApply) {
  struct Case {
    std::vector<std::string> filters;
    std::string flag;
    std::string error;
  } cases[] = {
      {{"unit_id=u2"}, "u1", "conflicting org-unit filters: \"u1\" and \"u2\""},
      {{"unit_id=u1", "organization_unit.id=u\"2"},
       "",
       "conflicting org-unit filters: \"u1\" and \"u\\\"2\""},
      {{"unit_id:not_in=u1"},
       "",
       "members org-unit filters only support equality; use --unit-id <unit-id>"},
      {{"unit_id:<u1"},
       "",
       "members org-unit filters only support equality; use --unit-id <unit-id>"},
      {{"unit_id=\t"}, "", "members org-unit filter value cannot be blank"},
      {{"unit_id:=="}, "u1", "members org-unit filter value cannot be blank"},
  };
  for (const auto& c : cases) {
    auto r = extractMembersUnitIDFilter(c.filters, c.flag);
    ASSERT_FALSE(r.ok()) << c.error;
    EXPECT_EQ(r.error().message(), c.error);
  }
}

// A member with no OrganizationUnit never matches, not even the empty ID. The comparison is
// case-sensitive, so "U1" does not match "u1".
TEST(MembersUnitFilter, AMemberWithoutUnitNeverMatches) {
  identity::Member m;
  EXPECT_FALSE(memberInOrgUnit(m, ""));
  m.OrganizationUnit = identity::OrgUnit{};
  m.OrganizationUnit->ID = "u1";
  EXPECT_TRUE(memberInOrgUnit(m, "u1"));
  EXPECT_FALSE(memberInOrgUnit(m, "U1"));
}

// The order of the subcommands is checked in tests/unit/cmd/subcommand_order_test.cpp.
TEST(MembersGroup, SubcommandsHaveNoAliasesAndShowExamples) {
  Runtime rt;
  auto group = newMembersCommand(rt);
  for (const auto& c : group->commands()) {
    EXPECT_TRUE(c->aliases.empty()) << c->name();
    if (!c->run) continue;  // the rich views come with their own texts
    EXPECT_THAT(c->longText, ::testing::HasSubstr("\nEXAMPLES\n")) << c->name();
  }
}

// Subcommands that declare a flag of the same name share its storage. Setting --unit-id on list
// can be read on update-unit under both "unit-id" and "unit", and setting "unit" there is seen
// back on list. The same holds for --data on create and update-roles.
TEST(MembersGroup, FlagsOfOneNameShareOneValue) {
  Runtime rt;
  auto group = newMembersCommand(rt);
  auto* list = group->subcommand("list");
  auto* unit = group->subcommand("update-unit");
  ASSERT_TRUE(list && unit);
  ASSERT_TRUE(list->flag("unit-id")->set("u1").ok());
  EXPECT_EQ(unit->stringFlag("unit-id"), "u1");
  EXPECT_EQ(unit->stringFlag("unit"), "u1");
  ASSERT_TRUE(unit->flag("unit")->set("u2").ok());
  EXPECT_EQ(list->stringFlag("unit-id"), "u2");

  auto* create = group->subcommand("create");
  auto* roles = group->subcommand("update-roles");
  ASSERT_TRUE(create->flag("data")->set("{}").ok());
  EXPECT_EQ(roles->stringFlag("data"), "{}");
  // An unset --status on update-status reads as -1, not 0.
  EXPECT_EQ(group->subcommand("update-status")->intFlag("status"), -1);
  // Commands that declare none have none.
  EXPECT_EQ(group->subcommand("disable")->flag("data"), nullptr);
  EXPECT_EQ(group->subcommand("get")->flag("unit-id"), nullptr);
}

}  // namespace
}  // namespace kt::cmd
