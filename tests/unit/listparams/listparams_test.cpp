/*
 * Checks how command-line sort and filter texts become an api::ListParams. Parse turns them into
 * Values, reporting unusable filters through an optional list, and listParamsFromValues reads
 * Values back into filters, sort and paging. The last test pins the JSON body the request carries.
 */
#include "listparams/listparams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_writer.h"

namespace kt::listparams {
namespace {

namespace json = core::json;

// Renders a filter's value as JSON text so scalar and list values compare alike; the two markers
// tell a missing value from one the writer refuses.
std::string valueJSON(const api::Filter& f) {
  if (!f.Value) return "<absent>";
  auto text = json::write(*f.Value);
  return text ? *text : "<unwritable>";
}

// Without a colon the text splits at its first "=", with "==" as the operator, and the value keeps
// any later "=" and every blank. After a colon the operators are tried in the order listed, so
// not_in wins over in and >= over >, and the value may hold colons. Text is dropped for an unknown
// operator, a lone "=" after the colon, neither form, an empty field, or a colon after the "=" as
// in time=10:30. A leading colon is just part of the field.
TEST(ParseFilter, Grammar) {
  struct Case {
    std::string text;
    std::string field, op, value;  // all empty: dropped
  } cases[] = {
      // "=" form
      {"status=10", "status", "==", "10"},
      {"name=", "name", "==", ""},
      {"a=b=c", "a", "==", "b=c"},
      {" x = y ", " x ", "==", " y "},
      {":x=1", ":x", "==", "1"},
      // the nine operators, in prefix order
      {"tags:not_in=a,b", "tags", "not_in", "a,b"},
      {"tags:in=a,b", "tags", "in", "a,b"},
      {"name:ilike=%ac%", "name", "ilike", "%ac%"},
      {"score:>=5", "score", ">=", "5"},
      {"score:<=5", "score", "<=", "5"},
      {"score:!=5", "score", "!=", "5"},
      {"score:==5", "score", "==", "5"},
      {"score:>5", "score", ">", "5"},
      {"score:<5", "score", "<", "5"},
      {"score:>", "score", ">", ""},
      {"when:>=10:30", "when", ">=", "10:30"},
      // dropped
      {"status:=10", "", "", ""},
      {"status:eq=10", "", "", ""},
      {"time=10:30", "", "", ""},
      {"=10", "", "", ""},
      {"status", "", "", ""},
      {"", "", "", ""},
      {":", "", "", ""},
  };
  for (const auto& c : cases) {
    ParsedFilter f = parseFilter(c.text);
    EXPECT_EQ(f.field, c.field) << c.text;
    EXPECT_EQ(f.op, c.op) << c.text;
    EXPECT_EQ(f.value, c.value) << c.text;
  }
}

// in and not_in values are split on commas, each piece trimmed and empty pieces kept; other
// operators keep one string. entry_date_from and entry_date_to become entry_date with ">=" and
// "<=", whatever operator was written, and the value stays unsplit. Only a field named exactly
// roles has its values canonicalised. A dropped text adds no filter and is reported verbatim.
TEST(ListParams, FiltersAsSentWithDroppedOnesReported) {
  struct Case {
    std::string text;
    std::string field, op, valueJSON;  // field empty: dropped
  } cases[] = {
      {"status=10", "status", "==", R"("10")"},
      {"score:>=5", "score", ">=", R"("5")"},
      {"tags:in=a,,b", "tags", "in", R"(["a","","b"])"},
      {"tags:not_in= x , y\t", "tags", "not_in", R"(["x","y"])"},
      {"tags:in=", "tags", "in", R"([""])"},
      {"entry_date_from:<=2026-01-01", "entry_date", ">=", R"("2026-01-01")"},
      {"entry_date_to=2026-02-01", "entry_date", "<=", R"("2026-02-01")"},
      {"entry_date_from:in=a,b", "entry_date", ">=", R"("a,b")"},
      {"roles:in=Manager, People Operations", "roles", "in", R"(["manager","people_operations"])"},
      {"roles=Manager", "roles", "==", R"("manager")"},
      {"roles:!=System Administrator", "roles", "!=", R"("system_administrator")"},
      {"Roles=Manager", "Roles", "==", R"("Manager")"},
      {"status:=10", "", "", ""},
      {"=10", "", "", ""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> dropped;
    api::ListParams p = listParamsFromValues(Parse("", {c.text}, &dropped));
    if (c.field.empty()) {
      EXPECT_TRUE(p.Filters.empty()) << c.text;
      EXPECT_EQ(dropped, std::vector<std::string>{c.text});
      continue;
    }
    EXPECT_TRUE(dropped.empty()) << c.text;
    ASSERT_EQ(p.Filters.size(), 1u) << c.text;
    EXPECT_EQ(p.Filters[0].Field, c.field) << c.text;
    EXPECT_EQ(p.Filters[0].Op, c.op) << c.text;
    EXPECT_EQ(valueJSON(p.Filters[0]), c.valueJSON) << c.text;
  }
}

// A leading "-" means descending and the rest, even nothing, is the field; otherwise the order is
// ascending. Commas do not split the text, and page and page size stay 0 when not given.
TEST(ListParams, Sort) {
  struct Case {
    std::string sort;
    std::vector<std::string> by, dir;
  } cases[] = {
      {"", {}, {}},
      {"-inserted_at", {"inserted_at"}, {"desc"}},
      {"name", {"name"}, {"asc"}},
      {"-", {""}, {"desc"}},
      {"a,b", {"a,b"}, {"asc"}},
  };
  for (const auto& c : cases) {
    api::ListParams p = listParamsFromValues(Parse(c.sort, {}));
    EXPECT_EQ(p.OrderBy, c.by) << c.sort;
    EXPECT_EQ(p.OrderDirections, c.dir) << c.sort;
    EXPECT_TRUE(p.Filters.empty());
    EXPECT_EQ(p.Page, 0);
    EXPECT_EQ(p.PageSize, 0);
  }
}

// The bad text takes no place in the result, and the filters past the tenth keep their
// command-line order.
TEST(ListParams, FiltersKeepCommandLineOrderPastTen) {
  std::vector<std::string> texts = {"bad"};
  for (int i = 0; i < 11; ++i) texts.push_back("f" + std::to_string(i) + "=" + std::to_string(i));
  std::vector<std::string> dropped;
  api::ListParams p = listParamsFromValues(Parse("", texts, &dropped));
  EXPECT_EQ(dropped, std::vector<std::string>{"bad"});
  ASSERT_EQ(p.Filters.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(p.Filters[i].Field, "f" + std::to_string(i));
}

// page reads as a number, and a page_size that does not parse reads as 0. order_by[] and order_by
// are both read, the bracketed one first. Filter groups come back in index order. A group with no
// op takes "==", and one with no value keeps none.
TEST(ListParams, FromHandWrittenValues) {
  Values v = {
      {"page", {"3"}},
      {"page_size", {"x"}},
      {"order_by[]", {"a"}},
      {"order_by", {"b"}},
      {"order_directions", {"desc"}},
      {"filters[2][field]", {"late"}},
      {"filters[x][field]", {"named"}},
      {"filters[1][field]", {"nop"}},
      {"filters[1][value]", {"v"}},
      {"filters[5][op]", {">"}},
      {"unrelated", {"1"}},
  };
  api::ListParams p = listParamsFromValues(v);
  EXPECT_EQ(p.Page, 3);
  EXPECT_EQ(p.PageSize, 0);
  EXPECT_EQ(p.OrderBy, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(p.OrderDirections, std::vector<std::string>{"desc"});
  // Group 5 has no field and is dropped; a non-numeric name counts as 0.
  ASSERT_EQ(p.Filters.size(), 3u);
  EXPECT_EQ(p.Filters[0].Field, "named");
  EXPECT_EQ(p.Filters[1].Field, "nop");
  EXPECT_EQ(p.Filters[1].Op, "==");
  EXPECT_EQ(valueJSON(p.Filters[1]), R"("v")");
  EXPECT_EQ(p.Filters[2].Field, "late");
  EXPECT_FALSE(p.Filters[2].Value.has_value());

  // Empty Values give no filters at all.
  EXPECT_TRUE(listParamsFromValues({}).Filters.empty());
}

}  // namespace
}  // namespace kt::listparams

namespace kt::listparams {
namespace {

// Empty parameters encode as {}, so zero paging and empty lists are left out. Values go as
// strings, numbers included, and filters come before order_by and order_directions.
TEST(ListParams, RequestBodyCarriesValuesAsStrings) {
  auto body = [](std::string_view sort, std::vector<std::string> filters) {
    return *core::json::encode(listParamsFromValues(Parse(sort, filters)));
  };
  EXPECT_EQ(body("", {}), "{}");
  EXPECT_EQ(body("-inserted_at", {"status=10", "tags:in=1,2"}),
            R"({"filters":[{"field":"status","op":"==","value":"10"},)"
            R"({"field":"tags","op":"in","value":["1","2"]}],)"
            R"("order_by":["inserted_at"],"order_directions":["desc"]})");
}

}  // namespace
}  // namespace kt::listparams
