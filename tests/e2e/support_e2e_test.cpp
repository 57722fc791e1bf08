// The support desk as the platform's staff meet it: tickets of every
// organization and the support staff, with no active organization.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/io.h"
#include "output/table.h"
#include "support/expected_text.h"
#include "support/kt_runner.h"
#include "support/test_platform.h"

namespace kt::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// A complete ticket reply shared by the detail and reply tests. Its subject is only spaces, so the
// detail view falls back to the category label ("Bug" for category 20). The second message has a
// staff id but a null staff name, so it prints as "staff: -". That message's "\n\n" gives an
// indented blank line.
constexpr char kTicket[] = R"({"data":{"id":"t1","organization_id":"org-9","member_id":"m4",
  "category":20,"subject":"  ","status":10,"resolved_at":null,
  "inserted_at":"2024-05-01T08:00:00Z","updated_at":"2024-05-02T09:30:00Z",
  "metadata":{"id":"md1","organization_id":"org-9","support_ticket_id":"t1",
              "sentry_replay_id":"replay-42"},
  "messages":[
    {"id":"x1","organization_id":"org-9","support_ticket_id":"t1","author_member_id":"m4",
     "author_support_staff_id":null,"author_support_staff_name":null,
     "message":"The export fails.\nSee attached.","inserted_at":"2024-05-01T08:00:00Z"},
    {"id":"x2","organization_id":"org-9","support_ticket_id":"t1","author_member_id":null,
     "author_support_staff_id":"s1","author_support_staff_name":null,
     "message":"Looking into it.\n\nThanks","inserted_at":"2024-05-02T09:30:00Z"}]}})";

// Signed in, with no organization anywhere: no profile organization, no
// --organization, and no session endpoint to reconcile one.
class SupportTest : public ::testing::Test {
 protected:
  // Each test starts signed in through this cookie variable. The failure test later clears it to
  // show that every command stops with exit 2 before any request is made.
  void SetUp() override { kt.setEnv("KESTRINE_SESSION_COOKIE", "kestrine_session=abc"); }

  // Filters the fake platform's recorded requests by exact path, keeping the order they were
  // recorded in. This lets each assertion count or compare the calls to one endpoint without the
  // others getting in the way.
  std::vector<RecordedRequest> requestsTo(std::string_view path) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : platform.requests()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }
  // Returns the raw bodies exactly as sent. They are compared byte for byte, so the key order and
  // compact spacing of the serialized JSON are part of what is tested.
  std::vector<std::string> bodies(std::string_view path) const {
    std::vector<std::string> out;
    for (const auto& r : requestsTo(path)) out.push_back(r.body);
    return out;
  }
  // Registers a JSON reply for POST on a path, with status 200 unless one is given. Several tests
  // register the same path again partway through and expect the later reply to be served.
  void answer(std::string path, std::string body, int status = 200) {
    platform.on("POST", std::move(path), Reply::json(std::move(body), status));
  }
  // Takes the arguments by value so "support" can be put in front. An empty vector runs the bare
  // group, which the help test uses.
  KtResult support(std::vector<std::string> args) const {
    args.insert(args.begin(), "support");
    return kt.run(args);
  }

  // Members are built in declaration order, and the runner below is built from this object's base
  // URL. This field must therefore stay declared first.
  TestPlatform platform;
  KtRunner kt{platform.baseURL()};
};

// The ticket endpoints work across all tenants, so no organization appears in these paths or in
// the request bodies.
constexpr char kTicketsPath[] = "/api/v1/support/list-ticket-summaries-for-all-tenants";
constexpr char kTicketPath[] = "/api/v1/support/get-ticket-for-all-tenants";
constexpr char kReplyPath[] = "/api/v1/support/add-ticket-staff-reply";
constexpr char kStatusPath[] = "/api/v1/support/update-ticket-status";
// The staff endpoints sit under the admin prefix, unlike the ticket endpoints above.
constexpr char kStaffPath[] = "/api/v1/admin/support/list-support-staff";
constexpr char kAddStaffPath[] = "/api/v1/admin/support/add-support-staff";
constexpr char kRemoveStaffPath[] = "/api/v1/admin/support/remove-support-staff";

