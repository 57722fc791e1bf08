// kt okrs cycles list, get, create, update, archive and unarchive.
#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/okrs/act.h"
#include "cmd/okrs/flags.h"
#include "cmd/okrs/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::okrs {
namespace {

// The help promises that --match finds derived titles such as "Jan 2025"; that stays true only
// while the listing's prepare step fills each title before records are matched.
constexpr std::string_view kListLong =
    R"(List all OKR cycles of the active organization with their date-range titles,
dates and status. The platform sorts on the server with --sort (for example
--sort start_date, or --sort -end_date for the latest end first); --match
searches the listed cycles on the client, derived titles such as "Jan 2025"
included.

EXAMPLES
       Find the cycles of a quarter:

          kt okrs cycles list --match "Jan 2025"

       Newest cycles first:

          kt okrs cycles list --sort -start_date

       Print the cycles as JSON:

          kt okrs cycles list --output json)";

constexpr std::string_view kGetLong =
    R"(Show one OKR cycle: its title derived from the dates, ID, start and end
dates, status and timestamps.

EXAMPLES
       Show a cycle:

          kt okrs cycles get <cycle-id>

       Print the cycle as JSON:

          kt okrs cycles get <cycle-id> --output json)";

// Create and update declare the same three flags through dateFlags; only their help texts and flag
// descriptions differ.
constexpr std::string_view kCreateLong =
    R"(Create an OKR cycle, the dated period in which objectives are set. The
cycle's title is derived from its dates.

FIELDS
       --start-date <date> (string, required, YYYY-MM-DD)
          The first day of the cycle.

       --end-date <date> (string, required, YYYY-MM-DD)
          The last day of the cycle.

EXAMPLES
       Create a cycle for the first quarter:

          kt okrs cycles create --start-date 2025-01-01 --end-date 2025-03-31

       Legacy JSON form (still supported):

          kt okrs cycles create --data '{"start_date": "2025-01-01", "end_date": "2025-03-31"}')";

constexpr std::string_view kUpdateLong =
    R"(Update an OKR cycle's dates: only the fields given change.

FIELDS
       --start-date <date> (string, YYYY-MM-DD)
          The new first day of the cycle.

       --end-date <date> (string, YYYY-MM-DD)
          The new last day of the cycle.

EXAMPLES
       Move the end of a cycle:

          kt okrs cycles update <cycle-id> --end-date 2025-04-30)";

// Archive and unarchive both run through cycleAction, so their success lines read "<id> archived"
// and "<id> unarchived".
constexpr std::string_view kArchiveLong =
    R"(Archive an OKR cycle. An archived cycle is hidden from the default listings
but not deleted; 'kt okrs cycles unarchive' restores it.

EXAMPLES
       Archive a cycle:

          kt okrs cycles archive <cycle-id>)";

constexpr std::string_view kUnarchiveLong =
    R"(Restore an archived OKR cycle, so that it shows in the default listings again.

EXAMPLES
       Restore a cycle:

          kt okrs cycles unarchive <cycle-id>)";

// The cycle with its title derived from its dates unless it has one.
identity::OKRCycle withOKRCycleTitle(identity::OKRCycle cycle) {
  // The cycle is taken by value and moved back out, so callers pass it with std::move and keep the
  // titled copy; the title set here is the one that JSON output and table rows carry.
  cycle.Title = cycle.DisplayTitle();
  return cycle;
}

// Lists the cycles of the run's organization: listParams carries the server-side options such as
// --sort, inOrg binds ListCycles to the organization, and listRecords is handed the request and
// the view below, whose texts name the fetch and parse failures, the empty answer and the count
// line.
Status runOKRsCyclesList(RunContext& r) {
  api::ListCyclesParams request;
  request.ListParams = listParams(r);
  return listRecords(
      r, request, inOrg(r, &api::Client::ListCycles),
      ListView<identity::OKRCycle>{
          .fetching = "fetching OKR cycles",
          .parsing = "parsing cycles",
          .empty = "No OKR cycles found.",
          .headers = {"ID", "TITLE", "START", "END", "STATUS"},
          .row =
              [](const identity::OKRCycle& c) {
                // The cells follow the order of headers (ID, TITLE, START, END, STATUS); changing
                // one list means changing the other.
                return std::vector<std::string>{c.ID, orDash(c.Title), c.StartDate, c.EndDate,
                                                c.StatusLabel()};
              },
          .count = "{} cycle(s)",
          // The titles first, so that --match sees them too.
          .prepare = [](identity::OKRCycle& c) { c = withOKRCycleTitle(std::move(c)); },
      });
}

// exactly(1) on the get command ensures arg(0) exists. converted turns the raw answer into a
// display cycle and yields an error carrying the fetch or parse phrase when either step fails.
Status runOKRsCyclesGet(RunContext& r) {
  api::GetCycleParams request;
  request.CycleID = r.arg(0);
  auto cycle = converted<identity::OKRCycle>(inOrg(r, &api::Client::GetCycle)(request),
                                             "fetching cycle", "parsing cycle");
  // The error is handed back as it is; nothing is printed for a failed fetch or parse.
  if (!cycle) return std::move(cycle).error();
  // The title is filled before either output form, so --output json and the key-value view show
  // the same title.
  const identity::OKRCycle c = withOKRCycleTitle(std::move(*cycle));
  // In JSON mode the titled record is printed and the command returns; everything below serves
  // only the text view.
  if (r.json()) return output::WriteJSON(r.io(), c);

  // The text view is an empty line, seven key-value lines in a fixed order and a closing empty
  // line.
  const auto kv = newEntryKV();
  r.io().writeOut("\n");
  kv.print(r.io(), "title", orDash(c.Title));
  kv.print(r.io(), "id", c.ID);
  kv.print(r.io(), "start_date", c.StartDate);
  kv.print(r.io(), "end_date", c.EndDate);
  kv.print(r.io(), "status", c.StatusLabel());
  kv.print(r.io(), "created", orDash(c.InsertedAt));
  kv.print(r.io(), "updated", orDash(c.UpdatedAt));
  r.io().writeOut("\n");
  return {};
}

