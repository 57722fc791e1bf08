/*
 * Tests the fixed entity catalogue behind the reference commands. It checks total counts, group
 * order, field types, sort keys, page limits, the widest texts and the short-description table.
 * Every entity must belong to exactly one group by name prefix, and the catalogue must list the
 * groups in the same order as entityGroups. initEntityShortDescriptions must run before
 * entityShortDescriptions is read.
 */
#include "cmd/reference/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace kt::cmd {
namespace {

// The prefix is returned only when exactly one group prefix matches. No match, or more than one,
// gives an empty view, and RecordsAreWellFormed reports that as a failure.
std::string_view groupPrefixOf(const Entity& entity) {
  std::string_view found;
  int matches = 0;
  for (const auto& group : entityGroups()) {
    if (entity.Name.starts_with(group.Prefix)) {
      found = group.Prefix;
      ++matches;
    }
  }
  return matches == 1 ? found : std::string_view{};
}

// The totals are pinned, so adding or removing an entity, field or relation anywhere changes one
// of these three numbers.
TEST(EntityCatalogueTest, CountsOfEntitiesFieldsAndRelations) {
  std::size_t fields = 0;
  std::size_t relations = 0;
  for (const auto& entity : entityCatalog()) {
    fields += entity.Fields.size();
    relations += entity.Relations.size();
  }
  EXPECT_EQ(entityCatalog().size(), 28u);
  EXPECT_EQ(fields, 330u);
  EXPECT_EQ(relations, 27u);
}

TEST(EntityCatalogueTest, GroupsInOrderWithTheirEntityCounts) {
  const std::vector<std::pair<std::string_view, std::string_view>> wantGroups = {
      {"Organizations", "organizations."}, {"Reviews", "reviews."},
      {"Tasks", "tasks."},                 {"OKRs", "okrs."},
      {"Engagement", "engagement."},       {"Accomplishments", "accomplishments."},
  };
  // The counts add up to 7 + 5 + 2 + 8 + 5 + 1 = 28, the size of the catalogue, so each entity
  // falls into one of the listed groups.
  const std::vector<int> wantCounts = {7, 5, 2, 8, 5, 1};
  ASSERT_EQ(entityGroups().size(), wantGroups.size());
  for (std::size_t i = 0; i < wantGroups.size(); ++i) {
    const auto& group = entityGroups()[i];
    EXPECT_EQ(group.Title, wantGroups[i].first);
    EXPECT_EQ(group.Prefix, wantGroups[i].second);
    auto count = std::count_if(entityCatalog().begin(), entityCatalog().end(),
                               [&](const Entity& e) { return e.Name.starts_with(group.Prefix); });
    EXPECT_EQ(count, wantCounts[i]) << group.Title;
  }
  // The list view walks groups and then the catalogue, so the catalogue itself
  // must keep each group together, in group order.
  std::size_t groupIndex = 0;
  for (const auto& entity : entityCatalog()) {
    // The group index only moves forward. An okrs. entity listed after a tasks. entity would still
    // find its group, but an organizations. entity listed after a reviews. one would push the
    // index past the last group and fail.
    while (groupIndex < entityGroups().size() &&
           !entity.Name.starts_with(entityGroups()[groupIndex].Prefix)) {
      ++groupIndex;
    }
    ASSERT_LT(groupIndex, entityGroups().size()) << entity.Name << " is out of group order";
  }
}

TEST(EntityCatalogueTest, RecordsAreWellFormed) {
  const std::set<std::string_view> types = {"ULID",    "string", "string[]", "integer", "float",
                                            "boolean", "date",   "datetime", "map"};
  const std::set<std::string_view> inclusions = {
      "always", "conditional", "returned by member-facing endpoints", "when explicitly included"};
  std::set<std::string_view> names;
  for (const auto& entity : entityCatalog()) {
    SCOPED_TRACE(std::string(entity.Name));
    EXPECT_TRUE(names.insert(entity.Name).second) << "duplicate name";
    EXPECT_FALSE(groupPrefixOf(entity).empty()) << "not in exactly one group";

    // The line count is the number of newlines plus one, so a description takes one to four lines
    // and may not end in a newline.
    auto lines = 1 + std::count(entity.Description.begin(), entity.Description.end(), '\n');
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 4);
    EXPECT_FALSE(entity.Description.ends_with('\n'));

    std::set<std::string_view> fieldNames;
    for (const auto& field : entity.Fields) {
      EXPECT_TRUE(fieldNames.insert(field.Name).second) << "duplicate field " << field.Name;
      EXPECT_TRUE(types.contains(field.Type)) << field.Name << " has type " << field.Type;
      EXPECT_FALSE(field.Description.empty()) << field.Name;
    }
    for (const auto& relation : entity.Relations) {
      EXPECT_FALSE(relation.Description.empty()) << relation.Name;
      EXPECT_TRUE(inclusions.contains(relation.Included)) << relation.Name;
    }

    // "<field> asc" or "<field> desc", naming one of the entity's fields.
    auto blank = entity.DefaultSort.find(' ');
    // Everything before the first blank must be one of the entity's own field names, and
    // everything after it must be exactly "asc" or "desc".
    ASSERT_NE(blank, std::string_view::npos);
    auto direction = entity.DefaultSort.substr(blank + 1);
    EXPECT_TRUE(direction == "asc" || direction == "desc") << entity.DefaultSort;
    EXPECT_TRUE(fieldNames.contains(entity.DefaultSort.substr(0, blank))) << entity.DefaultSort;
  }
}

