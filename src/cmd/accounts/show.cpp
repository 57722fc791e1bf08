// kt accounts show: the signed-in account with all of its memberships, the
// active organization and the impersonation, in one styled view.
#include <fmt/format.h>

#include "cmd/accounts/subcommands.h"
#include "cmd/kit/client_setup.h"
#include "cmd/kit/show_view.h"
#include "cmd/kit/view_key_value.h"
#include "identity/identity.h"
#include "output/print.h"
#include "output/table.h"

namespace kt::cmd::accounts {
namespace {

constexpr std::string_view kShowLong =
    R"(Show a rich view of your account: its details, a table of your
organizations with your roles in each, the active organization and the
impersonation status.

EXAMPLES
       Show your account:

          kt accounts show)";

Status runShowAccount(RunContext& r) {
  // Everything comes from the session answer; no API call of its own.
  auto me = fetchMe(r.rt);
  if (!me) return std::move(me).error();
  const output::IO& io = r.io();
  io.writeOut("\n");
  output::Banner(io, me->Account.FullName, me->Account.Email);
  viewHeading(io, "  Account");
  mutedKeyValue(io, "  ID", me->Account.ID);
  output::KeyValue(io, "  Name", me->Account.FullName);
  output::KeyValue(io, "  Email", me->Account.Email);

  if (!me->memberships().empty()) {
    viewHeading(io, "  Organizations");
    auto table = output::NewTable({"ID", "NAME", "PURPOSE", "ROLES"});
    for (const auto& m : me->memberships()) {
      // As in `organizations list`: a summary without its ID still names the
      // organization by the membership's organization_id.
      table.AddRow({identity::memberOrganizationID(m), m.Organization.Name,
                    m.Organization.PurposeLabel(), m.RolesLabel()});
    }
    table.Print(io);
  }

  io.writeOut("\n");
  output::KeyValue(io, "  Active Organization", activeOrganizationLabel(r.rt, &*me));
  output::KeyValue(io, "  Impersonation",
                   me->Impersonation ? fmt::format("{} ({})", me->Impersonation->Account.FullName,
                                                   me->Impersonation->Account.Email)
                                     : "None");
  io.writeOut("\n");
  return {};
}

}  // namespace

Subcommand showCommand() {
  return {.use = "show",
          .shortText = "Rich account view with all memberships",
          .longText = kShowLong,
          // Any argument is refused as an unknown command.
          .argCheck = cli::noArgs(),
          .needs = Needs::Nothing,
          .run = runShowAccount};
}

}  // namespace kt::cmd::accounts