TEST_F(SupportTest, TicketListShowsEveryOrganizationsTicketsAndIgnoresMatch) {
  // The first page reports page_next 2, so the list command asks again with page 2. The second
  // reply has no pagination block, which ends the paging at exactly two requests. Row t3 checks
  // the fallbacks: category 99 shows "Unknown", status 20 shows "Resolved", and an empty reporter
  // name shows "-".
  platform.onSequence("POST", kTicketsPath,
                      {Reply::json(R"({"data":[
         {"support_ticket_id":"t1","organization_id":"org-9","organization_name":"Acme",
          "organization_purpose":0,"member_id":"m4","member_full_name":"Pat Example",
          "category":20,"subject":null,"status":10,"is_waiting_on_support_staff":true,
          "message_count":2,"inserted_at":"2024-05-01T08:00:00Z",
          "updated_at":"2024-05-02T09:30:00Z"},
         {"support_ticket_id":"t2","organization_id":"org-8","organization_name":"Globex",
          "member_id":"m5","member_full_name":null,"category":10,
          "subject":"Cannot log in","status":10,"is_waiting_on_support_staff":false,
          "updated_at":"2024-05-01T12:00:00Z"}],
         "pagination":{"page":1,"page_size":100,"page_next":2}})"),
                       Reply::json(R"({"data":[
         {"support_ticket_id":"t3","organization_name":"Initech","member_id":"m6",
          "member_full_name":"","category":99,"subject":"","status":20,
          "is_waiting_on_support_staff":true,"updated_at":"2024-04-30T07:00:00Z"}]})")});
  // The "x" given to --match matches none of the rows, yet all three are printed, which shows
  // --match has no effect here. The --filter "status=10" turns into a filter entry with op "=="
  // and the value kept as the string "10".
  const auto r = support({"tickets", "list", "--match", "x", "--filter", "status=10"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The same filter goes with every page, and page_size stays at 100 while only the page number
  // moves forward.
  EXPECT_THAT(bodies(kTicketsPath),
              ElementsAre(R"({"filters":[{"field":"status","op":"==","value":"10"}],)"
                          R"("page":1,"page_size":100})",
                          R"({"filters":[{"field":"status","op":"==","value":"10"}],)"
                          R"("page":2,"page_size":100})"));
  // A null subject (t1) shows the category label in the SUBJECT column. An
  // is_waiting_on_support_staff of true shows "Staff" and false shows "Customer". The resolved
  // ticket t3 shows "-" even though its flag is true. A null reporter name shows "-".
  EXPECT_EQ(
      r.out,
      "\n" +
          plainTable(
              {"ID", "SUBJECT", "CATEGORY", "STATUS", "WAITING ON", "ORG", "REPORTER", "UPDATED"},
              {{"t1", "Bug", "Bug", "Open", "Staff", "Acme", "Pat Example", "2024-05-02T09:30:00Z"},
               {"t2", "Cannot log in", "Question", "Open", "Customer", "Globex", "-",
                "2024-05-01T12:00:00Z"},
               {"t3", "Unknown", "Unknown", "Resolved", "-", "Initech", "-",
                "2024-04-30T07:00:00Z"}}) +
          "  3 ticket(s)\n\n");
  // Nothing but the support desk was asked: no session, no organization.
  for (const auto& req : platform.requests()) EXPECT_EQ(req.path, kTicketsPath);
}

// An empty list prints only the warning line in table mode, with no header or count, and prints
// "[]" in JSON mode.
TEST_F(SupportTest, TicketListEmptyCardsAndJSON) {
  answer(kTicketsPath, R"({"data":[]})");
  EXPECT_EQ(support({"tickets", "list"}).out, "  ⚠ No support tickets found.\n");
  EXPECT_EQ(support({"tickets", "list", "--output", "json"}).out, "[]\n");

  answer(kTicketsPath, R"({"data":[{"support_ticket_id":"t2","organization_name":"Globex",
    "member_full_name":"Lee","category":30,"subject":"Nice","status":10,
    "is_waiting_on_support_staff":false,"updated_at":"2024-05-01T12:00:00Z"}]})");
  // The expected card text is built with the same output library instead of being written out
  // literally. The assertion then checks that card mode is chosen and that the blank line and
  // count footer wrap it.
  auto t = output::NewTable(
      {"ID", "SUBJECT", "CATEGORY", "STATUS", "WAITING ON", "ORG", "REPORTER", "UPDATED"});
  // Category 30 maps to the "Feedback" label.
  t.AddRow({"t2", "Nice", "Feedback", "Open", "Customer", "Globex", "Lee", "2024-05-01T12:00:00Z"});
  auto io = output::IO::buffered();
  t.PrintCards(*io);
  EXPECT_EQ(support({"tickets", "list", "--output", "card"}).out,
            "\n" + io->outText() + "  1 ticket(s)\n\n");
}

