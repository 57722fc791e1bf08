/*
 * Tests the request-body helpers shared by kit commands. bodyField values are built by fieldOfKey
 * or fieldWithFlag, and buildBody keeps only those whose flag was given, unless a non-empty --data
 * JSON object replaces them all. decodeBody maps a Body onto a record through its jsonFields.
 * normalizeRolesBody rewrites a roles array in place. givenFlags stands in for a command's record
 * of set flags, and bodyJSON renders each outcome as one comparable string.
 */
#include "cmd/kit/bodies.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cli/command.h"
#include "core/json_writer.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

// A record whose jsonFields map members to lower-case keys. Status has no omitEmpty, so it is
// always encoded. Position is optional, so a present zero is still written while an absent one is
// dropped.
struct SampleParams {
  std::string Title;
  std::int64_t Status = 0;
  std::optional<std::int64_t> Position;
  std::vector<std::string> Roles;
  bool Archived = false;
  // The function-local static builds the field table once, on first use, and every later call
  // returns the same table.
  static const json::Fields& jsonFields() {
    static const json::Fields f =
        json::fields(json::field<&SampleParams::Status>("status"),
                     json::field<&SampleParams::Archived>("archived", json::omitEmpty),
                     json::field<&SampleParams::Position>("position", json::omitEmpty),
                     json::field<&SampleParams::Roles>("roles", json::omitEmpty),
                     json::field<&SampleParams::Title>("title", json::omitEmpty));
    return f;
  }
};

// Answers true only for the listed flag names, in place of asking a parsed command which flags
// were set.
FlagGiven givenFlags(std::set<std::string> names) {
  return [names = std::move(names)](std::string_view flag) {
    return names.count(std::string(flag)) > 0;
  };
}

// Renders a Result<Body> as compact JSON or as "error: " plus the message, so value and error
// cases compare as one string; "unwritable" marks a body json::write refused.
std::string bodyJSON(const Result<Body>& body) {
  if (!body) return "error: " + body.error().message();
  auto text = json::write(*body);
  return text ? *text : "unwritable";
}

// The "odd" field has a kind buildBody does not handle, so giving its flag adds nothing. Roles
// uses the flag "role", while due_date gets "due-date" from its key.
std::vector<bodyField> sampleFields() {
  bodyField odd;
  odd.Kind = "float";
  return {
      fieldOfKey("title", stringField("")),
      fieldOfKey("due_date", stringField("2026-01-01")),
      fieldOfKey("status", intField(0)),
      fieldOfKey("archived", boolField(false)),
      fieldWithFlag("roles", "role", sliceField({"Manager", "People Ops"})),
      fieldOfKey("odd", odd),
  };
}

// fieldOfKey derives the flag by turning each underscore into a hyphen, and the constructor helper
// sets Kind and the matching value member.
TEST(Bodies, FieldNamesFlagsAfterTheKey) {
  bodyField f = fieldOfKey("employee_start_date", intField(3));
  EXPECT_EQ(f.Key, "employee_start_date");
  EXPECT_EQ(f.Flag, "employee-start-date");
  EXPECT_EQ(f.Kind, "int");
  EXPECT_EQ(f.IntValue, 3);
  bodyField g = fieldWithFlag("employee_identifier", "employee-id", stringField("E1"));
  EXPECT_EQ(g.Flag, "employee-id");
  EXPECT_EQ(g.StringValue, "E1");
}

