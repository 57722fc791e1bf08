#pragma once
// The shape of every change of one member: the member named by the argument,
// whatever member_id the body holds, and the success line "<label> <done>".
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "api/client.h"
#include "cmd/kit/member_label.h"
#include "cmd/kit/shapes.h"
#include "cmd/members/members.h"

namespace kt::cmd::members {

template <class Params, class Operation>
Status changeMember(const RunContext& r, Result<Params> request, Operation operation,
                    std::string_view failure, std::string_view done) {
  if (request) request->MemberID = r.arg();
  return change(r, std::move(request), inOrg(r, operation), failure, [&](const api::Member& m) {
    return memberLabel(m, r.arg()) + " " + std::string(done);
  });
}

}  // namespace kt::cmd::members