TEST_F(SupportTest, TicketDetailShowsTheTicketAndEveryMessage) {
  answer(kTicketPath, kTicket);
  const auto r = support({"tickets", "get", "t1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The detail request carries only the ticket id, under the key ticket_id.
  EXPECT_THAT(bodies(kTicketPath), ElementsAre(R"({"ticket_id":"t1"})"));
  // The entries come in a fixed order, with the subject first. Each message header shows its time
  // and author, where a member author reads "reporter". The message text is split at each "\n" and
  // indented six spaces. A blank line ends each message, and one more blank line ends the section.
  EXPECT_EQ(r.out, "\n" + entryLine("subject", "Bug") + entryLine("id", "t1") +
                       entryLine("category", "Bug") + entryLine("status", "Open") +
                       entryLine("organization_id", "org-9") + entryLine("member_id", "m4") +
                       entryLine("sentry_replay_id", "replay-42") +
                       entryLine("created", "2024-05-01T08:00:00Z") +
                       entryLine("updated", "2024-05-02T09:30:00Z") +
                       "\n  Messages\n  ──────────\n"
                       "  2024-05-01T08:00:00Z  reporter\n"
                       "      The export fails.\n"
                       "      See attached.\n"
                       "\n"
                       "  2024-05-02T09:30:00Z  staff: -\n"
                       "      Looking into it.\n"
                       "      \n"
                       "      Thanks\n"
                       "\n"
                       "\n");
  // Only the detail endpoint is called; no session or organization lookup is made.
  for (const auto& req : platform.requests()) EXPECT_EQ(req.path, kTicketPath);
}

// A message written with CRLF line ends prints its lines as an LF one does; a
// lone CR still shows as "?", and JSON keeps the text as it came.
TEST_F(SupportTest, TicketMessagesWrittenWithCRLFLineEnds) {
  // These messages carry no author fields, so both print as "reporter". The ticket has no
  // metadata, so the replay id entry shows "-".
  answer(kTicketPath, R"({"data":{"id":"t1","organization_id":"org-9","member_id":"m4",
    "category":20,"subject":"Bug","status":10,"inserted_at":"2024-05-01T08:00:00Z",
    "updated_at":"2024-05-01T08:00:00Z",
    "messages":[{"id":"x1","message":"hello\r\nsecond line\r\n\r\nfourth",
                 "inserted_at":"2024-05-01T08:00:00Z"},
                {"id":"x2","message":"a\rb","inserted_at":"2024-05-01T08:00:00Z"}]}})");
  // Per the test's leading comment, "\r\n" is treated as a line break here. The lone "\r" in
  // "a\rb" prints as "a?b".
  const auto r = support({"tickets", "get", "t1"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "\n" + entryLine("subject", "Bug") + entryLine("id", "t1") +
                       entryLine("category", "Bug") + entryLine("status", "Open") +
                       entryLine("organization_id", "org-9") + entryLine("member_id", "m4") +
                       entryLine("sentry_replay_id", "-") +
                       entryLine("created", "2024-05-01T08:00:00Z") +
                       entryLine("updated", "2024-05-01T08:00:00Z") +
                       "\n  Messages\n  ──────────\n"
                       "  2024-05-01T08:00:00Z  reporter\n"
                       "      hello\n"
                       "      second line\n"
                       "      \n"
                       "      fourth\n"
                       "\n"
                       "  2024-05-01T08:00:00Z  reporter\n"
                       "      a?b\n"
                       "\n"
                       "\n");
  // The JSON output keeps the message exactly as received, with the CR characters escaped.
  EXPECT_THAT(support({"tickets", "get", "t1", "--output", "json"}).out,
              HasSubstr(R"("message": "hello\r\nsecond line\r\n\r\nfourth")"));
}

TEST_F(SupportTest, TicketWithoutMessagesOrMetadataAndItsJSON) {
  // This ticket has no messages key, so no Messages section is printed. Category 10 maps to
  // "Question" and status 20 maps to "Resolved".
  answer(kTicketPath, R"({"data":{"id":"t5","organization_id":"org-9","member_id":"m4",
    "category":10,"subject":"Where is the export?","status":20,
    "resolved_at":"2024-05-03T00:00:00Z","inserted_at":"2024-05-01T08:00:00Z",
    "updated_at":"2024-05-03T00:00:00Z"}})");
  const auto r = support({"tickets", "get", "t5"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The output ends with the single blank line after "updated", because there is no message
  // section.
  EXPECT_EQ(r.out, "\n" + entryLine("subject", "Where is the export?") + entryLine("id", "t5") +
                       entryLine("category", "Question") + entryLine("status", "Resolved") +
                       entryLine("organization_id", "org-9") + entryLine("member_id", "m4") +
                       entryLine("sentry_replay_id", "-") +
                       entryLine("created", "2024-05-01T08:00:00Z") +
                       entryLine("updated", "2024-05-03T00:00:00Z") + "\n");
  // The text view never shows resolved_at, but the JSON output keeps it.
  EXPECT_THAT(support({"tickets", "get", "t5", "--output", "json"}).out,
              HasSubstr("\"resolved_at\": \"2024-05-03T00:00:00Z\""));
}

TEST_F(SupportTest, ReplySendsTheMessageAsTyped) {
  answer(kReplyPath, kTicket);
  // The leading spaces and embedded newline reach the request unchanged, so a reply is not
  // trimmed.
  const auto r = support({"tickets", "reply", "t1", "--message", "  Fixed now.\nThanks"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "  ✓ Replied to t1 — the reporter has been emailed\n");
  // In the body, "message" comes before "ticket_id".
  EXPECT_THAT(bodies(kReplyPath),
              ElementsAre(R"({"message":"  Fixed now.\nThanks","ticket_id":"t1"})"));
  // In JSON mode the ticket returned by the reply endpoint is printed, starting with its id.
  EXPECT_THAT(support({"tickets", "reply", "t1", "--message", "ok", "--output", "json"}).out,
              StartsWith("{\n  \"id\": \"t1\",\n"));

  // A missing --message and a whitespace-only one both fail with exit 1 and the same error.
  // Neither sends a request.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"tickets", "reply", "t1"}, {"tickets", "reply", "t1", "--message", " \t\n "}}) {
    const auto blank = support(args);
    EXPECT_EQ(blank.exitCode, 1);
    EXPECT_EQ(blank.err, "  ✗ --message is required — say what you want to send\n");
  }
  // Only the two successful replies above reached the endpoint.
  EXPECT_EQ(bodies(kReplyPath).size(), 2u);
}

TEST_F(SupportTest, UpdateStatusClosesAndReopensOnlyWithAKnownStatus) {
  // The handler echoes the requested status back: 20 when the body contains "status":20, and 10
  // otherwise. The success line shows the label of the returned status.
  platform.onRequest("POST", kStatusPath, [](const RecordedRequest& req) {
    const bool closing = req.body.find("\"status\":20") != std::string::npos;
    return Reply::json(
        fmt::format(R"({{"data":{{"id":"t1","category":20,"status":{}}}}})", closing ? 20 : 10));
  });
  const auto close = support({"tickets", "update-status", "t1", "--status", "20"});
  ASSERT_EQ(close.exitCode, 0) << close.err;
  EXPECT_EQ(close.out, "  ✓ t1 is now Resolved\n");
  const auto reopen = support({"tickets", "update-status", "t1", "--status", "10"});
  ASSERT_EQ(reopen.exitCode, 0) << reopen.err;
  EXPECT_EQ(reopen.out, "  ✓ t1 is now Open\n");
  // The status is sent as a JSON number and comes before ticket_id in the body.
  EXPECT_THAT(bodies(kStatusPath), ElementsAre(R"({"status":20,"ticket_id":"t1"})",
                                               R"({"status":10,"ticket_id":"t1"})"));

  // With no --status flag, the error reports the default 0. Only 10 and 20 are accepted, so 30 and
  // -10 are rejected with exit 1 before anything is sent.
  for (const auto& [flags, got] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "0"}, {{"--status", "30"}, "30"}, {{"--status", "-10"}, "-10"}}) {
    std::vector<std::string> args = {"tickets", "update-status", "t1"};
    args.insert(args.end(), flags.begin(), flags.end());
    const auto bad = support(args);
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "  ✗ --status must be 10 or 20, got " + got + "\n");
  }
  // The rejected values never reached the endpoint, so the two earlier calls are the only ones.
  EXPECT_EQ(bodies(kStatusPath).size(), 2u);
}

