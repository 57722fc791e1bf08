/*
 * Builds the "auth" command group from a hand-written long help text and the six subcommands
 * declared in subcommands.h. The help text lists the subcommands and common flows itself. A
 * subcommand that is added, removed or renamed in the group must also be changed in that text.
 */
#include "cmd/auth/auth.h"

#include <string_view>

#include "cmd/auth/subcommands.h"

namespace kt::cmd {
namespace {

constexpr std::string_view kAuthLong =
    R"(Log in with your Kestrine account, inspect your identity and manage sandbox
impersonation.

Subcommands:
  login                Log in through the browser and store a local session
  logout               Log out and clear the local session
  status               Check if authenticated
  whoami               Show your account and memberships
  impersonate          Impersonate a member for subsequent commands
  stop-impersonation   Stop impersonating and return to your own identity

Common flows:
  kt auth login
  kt auth login --provider microsoft
  kt auth whoami
  kt auth impersonate <member-id>
  kt auth stop-impersonation

After you approve the login in the browser, kt polls for a short-lived
authorization code, so the browser may run on another machine.)";

}  // namespace

std::unique_ptr<cli::Command> newAuthCommand(Runtime& rt) {
  Group group(rt, "auth", "Authentication and identity");
  group.command().longText = std::string(kAuthLong);
  group.add(auth::loginCommand());
  group.add(auth::logoutCommand());
  group.add(auth::statusCommand());
  group.add(auth::whoamiCommand());
  group.add(auth::impersonateCommand());
  group.add(auth::stopImpersonationCommand());
  return group.release();
}

}  // namespace kt::cmd
