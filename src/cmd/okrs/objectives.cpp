// kt okrs list, get, create, update, delete, archive and unarchive: the
// objectives of a cycle.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/kit/show_view.h"
#include "cmd/okrs/act.h"
#include "cmd/okrs/flags.h"
#include "cmd/okrs/subcommands.h"
#include "identity/display.h"
#include "output/style.h"

namespace kt::cmd::okrs {
namespace {

// Filtering and sorting are passed to the server through listParams; unlike the cycle listing,
// this view has no prepare step.
constexpr std::string_view kListLong =
    R"(List all objectives of an OKR cycle with their confidence, status and number
of key results. The platform filters and sorts on the server:
--filter theme_id=<theme-id> keeps one theme's objectives, --filter status=0
the active ones only; --sort confidence, or --sort -inserted_at for the newest
first.

EXAMPLES
       List the objectives of a cycle:

          kt okrs list <cycle-id>

       One theme's objectives:

          kt okrs list <cycle-id> --filter theme_id=<theme-id>

       Newest objectives first:

          kt okrs list <cycle-id> --sort -inserted_at)";

constexpr std::string_view kGetLong =
    R"(Show one objective: its statement, confidence and status, then its key
results with their progress and its collaborators.

EXAMPLES
       Show an objective:

          kt okrs get <cycle-id> <okr-id>

       Print the objective as JSON:

          kt okrs get <cycle-id> <okr-id> --output json)";

// Matches createCommand, where --confidence is declared but marked notSent().
constexpr std::string_view kCreateLong =
    R"(Create an objective in an OKR cycle, optionally under a theme.

FIELDS
       --statement <text> (string, required)
          What the objective sets out to achieve.

       --theme-id <id> (string)
          The theme of the cycle to group the objective under.

       --owner-member-id <id> (string)
          The member who owns the objective.

       --confidence <code> (integer)
          10 On Track, 20 At Risk, 30 Off Track, 40 Blocked. The platform does
          not take a confidence when an objective is created: the flag is
          accepted and left out with a warning.

EXAMPLES
       Create an objective under a theme:

          kt okrs create <cycle-id> --statement 'Delight every new customer' --theme-id <theme-id> --owner-member-id <member-id>

       Legacy JSON form (still supported):

          kt okrs create <cycle-id> --data '{"statement": "Delight every new customer", "theme_id": "<theme-id>"}')";

constexpr std::string_view kUpdateLong =
    R"(Update an objective: only the fields given change.

FIELDS
       --statement <text> (string)
          The new statement.

       --theme-id <id> (string)
          The theme to move the objective to.

       --owner-member-id <id> (string)
          The new owner. The platform does not change an owner here: the flag is
          accepted and left out with a warning.

       --confidence <code> (integer)
          10 On Track, 20 At Risk, 30 Off Track, 40 Blocked. A confidence is
          recorded by a check-in ('kt okrs check-ins create'): the flag is
          accepted and left out with a warning.

EXAMPLES
       Reword an objective:

          kt okrs update <cycle-id> <okr-id> --statement 'Delight every customer'

       Move it to another theme:

          kt okrs update <cycle-id> <okr-id> --theme-id <theme-id>)";

constexpr std::string_view kDeleteLong =
    R"(Delete an objective together with its key results. This is permanent: there is
no confirmation and no way back (archive an objective to only hide it).

EXAMPLES
       Delete an objective:

          kt okrs delete <cycle-id> <okr-id>)";

// A statement of more than 50 bytes is cut to 47 and "...".
std::string shortStatement(std::string_view statement) {
  // Used in both the list rows and the create line, so the two cut statements at the same length.
  return truncateText(statement, 50);
}

Status runOKRsList(RunContext& r) {
  api::ListOkrsForCycleParams request;
  request.ListParams = listParams(r);
  // arg(0) is the cycle whose objectives are listed; the argCheck of listCommand makes sure it is
  // present.
  request.CycleID = r.arg(0);
  return listRecords(r, request, inOrg(r, &api::Client::ListOkrsForCycle),
                     ListView<identity::OKR>{
                         .fetching = "fetching objectives",
                         .parsing = "parsing objectives",
                         .empty = "No objectives found.",
                         .headers = {"ID", "STATEMENT", "CONFIDENCE", "STATUS", "KEY RESULTS"},
                         .row =
                             [](const identity::OKR& o) {
                               // The KEY RESULTS cell counts the key results the record carries,
                               // so a record without any shows 0.
                               return std::vector<std::string>{o.ID, shortStatement(o.Statement),
                                                               o.ConfidenceLabel(), o.StatusLabel(),
                                                               std::to_string(o.KeyResults.size())};
                             },
                         .count = "{} objective(s)",
                     });
}

