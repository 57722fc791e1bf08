#pragma once
// The shared ground of the hris end-to-end tests: a signed-in member of org-1
// against the fake platform, the organization's operation paths, the requests
// each received and the layouts of the views' lines.
#include <string>
#include <string_view>
#include <vector>

#include "support/group_e2e.h"

namespace kt::testing {

class HrisFixture : public GroupE2ETest {
 protected:
  HrisFixture() : GroupE2ETest("organizations") {}

  // The requests to one operation of the organization, in order.
  std::vector<RecordedRequest> requestsTo(std::string_view operation) const {
    std::vector<RecordedRequest> out;
    for (const auto& r : platform.requests()) {
      if (r.path == apiPath(operation)) out.push_back(r);
    }
    return out;
  }

  // kt with the words of the command, then the arguments.
  KtResult run(std::vector<std::string> command, const std::vector<std::string>& args) const {
    command.insert(command.end(), args.begin(), args.end());
    return kt.run(command);
  }
};

}  // namespace kt::testing
