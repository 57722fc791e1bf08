/*
 * Sets up the session and generated API clients for a command and settles which organization and
 * impersonated member they act for. The session client is built first, on the runtime's shared
 * transport. The generated API client is then layered over that session's transport, with version,
 * cookie and optional impersonation headers. requireOrg and fetchMe call the identity endpoint and
 * reconcile the active organization against the account's memberships, writing any change to the
 * config store. saveConfiguredImpersonation rebuilds the API client so that later calls carry the
 * new member.
 */
#include "cmd/kit/client_setup.h"

#include <fmt/format.h>

#include "api/client.h"
#include "cmd/kit/lists.h"
#include "config/config.h"
#include "core/build_config.h"
#include "core/file.h"
#include "core/text.h"
#include "http/transport.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

std::string trimmed(std::string_view s) {
  return std::string(core::trimSpace(s));
}

Error notAuthenticated() {
  return Error(std::string(kNotAuthenticated));
}

}  // namespace

std::shared_ptr<http::SessionClient> newSessionClient(Runtime& rt, std::string_view baseURL,
                                                      std::vector<http::Cookie> cookies) {
  auto client = http::NewWithSession(baseURL, std::move(cookies));
  // The transport is created once and kept in the runtime, so later session clients in the same
  // command reuse it.
  if (!rt.transport) rt.transport = std::make_shared<http::Transport>();
  client->SetTransport(rt.transport);
  client->SetVersion(build::kVersion);
  client->SetClock(rt.clock.now);
  // The update-check marker sits beside the config file; without a config path, no marker path is
  // set.
  if (auto path = config::ConfigPath()) {
    client->SetUpdateMarkerPath(core::joinPath(core::dirName(*path), ".last-update-check"));
  }
  if (rt.io) {
    client->SetNoticeWriter([io = rt.io](std::string_view text) { io->writeErr(text); });
  }
  return client;
}

// Cookies with an empty name or value are skipped, so cookies a=1 and b=2 are joined as "a=1;
// b=2".
std::string cookiesHeader(const std::vector<http::Cookie>& cookies) {
  std::string out;
  for (const auto& c : cookies) {
    if (c.Name.empty() || c.Value.empty()) continue;
    if (!out.empty()) out += "; ";
    out += c.Name + "=" + c.Value;
  }
  return out;
}

std::string configuredImpersonatedMemberID(const Runtime& rt) {
  if (!rt.activeConfig) return "";
  return trimmed(rt.activeConfig->profile.ImpersonatedMemberID);
}

std::shared_ptr<api::Client> newGeneratedAPIClientFor(const Runtime& rt,
                                                      const http::SessionClient& session,
                                                      bool impersonation) {
  const std::string version = build::kVersion;
  std::vector<api::ClientOption> options = {api::WithHeader("X-Kestrine-CLI-Version", version),
                                            api::WithHeader("User-Agent", "kt/" + version)};
  // The Cookie header is added only when at least one cookie is left after cookiesHeader.
  if (std::string cookie = cookiesHeader(session.SendableCookies()); !cookie.empty()) {
    options.push_back(api::WithHeader("Cookie", std::move(cookie)));
  }
  if (impersonation) {
    // A blank or whitespace-only configured member ID adds no impersonation header.
    if (std::string member = configuredImpersonatedMemberID(rt); !member.empty()) {
      options.push_back(
          api::WithHeader(std::string(http::kImpersonationHeader), std::move(member)));
    }
  }
  auto client = api::NewClient(session.BaseURL(), options);
  // Over the session client's connection: one per platform for the command.
  client->HTTPClient = session.SharedTransport();
  return client;
}

std::shared_ptr<api::Client> newGeneratedAPIClient(const Runtime& rt) {
  if (!rt.sessionClient) return nullptr;
  return newGeneratedAPIClientFor(rt, *rt.sessionClient, true);
}

