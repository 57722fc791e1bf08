#pragma once
// A command group and its subcommands, each declared in one place: use text,
// help texts, argument rule, flags with their body fields, what the command
// needs before it starts, and its run function. The run function gets a
// RunContext:
// the runtime, the command and its arguments, the values of its flags and, when
// it needs them, the active organization and the API client.
//
//   Group group(rt, "members", "Manage organization members");
//   group.page(kMembersPage);
//   group.add({.use = "update-manager <member-id>",
//              .shortText = "Update member's manager",
//              .longText = help::kUpdateManager,
//              .args = exactly(1),
//              .flags = {field(kManagerMemberID, "member ID of the new manager"), dataFlag()},
//              .run = runMembersUpdateManager});
#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/command.h"
#include "cmd/kit/bodies.h"
#include "cmd/kit/flags.h"
#include "cmd/kit/help_page.h"
#include "cmd/kit/runtime.h"
#include "core/result.h"

namespace kt::api {
class Client;
}
namespace kt::output {
class IO;
}

namespace kt::cmd {

// How many positional arguments a command accepts.
struct ArgCount {
  enum class Kind { Exactly, AtMost, Between };
  Kind kind;
  int min;
  int max;
};

constexpr ArgCount exactly(int n) {
  return {ArgCount::Kind::Exactly, n, n};
}
constexpr ArgCount atMost(int n) {
  return {ArgCount::Kind::AtMost, 0, n};
}
constexpr ArgCount between(int min, int max) {
  return {ArgCount::Kind::Between, min, max};
}

// The parser's rule for a count, with its standard messages: "accepts %d
// arg(s), received %d", "accepts at most %d arg(s), received %d", "accepts
// between %d and %d arg(s), received %d".
cli::ArgRule argRuleFor(const ArgCount& count);

// What a run function needs before it starts; the guards' errors end the
// command before anything else happens.
enum class Needs {
  Nothing,    // works without a session
  APIClient,  // requireAPIClient
  OrgClient,  // requireOrgClient: the active organization and the API client
};

class RunContext;
using RunFunction = std::function<Status(RunContext&)>;

struct Subcommand {
  std::string use;  // "get <member-id>"
  std::string shortText = {};
  std::string_view longText = {};
  std::string_view example = {};
  std::vector<std::string> aliases = {};
  // The positional-argument rule; none leaves the parser's default (a command
  // accepts and ignores any arguments).
  std::optional<ArgCount> args = std::nullopt;
  // A check of the command's own, with its own message, in place of args.
  cli::ArgRule argCheck = {};
  Needs needs = Needs::OrgClient;
  std::vector<FlagDecl> flags = {};
  // None: the command prints its help.
  RunFunction run = {};
  bool hidden = false;
};

// What a run function works with.
class RunContext {
 public:
  RunContext(Runtime& rt, cli::Command& cmd, const cli::Args& args, const Subcommand& sub,
             const FlagStore& store)
      : rt(rt), cmd(cmd), args(args), sub_(sub), store_(store) {}

  Runtime& rt;
  cli::Command& cmd;
  const cli::Args& args;
  // Set before the run function starts when the command needs them.
  std::string org;
  std::shared_ptr<api::Client> client;

  const output::IO& io() const { return *rt.io; }
  OutputFormat format() const { return rt.outputFormat; }
  bool json() const { return rt.json(); }
  // The positional argument at i, or "" when there are fewer.
  const std::string& arg(std::size_t i = 0) const;
  const api::Client& api() const {
    assert(client);
    return *client;
  }

  // The value of a flag the command declares.
  const std::string& value(FlagKey<std::string> key) const { return slot(key.name).text; }
  std::int64_t value(FlagKey<std::int64_t> key) const { return slot(key.name).integer; }
  bool value(FlagKey<bool> key) const { return slot(key.name).on; }
  const Texts& value(FlagKey<Texts> key) const { return slot(key.name).texts; }
  template <class T>
  decltype(auto) value(const FieldKey<T>& key) const {
    const std::string name = key.flag();
    return value(FlagKey<T>{name});
  }
  // Whether the flag, or a second name of it, was given on the command line.
  template <class T>
  bool given(FlagKey<T> key) const {
    return givenName(key.name);
  }
  template <class T>
  bool given(const FieldKey<T>& key) const {
    return givenName(key.flag());
  }

