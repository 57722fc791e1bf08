// kt okrs themes list, get, create, update, archive and unarchive.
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

// --sort is passed on through listParams, so the order is chosen by the platform, not sorted again
// here.
constexpr std::string_view kListLong =
    R"(List all themes of an OKR cycle with their position and status. The platform
sorts on the server with --sort (for example --sort position or --sort title).

EXAMPLES
       List the themes of a cycle:

          kt okrs themes list <cycle-id>

       Themes in title order:

          kt okrs themes list <cycle-id> --sort title)";

constexpr std::string_view kGetLong =
    R"(Show one theme: its title, ID, cycle, position, status, timestamps and
description.

EXAMPLES
       Show a theme:

          kt okrs themes get <cycle-id> <theme-id>

       Print the theme as JSON:

          kt okrs themes get <cycle-id> <theme-id> --output json)";

// The --data form shown here works because themeFlags declares okrsDataFlag next to the field
// flags.
constexpr std::string_view kCreateLong =
    R"(Create a theme in an OKR cycle. A theme groups related objectives.

FIELDS
       --title <title> (string, required)
          The theme's title.

       --description <text> (string)
          What the theme is about.

EXAMPLES
       Create a theme:

          kt okrs themes create <cycle-id> --title 'Customer delight' --description 'Faster answers, fewer tickets'

       Legacy JSON form (still supported):

          kt okrs themes create <cycle-id> --data '{"title": "Customer delight", "position": 1}')";

constexpr std::string_view kUpdateLong =
    R"(Update a theme: only the fields given change.

FIELDS
       --title <title> (string)
          The new title.

       --description <text> (string)
          The new description.

EXAMPLES
       Rename a theme:

          kt okrs themes update <cycle-id> <theme-id> --title 'Customer love')";

// The default named here matches the flag's declared default in themesArchiveCommand.
constexpr std::string_view kArchiveLong =
    R"(Archive a theme. An archived theme is hidden from the default listings.

STRATEGY
       --strategy chooses what happens to the theme's objectives: "orphan"
       detaches them from the theme, "cascade" archives them too. Default:
       orphan.

EXAMPLES
       Archive a theme and keep its objectives:

          kt okrs themes archive <cycle-id> <theme-id>

       Archive a theme with its objectives:

          kt okrs themes archive <cycle-id> <theme-id> --strategy cascade)";

constexpr std::string_view kUnarchiveLong =
    R"(Restore an archived theme, so that it shows in the default listings again.

EXAMPLES
       Restore a theme:

          kt okrs themes unarchive <cycle-id> <theme-id>)";

// The cycle ID is the only argument. Sort and other list options come from listParams. An empty
// result prints the empty text instead of a table. A non-empty result ends with the count line,
// e.g. "3 theme(s)" for three rows.
Status runOKRsThemesList(RunContext& r) {
  api::ListThemesForCycleParams request;
  request.ListParams = listParams(r);
  request.CycleID = r.arg(0);
  return listRecords(r, request, inOrg(r, &api::Client::ListThemesForCycle),
                     ListView<identity::OKRTheme>{
                         .fetching = "fetching themes",
                         .parsing = "parsing themes",
                         .empty = "No themes found.",
                         .headers = {"ID", "TITLE", "POSITION", "STATUS"},
                         .row =
                             [](const identity::OKRTheme& t) {
                               // Position is numeric and is turned into text for the table, e.g. 2
                               // becomes "2"; the status column uses StatusLabel, not a raw code.
                               return std::vector<std::string>{
                                   t.ID, t.Title, std::to_string(t.Position), t.StatusLabel()};
                             },
                         .count = "{} theme(s)",
                     });
}

// The block is framed by blank lines. Missing timestamps print through orDash. The description is
// printed only when it is non-empty, and then after an extra blank line that sets it apart from
// the short fields.
void printTheme(const output::IO& io, const identity::OKRTheme& t) {
  const auto kv = newEntryKV();
  io.writeOut("\n");
  kv.print(io, "title", t.Title);
  kv.print(io, "id", t.ID);
  kv.print(io, "cycle_id", t.CycleID);
  kv.print(io, "position", std::to_string(t.Position));
  kv.print(io, "status", t.StatusLabel());
  kv.print(io, "created", orDash(t.InsertedAt));
  kv.print(io, "updated", orDash(t.UpdatedAt));
  if (!t.Description.empty()) {
    io.writeOut("\n");
    kv.print(io, "description", t.Description);
  }
  io.writeOut("\n");
}