TEST_F(SupportTest, StaffListAddAndRemove) {
  // Three cases for the account block. s1 has a full account. s2 has an account with empty
  // strings, whose NAME and EMAIL cells stay blank. s3 has no account at all, so its cells show
  // "-".
  answer(kStaffPath, R"({"data":[
    {"id":"s1","account_id":"acc-1","archived_at":null,"inserted_at":"2024-01-01T00:00:00Z",
     "updated_at":"2024-01-01T00:00:00Z",
     "account":{"id":"acc-1","email":"ada@kestrine.com","full_name":"Ada Lovelace"}},
    {"id":"s2","account_id":"acc-2","inserted_at":"2024-02-01T00:00:00Z",
     "account":{"id":"acc-2","email":"","full_name":""}},
    {"id":"s3","account_id":"acc-3","inserted_at":"2024-03-01T00:00:00Z"}]})");
  // The "nobody" given to --match still lists all three, so the staff list ignores --match as
  // well.
  const auto list = support({"staff", "list", "--match", "nobody"});
  ASSERT_EQ(list.exitCode, 0) << list.err;
  // A single page request with no filters is sent.
  EXPECT_THAT(bodies(kStaffPath), ElementsAre(R"({"page":1,"page_size":100})"));
  EXPECT_EQ(list.out,
            "\n" +
                plainTable({"ACCOUNT ID", "NAME", "EMAIL", "ADDED"},
                           {{"acc-1", "Ada Lovelace", "ada@kestrine.com", "2024-01-01T00:00:00Z"},
                            {"acc-2", "", "", "2024-02-01T00:00:00Z"},
                            {"acc-3", "-", "-", "2024-03-01T00:00:00Z"}}) +
                "  3 support staff\n\n");

  // The add reply includes the account, so the success line names its e-mail.
  answer(kAddStaffPath, R"({"data":{"id":"s4","account_id":"acc-4",
    "account":{"id":"acc-4","email":"grace@kestrine.com","full_name":"Grace Hopper"}}})");
  answer(kRemoveStaffPath, R"({"data":{"id":"s4","account_id":"acc-4"}})");
  const auto add = support({"staff", "add", "acc-4"});
  ASSERT_EQ(add.exitCode, 0) << add.err;
  EXPECT_EQ(add.out, "  ✓ grace@kestrine.com can now work the support queue\n");
  // Without the account in the answer the line has no e-mail to name.
  const auto remove = support({"staff", "remove", "acc-4"});
  ASSERT_EQ(remove.exitCode, 0) << remove.err;
  EXPECT_EQ(remove.out, "  ✓ - can no longer work the support queue\n");
  EXPECT_THAT(bodies(kAddStaffPath), ElementsAre(R"({"account_id":"acc-4"})"));
  EXPECT_THAT(bodies(kRemoveStaffPath), ElementsAre(R"({"account_id":"acc-4"})"));
  // In JSON mode the remove command prints the record the endpoint returned, in field order.
  EXPECT_THAT(support({"staff", "remove", "acc-4", "--output", "json"}).out,
              StartsWith("{\n  \"id\": \"s4\",\n  \"account_id\": \"acc-4\",\n"));

  // An empty staff list prints a warning instead of an empty table.
  answer(kStaffPath, R"({"data":[]})");
  EXPECT_EQ(support({"staff", "list"}).out,
            "  ⚠ No support staff. Only super admins can work the queue.\n");
}