  // The request body: the --data object when --data is not empty, else the
  // field flags that were given (a flag the command cannot send is left out with
  // a warning). Fails with "no fields provided — use field flags or --data
  // <json>" when nothing is left.
  Result<Body> body() const;
  // The body decoded into the operation's request record; with roles, the
  // role names in it are first put in canonical form. The field flags given are
  // checked against the record (checkSent).
  template <class Params>
  Result<Params> request() const {
    auto b = body();
    if (!b) return std::move(b).error();
    return sending(*b, decodeBody<Params>(*b));
  }
  template <class Params>
  Result<Params> requestWithCanonicalRoles() const {
    auto b = body();
    if (!b) return std::move(b).error();
    if (auto st = normalizeRolesBody(*b); !st) return std::move(st).error();
    return sending(*b, decodeBody<Params>(*b));
  }

  // Names in a warning each field flag given whose value the request made from
  // the body leaves out: an empty value, or a key the request has no field for.
  // The request still goes out with what is left, unless every key of the body
  // (from the field flags, or built by the command itself) is one it has no
  // field for: that fails with "no fields provided — use field flags or --data
  // <json>". Keys of the positional arguments (<entry-id> is entry_id) do not
  // count, since the arguments are written over them. A body from --data
  // passes as the record reads it, without a word.
  Status checkSent(const Body& given, const KeyCarried& carried) const;
  template <core::json::Record Params>
  Status checkSent(const Body& given, const Params& record) const {
    return checkSent(given, carriedBy(record));
  }

 private:
  template <class Params>
  Result<Params> sending(const Body& given, Result<Params> record) const {
    if (!record) return record;
    if (auto st = checkSent(given, *record); !st) return std::move(st).error();
    return record;
  }
  const FlagSlot& slot(std::string_view name) const;
  bool givenName(std::string_view name) const;
  // The --data text, or "" when the command has no --data.
  std::string_view dataText() const;

  const Subcommand& sub_;
  const FlagStore& store_;
};

// A command group (or subgroup) under construction: its command, the flag
// values its subcommands share, and the runtime their run functions act on.
class Group {
 public:
  // A top-level group; release() hands its command to the root.
  Group(Runtime& rt, std::string use, std::string shortText);
  std::unique_ptr<cli::Command> release() { return std::move(owned_); }

  cli::Command& command() { return *cmd_; }
  Runtime& runtime() { return rt_; }

  // kt <group> runs the group (pre-run step included) and prints its generated
  // help. Without this or a page, the group only shows its help.
  Group& runShowsHelp();
  // kt <group> (with any words after it) and help asked for the group itself
  // print the page; its subcommands keep the generated help.
  Group& page(HelpPage page);
  Group& page(std::function<void(const output::IO&)> print);
  // kt <group> prints the page, while --help shows the generated help.
  Group& runPrints(std::function<void(const output::IO&)> print);

  // Adds a subcommand; it is attached in the order of the calls.
  cli::Command& add(Subcommand sub);
  // Adds a subcommand whose flags are its own: their values and defaults are
  // not shared with the group's other commands (two commands whose --metrics
  // default differently).
  cli::Command& addWithOwnFlags(Subcommand sub);

  // A flag of the group itself that every command below it accepts (a
  // persistent flag, listed under the inherited flags of their help). Every
  // run function of the group, and of subgroups sharing its flag values, may
  // read it through its key.
  Group& inheritedFlag(FlagDecl decl);

  // A subgroup attached here; it shares this group's flag values unless
  // ownFlags is set.
  Group subgroup(std::string use, std::string shortText, std::vector<std::string> aliases = {},
                 bool ownFlags = false);

 private:
  Group(Runtime& rt, cli::Command* cmd, std::shared_ptr<FlagStore> store);

  Runtime& rt_;
  std::unique_ptr<cli::Command> owned_;
  cli::Command* cmd_;
  std::shared_ptr<FlagStore> store_;
};

// kt <group> guide: prints the group's domain reference, without a session.
Subcommand guide(std::string shortText, HelpPage page, std::string_view longText = {});

}  // namespace kt::cmd
