// kt organizations domains list, and the domains page.
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/config/config.h"
#include "cmd/kit/shapes.h"
#include "cmd/organizations/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::organizations {
namespace {

constexpr std::string_view kDomainsLong =
    R"(Manage the verified domains of the active organization.

Verified domains enable email-based authentication and automatic organization
membership for people whose email address matches. Requires the
system_administrator role.)";

constexpr std::string_view kListLong =
    R"(List all verified domains of the active organization.

EXAMPLES
       List the domains:

          kt organizations domains list

       Print them as JSON:

          kt organizations domains list --output json)";

Status runOrgsDomainslist(RunContext& r) {
  api::ListOrganizationDomainsParams request;
  // Only --sort and --filter: the first request carries no page and no page
  // size, so the platform answers with its own first page. Further pages it
  // points to are read too, so no domain is left out of the list.
  request.ListParams = listParams(r);
  return listRecords(r, request, inOrg(r, &api::Client::ListOrganizationDomains),
                     ListView<identity::Domain>{
                         .fetching = "fetching domains",
                         .parsing = "parsing domains",
                         .empty = "No domains found.",
                         .headers = {"ID", "DOMAIN", "STATUS", "VERIFIED AT"},
                         .row =
                             [](const identity::Domain& d) {
                               return std::vector<std::string>{d.ID, d.DomainName, d.StatusOrDash(),
                                                               valueOrDash(d.VerifiedAt)};
                             },
                         .count = "{} domain(s)",
                         .asBuilt = true,
                     });
}

}  // namespace

void addDomains(Group& group) {
  Group domains = group.subgroup("domains", "Manage verified domains (Admins only)");
  domains.command().longText = std::string(kDomainsLong);
  // kt organizations domains prints its own page; --help stays generated.
  domains.runPrints([](const output::IO& io) { printPage(io, domainsPage()); });
  domains.add({.use = "list",
               .shortText = "List verified domains",
               .longText = kListLong,
               .run = runOrgsDomainslist});
}

}  // namespace kt::cmd::organizations
