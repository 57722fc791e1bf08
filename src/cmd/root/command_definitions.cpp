#include "cmd/root/command_definitions.h"

#include <fmt/format.h>

#include "cmd/reference/catalogue.h"
#include "cmd/root/root_help.h"
#include "config/config.h"
#include "core/quote.h"
#include "output/io.h"

namespace kt::cmd {
namespace {

constexpr ArgCount exactly(int n) {
  return {ArgCount::Kind::Exactly, n, n};
}
constexpr ArgCount atMost(int n) {
  return {ArgCount::Kind::AtMost, 0, n};
}
constexpr ArgCount between(int min, int max) {
  return {ArgCount::Kind::Between, min, max};
}

// Commands not named here keep the rule of their own record, or the parser's
// default: `accounts show` refuses any argument, `okrs list` and `tasks list`
// check their one argument themselves with a message naming the remedy.
constexpr PositionalRule kPositionalRules[] = {
    {"accomplishments", "delete <entry-id>", exactly(1)},
    {"accomplishments", "enrich <entry-id>", exactly(1)},
    {"accomplishments", "get <entry-id>", exactly(1)},
    {"accomplishments", "update <entry-id>", exactly(1)},
    {"accounts", "management <member-id>", exactly(1)},
    {"audit", "get <event-id>", exactly(1)},
    {"auth", "impersonate <member-id>", exactly(1)},
    {"engagement surveys", "get <survey-id>", exactly(1)},
    {"hris", "member <member-id>", exactly(1)},
    {"hris", "run <sync-run-id>", exactly(1)},
    {"hris", "suppress <member-id>", exactly(1)},
    {"hris", "unsuppress <member-id>", exactly(1)},
    {"hris imports", "upload <csv-file>", exactly(1)},
    {"members", "add-job <member-id>", exactly(1)},
    {"members", "disable <member-id>", exactly(1)},
    {"members", "enable <member-id>", exactly(1)},
    {"members", "get <member-id>", exactly(1)},
    {"members", "get-for-account <account-id>", exactly(1)},
    {"members", "remove-job <member-id>", exactly(1)},
    {"members", "reporting-line <member-id>", exactly(1)},
    {"members", "show <member-id>", exactly(1)},
    {"members", "update-employment <member-id>", exactly(1)},
    {"members", "update-job <member-id>", exactly(1)},
    {"members", "update-manager <member-id>", exactly(1)},
    {"members", "update-roles <member-id>", exactly(1)},
    {"members", "update-status <member-id>", exactly(1)},
    {"members", "update-unit <member-id>", exactly(1)},
    {"okrs", "create <cycle-id>", exactly(1)},
    {"okrs cycles", "archive <cycle-id>", exactly(1)},
    {"okrs cycles", "get <cycle-id>", exactly(1)},
    {"okrs cycles", "unarchive <cycle-id>", exactly(1)},
    {"okrs cycles", "update <cycle-id>", exactly(1)},
    {"okrs themes", "create <cycle-id>", exactly(1)},
    {"okrs themes", "list <cycle-id>", exactly(1)},
    {"organizations invitations", "delete <id>", exactly(1)},
    {"organizations units", "get <unit-id>", exactly(1)},
    {"reviews", "answer-review <review-id>", exactly(1)},
    {"reviews", "cancel-cycle <cycle-id>", exactly(1)},
    {"reviews", "complete-cycle <cycle-id>", exactly(1)},
    {"reviews", "decline-review <review-id>", exactly(1)},
    {"reviews", "get-cycle <cycle-id>", exactly(1)},
    {"reviews", "list-manager-reviews <member-id>", exactly(1)},
    {"reviews", "mark-review-ready <review-id>", exactly(1)},
    {"reviews", "open-cycle-sharing <cycle-id>", exactly(1)},
    {"reviews", "pause-cycle <cycle-id>", exactly(1)},
    {"reviews", "publish-cycle <cycle-id>", exactly(1)},
    {"reviews", "resume-cycle <cycle-id>", exactly(1)},
    {"reviews", "share-review <review-id>", exactly(1)},
    {"reviews", "show-review <review-id>", exactly(1)},
    {"reviews", "sign-review <review-id>", exactly(1)},
    {"support staff", "add <account-id>", exactly(1)},
    {"support staff", "remove <account-id>", exactly(1)},
    {"support tickets", "get <ticket-id>", exactly(1)},
    {"support tickets", "reply <ticket-id>", exactly(1)},
    {"support tickets", "update-status <ticket-id>", exactly(1)},
    {"tasks", "delete <task-id>", exactly(1)},
    {"tasks", "get <task-id>", exactly(1)},
    {"tasks", "update <task-id>", exactly(1)},
    {"config", "set <key> <value>", exactly(2)},
    {"okrs", "archive <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "delete <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "get <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "unarchive <cycle-id> <okr-id>", exactly(2)},
    {"okrs", "update <cycle-id> <okr-id>", exactly(2)},
    {"okrs check-ins", "create <cycle-id> <okr-id>", exactly(2)},
    {"okrs check-ins", "list <cycle-id> <okr-id>", exactly(2)},
    {"okrs collaborators", "add <cycle-id> <okr-id>", exactly(2)},
    {"okrs collaborators", "remove <cycle-id> <okr-id>", exactly(2)},
    {"okrs key-results", "create <cycle-id> <okr-id>", exactly(2)},
    {"okrs themes", "archive <cycle-id> <theme-id>", exactly(2)},
    {"okrs themes", "get <cycle-id> <theme-id>", exactly(2)},
    {"okrs themes", "unarchive <cycle-id> <theme-id>", exactly(2)},
    {"okrs themes", "update <cycle-id> <theme-id>", exactly(2)},
    {"okrs check-ins", "archive <cycle-id> <okr-id> <check-in-id>", exactly(3)},
    {"okrs check-ins", "get <cycle-id> <okr-id> <check-in-id>", exactly(3)},
    {"okrs key-results", "delete <cycle-id> <okr-id> <key-result-id>", exactly(3)},
    {"okrs key-results", "update <cycle-id> <okr-id> <key-result-id>", exactly(3)},
    {"accomplishments", "list [member-id]", atMost(1)},
    {"accomplishments", "show-insights [member-id]", atMost(1)},
    {"hris imports", "get [import-id]", atMost(1)},
    {"members", "show-reporting-lines [root-member-id]", atMost(1)},
    {"organizations", "get [org-id]", atMost(1)},
    {"organizations", "show [org-id]", atMost(1)},
    {"organizations", "use [org-id]", atMost(1)},
    {"reference", "entities [entity-name]", atMost(1)},
    {"reviews", "get-review [review-id]", atMost(1)},
    {"reviews", "list-reviews [cycle-id]", atMost(1)},
    {"reviews", "list-tasks [member-id]", atMost(1)},
    {"reviews", "show-cycle-progress [cycle-id]", atMost(1)},
    {"reviews", "show-cycle-results [cycle-id]", atMost(1)},
    {"reviews", "show-cycle-reviewees [cycle-id]", atMost(1)},
    {"reviews", "show-tasks [member-id]", atMost(1)},
    {"reviews tasks", "list [cycle-id]", atMost(1)},
    {"tasks boards", "list [member-id]", atMost(1)},
    {"reviews tasks", "for-member <member-id> [cycle-id]", between(1, 2)},
    {"reviews tasks", "for-reporting-line <manager-member-id> [cycle-id]", between(1, 2)},
};

// The example address in the last line of the `config set` help.
constexpr std::string_view kExampleBaseURL = "https://kestrine.example.com";

}  // namespace

std::span<const PositionalRule> positionalRules() {
  return kPositionalRules;
}

cli::ArgRule argRuleFor(const ArgCount& count) {
  switch (count.kind) {
    case ArgCount::Kind::Exactly:
      return cli::exactArgs(count.min);
    case ArgCount::Kind::AtMost:
      return cli::maximumNArgs(count.max);
    case ArgCount::Kind::Between:
      break;
  }
  return cli::rangeArgs(count.min, count.max);
}

const std::vector<MadeRunFunction>& madeRunFunctions() {
  // The review lifecycle and review action commands add their rows here.
  static const std::vector<MadeRunFunction> rows = {};
  return rows;
}

std::string configSetLongText() {
  return fmt::format(
      "Set a single configuration value.\n"
      "\n"
      "OPTIONS\n"
      "       <key> (string, required)\n"
      "          The config key to set. Valid keys: {}.\n"
      "\n"
      "       <value> (string, required)\n"
      "          The value to set.\n"
      "\n"
      "EXAMPLES\n"
      "       Set output format:\n"
      "\n"
      "          kt config set output json\n"
      "\n"
      "       Set base URL:\n"
      "\n"
      "          kt config set base_url {}",
      fmt::join(config::ValidFieldKeys(), ", "), kExampleBaseURL);
}

cli::Command* resolveCommand(cli::Command& root, std::string_view group, std::string_view use,
                             std::string* reason) {
  auto fail = [&](std::string why) -> cli::Command* {
    if (reason != nullptr) *reason = std::move(why);
    return nullptr;
  };
  // commandAt also accepts aliases; the tables name groups by their names.
  cli::Command* parent = &root;
  std::string_view rest = group;
  while (!rest.empty()) {
    auto blank = rest.find(' ');
    auto word = rest.substr(0, blank);
    cli::Command* next = parent->subcommand(word);
    if (next == nullptr || next->name() != word) {
      return fail("no group " + core::quote(word) + " under " + core::quote(parent->commandPath()));
    }
    parent = next;
    rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
  }
  auto name = use.substr(0, use.find(' '));
  cli::Command* cmd = parent->subcommand(name);
  if (cmd == nullptr || cmd->name() != name) {
    return fail("no command " + core::quote(name) + " under " + core::quote(parent->commandPath()));
  }
  if (cmd->use != use) {
    return fail("its use text is " + core::quote(cmd->use) + ", not " + core::quote(use));
  }
  return cmd;
}

std::vector<UnresolvedCommand> initCommandDefinitions(cli::Command& root, Runtime& rt) {
  std::vector<UnresolvedCommand> unresolved;
  auto find = [&](std::string_view group, std::string_view use) -> cli::Command* {
    std::string reason;
    cli::Command* cmd = resolveCommand(root, group, use, &reason);
    if (cmd == nullptr) {
      auto name = use.substr(0, use.find(' '));
      unresolved.push_back({fmt::format("{} {} {}", root.name(), group, name), reason});
    }
    return cmd;
  };

  root.longText = styledBanner(rt.io->colorProfile());
  // A missing `config set` is reported below with its argument rule.
  if (cli::Command* set = resolveCommand(root, "config", "set <key> <value>")) {
    set->longText = configSetLongText();
  }
  initEntityShortDescriptions();

  for (const auto& rule : kPositionalRules) {
    if (cli::Command* cmd = find(rule.group, rule.use)) cmd->args = argRuleFor(rule.count);
  }
  for (const auto& row : madeRunFunctions()) {
    if (cli::Command* cmd = find(row.group, row.use)) cmd->run = row.make(rt, row.action, row.done);
  }
  return unresolved;
}

}  // namespace kt::cmd