// Only fields whose flag is in the given set reach the body, and keys come out sorted. When none
// match, buildBody returns the "no fields provided" error instead of an empty object.
TEST(Bodies, BuildFromGivenFlagsOnly) {
  struct Case {
    std::set<std::string> given;
    std::string want;
  } cases[] = {
      // A given flag sets its key whatever its value: "" and false included.
      {{"title", "archived"}, R"({"archived":false,"title":""})"},
      {{"status", "role"}, R"({"roles":["Manager","People Ops"],"status":0})"},
      {{"due-date"}, R"({"due_date":"2026-01-01"})"},
      // Flags of another name or an unknown kind set nothing.
      {{"due_date"}, "error: no fields provided \u2014 use field flags or --data <json>"},
      {{"odd"}, "error: no fields provided \u2014 use field flags or --data <json>"},
      {{}, "error: no fields provided \u2014 use field flags or --data <json>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bodyJSON(buildBody("", givenFlags(c.given), sampleFields())), c.want);
  }
}

// This overload of buildBody asks the running command which flags appeared on its command line. So
// "--status 0" and "--title=" are sent even though they equal their defaults, and a non-empty
// --data overrides the field flags.
TEST(Bodies, AsksTheRunningCommandWhichFlagsWereGiven) {
  cli::Command root("kt");
  auto create = std::make_unique<cli::Command>("create", "Create a thing");
  std::string title, data;
  std::int64_t status = 0;
  bool archived = false;
  create->flags().addString("title", "", "title", &title);
  create->flags().addInt("status", 0, "status", &status);
  create->flags().addBool("archived", false, "archived", &archived);
  create->flags().addString("data", "", "body as JSON", &data);
  std::string got;
  // The run callback reads the bound flag variables after parsing, so each field carries the value
  // parsed for this invocation.
  create->run = [&](cli::Command& cmd, const cli::Args&) -> Status {
    std::vector<bodyField> fields = {fieldOfKey("title", stringField(title)),
                                     fieldOfKey("status", intField(status)),
                                     fieldOfKey("archived", boolField(archived))};
    got = bodyJSON(buildBody(data, cmd, fields));
    return {};
  };
  root.addCommand(std::move(create));
  auto io = output::IO::buffered();
  struct Case {
    cli::Args args;
    std::string want;
  } cases[] = {
      {{"create", "--status", "0", "--title="}, R"({"status":0,"title":""})"},
      {{"create", "--archived"}, R"({"archived":true})"},
      {{"create", "--title", "x", "--data", R"({"title":"y"})"}, R"({"title":"y"})"},
      {{"create"}, "error: no fields provided \u2014 use field flags or --data <json>"},
  };
  // The bound variables are reset before each case, so a value parsed in one case cannot leak into
  // the next.
  for (const auto& c : cases) {
    got.clear();
    title.clear(), data.clear(), status = 0, archived = false;
    ASSERT_TRUE(cli::execute(root, c.args, *io)) << c.args.size();
    EXPECT_EQ(got, c.want);
  }
}

// Both fields target "title" and both flags are given; the later entry in the vector overwrites
// the earlier one.
TEST(Bodies, LaterFieldOfTheSameKeyWins) {
  std::vector<bodyField> fields = {fieldOfKey("title", stringField("first")),
                                   fieldWithFlag("title", "name", stringField("second"))};
  EXPECT_EQ(bodyJSON(buildBody("", givenFlags({"title", "name"}), fields)),
            R"({"title":"second"})");
}

// Valid --data must be a JSON object. Numbers are rewritten in shortest form (2.50 to 2.5, 3.0 to
// 3), while an integer too large for 64 bits keeps its digits. Non-objects, trailing text and
// 1e999, which overflows a double, are refused.
TEST(Bodies, DataReplacesFieldFlags) {
  struct Case {
    std::string data;
    std::string want;
  } cases[] = {
      {R"({"title":"From data"})", R"({"title":"From data"})"},
      {"{}", "{}"},
      {R"({"nested":{"a":[1,2.50,"x"]},"n":3.0,"big":12345678901234567890})",
       R"({"big":12345678901234567890,"n":3,"nested":{"a":[1,2.5,"x"]}})"},
      {"null", "error: invalid --data JSON: "},
      {"[1,2]", "error: invalid --data JSON: "},
      {R"("text")", "error: invalid --data JSON: "},
      {"42", "error: invalid --data JSON: "},
      {"{not json", "error: invalid --data JSON: "},
      {R"({"a":1} trailing)", "error: invalid --data JSON: "},
      {R"({"a":1e999})", "error: invalid --data JSON: "},
  };
  for (const auto& c : cases) {
    std::string got = bodyJSON(buildBody(c.data, givenFlags({"title"}), sampleFields()));
    // Error cases match only the prefix; the parser's own text follows it and is checked just to
    // be non-empty.
    if (c.want.starts_with("error: ")) {
      EXPECT_TRUE(got.starts_with(c.want)) << c.data << " gave " << got;
      EXPECT_GT(got.size(), c.want.size()) << "the reader's own error follows: " << c.data;
    } else {
      EXPECT_EQ(got, c.want) << c.data;
    }
  }
  // An empty --data counts as not given.
  EXPECT_EQ(bodyJSON(buildBody("", givenFlags({"title"}), sampleFields())), R"({"title":""})");
  // Called directly, parseDataFlag treats empty input as an error, unlike buildBody, which falls
  // back to the field flags.
  EXPECT_EQ(parseDataFlag("").error().message(), "--data is required (JSON object)");
}

// Keys match members regardless of letter case ("Title", "STATUS"). Whole-valued numbers fill
// integers (2.0 gives 2, 1e1 gives 10), unknown keys are ignored, and a null roles leaves the
// vector empty.
TEST(Bodies, DecodeIntoRequestRecord) {
  auto decode = [](std::string_view data) -> Result<SampleParams> {
    auto body = parseDataFlag(data);
    if (!body) return std::move(body).error();
    return decodeBody<SampleParams>(*body);
  };

  auto r = decode(R"({"Title":"Case","STATUS":2.0,"position":1e1,"unknown":[1],"roles":null})");
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(r->Title, "Case");
  EXPECT_EQ(r->Status, 2);
  EXPECT_EQ(r->Position, 10);
  EXPECT_TRUE(r->Roles.empty());

  // A present zero stays present, so it is sent.
  r = decode(R"({"position":0})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Position, 0);
  auto sent = json::encode(*r);
  EXPECT_EQ(*sent, R"({"status":0,"position":0})");

  // A fractional or string value for an int, an object for a list and a number for a string each
  // fail with the "mapping request body: json: " prefix.
  for (const char* bad :
       {R"({"status":2.5})", R"({"status":"2"})", R"({"roles":{"a":"b"}})", R"({"title":5})"}) {
    auto failed = decode(bad);
    ASSERT_FALSE(failed) << bad;
    EXPECT_TRUE(failed.error().message().starts_with("mapping request body: json: ")) << bad;
  }

  // An empty body decodes to defaults, and encoding then writes only status, the one field without
  // omitEmpty.
  auto empty = decodeBody<SampleParams>(Body());
  ASSERT_TRUE(empty);
  EXPECT_EQ(*json::encode(*empty), R"({"status":0})");
}

// The body reaches the record as its JSON text would bring it: keys sorted,
// the last of a repeated key, invalid UTF-8 as U+FFFD. Where that differs from
// the body's own order, the text decides.
TEST(Bodies, DecodeAsTheBodyTextWould) {
  struct Case {
    std::string name;
    Body body;
    std::string wantTitle;
  };
  // An exact-case key wins over a case-insensitive match in either order, a repeated key keeps its
  // last value, and an invalid byte from a flag is replaced.
  const std::vector<Case> cases = {
      {"a key in other letter case after the exact one",
       *parseDataFlag(R"({"title":"exact","Title":"other case"})"), "exact"},
      {"a key in other letter case before the exact one",
       *parseDataFlag(R"({"TITLE":"other case","title":"exact"})"), "exact"},
      {"a repeated key", *parseDataFlag(R"({"title":"first","title":"last"})"), "last"},
      {"text from a flag that is not UTF-8",
       *buildBody("", givenFlags({"title"}), {fieldOfKey("title", stringField("a\xffz"))}),
       "a\xef\xbf\xbdz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto viaBody = decodeBody<SampleParams>(c.body);
    ASSERT_TRUE(viaBody) << viaBody.error().message();
    EXPECT_EQ(viaBody->Title, c.wantTitle);
    SampleParams viaText;
    // Writing the body to text and decoding that must give a record that encodes identically to
    // the direct decode.
    ASSERT_TRUE(json::decode(*json::write(c.body), viaText));
    EXPECT_EQ(*json::encode(*viaBody), *json::encode(viaText));
  }
}

// Each role is trimmed, lower-cased and has spaces turned into underscores: " MEMBER " becomes
// "member". An empty array becomes null, and a body without roles passes untouched. A non-array or
// null roles, or any non-string element, is an error.
TEST(Bodies, NormalizeRoles) {
  struct Case {
    std::string data;
    std::string want;
  } cases[] = {
      {R"({"roles":["Manager","People Operations"," MEMBER "],"x":1})",
       R"({"roles":["manager","people_operations","member"],"x":1})"},
      {R"({"roles":[]})", R"({"roles":null})"},
      {R"({"title":"no roles"})", R"({"title":"no roles"})"},
      {R"({"roles":"Manager"})", "error: invalid roles value: expected array"},
      {R"({"roles":null})", "error: invalid roles value: expected array"},
      {R"({"roles":{"a":"b"}})", "error: invalid roles value: expected array"},
      {R"({"roles":["Manager",3]})", "error: invalid roles value: expected strings"},
  };
  for (const auto& c : cases) {
    auto body = parseDataFlag(c.data);
    ASSERT_TRUE(body) << c.data;
    // The copy taken before normalising proves a refused body is left unchanged.
    const Body before = *body;
    auto st = normalizeRolesBody(*body);
    if (c.want.starts_with("error: ")) {
      ASSERT_FALSE(st) << c.data;
      EXPECT_EQ("error: " + st.error().message(), c.want);
      EXPECT_EQ(*body, before) << "left as it was: " << c.data;
    } else {
      ASSERT_TRUE(st) << c.data;
      EXPECT_EQ(bodyJSON(*body), c.want);
    }
  }
  // Roles from the --role flag normalise the same way.
  auto body = buildBody("", givenFlags({"role"}), sampleFields());
  ASSERT_TRUE(normalizeRolesBody(*body));
  EXPECT_EQ(bodyJSON(*body), R"({"roles":["manager","people_operations"]})");
  // A body with no keys at all normalises without error.
  Body none;
  EXPECT_TRUE(normalizeRolesBody(none));
}

}  // namespace
}  // namespace kt::cmd
