#pragma once
// The help of the `members` group: its own page and the long help texts of
// its subcommands.
#include <string_view>

#include "output/io.h"

namespace kt::cmd {

// The group's styled page, shown by `kt members` and `kt members --help`.
void printMembersHelp(const output::IO& io);

namespace members_help {
extern const std::string_view kList;
extern const std::string_view kGet;
extern const std::string_view kGetForAccount;
extern const std::string_view kCreate;
extern const std::string_view kUpdateStatus;
extern const std::string_view kDisable;
extern const std::string_view kEnable;
extern const std::string_view kUpdateRoles;
extern const std::string_view kUpdateManager;
extern const std::string_view kUpdateUnit;
extern const std::string_view kUpdateEmployment;
extern const std::string_view kAddJob;
extern const std::string_view kUpdateJob;
extern const std::string_view kRemoveJob;
extern const std::string_view kReportingLine;
}  // namespace members_help

}  // namespace kt::cmd
