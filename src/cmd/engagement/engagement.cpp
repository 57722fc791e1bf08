#include "cmd/engagement/engagement.h"

#include "cmd/engagement/subcommands.h"

namespace kt::cmd {

std::unique_ptr<cli::Command> newEngagementCommand(Runtime& rt) {
  Group group(rt, "engagement", "Manage engagement surveys");
  group.page(engagement::printEngagementHelp);
  // `kt engagement surveys` prints the engagement page too; its --help stays
  // generated.
  Group surveys = group.subgroup("surveys", "Manage engagement surveys");
  surveys.runPrints(engagement::printEngagementHelp);
  surveys.add(engagement::surveysListCommand());
  surveys.add(engagement::surveysCreateCommand());
  surveys.add(engagement::surveysGetCommand());
  group.add(engagement::upcomingStatusCommand());
  group.add(engagement::guideCommand());
  return group.release();
}

}  // namespace kt::cmd
