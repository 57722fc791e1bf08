// kt organizations units list, get and create.
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/organizations/flags.h"
#include "cmd/organizations/subcommands.h"
#include "identity/identity.h"
#include "output/print.h"

namespace kt::cmd::organizations {

// subcommands.h, included above, declares this extern. That earlier declaration gives this const
// definition external linkage, so other files of the group can use it. Without the declaration, a
// namespace-scope const would be local to this file.
const std::string_view kUnitsLong =
    R"(Manage organizational units (departments, teams, cost centers).

Units form a hierarchy: each unit can have a parent unit. Members are assigned
to a unit, which determines scoping for engagement survey results and
reporting views.

Subcommands: list, get, create.)";

namespace {

// The three long texts below are local to this file and are used only as the longText of the
// subcommands at its end.
constexpr std::string_view kListLong =
    R"(List all organizational units of the active organization, with each unit's
ID, name and hierarchical path.

EXAMPLES
       List the units:

          kt organizations units list)";

constexpr std::string_view kGetLong =
    R"(Show an organizational unit in detail: its name, ID and full hierarchical
path.

EXAMPLES
       Show a unit:

          kt organizations units get <unit-id>)";

constexpr std::string_view kCreateLong =
    R"(Create an organizational unit in the active organization. Requires the
system_administrator or people_operations role.

FIELDS
       --name <name> (string, required)
          The unit name, e.g. "Engineering".

       --parent-id <id> (string)
          A parent unit ID, to create a child unit.

EXAMPLES
       Create a top-level unit:

          kt organizations units create --name "Engineering"

       Create a child unit:

          kt organizations units create --name "Backend" --parent-id <unit-id>

       Legacy JSON form (still supported):

          kt organizations units create --data '{"name": "Engineering"}')";

// listParams builds paging and filtering from the shared list flags. inOrg binds the organization
// to the client call, and listRecords runs fetch, parse and print, taking its messages, headers,
// row builder and count format from the ListView.
Status runOrgsUnitsList(RunContext& r) {
  api::ListOrganizationalUnitsParams request;
  request.ListParams = listParams(r);
  return listRecords(r, request, inOrg(r, &api::Client::ListOrganizationalUnits),
                     ListView<identity::OrgUnit>{
                         .fetching = "fetching units",
                         .parsing = "parsing units",
                         .empty = "No organizational units found.",
                         .headers = {"ID", "NAME", "PATH"},
                         .row =
                             [](const identity::OrgUnit& u) {
                               // The cells follow the header order ID, NAME, PATH. An empty path
                               // goes through orDash, as in get.
                               return std::vector<std::string>{u.ID, u.Name, orDash(u.Path)};
                             },
                         .count = "{} unit(s)",
                     });
}

Status runOrgsUnitsGet(RunContext& r) {
  api::GetOrganizationalUnitParams request;
  // exactly(1) in unitsGetCommand ensures that the one argument read here exists.
  request.UnitID = r.arg();
  // Unlike list and create, this passes r.org straight to the client instead of going through
  // inOrg. JSON output is the record as returned.
  return showRecord<identity::OrgUnit>(r, r.api().GetOrganizationalUnit(r.org, request),
                                       "fetching unit", "parsing unit", JSONForm::AsReturned,
                                       [&](const identity::OrgUnit& u) {
                                         output::Section(r.io(), "Organizational Unit");
                                         output::KeyValue(r.io(), "Name", u.Name);
                                         output::KeyValue(r.io(), "ID", u.ID);
                                         output::KeyValue(r.io(), "Path", orDash(u.Path));
                                         // Ends the block with a blank line after the three
                                         // key-value rows.
                                         r.io().writeOut("\n");
                                       });
}

// r.request builds the body from --name, --parent-id or the --data JSON. change sends the body and
// prints the line the closure returns.
Status runOrgsUnitsCreate(RunContext& r) {
  // No name is required here: the platform answers a body without one.
  return change(r, r.request<api::CreateOrganizationalUnitParams>(),
                inOrg(r, &api::Client::CreateOrganizationalUnit), "creating unit",
                [](const api::OrganizationalUnit& created) {
                  // The created record is converted to identity::OrgUnit, and the outcome is built
                  // from its name and ID.
                  return lineFor<identity::OrgUnit>(created, "Organizational unit created",
                                                    [](const identity::OrgUnit& unit) {
                                                      return Outcome("Organizational unit created")
                                                          .field("Name", unit.Name)
                                                          .field("ID", unit.ID);
                                                    });
                });
}

}  // namespace

Subcommand unitsListCommand() {
  return {.use = "list",
          .shortText = "List organizational units",
          .longText = kListLong,
          .run = runOrgsUnitsList};
}

Subcommand unitsGetCommand() {
  return {.use = "get <unit-id>",
          .shortText = "Get an organizational unit",
          .longText = kGetLong,
          .args = exactly(1),
          .run = runOrgsUnitsGet};
}

// dataFlag adds --data for the legacy JSON form shown in kCreateLong. Neither list nor create sets
// an args rule.
Subcommand unitsCreateCommand() {
  return {.use = "create",
          .shortText = "Create an organizational unit",
          .longText = kCreateLong,
          .flags = {field(kUnitName, R"(unit name (e.g. "Engineering"))"),
                    field(kParentID, "parent unit ID, to create a child unit"), dataFlag()},
          .run = runOrgsUnitsCreate};
}

}  // namespace kt::cmd::organizations
