/*
 * Tests Group, which builds subcommands under one parent command and gives flags of the same key
 * one shared value across the group. Each test builds a root with a "things" group, runs an
 * argument line through cli::execute, and inspects what the run function saw or what went to
 * stdout and stderr. Field flags become a JSON body through r.body(), or fill a request record
 * through r.request<T>(). --data replaces them whole, and flags that cannot be sent are warned
 * about on stderr. Further tests cover the argument and session checks that run before a command,
 * group help pages, and how HelpPage rows are laid out and styled.
 */
#include "cmd/kit/subcommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cmd/kit/help_page.h"
#include "core/json_record.h"
#include "core/json_writer.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

namespace json = core::json;

constexpr FlagKey<std::string> kColour{"colour"};
constexpr FlagKey<std::int64_t> kLimit{"limit"};
constexpr FieldKey<std::string> kTitle{"title"};
// The first name is the JSON key in the body and the second is the flag name, so --owner fills
// "owner_member_id".
constexpr FieldKey<std::string> kOwner{"owner_member_id", "owner"};
// A list field: the flag is --tag and the body key is "tags".
constexpr FieldKey<Texts> kTags{"tags", "tag"};
constexpr FieldKey<std::int64_t> kPriority{"priority"};

// A root with one group whose subcommands record what their run function saw.
struct Tree {
  Runtime rt;
  cli::Command root{"kt"};
  std::vector<std::string> seen;
  Tree() { rt.io = output::IO::buffered(); }

  // A fresh "things" group; attach must be called after its subcommands are added, since release
  // hands the built command to the root.
  Group group() { return Group(rt, "things", "Manage things"); }
  void attach(Group& g) { root.addCommand(g.release()); }
  Status run(std::vector<std::string> args) { return cli::execute(root, args, *rt.io); }
};

// Where subcommands give one flag different defaults, the last in the group's
// order holds for all of them.
TEST(GroupFlags, OneNameIsOneValueAndTheLastDefaultHolds) {
  // first declares a default of 10 and second a default of 20. Running first without --limit still
  // sees 20, the last default in the group, and reports it as not given.
  Tree t;
  Group g = t.group();
  auto record = [&t](RunContext& r) -> Status {
    t.seen.push_back(std::to_string(r.value(kLimit)) + " " + (r.given(kLimit) ? "given" : "-"));
    return {};
  };
  g.add({.use = "first",
         .needs = Needs::Nothing,
         .flags = {flag(kLimit, "rows", 10)},
         .run = record});
  g.add({.use = "second",
         .needs = Needs::Nothing,
         .flags = {flag(kLimit, "rows", 20)},
         .run = record});
  t.attach(g);

  ASSERT_TRUE(t.run({"things", "first"}));
  ASSERT_TRUE(t.run({"things", "second", "--limit", "3"}));
  EXPECT_EQ(t.seen, (std::vector<std::string>{"20 -", "3 given"}));
}

// --color is declared as an alias of kColour, so giving it sets the same value and counts as given
// for the main key.
TEST(GroupFlags, AnAliasSharesTheValueAndCountsAsGiven) {
  Tree t;
  Group g = t.group();
  g.add({.use = "paint",
         .needs = Needs::Nothing,
         .flags = {flag(kColour, "the colour"), alias(kColour, "color", "alias for --colour")},
         .run = [&t](RunContext& r) -> Status {
           t.seen.push_back(r.value(kColour) + (r.given(kColour) ? " given" : " -"));
           return {};
         }});
  t.attach(g);
  ASSERT_TRUE(t.run({"things", "paint", "--color", "red"}));
  EXPECT_EQ(t.seen, (std::vector<std::string>{"red given"}));
}