// An empty line and a heading of the view, then an empty line.
void subheading(const output::IO& io, std::string_view heading) {
  viewHeading(io, heading);
  io.writeOut("\n");
}

// memberIDs: the member ID of each collaborator, in the record's order (the
// display record only has the ID of the link between objective and member).
void printObjective(const output::IO& io, const identity::OKR& o,
                    const std::vector<std::string>& memberIDs) {
  // Keys come in a fixed order; the optional theme and owner IDs and the timestamps go through
  // orDash, the statement and id do not.
  const auto kv = newEntryKV();
  io.writeOut("\n");
  kv.print(io, "statement", o.Statement);
  kv.print(io, "id", o.ID);
  kv.print(io, "cycle_id", o.CycleID);
  kv.print(io, "theme_id", orDash(o.ThemeID));
  kv.print(io, "owner_member_id", orDash(o.OwnerMemberID));
  kv.print(io, "confidence", o.ConfidenceLabel());
  kv.print(io, "status", o.StatusLabel());
  kv.print(io, "created", orDash(o.InsertedAt));
  kv.print(io, "updated", orDash(o.UpdatedAt));

  // A section is printed only when it has entries, so an objective without key results or
  // collaborators shows no empty heading.
  if (!o.KeyResults.empty()) {
    subheading(io, "  Key Results");
    for (const auto& kr : o.KeyResults) {
      // Titles and account names pass through sanitizeLine before printing; IDs and progress
      // labels are printed muted.
      io.writeOut(fmt::format("    {}  {}  {}\n", mutedValue(io, kr.ID),
                              output::sanitizeLine(kr.Title), mutedValue(io, kr.ProgressLabel())));
    }
  }
  if (!o.Collaborators.empty()) {
    subheading(io, "  Collaborators");
    for (std::size_t i = 0; i < o.Collaborators.size(); ++i) {
      const auto& c = o.Collaborators[i];
      // Falls back to the collaborator's own ID when memberIDs is shorter than the list: with
      // three collaborators and two member IDs, the third line shows the link ID.
      const std::string& id = i < memberIDs.size() ? memberIDs[i] : c.ID;
      io.writeOut(
          fmt::format("    {}  {}\n", mutedValue(io, id), output::sanitizeLine(c.AccountName())));
    }
  }
  io.writeOut("\n");
}

Status runOKRsGet(RunContext& r) {
  api::GetOKRParams request;
  request.OKRID = r.arg(1);
  // The member IDs are read from the raw API answer before showRecord converts it, since the
  // display record lacks them; they are gathered only when the fetch succeeded.
  auto answer = inOrg(r, &api::Client::GetOKR)(request);
  std::vector<std::string> memberIDs;
  if (answer) {
    for (const auto& link : answer->Data.Collaborators) memberIDs.push_back(link.MemberID);
  }
  // showRecord gets the answer with its fetch and parse phrases and JSONForm::Display for the JSON
  // output; the text view goes through printObjective with the gathered IDs.
  return showRecord<identity::OKR>(
      r, std::move(answer), "fetching objective", "parsing OKR", JSONForm::Display,
      [&](const identity::OKR& o) { printObjective(r.io(), o, memberIDs); });
}

Status runOKRsCreate(RunContext& r) {
  auto request = r.request<api::CreateOKRParams>();
  // The cycle ID is set only when the request was built from the flags or --data; a failed build
  // goes on to change as an error.
  if (request) request->CycleID = r.arg(0);
  return change(r, std::move(request), inOrg(r, &api::Client::CreateOKR), "creating objective",
                [](const api::OKR& created) {
                  return lineFor<identity::OKR>(
                      created, "Objective created", [](const identity::OKR& objective) {
                        // With a statement of "Delight every new customer" the line reads "Delight
                        // every new customer (<id>) created"; longer statements are cut as in the
                        // list.
                        return fmt::format("{} ({}) created", shortStatement(objective.Statement),
                                           objective.ID);
                      });
                });
}

