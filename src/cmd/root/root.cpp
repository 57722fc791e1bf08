#include "cmd/root/root.h"

#include <memory>
#include <string>
#include <string_view>

#include "api/common.h"
#include "cli/builtin.h"
#include "cmd/accomplishments/accomplishments.h"
#include "cmd/accounts/accounts.h"
#include "cmd/audit/audit.h"
#include "cmd/auth/auth.h"
#include "cmd/config/config.h"
#include "cmd/engagement/engagement.h"
#include "cmd/hris/hris.h"
#include "cmd/members/members.h"
#include "cmd/okrs/okrs.h"
#include "cmd/organizations/organizations.h"
#include "cmd/reference/reference.h"
#include "cmd/reviews/reviews.h"
#include "cmd/root/command_definitions.h"
#include "cmd/root/root_help.h"
#include "cmd/root/runtime_setup.h"
#include "cmd/support/support.h"
#include "cmd/tasks/tasks.h"
#include "core/build_config.h"
#include "http/session_errors.h"
#include "output/print.h"

namespace kt::cmd {
namespace {

struct Hint {
  std::string_view pattern;
  std::string_view hint;
};

constexpr Hint kHints[] = {
    {"unknown command \"whoami\"",
     "Use 'kt auth whoami' to inspect your current identity. If you are unsure, run 'kt auth "
     "--help'."},
    {"unknown command \"org\"",
     "Use the full group name: 'kt organizations ...'. If you are unsure, run 'kt organizations "
     "--help'."},
    {"unknown command \"people\"",
     "Use 'kt members ...'. For name lookup, try 'kt members list --match <name>'."},
    {"unknown command \"board\"",
     "Board commands live under tasks: 'kt tasks boards list' and 'kt tasks boards create'."},
    {"unknown command \"review-cycles\"",
     "Use 'kt reviews list-cycles' to inspect review cycles. If you are unsure, run 'kt reviews "
     "--help'."},
    {"unknown command \"okr-cycles\"",
     "Use 'kt okrs cycles list' to inspect OKR cycles. If you are unsure, run 'kt okrs --help'."},
    {"unknown flag: --impersonate",
     "Impersonation is a subcommand, not a global flag: 'kt auth impersonate <member-id>' then "
     "rerun your command."},
};

constexpr std::string_view kAdvice401 =
    "Check 'kt auth whoami' for your current identity and impersonation state. If auth is "
    "stale, run 'kt auth login'.";
constexpr std::string_view kAdvice403 = "Check your roles with 'kt auth whoami'.";

void printAdvice(const output::IO& io, int status) {
  if (status == 401) output::Muted(io, kAdvice401);
  if (status == 403) output::Muted(io, kAdvice403);
}

// The lines of kt's own that end the error's text ("" for none): those its
// kind names (see ErrorKind::closingLines), anywhere along the chain, since the
// contexts an error is wrapped in stand before its text.
std::string_view ownLinesOf(const Error& err) {
  for (const Error* e = &err; e != nullptr; e = e->cause()) {
    if (e->kind() == nullptr) continue;
    const std::string_view own = e->kind()->closingLines();
    if (!own.empty() && std::string_view(err.message()).ends_with(own)) return own;
  }
  return {};
}

int exitCodeForStatus(int status) {
  switch (status) {
    case 401:
      return 2;
    case 403:
      return 3;
    case 404:
      return 4;
    case 429:
      return 5;
    default:
      return 1;
  }
}

}  // namespace

Runtime& processRuntime() {
  static Runtime rt;
  return rt;
}

namespace {

// A command group as the root knows it before building it: the words that
// name it on a command line, and how it is built. The alias is declared here
// alone: the root gives it to the group it builds.
struct GroupEntry {
  std::string_view name;
  std::string_view alias;  // "" for none
  std::unique_ptr<cli::Command> (*make)(Runtime&);