TEST(EntityCatalogueTest, PageLimits) {
  for (const auto& entity : entityCatalog()) {
    // Every entity has a page limit of 100 except two survey entities, one with 500 and one with
    // 50.
    int want = 100;
    if (entity.Name == "engagement.survey_response") want = 500;
    if (entity.Name == "engagement.survey_question") want = 50;
    EXPECT_EQ(entity.PageLimit, want) << entity.Name;
  }
}

// The reference view lays names, field names and relation descriptions out in
// blocks of 40, 30 and 42 columns; these are the widest texts it must hold.
TEST(EntityCatalogueTest, WidestTextsFitTheReferenceLayout) {
  std::size_t name = 0, field = 0, relation = 0;
  for (const auto& entity : entityCatalog()) {
    name = std::max(name, entity.Name.size());
    for (const auto& f : entity.Fields) field = std::max(field, f.Name.size());
    for (const auto& r : entity.Relations) relation = std::max(relation, r.Description.size());
  }
  // The widest lengths are pinned, so a longer name, field name or relation description fails
  // here.
  EXPECT_EQ(name, 33u);
  EXPECT_EQ(field, 30u);
  EXPECT_EQ(relation, 51u);
}

TEST(EntityCatalogueTest, ShortDescriptionsCoverEveryEntityOnceFilled) {
  // initEntityShortDescriptions is run twice, and the table must still hold exactly one non-empty
  // entry per entity. Two entities from different groups may share the same short description.
  initEntityShortDescriptions();
  initEntityShortDescriptions();  // a second run changes nothing
  const auto& table = entityShortDescriptions();
  EXPECT_EQ(table.size(), entityCatalog().size());
  for (const auto& entity : entityCatalog()) {
    auto it = table.find(entity.Name);
    ASSERT_NE(it, table.end()) << entity.Name;
    EXPECT_FALSE(it->second.empty()) << entity.Name;
  }
  EXPECT_EQ(table.at("organizations.member"), "Person within an organization");
  EXPECT_EQ(table.at("reviews.review_cycle_summary"), table.at("okrs.cycle_summary"));
}

TEST(EntityCatalogueTest, SummaryViewsWithoutFiltersSortsOrRelations) {
  for (const auto& entity : entityCatalog()) {
    // Only okrs.okr_summary and okrs.theme_summary may have all three lists empty. Either of them
    // gaining a filter, sort or relation fails the test, as does any other entity losing all
    // three.
    bool bare = entity.Filterable.empty() && entity.Sortable.empty() && entity.Relations.empty();
    bool want = entity.Name == "okrs.okr_summary" || entity.Name == "okrs.theme_summary";
    EXPECT_EQ(bare, want) << entity.Name;
  }
}

}  // namespace
}  // namespace kt::cmd
