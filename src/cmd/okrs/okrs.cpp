/*
 * Builds the okrs command tree and hands it to the caller. The top-level group shows the okrs help
 * page. Five subgroups (cycles, themes, key-results, collaborators and check-ins) are made through
 * pageSubgroup, so each one run without a subcommand prints that same page. The objective commands
 * and the guide sit directly under the group. The subcommands themselves come whole from the
 * per-kind files through subcommands.h; here they are only attached to their groups.
 */
#include "cmd/okrs/okrs.h"

#include "cmd/okrs/subcommands.h"

namespace kt::cmd {
namespace okrs {

// Gives the group's commands one shared --data declaration, so its help text reads the same
// wherever it appears.
FlagDecl okrsDataFlag() {
  return dataFlag("JSON request body");
}

namespace {

// A subgroup that, run without a subcommand, prints the group's page.
Group pageSubgroup(Group& parent, std::string use, std::string shortText) {
  Group sub = parent.subgroup(std::move(use), std::move(shortText));
  // The printed page is the top group's helpPage(), not a page of the subgroup's own.
  sub.runPrints([](const output::IO& io) { printPage(io, helpPage()); });
  return sub;
}

}  // namespace
}  // namespace okrs

std::unique_ptr<cli::Command> newOKRsCommand(Runtime& rt) {
  using namespace okrs;
  Group group(rt, "okrs",
              "Manage OKRs \u2014 cycles, themes, objectives, key results, and check-ins");
  // The subgroups built below show this page too, through pageSubgroup.
  group.page(helpPage());

  Group cycles = pageSubgroup(group, "cycles", "Manage OKR cycles");
  cycles.add(cyclesListCommand());
  cycles.add(cyclesGetCommand());
  cycles.add(cyclesCreateCommand());
  cycles.add(cyclesUpdateCommand());
  cycles.add(cyclesArchiveCommand());
  cycles.add(cyclesUnarchiveCommand());

  Group themes = pageSubgroup(group, "themes", "Manage themes within an OKR cycle");
  themes.add(themesListCommand());
  themes.add(themesGetCommand());
  themes.add(themesCreateCommand());
  themes.add(themesUpdateCommand());
  themes.add(themesArchiveCommand());
  themes.add(themesUnarchiveCommand());

  // Objective commands hang directly off the group, so they run as `kt okrs list` and similar, not
  // under a subgroup.
  group.add(listCommand());
  group.add(getCommand());
  group.add(createCommand());
  group.add(updateCommand());
  group.add(deleteCommand());
  group.add(archiveCommand());
  group.add(unarchiveCommand());

  Group keyResults = pageSubgroup(group, "key-results", "Manage key results under an objective");
  keyResults.add(keyResultsCreateCommand());
  keyResults.add(keyResultsUpdateCommand());
  keyResults.add(keyResultsDeleteCommand());

  Group collaborators =
      pageSubgroup(group, "collaborators", "Manage collaborators on an objective");
  collaborators.add(collaboratorsAddCommand());
  collaborators.add(collaboratorsRemoveCommand());

  Group checkIns = pageSubgroup(group, "check-ins", "Manage check-ins on an objective");
  checkIns.add(checkInsListCommand());
  checkIns.add(checkInsGetCommand());
  checkIns.add(checkInsCreateCommand());
  checkIns.add(checkInsArchiveCommand());

  group.add(guideCommand());
  // Comes last, after every subgroup and command is attached; the caller receives the finished
  // group as a unique_ptr.
  return group.release();
}

}  // namespace kt::cmd
