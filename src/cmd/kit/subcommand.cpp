#include "cmd/kit/subcommand.h"

#include <fmt/format.h>

#include <utility>

#include "cmd/kit/client_setup.h"
#include "output/io.h"
#include "output/print.h"

namespace kt::cmd {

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
  static const std::string none;
  return i < args.size() ? args[i] : none;
}

const FlagSlot& RunContext::slot(std::string_view name) const {
  static const FlagSlot none;
  for (const auto& d : sub_.flags) {
    if (d.name != name) continue;
    const FlagSlot* s = store_.find(d.slot);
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
  return none;
}

bool RunContext::givenName(std::string_view name) const {
  const FlagSlot& s = slot(name);
  for (const auto& n : s.names) {
    if (cmd.flagChanged(n)) return true;
  }
  return false;
}

Result<Body> RunContext::body() const {
  std::string_view data;
  for (const auto& d : sub_.flags) {
    if (d.slot == kData.name) data = slot(d.name).text;
  }
  std::vector<bodyField> fields;
  for (const auto& d : sub_.flags) {
    if (d.bodyKey.empty()) continue;
    if (!d.sent) {
      if (cmd.flagChanged(d.name)) {
        output::WarnErr(io(), fmt::format("ignoring --{}: this command cannot send it", d.name));
      }
      continue;
    }
    const FlagSlot& s = slot(d.name);
    if (!d.sentWhenEmpty && d.type == cli::FlagType::String && s.text.empty()) {
      // --data replaces the field flags, so only without it is the flag worth a word.
      if (data.empty() && cmd.flagChanged(d.name)) {
        output::WarnErr(io(), fmt::format("ignoring --{}: an empty value cannot be sent", d.name));
      }
      continue;
    }
    bodyField value;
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
  return buildBody(data, cmd, fields);
}

// ---- Group --------------------------------------------------------------------

namespace {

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

Group::Group(Runtime& rt, std::string use, std::string shortText)
    : rt_(rt),
      owned_(std::make_unique<cli::Command>(std::move(use), std::move(shortText))),
      cmd_(owned_.get()),
      store_(std::make_shared<FlagStore>()) {}

Group::Group(Runtime& rt, cli::Command* cmd, std::shared_ptr<FlagStore> store)
    : rt_(rt), cmd_(cmd), store_(std::move(store)) {}

Group& Group::runShowsHelp() {
  cmd_->run = cli::showHelp;
  return *this;
}

Group& Group::page(HelpPage helpPage) {
  auto shared = std::make_shared<const HelpPage>(std::move(helpPage));
  return page([shared](const output::IO& io) { printPage(io, *shared); });
}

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
  decl.attachInherited(*cmd_, *store_);
  store_->inherit(decl);
  return *this;
}

cli::Command& Group::add(Subcommand sub) {
  auto cmd = std::make_unique<cli::Command>(sub.use, sub.shortText);
  cmd->longText = std::string(sub.longText);
  cmd->example = std::string(sub.example);
  cmd->aliases = sub.aliases;
  cmd->hidden = sub.hidden;
  if (sub.argCheck) {
    cmd->args = sub.argCheck;
  } else if (sub.args) {
    cmd->args = argRuleFor(*sub.args);
  }
  for (const auto& d : sub.flags) d.attach(*cmd, *store_);
  if (sub.run) {
    auto shared = std::make_shared<const Subcommand>(std::move(sub));
    cmd->run = [&rt = rt_, shared, store = store_](cli::Command& c, const cli::Args& a) -> Status {
      RunContext run(rt, c, a, *shared, *store);
      if (auto st = prepare(run, shared->needs); !st) return st;
      return shared->run(run);
    };
  }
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
  return Group(rt_, added, ownFlags ? std::make_shared<FlagStore>() : store_);
}

Subcommand guide(std::string shortText, HelpPage page, std::string_view longText) {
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
