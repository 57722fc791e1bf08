#include "http/session.h"

#include <gtest/gtest.h>

namespace kt::http {
namespace {

TEST(Version, AnnouncedNewer) {
  struct Case {
    const char* announced;
    bool newer;
  } cases[] = {
      {"0.6.0", true},     {"v0.6.0", true},    {"0.5.1", true},      {"1.0.0", true},
      {"0.5.0", false},    {"v0.5.0", false},   {"0.4.9", false},     {"0.6", false},
      {"0.6.0.1", false},  {"0.6.0-rc1", false}, {" v0.6.0", false},  {"v 0.6.0 ", true},
      {"0.10.0", true},    {"+0.6.0", true},    {"0.+-6.0", false},   {"", false},
      {"vv0.6.0", false},  {"0..6", false},     {"x.y.z", false},     {"0.6.0 ", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isNewerVersion(c.announced, "0.5.0"), c.newer) << c.announced;
  EXPECT_FALSE(isNewerVersion("0.6.0", "dev"));
}

TEST(Query, SortedKeysFormEncodedRepeatedValues) {
  Query q = {{"b", {"2", "x y"}}, {"a", {"1&2"}}, {"c", {}}};
  EXPECT_EQ(encodeQuery(q), "a=1%262&b=2&b=x+y");
  EXPECT_EQ(encodeQuery({}), "");
}

TEST(DataField, DataObjectFirstThenResults) {
  struct Case {
    const char* body;
    const char* key;
    std::optional<std::string> want;
  } cases[] = {
      {R"({"data":{"account":{"id":"a1"}}})", "account", R"({"id":"a1"})"},
      {R"({"data":{"other":1},"results":{"account":2}})", "account", std::nullopt},
      {R"({"data":null,"results":{"account":2}})", "account", "2"},
      {R"({"data":[1],"results":{"account":3}})", "account", "3"},
      {R"({"results":{"account":4}})", "account", "4"},
      {R"({"data":{"x":1}})", "members", std::nullopt},
      {R"({})", "account", std::nullopt},
      {R"({"data":{"impersonation":null}})", "impersonation", "null"},
  };
  for (const auto& c : cases) {
    APIResponse r;
    ASSERT_TRUE(json::decode(c.body, r)) << c.body;
    auto got = r.DataField(c.key);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.body;
    if (got) {
      EXPECT_EQ(got->text, *c.want) << c.body;
    }
  }
}

TEST(SessionClient, BaseURLLosesTrailingSlashesAndHeadersAreCanonical) {
  SessionClient c("https://app.example///", {});
  EXPECT_EQ(c.BaseURL(), "https://app.example");
  c.SetHeader(" x-impersonate-member-id ", " m1 ");
  ASSERT_EQ(c.Headers().count("X-Impersonate-Member-Id"), 1u);
  EXPECT_EQ(c.Headers().at("X-Impersonate-Member-Id"), std::vector<std::string>{"m1"});
  c.SetHeader("X-Impersonate-Member-Id", "  ");
  EXPECT_TRUE(c.Headers().empty());
  c.SetHeader("", "v");
  EXPECT_TRUE(c.Headers().empty());
}

}  // namespace
}  // namespace kt::http
