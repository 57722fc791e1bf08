#pragma once
// What the accomplishments tests share: a signed-in caller who is member m-me
// of org-1 on the fake platform, the operation paths and the recorded bodies.
#include "support/group_e2e.h"

namespace kt::testing {

class AccomplishmentsTest : public GroupE2ETest {
 protected:
  AccomplishmentsTest() : GroupE2ETest("accomplishments") {}
};

}  // namespace kt::testing
