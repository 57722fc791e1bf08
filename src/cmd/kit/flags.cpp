/*
 * Builds FlagDecl values from typed keys and binds them to shared slots in a group's FlagStore.
 * flag() and field() make declarations whose slot is their own name; field also sets the body key
 * and takes the flag name from the field key. attachTo registers the flag on a command's flag set
 * and points it at the slot field for its type, so every command of the group that declares the
 * same slot name writes the same storage. FlagStore keeps inherited declarations apart so that run
 * functions can look them up by name.
 */
#include "cmd/kit/flags.h"

#include <algorithm>

#include "cli/command.h"

namespace kt::cmd {
namespace {

FlagDecl declare(std::string_view name, cli::FlagType type, std::string usage) {
  FlagDecl d;
  d.name = std::string(name);
  // The slot starts as the flag's own name. alias() later replaces name but keeps slot, so both
  // names write one slot.
  d.slot = d.name;
  d.type = type;
  d.usage = std::move(usage);
  return d;
}

template <class T>
FlagDecl fieldDecl(const FieldKey<T>& key, FlagDecl d) {
  // This replaces the empty name of the FlagKey{} declaration built in field(). Key
  // "manager_member_id" gives name and slot "manager-member-id".
  d.name = key.flag();
  d.slot = d.name;
  d.bodyKey = std::string(key.key);
  return d;
}

}  // namespace

const FlagSlot* FlagStore::find(const std::string& name) const {
  // Unlike slot(), which inserts through operator[], find never creates a slot.
  auto it = slots_.find(name);
  return it == slots_.end() ? nullptr : &it->second;
}

void FlagStore::inherit(const FlagDecl& decl) {
  // Each declaration is held in its own shared_ptr, so pointers returned by inherited() stay valid
  // as the vector grows.
  inherited_.push_back(std::make_shared<const FlagDecl>(decl));
}

const FlagDecl* FlagStore::inherited(std::string_view name) const {
  // A linear search; among duplicate names the first inherited one is returned.
  for (const auto& d : inherited_) {
    if (d->name == name) return d.get();
  }
  return nullptr;
}

void FlagDecl::attach(cli::Command& cmd, FlagStore& store) const {
  attachTo(cmd.flags(), store);
}

void FlagDecl::attachInherited(cli::Command& cmd, FlagStore& store) const {
  attachTo(cmd.persistentFlags(), store);
}

void FlagDecl::attachTo(cli::FlagSet& set, FlagStore& store) const {
  // The slot is created on first attach. std::map nodes do not move, so the field pointers handed
  // to the flag set stay valid as other slots are added.
  FlagSlot& s = store.slot(slot);
  // A name is recorded once, even when several subcommands attach it.
  if (std::find(s.names.begin(), s.names.end(), name) == s.names.end()) s.names.push_back(name);
  cli::Flag* added = nullptr;
  switch (type) {
    case cli::FlagType::String:
      added = &set.addString(name, defaultText, usage, &s.text);
      break;
    case cli::FlagType::Int:
      added = &set.addInt(name, defaultInteger, usage, &s.integer);
      break;
    case cli::FlagType::Bool:
      added = &set.addBool(name, defaultOn, usage, &s.on);
      break;
    // StringList and StringArray both bind to texts. flag() only produces StringList; StringArray
    // needs a declaration whose type is set directly.
    case cli::FlagType::StringList:
      added = &set.addStringList(name, defaultTexts, usage, &s.texts);
      break;
    case cli::FlagType::StringArray:
      added = &set.addStringArray(name, defaultTexts, usage, &s.texts);
      break;
  }
  // A shorthand of 0 means the flag has none.
  if (shorthand != 0) added->setShorthand(shorthand);
  if (hidden) added->setHidden();
}

FlagDecl flag(FlagKey<std::string> key, std::string usage, std::string def) {
  FlagDecl d = declare(key.name, cli::FlagType::String, std::move(usage));
  d.defaultText = std::move(def);
  return d;
}

FlagDecl flag(FlagKey<std::int64_t> key, std::string usage, std::int64_t def) {
  FlagDecl d = declare(key.name, cli::FlagType::Int, std::move(usage));
  d.defaultInteger = def;
  return d;
}

FlagDecl flag(FlagKey<bool> key, std::string usage, bool def) {
  FlagDecl d = declare(key.name, cli::FlagType::Bool, std::move(usage));
  d.defaultOn = def;
  return d;
}

FlagDecl flag(FlagKey<Texts> key, std::string usage, Texts def) {
  FlagDecl d = declare(key.name, cli::FlagType::StringList, std::move(usage));
  d.defaultTexts = std::move(def);
  return d;
}

FlagDecl field(const FieldKey<std::string>& key, std::string usage, std::string def) {
  // field builds a declaration from a nameless key; fieldDecl then supplies the name, slot and
  // body key.
  return fieldDecl(key, flag(FlagKey<std::string>{}, std::move(usage), std::move(def)));
}

FlagDecl field(const FieldKey<std::int64_t>& key, std::string usage, std::int64_t def) {
  return fieldDecl(key, flag(FlagKey<std::int64_t>{}, std::move(usage), def));
}

FlagDecl field(const FieldKey<bool>& key, std::string usage, bool def) {
  return fieldDecl(key, flag(FlagKey<bool>{}, std::move(usage), def));
}

FlagDecl field(const FieldKey<Texts>& key, std::string usage, Texts def) {
  return fieldDecl(key, flag(FlagKey<Texts>{}, std::move(usage), std::move(def)));
}

FlagDecl dataFlag(std::string usage) {
  // --data is an ordinary string flag with no body key.
  return flag(kData, std::move(usage));
}

}  // namespace kt::cmd
