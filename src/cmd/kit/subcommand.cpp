/*
 * Turns declarative Subcommand records into cli::Command objects hung under a Group, and runs them
 * through a RunContext. Group::add attaches each flag to a FlagStore, which is shared by the group
 * or is a fresh one. It wraps the run function so that every invocation builds a RunContext,
 * satisfies the command's Needs through prepare and only then calls the run function. RunContext
 * finds a flag's value by its name: first among the subcommand's declarations, then among the
 * store's inherited ones, then in the store slot they name. body() gathers the sent field flags
 * into a request body, and checkSent later warns about given flags that the decoded record
 * dropped.
 */
#include "cmd/kit/subcommand.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "cmd/kit/client_setup.h"
#include "output/io.h"
#include "output/print.h"

namespace kt::cmd {

// Exactly reads min and AtMost reads max, since atMost sets min to 0. Between breaks out to the
// final return, which also catches any value outside the enum. For example, between(1, 3) gives
// rangeArgs(1, 3).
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

// ---- RunContext ----------------------------------------------------------------------

const std::string& RunContext::arg(std::size_t i) const {
  // A static empty string keeps the returned reference valid when the index is past the end: with
  // one argument, arg(1) is "".
  static const std::string none;
  return i < args.size() ? args[i] : none;
}

// A subcommand's own declaration wins over an inherited one of the same name. Either way the
// declaration's slot key, not the flag name, is what the store is searched by.
const FlagSlot& RunContext::slot(std::string_view name) const {
  static const FlagSlot none;
  for (const auto& d : sub_.flags) {
    if (d.name != name) continue;
    const FlagSlot* s = store_.find(d.slot);
    // attach is expected to have created the slot. Without asserts, a missing slot reads as the
    // empty static slot instead of dereferencing null.
    assert(s != nullptr);
    return s != nullptr ? *s : none;
  }
  if (const FlagDecl* d = store_.inherited(name)) {
    const FlagSlot* s = store_.find(d->slot);
    assert(s != nullptr);
    return s != nullptr ? *s : none;
  }
  // A run function may only read the flags its command declares or inherits.
  assert(false && "flag not declared by this command");
  // With asserts compiled out, an undeclared name reads the default-constructed slot: empty text,
  // and whatever defaults FlagSlot gives its number and switch.
  return none;
}

// Every name bound to the slot is checked. A flag and its alias, such as --unit-id and --unit,
// share one slot, so either spelling counts as given.
bool RunContext::givenName(std::string_view name) const {
  const FlagSlot& s = slot(name);
  for (const auto& n : s.names) {
    if (cmd.flagChanged(n)) return true;
  }
  return false;
}

// The declaration is found by its slot matching kData's, and then read through that declaration's
// own name. The returned view points into the store's text, not into a copy.
std::string_view RunContext::dataText() const {
  for (const auto& d : sub_.flags) {
    if (d.slot == kData.name) return slot(d.name).text;
  }
  return {};
}

// Fields follow the order of the subcommand's flag declarations, and only flags with a body key
// take part.
Result<Body> RunContext::body() const {
  std::vector<bodyField> fields;
  for (const auto& d : sub_.flags) {
    if (d.bodyKey.empty()) continue;
    if (!d.sent) {
      // The warning appears only when the user actually set the flag, so its default never
      // produces noise.
      if (cmd.flagChanged(d.name)) {
        output::WarnErr(io(), fmt::format("ignoring --{}: this command cannot send it", d.name));
      }
      continue;
    }
    const FlagSlot& s = slot(d.name);
    bodyField value;
    // Both list types become the same slice field, filled from the slot's texts.
    switch (d.type) {
      case cli::FlagType::String:
        value = stringField(s.text);
        break;
      case cli::FlagType::Int:
        value = intField(s.integer);
        break;
      case cli::FlagType::Bool:
        value = boolField(s.on);
        break;
      case cli::FlagType::StringList:
      case cli::FlagType::StringArray:
        value = sliceField(s.texts);
        break;
    }
    fields.push_back(fieldWithFlag(d.bodyKey, d.name, std::move(value)));
  }
  // The --data text, the command and the collected fields all go to buildBody, which decides
  // between them.
  return buildBody(dataText(), cmd, fields);
}

namespace {

// The body keys of the positional arguments named in a use text:
// "update <cycle-id> <okr-id>" gives cycle_id and okr_id.
std::vector<std::string> argumentKeys(std::string_view use) {
  // Each bracket pair gives one key, with dashes turned into underscores. For example, "get
  // <member-id> [name]" yields member_id and name. An opening bracket with no closing one after it
  // ends the scan, so "get <id" yields nothing.
  std::vector<std::string> keys;
  for (std::size_t open = use.find_first_of("<["); open != std::string_view::npos;
       open = use.find_first_of("<[", open + 1)) {
    const std::size_t close = use.find_first_of(">]", open);
    if (close == std::string_view::npos) break;
    std::string key(use.substr(open + 1, close - open - 1));
    std::replace(key.begin(), key.end(), '-', '_');
    keys.push_back(std::move(key));
  }
  return keys;
}

}  // namespace

Status RunContext::checkSent(const Body& given, const KeyCarried& carried) const {
  // --data is sent as the record reads it: its empty values and unknown keys
  // are the user's JSON, and the field flags beside it are not read.
  if (!dataText().empty()) return {};
  for (const auto& d : sub_.flags) {
    // Flags without a body key, flags the command cannot send (body() already warned about those)
    // and flags not given are all skipped.
    if (d.bodyKey.empty() || !d.sent || !cmd.flagChanged(d.name)) continue;
    // Only keys that actually reached the body are judged; a given flag whose key buildBody left
    // out gets no warning here.
    if (given.get(d.bodyKey) == nullptr) continue;
    switch (carried(d.bodyKey)) {
      case Carried::Sent:
        break;
      case Carried::EmptyLeftOut:
        output::WarnErr(io(), fmt::format("ignoring --{}: an empty value cannot be sent", d.name));
        break;
      case Carried::NoField:
        output::WarnErr(io(), fmt::format("ignoring --{}: this command cannot send it", d.name));
        break;
    }
  }
  // An empty value can be what the user means (no manager): the request goes
  // out without it and the platform decides. Only a body of keys the request
  // has no field for leaves nothing of what was given.
  const std::vector<std::string> arguments = argumentKeys(sub_.use);
  // The first key that is not a positional argument and that the record has a field for (Sent or
  // EmptyLeftOut) is enough to succeed. For "update-manager <member-id>", the body {member_id,
  // manager_member_id} passes on manager_member_id, while {member_id} alone falls through.
  if (given.isObject()) {
    for (const auto& [key, value] : given.asObject()) {
      if (std::find(arguments.begin(), arguments.end(), key) != arguments.end()) continue;
      if (carried(key) != Carried::NoField) return {};
    }
  }
  // This is reached by an empty object, by a body that is not an object, or by a body whose keys
  // are all argument keys or keys the record has no field for.
  return Error(std::string(kNoFieldsProvided));
}

// ---- Group --------------------------------------------------------------------

namespace {

// The client, and for OrgClient the organization too, is moved into the context. A guard's error
// is returned unchanged, so the run function never starts without them.
Status prepare(RunContext& run, Needs needs) {
  switch (needs) {
    case Needs::Nothing:
      return {};
    case Needs::APIClient: {
      auto client = requireAPIClient(run.rt);
      if (!client) return std::move(client).error();
      run.client = std::move(*client);
      return {};
    }
    case Needs::OrgClient: {
      auto target = requireOrgClient(run.rt);
      if (!target) return std::move(target).error();
      run.org = std::move(target->organizationID);
      run.client = std::move(target->client);
      return {};
    }
  }
  return {};
}

}  // namespace

// cmd_ points at the owned command. After release() moves the unique_ptr to the root, cmd_ still
// refers to the same object.
Group::Group(Runtime& rt, std::string use, std::string shortText)
    : rt_(rt),
      owned_(std::make_unique<cli::Command>(std::move(use), std::move(shortText))),
      cmd_(owned_.get()),
      store_(std::make_shared<FlagStore>()) {}

// This is used for subgroups: owned_ stays empty because the parent command owns cmd.
Group::Group(Runtime& rt, cli::Command* cmd, std::shared_ptr<FlagStore> store)
    : rt_(rt), cmd_(cmd), store_(std::move(store)) {}

Group& Group::runShowsHelp() {
  cmd_->run = cli::showHelp;
  return *this;
}

Group& Group::page(HelpPage helpPage) {
  // The page is shared, so both copies of the printing function made below refer to one HelpPage.
  auto shared = std::make_shared<const HelpPage>(std::move(helpPage));
  return page([shared](const output::IO& io) { printPage(io, *shared); });
}

// The same printer becomes both the group's run and its help page, so plain kt <group> and help
// for the group print the same output.
Group& Group::page(std::function<void(const output::IO&)> print) {
  runPrints(print);
  cli::setGroupHelpPage(*cmd_, [print](cli::Command& cmd) { print(cmd.io()); });
  return *this;
}

Group& Group::runPrints(std::function<void(const output::IO&)> print) {
  cmd_->run = [print = std::move(print)](cli::Command& cmd, const cli::Args&) -> Status {
    print(cmd.io());
    return {};
  };
  return *this;
}

Group& Group::inheritedFlag(FlagDecl decl) {
  // The flag is bound to the group's command and store first, then registered as inherited so that
  // RunContext::slot can find it by name.
  decl.attachInherited(*cmd_, *store_);
  store_->inherit(decl);
  return *this;
}

cli::Command& Group::add(Subcommand sub) {
  // Texts are copied before sub may be moved into the shared pointer below.
  auto cmd = std::make_unique<cli::Command>(sub.use, sub.shortText);
  cmd->longText = std::string(sub.longText);
  cmd->example = std::string(sub.example);
  cmd->aliases = sub.aliases;
  cmd->hidden = sub.hidden;
  // A custom argCheck takes precedence over args; with neither set, the parser's default rule
  // stays.
  if (sub.argCheck) {
    cmd->args = sub.argCheck;
  } else if (sub.args) {
    cmd->args = argRuleFor(*sub.args);
  }
  // Flags bind to whatever store_ is at this moment: the group's shared store, or the fresh one
  // that addWithOwnFlags swapped in.
  for (const auto& d : sub.flags) d.attach(*cmd, *store_);
  if (sub.run) {
    // The lambda keeps the Subcommand alive, and each RunContext holds references into it and into
    // the store.
    auto shared = std::make_shared<const Subcommand>(std::move(sub));
    // Capturing the store by shared_ptr keeps a store from addWithOwnFlags alive after the group
    // has swapped its own back. The runtime is captured by reference, so it must outlive the
    // commands.
    cmd->run = [&rt = rt_, shared, store = store_](cli::Command& c, const cli::Args& a) -> Status {
      RunContext run(rt, c, a, *shared, *store);
      if (auto st = prepare(run, shared->needs); !st) return st;
      return shared->run(run);
    };
  }
  // The returned reference is to the child, which is now owned by the group's command.
  return *cmd_->addCommand(std::move(cmd));
}

cli::Command& Group::addWithOwnFlags(Subcommand sub) {
  // The command binds its flags to a store of its own; the group keeps its store.
  auto groupStore = std::exchange(store_, std::make_shared<FlagStore>());
  cli::Command& added = add(std::move(sub));
  store_ = std::move(groupStore);
  return added;
}

Group Group::subgroup(std::string use, std::string shortText, std::vector<std::string> aliases,
                      bool ownFlags) {
  auto cmd = std::make_unique<cli::Command>(std::move(use), std::move(shortText));
  cmd->aliases = std::move(aliases);
  cli::Command* added = cmd_->addCommand(std::move(cmd));
  // The subgroup gets either a fresh store or a pointer to this group's store, so in the second
  // case values set through either group are seen by both.
  return Group(rt_, added, ownFlags ? std::make_shared<FlagStore>() : store_);
}

Subcommand guide(std::string shortText, HelpPage page, std::string_view longText) {
  // The page is shared by the run function's copies. Needs::Nothing lets guide run without a
  // session.
  auto shared = std::make_shared<const HelpPage>(std::move(page));
  return {.use = "guide",
          .shortText = std::move(shortText),
          .longText = longText,
          .needs = Needs::Nothing,
          .run = [shared](RunContext& r) -> Status {
            printPage(r.io(), *shared);
            return {};
          }};
}

}  // namespace kt::cmd
