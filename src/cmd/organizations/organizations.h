#pragma once
// The `organizations` command group: the caller's organizations, one
// organization in detail, creating production and sandbox organizations, the
// active organization, and the subgroups for units, invitations, verified
// domains and onboarding details.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "api/organizations.h"
#include "cli/command.h"
#include "cmd/kit/bodies.h"
#include "cmd/kit/runtime.h"
#include "core/error.h"
#include "core/result.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newOrgsCommand(Runtime& rt);

// The default expiry of a new invitation: now plus 5 days, in UTC, whole
// seconds, "Z" for the zone ("2026-06-21T09:30:00Z").
std::string invitationExpiry(std::chrono::system_clock::time_point now);

// The request of `invitations create` from its body: the default expiry added
// when the body has no expires_at (one that is there stays, even empty), the
// roles in canonical form, email copied over recipient_email, then the body
// decoded. Fails as normalizeRolesBody or decodeBody fail.
Result<api::CreateOrganizationInvitationParams> invitationRequest(
    Body body, std::chrono::system_clock::time_point now);

// The headcount band of onboarding details: "-", "up to %d", "%d–%d" or "%d+".
std::string headcountBand(const std::optional<std::int64_t>& sizeMin,
                          const std::optional<std::int64_t>& sizeMax);

// True when the error is, or wraps, an API error with status 404.
bool isAPINotFound(const Error& err);

}  // namespace kt::cmd