TEST_F(SupportTest, StaffListAsJSONAndEmptyAndIgnoresMatch) {
  answer(kStaffPath, R"({"data":[
    {"id":"s1","account_id":"acc-1","inserted_at":"2024-01-01T00:00:00Z",
     "account":{"id":"acc-1","email":"ada@kestrine.com","full_name":"Ada Lovelace"}}]})");
  // A lone "(" given to --match causes no error and filters nothing, so the pattern is never
  // applied.
  const auto js = support({"staff", "list", "--output", "json", "--match", "("});
  ASSERT_EQ(js.exitCode, 0) << js.err;
  // The JSON output is the full staff record. Fields the reply left out still appear, as null, an
  // empty string, or kind 0. This includes the nested account.
  EXPECT_EQ(js.out, R"([
  {
    "id": "s1",
    "account_id": "acc-1",
    "archived_at": null,
    "inserted_at": "2024-01-01T00:00:00Z",
    "updated_at": "",
    "account": {
      "id": "acc-1",
      "email": "ada@kestrine.com",
      "full_name": "Ada Lovelace",
      "preferred_name": null,
      "pronouns": null,
      "confirmed_at": null,
      "avatar_url": null,
      "kind": 0,
      "inserted_at": "",
      "updated_at": ""
    }
  }
]
)");
  // Card mode prints each field as a label padded to one column, then the count footer.
  const auto cards = support({"staff", "list", "--output", "card"});
  ASSERT_EQ(cards.exitCode, 0) << cards.err;
  EXPECT_EQ(
      cards.out,
      "\n\n  ACCOUNT ID:            acc-1\n  NAME:                  Ada Lovelace\n"
      "  EMAIL:                 ada@kestrine.com\n  ADDED:                 2024-01-01T00:00:00Z\n"
      "\n  1 support staff\n\n");

  answer(kStaffPath, R"({"data":[]})");
  // An empty list in JSON mode prints "[]", not the warning.
  EXPECT_EQ(support({"staff", "list", "--output", "json"}).out, "[]\n");
}

