#pragma once
// Calls of the operations whose paths name no organization (the support desk,
// the staff's admin operations), in the form the list and change shapes take.
#include <functional>
#include <utility>

#include "cmd/kit/subcommand.h"

namespace kt::cmd {

// An operation of the API client (a member function taking a request record)
// called on the run's client: inOrg for operations without an organization.
template <class Op>
auto withoutOrg(const RunContext& r, Op op) {
  return [&r, op](const auto& request) { return std::invoke(op, r.api(), request); };
}

}  // namespace kt::cmd
