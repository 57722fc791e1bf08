// kt organizations domains list, and the domains page.
#include <string>
#include <vector>

#include "api/client.h"
#include "cmd/kit/detail.h"
#include "cmd/kit/shapes.h"
#include "cmd/organizations/subcommands.h"
#include "identity/display.h"

namespace kt::cmd::organizations {

const std::string_view kDomainsLong =
    R"(Manage the verified domains of the active organization.

Verified domains enable email-based authentication and automatic organization
membership for people whose email address matches. Requires the
system_administrator role.)";

namespace {

constexpr std::string_view kListLong =
    R"(List all verified domains of the active organization.

EXAMPLES
       List the domains:

          kt organizations domains list

       Print them as JSON:

          kt organizations domains list --output json)";

Status runOrgsDomainsList(RunContext& r) {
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
                                                               orDash(d.VerifiedAt)};
                             },
                         .count = "{} domain(s)",
                         .asBuilt = true,
                     });
}

}  // namespace

Subcommand domainsListCommand() {
  return {.use = "list",
          .shortText = "List verified domains",
          .longText = kListLong,
          .run = runOrgsDomainsList};
}

}  // namespace kt::cmd::organizations