Status runOKRsUpdate(RunContext& r) {
  auto request = r.request<api::UpdateOKRParams>();
  // arg(1) is the objective; the cycle in arg(0) is not put in the update request.
  if (request) request->OKRID = r.arg(1);
  return change(
      r, std::move(request), inOrg(r, &api::Client::UpdateOKR), "updating objective",
      [&r](const auto&) { return r.arg(1) + " updated"; }, ChangeJSON::None);
}

// delete, archive and unarchive: one operation on the objective named by the
// second argument, with its failure phrase and the word of its success line.
template <class Op>
RunFunction objectiveAction(Op operation, std::string failure, std::string done) {
  // failure and done are copied into the returned function; "deleted" gives the success line
  // "<okr-id> deleted".
  return [=](RunContext& r) -> Status {
    // GetOKRParams carries only the objective ID for all three operations.
    api::GetOKRParams request;
    request.OKRID = r.arg(1);
    return act(r, request, operation, failure, r.arg(1) + " " + done);
  };
}

}  // namespace

Subcommand listCommand() {
  return {.use = "list <cycle-id>",
          .shortText = "List objectives in a cycle",
          .longText = kListLong,
          .argCheck = [](const cli::Command&, const cli::Args& args) -> Status {
            if (args.size() == 1) return {};
            return Error(
                "cycle-id is required \u2014 run 'kt okrs cycles list' first, then 'kt okrs "
                "list <cycle-id>'");
          },
          .run = runOKRsList};
}

Subcommand getCommand() {
  return {.use = "get <cycle-id> <okr-id>",
          .shortText = "Get an objective",
          .longText = kGetLong,
          .args = exactly(2),
          .run = runOKRsGet};
}

// One argument, the cycle; --confidence is declared but marked notSent().
Subcommand createCommand() {
  return {.use = "create <cycle-id>",
          .shortText = "Create an objective",
          .longText = kCreateLong,
          .args = exactly(1),
          .flags = {field(kStatement, "objective statement (required)"),
                    field(kThemeID, "theme to assign to"), field(kOwnerMemberID, "owning member"),
                    field(kConfidence,
                          "initial confidence code (10 on-track, 20 at-risk, 30 off-track, 40 "
                          "blocked)")
                        .notSent(),
                    okrsDataFlag()},
          .run = runOKRsCreate};
}

// Both --owner-member-id and --confidence are marked notSent(); the statement and theme flags are
// the ones that reach the request.
Subcommand updateCommand() {
  return {.use = "update <cycle-id> <okr-id>",
          .shortText = "Update an objective",
          .longText = kUpdateLong,
          .args = exactly(2),
          .flags = {field(kStatement, "updated statement"), field(kThemeID, "updated theme"),
                    field(kOwnerMemberID, "updated owner").notSent(),
                    field(kConfidence,
                          "updated confidence code (10 on-track, 20 at-risk, 30 off-track, 40 "
                          "blocked)")
                        .notSent(),
                    okrsDataFlag()},
          .run = runOKRsUpdate};
}

// Delete, archive and unarchive share objectiveAction; only the client method and the two texts
// differ.
Subcommand deleteCommand() {
  return {.use = "delete <cycle-id> <okr-id>",
          .shortText = "Delete an objective",
          .longText = kDeleteLong,
          .args = exactly(2),
          .run = objectiveAction(&api::Client::DeleteOKR, "deleting objective", "deleted")};
}

Subcommand archiveCommand() {
  return {.use = "archive <cycle-id> <okr-id>",
          .shortText = "Archive an objective",
          .args = exactly(2),
          .run = objectiveAction(&api::Client::ArchiveOKR, "archive objective", "archived")};
}

Subcommand unarchiveCommand() {
  return {.use = "unarchive <cycle-id> <okr-id>",
          .shortText = "Unarchive an objective",
          .args = exactly(2),
          .run = objectiveAction(&api::Client::UnarchiveOKR, "unarchive objective", "unarchived")};
}

}  // namespace kt::cmd::okrs
