#pragma once
// What the identity and impersonation commands of the `auth` group (status,
// whoami, impersonate and stop-impersonation) share with the rest of it.
#include <string>

#include "cli/command.h"
#include "cmd/kit/subcommand.h"
#include "core/json_record.h"
#include "identity/identity.h"

namespace kt::cmd {

// The JSON answer of a command that only reports what it did.
struct StatusAnswer {
  std::string Status;
  static const core::json::Fields& jsonFields();
};

// "Full Name (member-id)", else "e-mail (member-id)", else "member <member-id>".
std::string impersonatedMemberLabel(const identity::Member& member);

}  // namespace kt::cmd