  bool named(std::string_view word) const {
    return word == name || (!alias.empty() && word == alias);
  }
};

// The command groups in the order the root lists them.
constexpr GroupEntry kGroups[] = {
    {"config", "", newConfigCommand},
    {"auth", "", newAuthCommand},
    {"accounts", "", newAccountsCommand},
    {"organizations", "orgs", newOrgsCommand},
    {"members", "", newMembersCommand},
    {"accomplishments", "acc", newAccomplishmentsCommand},
    {"reviews", "rev", newReviewsCommand},
    {"tasks", "", newTasksCommand},
    {"okrs", "", newOKRsCommand},
    {"engagement", "", newEngagementCommand},
    {"hris", "", newHrisCommand},
    {"audit", "", newAuditCommand},
    {"support", "", newSupportCommand},
    {"reference", "", newReferenceCommand},
};

// The root without its groups: the global flags, the pre-run step and the
// run of a bare `kt`.
std::unique_ptr<cli::Command> newRootShell(Runtime& rt) {
  auto root = std::make_unique<cli::Command>("kt", "Kestrine CLI");
  root->setVersion(build::kVersion);

  auto& global = root->persistentFlags();
  global.addString("output", "table", "output format: table, json, or card", &rt.outputFlag);
  global.addString("organization", "", "organization ID override for this command",
                   &rt.organizationFlag);
  global.addString("match", "", "client-side regex filter: match any column value", &rt.matchFlag);
  global.addString("sort", "", "server-side sort field (-field for descending)", &rt.sortFlag);
  global.addStringArray("filter", {},
                        "server-side filter: field=value or field:op=value (repeatable)",
                        &rt.filterFlags);

  root->persistentPreRun = [&rt](cli::Command& cmd, const cli::Args&) {
    return initializeRuntime(rt, cmd);
  };
  root->run = [&rt](cli::Command&, const cli::Args&) -> Status {
    rt.io->writeOut(styledHelp(rt.io->colorProfile()));
    return {};
  };
  return root;
}

// Adds the groups to the shell (only the one named `only` when it is not
// empty), then the long texts and other computed fields.
std::unique_ptr<cli::Command> withGroups(std::unique_ptr<cli::Command> root, Runtime& rt,
                                         std::string_view only) {
  for (const GroupEntry& g : kGroups) {
    if (!only.empty() && g.name != only) continue;
    std::unique_ptr<cli::Command> group = g.make(rt);
    if (!g.alias.empty()) group->aliases = {std::string(g.alias)};
    root->addCommand(std::move(group));
  }
  initCommandDefinitions(*root, rt);
  return root;
}

}  // namespace

std::unique_ptr<cli::Command> newRootCommand(Runtime& rt) {
  return withGroups(newRootShell(rt), rt, {});
}

std::unique_ptr<cli::Command> newRootCommandFor(Runtime& rt, const cli::Args& args) {
  auto root = newRootShell(rt);
  const std::string_view word = cli::firstCommandWord(*root, args);
  for (const GroupEntry& g : kGroups) {
    if (g.named(word)) return withGroups(std::move(root), rt, g.name);
  }
  return withGroups(std::move(root), rt, {});
}

void printCommandHint(const output::IO& io, const Error& err) {
  for (const auto& h : kHints) {
    if (err.message().find(h.pattern) != std::string::npos) {
      output::Muted(io, h.hint);
      return;
    }
  }
}

int exitCodeForError(const Status& status) {
  if (status.ok()) return 0;
  const Error& err = status.error();
  if (const auto* e = find<http::APIError>(err)) return exitCodeForStatus(e->Code);
  if (const auto* e = find<api::APIError>(err)) return exitCodeForStatus(e->StatusCode);
  if (find<http::UpgradeError>(err) != nullptr) return 6;
  if (err.message().find("not authenticated") != std::string::npos ||
      err.message().find("not configured") != std::string::npos) {
    return 2;
  }
  return 1;
}

int executeCommandLine(Runtime& rt, const cli::Args& args) {
  auto root = newRootCommandFor(rt, args);
  return reportResult(*rt.io, cli::execute(*root, args, *rt.io));
}

int reportResult(const output::IO& io, const Status& status) {
  if (!status.ok()) return reportFailure(io, status.error());
  switch (io.outFailure()) {
    case output::IO::WriteFailure::None:
      return 0;
    case output::IO::WriteFailure::ReaderGone:
      // The reader took what it wanted and closed the pipe; there is no one
      // to tell, and nothing went wrong that a message would explain.
      return 1;
    case output::IO::WriteFailure::Failed:
      break;
  }
  return reportFailure(io, Error("write to standard output failed"));
}

int reportFailure(const output::IO& io, const Error& err) {
  const std::string_view own = ownLinesOf(err);
  output::Error(io, std::string_view(err.message()).substr(0, err.message().size() - own.size()));
  // The error line ends with the line break that opens kt's own lines.
  if (!own.empty()) io.writeErr(io.render(output::ErrorStyle, own.substr(1)) + "\n");
  printCommandHint(io, err);
  if (const auto* e = find<http::APIError>(err)) printAdvice(io, e->Code);
  if (const auto* e = find<api::APIError>(err)) printAdvice(io, e->StatusCode);
  return exitCodeForError(err);
}

int Execute(int argc, char** argv) {
  Runtime& rt = processRuntime();
  if (!rt.io) rt.io = output::IO::system();
  cli::Args args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return executeCommandLine(rt, args);
}

}  // namespace kt::cmd