// The plain subgroup shares the parent's values, so its later default "shared" is what top sees.
// The subgroup made with true as its last argument keeps its own value and its own default "own".
TEST(GroupFlags, SeparateFlagsForASubgroupThatAsksForThem) {
  Tree t;
  Group g = t.group();
  auto record = [&t](RunContext& r) -> Status {
    t.seen.push_back(r.value(kColour));
    return {};
  };
  g.add(
      {.use = "top", .needs = Needs::Nothing, .flags = {flag(kColour, "c", "top")}, .run = record});
  Group shared = g.subgroup("shared", "Shares the group's values");
  Group own = g.subgroup("own", "Has values of its own", {}, true);
  shared.add({.use = "x",
              .needs = Needs::Nothing,
              .flags = {flag(kColour, "c", "shared")},
              .run = record});
  own.add(
      {.use = "x", .needs = Needs::Nothing, .flags = {flag(kColour, "c", "own")}, .run = record});
  t.attach(g);
  ASSERT_TRUE(t.run({"things", "top"}));
  ASSERT_TRUE(t.run({"things", "own", "x"}));
  EXPECT_EQ(t.seen, (std::vector<std::string>{"shared", "own"}));
}

// text holds the built JSON, or "error: " plus the failure message; err holds everything written
// to stderr.
struct Body {
  std::string text;
  std::string err;
};

// Runs `kt things make` with the arguments and returns the body it built.
Body bodyOf(const std::vector<std::string>& args, std::vector<FlagDecl> flags) {
  // A fresh Tree for each call, so stderr and flag values never carry over between cases.
  Tree t;
  Group g = t.group();
  std::string text;
  g.add({.use = "make",
         .needs = Needs::Nothing,
         .flags = std::move(flags),
         .run = [&text](RunContext& r) -> Status {
           auto body = r.body();
           if (!body) return std::move(body).error();
           text = *json::write(*body);
           return {};
         }});
  t.attach(g);
  std::vector<std::string> line = {"things", "make"};
  line.insert(line.end(), args.begin(), args.end());
  const Status st = t.run(line);
  return {st ? text : "error: " + st.error().message(), t.rt.io->errText()};
}

