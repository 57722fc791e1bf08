#pragma once
// How commands reach the platform: the API client built from the session client
// with its fixed headers, the guards that hand out the clients and the active
// organization, reconciling the active organization with the caller's
// memberships, and the configured impersonation.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/kit/runtime.h"
#include "core/result.h"
#include "http/cookie.h"
#include "http/session.h"
#include "identity/identity.h"

namespace kt::api {
class Client;
}

namespace kt::cmd {

// The text of every guard that finds no client.
inline constexpr std::string_view kNotAuthenticated = "not authenticated — run 'kt auth login'";

// A session client on baseURL with the stored cookies, over the runtime's one
// transport, carrying this build's version, writing the update notice to the
// runtime's standard error and keeping the update-check marker beside the
// configuration file. The cookie callback is
// the caller's to set (persistClientCookies for the process's client).
std::shared_ptr<http::SessionClient> newSessionClient(Runtime& rt, std::string_view baseURL,
                                                      std::vector<http::Cookie> cookies);

// The API client on the session client's base URL and transport with the
// version header, the user agent, the session client's cookies of this moment
// and, with impersonation on, the configured impersonated member.
std::shared_ptr<api::Client> newGeneratedAPIClientFor(const Runtime& rt,
                                                      const http::SessionClient& session,
                                                      bool impersonation);
std::shared_ptr<api::Client> newGeneratedAPIClient(const Runtime& rt);
std::shared_ptr<api::Client> newGeneratedAPIClientWithoutImpersonation(const Runtime& rt);

// "a=1; c=3": every cookie with a name and a value, in list order.
std::string cookiesHeader(const std::vector<http::Cookie>& cookies);

// The profile's impersonated member ID, trimmed; "" without a configuration.
std::string configuredImpersonatedMemberID(const Runtime& rt);
// Sets (or, for none, removes) X-Impersonate-Member-Id on the session client.
void applyClientImpersonationHeader(const Runtime& rt, http::SessionClient* session);
// Stores the impersonated member ("" stops impersonating) and rebuilds the API client.
Status saveConfiguredImpersonation(Runtime& rt, std::string_view memberID);
// Replaces me's impersonation with the configured member, looked up as the
// signed-in user.
Status applyConfiguredImpersonation(Runtime& rt, identity::MeResponse* me);

// Succeeds when there is a session client.
Status requireClient(const Runtime& rt);
// The API client, or the not-authenticated error.
Result<std::shared_ptr<api::Client>> requireAPIClient(const Runtime& rt);
// The active organization's ID, reconciled with the caller's memberships.
Result<std::string> requireOrg(Runtime& rt);

struct OrgClient {
  std::string organizationID;
  std::shared_ptr<api::Client> client;
};
// requireOrg, then requireAPIClient.
Result<OrgClient> requireOrgClient(Runtime& rt);

// The caller's identity: fetched, the active organization reconciled, the
// configured impersonation applied.
Result<identity::MeResponse> fetchMe(Runtime& rt);

struct ResolvedOrganization {
  std::string id;
  bool changed = false;
};
// The organization that should be active given the caller's memberships.
ResolvedOrganization resolveActiveOrganizationID(std::string_view id,
                                                 const identity::MeResponse* me);
// Brings organizationFlag in line with me and writes a change to the profile.
// An organization named by --organization is never replaced: one that is not
// among the memberships (for a caller who is not staff) is an error.
Status reconcileActiveOrganization(Runtime& rt, const identity::MeResponse& me);

// "None", "Name (id)", "id" or "Unknown (id)".
std::string activeOrganizationLabel(const Runtime& rt, const identity::MeResponse* me);

// The cookie callback that writes the session client's cookies into the
// loaded profile and the configuration file.
http::CookieChangeHandler persistClientCookies(Runtime& rt);

}  // namespace kt::cmd