std::shared_ptr<api::Client> newGeneratedAPIClientWithoutImpersonation(const Runtime& rt) {
  if (!rt.sessionClient) return nullptr;
  return newGeneratedAPIClientFor(rt, *rt.sessionClient, false);
}

void applyClientImpersonationHeader(const Runtime& rt, http::SessionClient* session) {
  if (session == nullptr) return;
  // The header is set even when the configured ID is empty.
  session->SetHeader(http::kImpersonationHeader, configuredImpersonatedMemberID(rt));
}

Status saveConfiguredImpersonation(Runtime& rt, std::string_view memberID) {
  // The ID is trimmed before saving, so an all-space ID is stored as empty.
  const std::string id = trimmed(memberID);
  if (!rt.configStore) return Error("saving impersonation: no configuration store");
  if (auto st =
          rt.configStore->UpdateField([&](config::Profile& p) { p.ImpersonatedMemberID = id; });
      !st) {
    return wrap("saving impersonation", std::move(st).error());
  }
  // Memory changes only after the store write succeeds, so a failed save leaves this command as it
  // was.
  if (rt.activeConfig) rt.activeConfig->profile.ImpersonatedMemberID = id;
  applyClientImpersonationHeader(rt, rt.sessionClient.get());
  // The API client is rebuilt because its headers are fixed when newGeneratedAPIClientFor creates
  // it.
  if (rt.sessionClient) rt.apiClient = newGeneratedAPIClient(rt);
  return {};
}

Status applyConfiguredImpersonation(Runtime& rt, identity::MeResponse* me) {
  const std::string memberID = configuredImpersonatedMemberID(rt);
  // There is nothing to do without a configured member, a response to fill, or a session.
  if (memberID.empty() || me == nullptr || !rt.sessionClient) return {};
  const std::string org = trimmed(rt.organizationFlag);
  if (org.empty()) {
    return Error(fmt::format(
        "impersonation is configured for member {}, but no active organization is selected",
        memberID));
  }
  // Looked up as the signed-in user, not as the member being impersonated.
  auto client = newGeneratedAPIClientWithoutImpersonation(rt);
  api::GetMemberParams params;
  params.MemberID = memberID;
  params.IncludeJobs = true;
  params.IncludeOrganizationUnit = true;
  // The session check above ensures that client is not null here.
  auto resp = client->GetMember(org, params);
  if (!resp) return wrap("loading configured impersonation", std::move(resp).error());
  identity::Member member;
  if (auto st = transcode(resp->Data, member); !st) return st;
  identity::ImpersonationState state;
  // A member with no account gets a default-constructed Account rather than failing.
  state.Account = member.Account.value_or(identity::Account{});
  state.Member = std::move(member);
  me->Impersonation = std::move(state);
  return {};
}

Status requireClient(const Runtime& rt) {
  if (!rt.sessionClient) return notAuthenticated();
  return {};
}

Result<std::shared_ptr<api::Client>> requireAPIClient(const Runtime& rt) {
  if (!rt.apiClient) return notAuthenticated();
  return rt.apiClient;
}

Result<std::string> requireOrg(Runtime& rt) {
  if (!rt.sessionClient) return notAuthenticated();
  auto me = identity::FetchMe(*rt.sessionClient);
  if (!me) {
    // With an organization already known the identity check is a courtesy:
    // a failing session endpoint does not stop the command.
    if (!rt.organizationFlag.empty()) return rt.organizationFlag;
    return wrap("checking organizations", std::move(me).error());
  }
  if (auto st = reconcileActiveOrganization(rt, *me); !st) return std::move(st).error();
  // After reconciliation, the flag may hold an organization taken from a sole membership.
  if (!rt.organizationFlag.empty()) return rt.organizationFlag;
  const std::size_t count = me->memberships().size();
  if (count == 0) return Error("no organizations available for this account");
  if (count == 1) return Error("no organization selected");
  return Error("no organization selected — run 'kt organizations use' to select one");
}