// Repeated --tag values and comma-separated items are joined into one array. A zero given
// explicitly is still sent. With no field flags and no --data, r.body() fails with the "no fields
// provided" message.
TEST(BodyFields, TheFlagsGivenMakeTheBodyUnderTheirKeys) {
  const std::vector<FlagDecl> flags = {field(kTitle, "t"), field(kOwner, "o"), field(kTags, "g"),
                                       field(kPriority, "p"), dataFlag()};
  struct Case {
    std::vector<std::string> args;
    std::string body;
  } cases[] = {
      {{"--title", "Plan", "--owner", "m1"}, R"({"owner_member_id":"m1","title":"Plan"})"},
      {{"--tag", "a,b", "--tag", "c"}, R"({"tags":["a","b","c"]})"},
      // A zero that was given is sent.
      {{"--priority", "0"}, R"({"priority":0})"},
      // --data wins whole; the field flags are not read.
      {{"--title", "x", "--data", R"({"title":"y"})"}, R"({"title":"y"})"},
      {{}, "error: no fields provided \u2014 use field flags or --data <json>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bodyOf(c.args, flags).text, c.body) << ::testing::PrintToString(c.args);
  }
}

TEST(BodyFields, AFlagNoRequestCarriesIsWarnedAboutAndLeftOut) {
  // The owner flag is marked notSent. Giving it prints a warning and leaves it out of the body.
  // When it is the only flag given, the body has no fields left, so the error follows the warning.
  const std::vector<FlagDecl> flags = {field(kTitle, "t"), field(kOwner, "o").notSent()};
  Body both = bodyOf({"--title", "Plan", "--owner", "m1"}, flags);
  EXPECT_EQ(both.text, R"({"title":"Plan"})");
  EXPECT_EQ(both.err, "  ⚠ ignoring --owner: this command cannot send it\n");

  Body alone = bodyOf({"--owner", "m1"}, flags);
  EXPECT_EQ(alone.text, "error: no fields provided \u2014 use field flags or --data <json>");
  EXPECT_EQ(alone.err, "  ⚠ ignoring --owner: this command cannot send it\n");
}

// A request record: the argument's ID, a title left out when empty, an owner
// kept even when empty and a priority sent whenever it is present.
struct ThingParams {
  std::string ThingID;
  std::string Title;
  std::string OwnerMemberID;
  std::optional<std::int64_t> Priority;
  static const json::Fields& jsonFields() {
    using R = ThingParams;
    static const json::Fields f = json::fields(
        json::field<&R::ThingID>("thing_id"), json::field<&R::Title>("title", json::omitEmpty),
        json::field<&R::OwnerMemberID>("owner_member_id"),
        json::field<&R::Priority>("priority", json::omitEmpty));
    return f;
  }
};

// Runs `kt things change t1` with the arguments and returns the request it made.
Body requestOf(const std::vector<std::string>& args) {
  // r.request fills ThingParams from the field flags or --data, and ThingID is set from the
  // argument afterwards. That is why --data's "thing_id":"t2" still ends up as t1.
  Tree t;
  Group g = t.group();
  std::string text;
  g.add({.use = "change <thing-id>",
         .needs = Needs::Nothing,
         .flags = {field(kTitle, "t"), field(kOwner, "o"), field(kPriority, "p"), field(kTags, "g"),
                   dataFlag()},
         .run = [&text](RunContext& r) -> Status {
           auto request = r.request<ThingParams>();
           if (!request) return std::move(request).error();
           request->ThingID = r.arg();
           text = *json::encode(*request);
           return {};
         }});
  t.attach(g);
  std::vector<std::string> line = {"things", "change", "t1"};
  line.insert(line.end(), args.begin(), args.end());
  const Status st = t.run(line);
  return {st ? text : "error: " + st.error().message(), t.rt.io->errText()};
}

// Title has omitEmpty, so an empty --title cannot reach the request and is warned about.
// OwnerMemberID has no omitEmpty, so "" is always sent. Priority is optional, so a present 0 is
// sent. The record has no tags field, so --tag is warned about as unsendable.
TEST(RequestFields, AValueTheRequestCannotSendIsWarnedAboutAndTheRestIsSent) {
  const std::string noFields = "error: no fields provided \u2014 use field flags or --data <json>";
  const std::string emptyTitle = "  ⚠ ignoring --title: an empty value cannot be sent\n";
  const std::string noTag = "  ⚠ ignoring --tag: this command cannot send it\n";
  struct Case {
    std::vector<std::string> args;
    std::string request;
    std::string err;
  } cases[] = {
      {{"--title", "", "--owner", "m1"}, R"({"thing_id":"t1","owner_member_id":"m1"})", emptyTitle},
      // An empty value can be what the user means: the request goes out
      // without it, the argument's ID at least.
      {{"--title", ""}, R"({"thing_id":"t1","owner_member_id":""})", emptyTitle},
      {{"--title", "", "--tag", "a"},
       R"({"thing_id":"t1","owner_member_id":""})",
       emptyTitle + noTag},
      // A field kept when empty sends its empty value; a zero that is present is sent.
      {{"--owner", ""}, R"({"thing_id":"t1","owner_member_id":""})", ""},
      {{"--priority", "0"}, R"({"thing_id":"t1","owner_member_id":"","priority":0})", ""},
      // Only field flags the record has no field for, or none at all: nothing
      // the user gave can be sent.
      {{"--tag", "a"}, noFields, noTag},
      {{}, noFields, ""},
      // --data is sent as the record reads it: empty, unknown and argument keys
      // give the record's zero values, and the flags beside it are not read,
      // so not worth a word.
      {{"--data", R"({"title":"","odd":1,"thing_id":"t2"})"},
       R"({"thing_id":"t1","owner_member_id":""})",
       ""},
      {{"--data", "{}"}, R"({"thing_id":"t1","owner_member_id":""})", ""},
      {{"--title", "", "--data", R"({"title":"y"})"},
       R"({"thing_id":"t1","title":"y","owner_member_id":""})",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Body b = requestOf(c.args);
    EXPECT_EQ(b.text, c.request);
    EXPECT_EQ(b.err, c.err);
  }
}

TEST(Subcommands, TheArgumentRuleAndTheGuardRunBeforeTheRunFunction) {
  Tree t;
  Group g = t.group();
  bool ran = false;
  // No needs value is given here, so the group's default applies, which the second run shows
  // demands a session.
  g.add({.use = "get <thing-id>", .args = exactly(1), .run = [&ran](RunContext&) -> Status {
           ran = true;
           return {};
         }});
  t.attach(g);
  // With no argument the exactly(1) rule fails first. With one argument the session check fails
  // next, and ran stays false because the run function is never reached.
  Status st = t.run({"things", "get"});
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "accepts 1 arg(s), received 0");
  // Organization commands need a session before anything else happens.
  st = t.run({"things", "get", "t1"});
  ASSERT_FALSE(st);
  EXPECT_EQ(st.error().message(), "not authenticated \u2014 run 'kt auth login'");
  EXPECT_FALSE(ran);
}

TEST(Subcommands, AGroupPageIsForTheGroupAndItsHelpOnly) {
  Tree t;
  Group g = t.group();
  // The group's own help page: shown for the bare group, for its --help and for an unknown
  // subcommand word. A subcommand's --help still gets the standard usage text.
  g.page(HelpPage{heading("THINGS"), muted("Run 'kt things <command> -h'."), blank()});
  g.add({.use = "get",
         .shortText = "Get a thing",
         .needs = Needs::Nothing,
         .run = [](RunContext&) -> Status { return {}; }});
  t.attach(g);
  const std::string page = "THINGS\n  Run 'kt things <command> -h'.\n\n";
  for (const auto& line : std::vector<std::vector<std::string>>{
           {"things"}, {"things", "--help"}, {"things", "stray"}}) {
    // IO is replaced before each run so outText holds only that run's output.
    t.rt.io = output::IO::buffered();
    ASSERT_TRUE(t.run(line));
    EXPECT_EQ(t.rt.io->outText(), page) << ::testing::PrintToString(line);
  }
  t.rt.io = output::IO::buffered();
  ASSERT_TRUE(t.run({"things", "get", "--help"}));
  EXPECT_NE(t.rt.io->outText().find("Usage:\n  kt things get [flags]"), std::string::npos)
      << t.rt.io->outText();
}

// section pads each name to width 10 after a two-space indent. "get-everything" is longer than
// that, so its text follows with no gap. columns pads the cells to 6 and 8 after the given
// four-space indent. With colour on, headings, section titles and muted lines carry their styles.
TEST(HelpPages, RowsFillTheirColumnsAndHeadingsTakeTheirStyle) {
  const HelpPage p = page({
      {blank(), heading("GUIDE", GuideHeadingStyle), text("  Intro line.\n")},
      section("VIEW", 10, {{"list", "List things."}, {"get-everything", "Too long for it."}}),
      {columns({6, 8}, {{"id", "ULID", "the identifier"}}, "    "), blank(), muted("Footer.")},
  });
  auto plain = output::IO::buffered();
  EXPECT_EQ(renderPage(*plain, p),
            "\n"
            "GUIDE\n"
            "  Intro line.\n"
            "\n"
            "VIEW\n"
            "\n"
            "  list      List things.\n"
            "  get-everythingToo long for it.\n"
            "    id    ULID    the identifier\n"
            "\n"
            "  Footer.\n");
  auto styled = output::IO::buffered(output::ColorProfile::TrueColor);
  const std::string text = renderPage(*styled, p);
  EXPECT_NE(text.find(styled->render(GuideHeadingStyle, "GUIDE") + "\n"), std::string::npos);
  EXPECT_NE(text.find(styled->render(output::SectionStyle, "VIEW") + "\n"), std::string::npos);
  EXPECT_NE(text.find(styled->render(output::MutedStyle, "  Footer.") + "\n"), std::string::npos);
}

}  // namespace
}  // namespace kt::cmd
