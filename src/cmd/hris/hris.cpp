/*
 * Assembles the `hris` command tree. It builds a group on rt with its styled help page, adds
 * eleven direct subcommands and an `imports` subgroup of three, and hands the whole tree back as
 * one owned command. Only runs and run are added with their own flags.
 */
#include "cmd/hris/hris.h"

#include "cmd/hris/subcommands.h"

namespace kt::cmd {

// The order of the add calls is the order in which the subcommands are registered on the group.
std::unique_ptr<cli::Command> newHrisCommand(Runtime& rt) {
  Group group(rt, "hris", "Inspect HRIS member sync");
  group.page(hris::helpPage());
  group.add(hris::statusCommand());
  // runs and run each keep their own --metrics: its default differs between them.
  group.addWithOwnFlags(hris::runsCommand());
  group.addWithOwnFlags(hris::runCommand());
  group.add(hris::changesCommand());
  group.add(hris::memberCommand());
  group.add(hris::startCommand());
  group.add(hris::testConnectionCommand());
  group.add(hris::suppressCommand());
  group.add(hris::unsuppressCommand());
  group.add(hris::connectBambooCommand());
  group.add(hris::disconnectCSVCommand());

  // The subgroup's long text is copied from hris::kImportsLong, defined outside the anonymous
  // namespace in imports.cpp so it can be reached here.
  Group imports = group.subgroup("imports", "Manage member CSV imports");
  imports.command().longText = std::string(hris::kImportsLong);
  imports.add(hris::importsListCommand());
  imports.add(hris::importsGetCommand());
  imports.add(hris::importsUploadCommand());
  // release hands the caller ownership of the built command tree.
  return group.release();
}

}  // namespace kt::cmd
