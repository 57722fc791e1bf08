#pragma once
// The shape of the okrs commands that act on one record named by its
// arguments (archive, unarchive, delete): a request the caller fills, the
// operation, then the returned record as JSON or a fixed success line.
#include <string>
#include <string_view>
#include <utility>

#include "api/client.h"
#include "cmd/kit/shapes.h"

namespace kt::cmd::okrs {

template <class Params, class Op>
Status act(const RunContext& r, Params request, Op operation, std::string_view failure,
           std::string line) {
  return change(r, Result<Params>(std::move(request)), inOrg(r, operation), failure,
                [&line](const auto&) { return line; });
}

}  // namespace kt::cmd::okrs