Result<OrgClient> requireOrgClient(Runtime& rt) {
  auto org = requireOrg(rt);
  if (!org) return std::move(org).error();
  auto client = requireAPIClient(rt);
  if (!client) return std::move(client).error();
  return OrgClient{std::move(*org), std::move(*client)};
}

Result<identity::MeResponse> fetchMe(Runtime& rt) {
  if (auto st = requireClient(rt); !st) return std::move(st).error();
  auto me = identity::FetchMe(*rt.sessionClient);
  if (!me) return me;
  if (auto st = reconcileActiveOrganization(rt, *me); !st) return std::move(st).error();
  if (auto st = applyConfiguredImpersonation(rt, &*me); !st) return std::move(st).error();
  return me;
}

// Keeps a given ID that names a membership, or any ID for a super admin; otherwise a sole
// membership replaces it, and with several memberships the result is empty. For example, a blank
// ID with the one membership "o1" gives {"o1", true}, and "x" with two memberships gives {"",
// true}.
ResolvedOrganization resolveActiveOrganizationID(std::string_view id,
                                                 const identity::MeResponse* me) {
  const std::string given = trimmed(id);
  // Without identity data, the given ID is kept as it is and reported unchanged.
  if (me == nullptr) return {given, false};
  if (!given.empty() && me->FindMembership(given) != nullptr) return {given, false};
  if (!given.empty() && identity::IsSuperAdmin(me)) return {given, false};
  if (me->memberships().size() == 1) {
    std::string only = identity::memberOrganizationID(me->memberships().front());
    const bool changed = only != given;
    return {std::move(only), changed};
  }
  return {"", !given.empty()};
}

Status reconcileActiveOrganization(Runtime& rt, const identity::MeResponse& me) {
  const ResolvedOrganization resolved = resolveActiveOrganizationID(rt.organizationFlag, &me);
  if (!resolved.changed) return {};
  const std::string given = trimmed(rt.organizationFlag);
  if (rt.organizationFromFlag && !given.empty()) {
    // What the user named for this command is never swapped for another
    // organization behind their back, and nothing is written.
    return Error(fmt::format("organization {} not found in your memberships", given));
  }
  // The replacement, which may be empty, goes to the runtime, then the in-memory profile, then the
  // store; without a store, the change lasts only for this command.
  rt.organizationFlag = resolved.id;
  if (rt.activeConfig) rt.activeConfig->profile.OrganizationID = resolved.id;
  if (!rt.configStore) return {};
  if (auto st =
          rt.configStore->UpdateField([&](config::Profile& p) { p.OrganizationID = resolved.id; });
      !st) {
    return wrap("saving active organization", std::move(st).error());
  }
  return {};
}

std::string activeOrganizationLabel(const Runtime& rt, const identity::MeResponse* me) {
  // For example, flag "o1" with a membership named "Ops" gives "Ops (o1)", and an ID outside the
  // memberships gives "Unknown (o1)".
  if (rt.organizationFlag.empty()) return "None";
  if (me != nullptr) {
    if (const identity::Member* m = me->FindMembership(rt.organizationFlag)) {
      if (!m->Organization.Name.empty()) {
        return fmt::format("{} ({})", m->Organization.Name, rt.organizationFlag);
      }
      return rt.organizationFlag;
    }
  }
  return fmt::format("Unknown ({})", rt.organizationFlag);
}

http::CookieChangeHandler persistClientCookies(Runtime& rt) {
  // The handler captures rt by reference, so the runtime must outlive every caller of this
  // handler.
  return [&rt](const std::vector<http::Cookie>& cookies) {
    if (rt.activeConfig) rt.activeConfig->profile.SessionCookies = cookies;
    if (!rt.configStore) return;
    // A failed write only means the renewed cookies are not kept for the next
    // command; this one goes on.
    (void)rt.configStore->UpdateField([&](config::Profile& p) { p.SessionCookies = cookies; });
  };
}

}  // namespace kt::cmd