Status runOKRsCyclesCreate(RunContext& r) {
  // The request is built from the date flags or the --data JSON; a failed build is passed on to
  // change as it is, failure included.
  auto request = r.request<api::CreateCycleParams>();
  return change(
      r, std::move(request), inOrg(r, &api::Client::CreateCycle), "creating cycle",
      [](const api::Cycle& returned) {
        // The text answer: the returned cycle is converted to a display cycle and formatted as
        // "Cycle <id> created (<start> to <end>)", with "Cycle created" handed to lineFor as the
        // plain line.
        return lineFor<identity::OKRCycle>(
            returned, "Cycle created", [](const identity::OKRCycle& created) {
              return fmt::format("Cycle {} created ({} to {})", created.ID, created.StartDate,
                                 created.EndDate);
            });
      },
      // The new cycle as the other cycle commands show it, titled; as
      // returned when it does not convert.
      [&r](const api::Cycle& returned) {
        identity::OKRCycle created;
        // When transcode cannot fill the display cycle, the API record is printed as it came, so a
        // JSON answer still appears when the conversion fails.
        if (!transcode(returned, created)) return output::WriteJSON(r.io(), returned);
        return output::WriteJSON(r.io(), withOKRCycleTitle(std::move(created)));
      });
}

Status runOKRsCyclesUpdate(RunContext& r) {
  auto request = r.request<api::UpdateCycleParams>();
  // The cycle ID is set only when the request was built; a failed build goes on to change as an
  // error. The success line is "<id> updated", and ChangeJSON::None is passed for the JSON form.
  if (request) request->CycleID = r.arg(0);
  return change(
      r, std::move(request), inOrg(r, &api::Client::UpdateCycle), "updating cycle",
      [&r](const auto&) { return r.arg(0) + " updated"; }, ChangeJSON::None);
}

// archive and unarchive: the action word names the operation, the failure
// ("archive cycle: ...") and the success line ("<id> archived").
template <class Op>
RunFunction cycleAction(std::string_view action, Op op) {
  // The action text is copied into a std::string because the returned function runs after this
  // call, when the string_view given here need not still be valid.
  return [action = std::string(action), op](RunContext& r) -> Status {
    api::GetCycleParams request;
    request.CycleID = r.arg(0);
    // GetCycleParams carries only the cycle ID from the single argument; for "archive" the failure
    // phrase is "archive cycle" and the success line "<id> archived".
    return act(r, request, op, action + " cycle", r.arg(0) + " " + action + "d");
  };
}

std::vector<FlagDecl> dateFlags(std::string_view start, std::string_view end) {
  // okrsDataFlag adds --data, so every command built with these flags also accepts the JSON form
  // besides --start-date and --end-date.
  return {field(kStartDate, std::string(start)), field(kEndDate, std::string(end)), okrsDataFlag()};
}

}  // namespace

Subcommand cyclesListCommand() {
  return {.use = "list",
          .shortText = "List OKR cycles",
          .longText = kListLong,
          .run = runOKRsCyclesList};
}

// exactly(1) makes the argument count a precondition, so runOKRsCyclesGet can read arg(0) without
// checking it.
Subcommand cyclesGetCommand() {
  return {.use = "get <cycle-id>",
          .shortText = "Get an OKR cycle",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runOKRsCyclesGet};
}

Subcommand cyclesCreateCommand() {
  return {.use = "create",
          .shortText = "Create an OKR cycle",
          .longText = kCreateLong,
          .flags = dateFlags("cycle start date (YYYY-MM-DD)", "cycle end date (YYYY-MM-DD)"),
          .run = runOKRsCyclesCreate};
}

Subcommand cyclesUpdateCommand() {
  return {.use = "update <cycle-id>",
          .shortText = "Update an OKR cycle",
          .longText = kUpdateLong,
          .args = exactly(1),
          .flags = dateFlags("updated start date", "updated end date"),
          .run = runOKRsCyclesUpdate};
}

// Archive and unarchive differ only in the action word and the client method given to cycleAction.
Subcommand cyclesArchiveCommand() {
  return {.use = "archive <cycle-id>",
          .shortText = "Archive an OKR cycle",
          .longText = kArchiveLong,
          .args = exactly(1),
          .run = cycleAction("archive", &api::Client::ArchiveCycle)};
}

Subcommand cyclesUnarchiveCommand() {
  return {.use = "unarchive <cycle-id>",
          .shortText = "Unarchive an OKR cycle",
          .longText = kUnarchiveLong,
          .args = exactly(1),
          .run = cycleAction("unarchive", &api::Client::UnarchiveCycle)};
}

}  // namespace kt::cmd::okrs