// Only the theme ID (second argument) goes into the request; the cycle ID is required by
// exactly(2) but not read here.
Status runOKRsThemesGet(RunContext& r) {
  api::GetThemeParams request;
  request.ThemeID = r.arg(1);
  return showRecord<identity::OKRTheme>(
      r, inOrg(r, &api::Client::GetTheme)(request), "fetching theme", "parsing theme",
      JSONForm::Display, [&](const identity::OKRTheme& t) { printTheme(r.io(), t); });
}

// r.request builds the params from the field flags or --data. The cycle ID is set only when that
// succeeded; a failed request is still handed to change unaltered. The success line is built from
// the created theme, e.g. title "Customer delight" with ID "t1" gives "Customer delight (t1)
// created"; "Theme created" is the other text passed to lineFor.
Status runOKRsThemesCreate(RunContext& r) {
  auto request = r.request<api::CreateThemeParams>();
  if (request) request->CycleID = r.arg(0);
  return change(r, std::move(request), inOrg(r, &api::Client::CreateTheme), "creating theme",
                [](const api::Theme& created) {
                  return lineFor<identity::OKRTheme>(
                      created, "Theme created", [](const identity::OKRTheme& theme) {
                        return fmt::format("{} ({}) created", theme.Title, theme.ID);
                      });
                });
}

// The success line is built from the theme-ID argument, not from the response, e.g. "t1 updated".
// ChangeJSON::None is passed instead of the default.
Status runOKRsThemesUpdate(RunContext& r) {
  auto request = r.request<api::UpdateThemeParams>();
  if (request) request->ThemeID = r.arg(1);
  return change(
      r, std::move(request), inOrg(r, &api::Client::UpdateTheme), "updating theme",
      [&r](const auto&) { return r.arg(1) + " updated"; }, ChangeJSON::None);
}

Status runOKRsThemesArchive(RunContext& r) {
  api::ArchiveThemeParams request;
  // The default "orphan" is only the flag's: unless the flag is given the
  // platform applies its own.
  if (r.given(kStrategy)) request.Strategy = r.value(kStrategy);
  request.ThemeID = r.arg(1);
  // Unlike list, get, create and update, act is given the bare client method, not one wrapped by
  // inOrg.
  return act(r, std::move(request), &api::Client::ArchiveTheme, "archiving theme",
             r.arg(1) + " archived");
}

Status runOKRsThemesUnarchive(RunContext& r) {
  api::UnarchiveThemeParams request;
  request.ThemeID = r.arg(1);
  return act(r, std::move(request), &api::Client::UnarchiveTheme, "unarchiving theme",
             r.arg(1) + " unarchived");
}

// Create and update share the same flags and differ only in the help texts passed in; both also
// accept --data.
std::vector<FlagDecl> themeFlags(std::string_view title, std::string_view description) {
  return {field(kTitle, std::string(title)), field(kDescription, std::string(description)),
          okrsDataFlag()};
}

}  // namespace

// exactly(1) rejects a call without the cycle ID, or with extra IDs, before the run function is
// reached.
Subcommand themesListCommand() {
  return {.use = "list <cycle-id>",
          .shortText = "List themes in a cycle",
          .longText = kListLong,
          .args = exactly(1),
          .run = runOKRsThemesList};
}

Subcommand themesGetCommand() {
  return {.use = "get <cycle-id> <theme-id>",
          .shortText = "Get a theme",
          .longText = kGetLong,
          .args = exactly(2),
          .run = runOKRsThemesGet};
}

Subcommand themesCreateCommand() {
  return {.use = "create <cycle-id>",
          .shortText = "Create a theme",
          .longText = kCreateLong,
          .args = exactly(1),
          .flags = themeFlags("theme title (required)", "theme description"),
          .run = runOKRsThemesCreate};
}

Subcommand themesUpdateCommand() {
  return {.use = "update <cycle-id> <theme-id>",
          .shortText = "Update a theme",
          .longText = kUpdateLong,
          .args = exactly(2),
          .flags = themeFlags("updated title", "updated description"),
          .run = runOKRsThemesUpdate};
}

// The flag's "orphan" default only shows in help; runOKRsThemesArchive sends a strategy only when
// the flag is given.
Subcommand themesArchiveCommand() {
  return {.use = "archive <cycle-id> <theme-id>",
          .shortText = "Archive a theme",
          .longText = kArchiveLong,
          .args = exactly(2),
          .flags = {flag(kStrategy, "what to do with child OKRs: orphan or cascade", "orphan")},
          .run = runOKRsThemesArchive};
}

Subcommand themesUnarchiveCommand() {
  return {.use = "unarchive <cycle-id> <theme-id>",
          .shortText = "Unarchive a theme",
          .longText = kUnarchiveLong,
          .args = exactly(2),
          .run = runOKRsThemesUnarchive};
}

}  // namespace kt::cmd::okrs