TEST_F(SupportTest, FailuresNameTheCommandAndNoSessionMeansNoRequest) {
  struct Case {
    std::vector<std::string> args;
    std::string path;
    std::string phrase;
  } cases[] = {
      {{"tickets", "list"}, kTicketsPath, "fetching support tickets"},
      {{"tickets", "get", "t1"}, kTicketPath, "fetching support ticket"},
      {{"tickets", "reply", "t1", "--message", "hi"}, kReplyPath, "sending reply"},
      {{"tickets", "update-status", "t1", "--status", "20"}, kStatusPath, "updating ticket status"},
      {{"staff", "list"}, kStaffPath, "fetching support staff"},
      {{"staff", "add", "a1"}, kAddStaffPath, "adding support staff"},
      {{"staff", "remove", "a1"}, kRemoveStaffPath, "removing support staff"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phrase);
    // A 403 answer ends with exit 3. The error names the command's action, then the status and the
    // raw response body.
    answer(c.path, R"({"error":"staff only"})", 403);
    const auto r = support(c.args);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_EQ(r.err,
              "  ✗ " + c.phrase + ": kestrine api error: status 403: {\"error\":\"staff only\"}\n");
  }

  // Signed out: the client is missing, and that comes before the flag checks.
  kt.setEnv("KESTRINE_SESSION_COOKIE", std::nullopt);
  // A snapshot of the request count, so the signed-out runs can be shown to add none.
  const auto before = platform.requests().size();
  // Replying with no --message and updating with no --status would normally fail the flag checks
  // with exit 1. Signed out, they fail the client check first, with exit 2.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"tickets", "list"}, {"tickets", "reply", "t1"}, {"tickets", "update-status", "t1"}}) {
    const auto r = support(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_THAT(r.err, StartsWith("  ✗ not authenticated — run 'kt auth login'"));
  }
  EXPECT_EQ(platform.requests().size(), before);
}

TEST_F(SupportTest, GroupsWithoutASubcommandShowTheirGeneratedHelp) {
  // A group run with no subcommand prints its generated help to stdout, exits 0, and writes
  // nothing to stderr.
  for (const auto& [args, start] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{}, "Kestrine support — customer tickets\n\nUsage:\n  kt support [flags]\n"},
           {{"tickets"}, "Read and answer support tickets across all tenants. Kestrine staff"},
           {{"staff"}, "Manage the active support staff. Super admins only."}}) {
    SCOPED_TRACE(fmt::format("{}", fmt::join(args, " ")));
    const auto r = support(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_THAT(r.out, StartsWith(start));
    EXPECT_EQ(r.err, "");
  }
  // The help for tickets lists each subcommand with its one-line summary.
  EXPECT_THAT(support({"tickets"}).out, HasSubstr("update-status Set a support ticket's status"));
  // Printing help never contacts the platform.
  EXPECT_THAT(platform.requests(), IsEmpty());
}

}  // namespace
}  // namespace kt::testing
