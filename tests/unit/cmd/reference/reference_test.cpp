#include "cmd/reference/reference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kt::cmd {
namespace {

std::vector<std::string> namesOf(const std::vector<const Entity*>& entities) {
  std::vector<std::string> names;
  for (const auto* e : entities) names.emplace_back(e->Name);
  return names;
}

TEST(FindEntityTest, Lookup) {
  struct Case {
    std::string input;
    std::string want;  // "" for no single result
  };
  const std::vector<Case> cases = {
      // The exact name wins over names that contain it, ignoring case.
      {"reviews.review", "reviews.review"},
      {"ORGANIZATIONS.MEMBER", "organizations.member"},
      // The only name containing the text.
      {"board", "tasks.board"},
      {"Survey_Response_Answer", "engagement.survey_response_answer"},
      // Several or none.
      {"member", ""},
      {"task", ""},
      {"", ""},
      {"nothing-like-it", ""},
  };
  for (const auto& c : cases) {
    const Entity* found = findEntity(c.input);
    if (c.want.empty()) {
      EXPECT_EQ(found, nullptr) << c.input;
    } else {
      ASSERT_NE(found, nullptr) << c.input;
      EXPECT_EQ(found->Name, c.want) << c.input;
    }
  }
}

TEST(FindEntityTest, MatchesInCatalogueOrder) {
  EXPECT_EQ(namesOf(findEntityMatches("member")),
            (std::vector<std::string>{"organizations.member", "organizations.member_job"}));
  EXPECT_EQ(namesOf(findEntityMatches("TASK")),
            (std::vector<std::string>{"tasks.board", "tasks.task"}));
  EXPECT_EQ(findEntityMatches("").size(), entityCatalog().size());
  EXPECT_TRUE(findEntityMatches("zzz").empty());
}

TEST(EntityShortDescriptionTest, TableEntryElseFirstLineOfDescription) {
  const Entity withEntry = *findEntity("organizations.member");
  initEntityShortDescriptions();
  EXPECT_EQ(entityShortDescription(withEntry), "Person within an organization");

  // An entity the table does not know falls back to its description's first
  // line, trimmed and without its final full stop.
  Entity unknown = withEntry;
  unknown.Name = "organizations.not_in_table";
  unknown.Description = "  A thing of some kind.  \nSecond line.";
  EXPECT_EQ(entityShortDescription(unknown), "A thing of some kind");
  unknown.Description = "One line only..";
  EXPECT_EQ(entityShortDescription(unknown), "One line only.");
}

TEST(FieldLinesTest, PacksNamesIntoLinesOfAtMost72Bytes) {
  // The plain filterable names of organizations.member.
  const std::vector<std::string_view> names = {"id",
                                               "roles",
                                               "status",
                                               "employee_identifier",
                                               "manager_member_id",
                                               "organization_unit_id",
                                               "inserted_at",
                                               "updated_at",
                                               "account_id",
                                               "join_date",
                                               "leave_date"};
  auto lines = fieldLines(names);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  id, roles, status, employee_identifier, manager_member_id, ");
  EXPECT_EQ(lines[0].size(), 61u);
  EXPECT_EQ(lines[1], "  organization_unit_id, inserted_at, updated_at, account_id, join_date, ");
  EXPECT_EQ(lines[1].size(), 72u);
  EXPECT_EQ(lines[2], "  leave_date");
}

TEST(FieldLinesTest, EdgeCases) {
  EXPECT_TRUE(fieldLines({}).empty());
  const std::string longName(80, 'x');
  const std::vector<std::string_view> names = {longName, "a", longName};
  // A name longer than a line stands alone on its line, even the first one.
  EXPECT_EQ(fieldLines(names),
            (std::vector<std::string>{"  " + longName + ", ", "  a, ", "  " + longName}));
}

}  // namespace
}  // namespace kt::cmd
