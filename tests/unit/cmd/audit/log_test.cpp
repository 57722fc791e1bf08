/*
 * Checks the audit log helpers. Bare YYYY-MM-DD dates are widened to the first and last second of
 * the day. Account and time narrowing is turned into platform filters that follow any extra ones.
 * Actor ids are resolved to display names, a note marks a capped listing, and payloads print as
 * indented JSON under a section heading. The tests call each helper directly and compare the text
 * it returns or the text written to a buffered IO.
 */
#include "cmd/audit/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json_record.h"

namespace kt::cmd::audit {
namespace {

namespace json = core::json;

// Only the shape is checked, four digits, dash, two, dash, two, so "0000-99-99" passes. Any other
// text goes through auditDayStart and auditDayEnd unchanged.
TEST(AuditBareDate, OnlyFourTwoTwoDigitsWithDashes) {
  for (const char* yes : {"2026-08-04", "0000-99-99"}) EXPECT_TRUE(isBareDate(yes)) << yes;
  for (const char* no : {"2026-8-4", "2026-08-4", "2026-08-04T10:00:00", "2026/08/04", "2026-08-0x",
                         " 2026-08-04", "", "20260804xx"}) {
    EXPECT_FALSE(isBareDate(no)) << no;
  }
  EXPECT_EQ(auditDayStart("2026-08-04"), "2026-08-04T00:00:00");
  EXPECT_EQ(auditDayEnd("2026-08-04"), "2026-08-04T23:59:59");
  EXPECT_EQ(auditDayStart("2026-8-4"), "2026-8-4");
  EXPECT_EQ(auditDayEnd("2026-08-04T12:00:00Z"), "2026-08-04T12:00:00Z");
}

// The filters as field, op and value texts.
std::vector<std::string> texts(const std::vector<api::Filter>& filters) {
  // The value is written as JSON, so a string keeps its quotes, and "none" marks an absent value.
  // That way a missing value cannot be mistaken for an empty string.
  std::vector<std::string> out;
  for (const auto& f : filters) {
    out.push_back(f.Field + " " + f.Op + " " + (f.Value ? *json::write(*f.Value) : "none"));
  }
  return out;
}

TEST(AuditFilters, ExtraFirstThenAccountAndTimeBoundsTrimmedAndKeptWhole) {
  struct Case {
    std::vector<api::Filter> extra;
    AuditNarrowing narrowing;
    std::vector<std::string> want;
  } cases[] = {
      {{}, {}, {}},
      {{}, {"  ", " \t", ""}, {}},
      {{},
       {" a-1 ", "2026-08-04", "2026-08-04"},
       {R"(account_id == "a-1")", R"(event_timestamp >= "2026-08-04T00:00:00")",
        R"(event_timestamp <= "2026-08-04T23:59:59")"}},
      // Full timestamps and other forms go out as typed; values holding ":"
      // or "=" are never taken apart.
      {{},
       {"urn:acct:7", " 2026-08-04T10:00:00Z ", "2026-8-4"},
       {R"(account_id == "urn:acct:7")", R"(event_timestamp >= "2026-08-04T10:00:00Z")",
        R"(event_timestamp <= "2026-8-4")"}},
      {{{.Field = "entity_id", .Op = "==", .Value = json::Value("review:9=x")}},
       {"", "", "2026-09-01"},
       {R"(entity_id == "review:9=x")", R"(event_timestamp <= "2026-09-01T23:59:59")"}},
  };
  // The three narrowing fields are joined with "|" so that a failure names the case that broke.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.narrowing.accountID + "|" + c.narrowing.since + "|" + c.narrowing.until);
    EXPECT_EQ(texts(auditFilters(c.extra, c.narrowing)), c.want);
  }
}

TEST(AuditActor, SystemNameOrAccountID) {
  const AuditActorNames names = {{"a1", "Pat Example"}};
  // An empty id means no account acted, so it is shown as "system". An id missing from the names
  // falls back to the id itself.
  EXPECT_EQ(auditActor(names, ""), "system");
  EXPECT_EQ(auditActor(names, "a1"), "Pat Example");
  EXPECT_EQ(auditActor(names, "a2"), "a2");
  EXPECT_EQ(auditActor({}, "a1"), "a1");
}

TEST(AuditCapNote, OnlyWhenCapped) {
  EXPECT_EQ(auditCapNote(false, 200), "");
  // The note opens with a space so it can be appended to a summary line, and it quotes the limit
  // it was given.
  EXPECT_EQ(auditCapNote(true, 50), " — capped at --limit 50, more exist");
}

std::optional<json::Object> object(std::string_view text) {
  // A decode failure is recorded as a test failure, but the object is still returned so the
  // calling test keeps running.
  json::Object o;
  auto st = json::decode(text, o);
  EXPECT_TRUE(st) << st.error().message();
  return o;
}

TEST(AuditPayload, IndentedJSONWithSortedKeysUnderItsSection) {
  auto io = output::IO::buffered();
  printAuditPayload(
      *io, "Entity",
      object(R"({"title":"<b>&","id":12345678901234567890,"nested":{"z":1,"a":[]}})"));
  EXPECT_EQ(io->outText(),
            "\n"
            "\n  Entity\n  ────────\n"
            "  {\n"
            "    \"id\": 12345678901234567890,\n"
            "    \"nested\": {\n"
            "      \"a\": [],\n"
            "      \"z\": 1\n"
            "    },\n"
            "    \"title\": \"\\u003cb\\u003e\\u0026\"\n"
            "  }\n");
}

TEST(AuditPayload, NothingForAnAbsentOrEmptyPayload) {
  auto io = output::IO::buffered();
  // Both an absent payload and an empty object print nothing at all, not even the section heading.
  printAuditPayload(*io, "Entity", std::nullopt);
  printAuditPayload(*io, "Action", object("{}"));
  EXPECT_EQ(io->outText(), "");
}

TEST(AuditPayload, ControlCharactersInTheDataCannotReachTheTerminal) {
  auto io = output::IO::buffered();
  // U+009B is a C1 control (CSI); the JSON writer leaves it as it is.
  printAuditPayload(*io, "Action",
                    object("{\"note\":\"a\xc2\x9b"
                           "2Jb\"}"));
  // The two bytes of the C1 control become a single "?", so the rest of the text, "2Jb", stays
  // plain.
  EXPECT_EQ(io->outText(), "\n\n  Action\n  ────────\n  {\n    \"note\": \"a?2Jb\"\n  }\n");
}

}  // namespace
}  // namespace kt::cmd::audit
