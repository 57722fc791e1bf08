// kt okrs check-ins list, get, create and archive.
#include <fmt/format.h>

#include <cstdio>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/okrs/act.h"
#include "cmd/okrs/flags.h"
#include "cmd/okrs/okrs.h"
#include "cmd/okrs/subcommands.h"
#include "identity/display.h"
#include "output/style.h"

namespace kt::cmd::okrs {
namespace {

namespace json = core::json;

constexpr std::string_view kListLong =
    R"(List all check-ins of an objective with their confidence, note and date.

EXAMPLES
       List the check-ins of an objective:

          kt okrs check-ins list <cycle-id> <okr-id>

       Print them as JSON:

          kt okrs check-ins list <cycle-id> <okr-id> --output json)";

constexpr std::string_view kGetLong =
    R"(Show one check-in: its author, confidence, date and note, and the new values
it recorded for the objective's key results.

EXAMPLES
       Show a check-in:

          kt okrs check-ins get <cycle-id> <okr-id> <check-in-id>)";

constexpr std::string_view kCreateLong =
    R"(Record a check-in on an objective: the confidence at this moment, a note, and
new values for its key results.

FIELDS
       --confidence <code> (integer, required)
          10 On Track, 20 At Risk, 30 Off Track, 40 Blocked.

       --note <text> (string)
          Commentary on the progress.

       --key-result-updates <json> (string)
          New key-result values as JSON: a list of updates, each with
          key_result_id and value, or an object of key result IDs to values.

EXAMPLES
       Check in with a confidence and a note:

          kt okrs check-ins create <cycle-id> <okr-id> --confidence 20 --note 'Hiring is behind plan'

       Check in with new key-result values:

          kt okrs check-ins create <cycle-id> <okr-id> --confidence 10 --key-result-updates '[{"key_result_id": "<key-result-id>", "value": 1500}]'

       Legacy JSON form (still supported):

          kt okrs check-ins create <cycle-id> <okr-id> --data '{"confidence": 10, "note": "On track", "key_result_updates": {"<key-result-id>": 1500}}')";

constexpr std::string_view kArchiveLong =
    R"(Archive a check-in. Archived check-ins are hidden from the default listings.

EXAMPLES
       Archive a check-in:

          kt okrs check-ins archive <cycle-id> <okr-id> <check-in-id>)";

Status runOKRsCheckInsList(RunContext& r) {
  api::ListCheckInsForOKRParams request;
  request.ListParams = listParams(r);
  request.OKRID = r.arg(1);
  return listRecords(r, request, inOrg(r, &api::Client::ListCheckInsForOKR),
                     ListView<identity::OKRCheckIn>{
                         .fetching = "fetching check-ins",
                         .parsing = "parsing check-ins",
                         .empty = "No check-ins found.",
                         .headers = {"ID", "CONFIDENCE", "NOTE", "CREATED"},
                         .row =
                             [](const identity::OKRCheckIn& c) {
                               // The note is cut by truncateText to 40, and orDash fills an empty
                               // note or an empty creation time.
                               return std::vector<std::string>{c.ID, c.ConfidenceLabel(),
                                                               orDash(truncateText(c.Note, 40)),
                                                               orDash(c.InsertedAt)};
                             },
                         .count = "{} check-in(s)",
                     });
}

