#include "cmd/reviews/reviews.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newReviewsCommand(Runtime& /*rt*/) {
  auto cmd = std::make_unique<cli::Command>("reviews", "Manage performance reviews");
  cmd->aliases = {"rev"};
  cmd->run = cli::showHelp;
  return cmd;
}

}  // namespace kt::cmd