// printf's "%.0f": the value rounded to a whole number, an exact half to even.
std::string wholeValue(double value) {
  // For example, 1499.6 gives "1500", 2.5 gives "2" and 3.5 gives "4".
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

void printCheckIn(const output::IO& io, const identity::OKRCheckIn& c) {
  // One newEntryKV formatter prints every field. The extra blank line sets the note apart from the
  // header fields.
  const auto kv = newEntryKV();
  io.writeOut("\n");
  kv.print(io, "id", c.ID);
  kv.print(io, "okr_id", c.OKRID);
  kv.print(io, "author_member_id", orDash(c.AuthorMemberID));
  kv.print(io, "confidence", c.ConfidenceLabel());
  kv.print(io, "created", orDash(c.InsertedAt));
  if (!c.Note.empty()) {
    io.writeOut("\n");
    kv.print(io, "note", c.Note);
  }
  if (!c.KeyResultUpdates.empty()) {
    viewHeading(io, "  Key Result Updates");
    io.writeOut("\n");
    for (const auto& u : c.KeyResultUpdates) {
      // Each update is one line, "<id>  → <value>  <note>", with the ID and note muted. A missing
      // value shows "-" and an empty note is left out, so 12.5 prints as "12".
      const std::string value = u.Value ? wholeValue(u.Value->value) : "-";
      const std::string note = u.Note.empty() ? "" : "  " + mutedValue(io, u.Note);
      io.writeOut(fmt::format("    {}  \u2192 {}{}\n", mutedValue(io, u.KeyResultID), value, note));
    }
  }
  io.writeOut("\n");
}

Status runOKRsCheckInsGet(RunContext& r) {
  api::GetCheckInParams request;
  request.CheckInID = r.arg(2);
  return showRecord<identity::OKRCheckIn>(
      r, inOrg(r, &api::Client::GetCheckIn)(request), "fetching check-in", "parsing check-in",
      JSONForm::Display, [&](const identity::OKRCheckIn& c) { printCheckIn(r.io(), c); });
}

// The body of the flags given: confidence, note and the key-result updates.
Result<Body> checkInBody(const RunContext& r) {
  // The body starts as an empty JSON object, so only the flags given appear in it. A flag given
  // with an empty value, such as --note '', still sets its key.
  Body body = json::Value(json::Members{});
  if (r.given(kConfidence)) body.set("confidence", json::Value::integer(r.value(kConfidence)));
  if (r.given(kNote)) body.set("note", r.value(kNote));
  if (r.given(kKeyResultUpdates)) {
    auto updates = keyResultUpdatesFromFlag(r.value(kKeyResultUpdates));
    if (!updates) return std::move(updates).error();
    // Each note dropped by keyResultUpdatesFromFlag gives one warning through WarnErr. The
    // remaining updates are still sent.
    for (const auto& id : updates->droppedNotes) {
      output::WarnErr(r.io(), fmt::format("ignoring the note of the update of key result {}: a "
                                          "check-in cannot send it",
                                          id));
    }
    body.set("key_result_updates", std::move(updates->object));
  }
  // With no flag given the body stays empty, and the command fails before any request is made.
  if (body.asObject().empty()) {
    return Error("no fields provided \u2014 use --confidence, --note, or --data");
  }
  return body;
}

Result<api::CreateCheckInParams> createRequest(const RunContext& r, const Result<Body>& body) {
  // A body that failed to build or parse becomes the request's error, so change receives an error
  // instead of a request.
  if (!body) return body.error();
  auto request = decodeBody<api::CreateCheckInParams>(*body);
  if (!request) return request;
  // checkSent sees the body and the decoded request before the OKR ID is set, and any error it
  // returns stops the request.
  if (auto st = r.checkSent(*body, *request); !st) return std::move(st).error();
  // The OKR ID from the second argument is set last, so it replaces any okr_id the body decoded
  // to.
  request->OKRID = r.arg(1);
  return request;
}

Status runOKRsCheckInsCreate(RunContext& r) {
  // --data gives the whole body; the flags are then not read.
  if (!r.value(kData).empty()) {
    // On this path the success line is always the fixed "Check-in created", without the ID or
    // confidence.
    return change(r, createRequest(r, parseDataFlag(r.value(kData))),
                  inOrg(r, &api::Client::CreateCheckIn), "creating check-in",
                  [](const api::CheckIn&) { return "Check-in created"; });
  }
  auto request = createRequest(r, checkInBody(r));
  // A flag-built request that fails returns its error here, before change is called.
  if (!request) return std::move(request).error();
  return change(r, std::move(request), inOrg(r, &api::Client::CreateCheckIn), "creating check-in",
                [](const api::CheckIn& created) {
                  return lineFor<identity::OKRCheckIn>(
                      created, "Check-in created", [](const identity::OKRCheckIn& checkIn) {
                        // For example: "Check-in <id> created (confidence: <label>)".
                        return fmt::format("Check-in {} created (confidence: {})", checkIn.ID,
                                           checkIn.ConfidenceLabel());
                      });
                });
}

Status runOKRsCheckInsArchive(RunContext& r) {
  api::ArchiveCheckInParams request;
  request.CheckInID = r.arg(2);
  request.OKRID = r.arg(1);
  // act ignores the returned record when building its line, so success always prints
  // "<check-in-id> archived" from the third argument.
  return act(r, request, &api::Client::ArchiveCheckIn, "archiving check-in",
             r.arg(2) + " archived");
}

}  // namespace

Subcommand checkInsListCommand() {
  return {.use = "list <cycle-id> <okr-id>",
          .shortText = "List check-ins for an objective",
          .longText = kListLong,
          .args = exactly(2),
          .run = runOKRsCheckInsList};
}

Subcommand checkInsGetCommand() {
  return {.use = "get <cycle-id> <okr-id> <check-in-id>",
          .shortText = "Get a check-in",
          .longText = kGetLong,
          .args = exactly(3),
          .run = runOKRsCheckInsGet};
}

// Two positional IDs are required. Confidence, note, key-result updates and the legacy --data
// body, through okrsDataFlag, are flags.
Subcommand checkInsCreateCommand() {
  return {.use = "create <cycle-id> <okr-id>",
          .shortText = "Create a check-in",
          .longText = kCreateLong,
          .args = exactly(2),
          .flags = {field(kConfidence,
                          "confidence code (10 on-track, 20 at-risk, 30 off-track, 40 blocked)"),
                    field(kNote, "check-in note"),
                    flag(kKeyResultUpdates, "JSON array of key result updates"), okrsDataFlag()},
          .run = runOKRsCheckInsCreate};
}

Subcommand checkInsArchiveCommand() {
  return {.use = "archive <cycle-id> <okr-id> <check-in-id>",
          .shortText = "Archive a check-in",
          .longText = kArchiveLong,
          .args = exactly(3),
          .run = runOKRsCheckInsArchive};
}

}  // namespace kt::cmd::okrs
