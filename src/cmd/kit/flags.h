#pragma once
// The flags of a command group, declared once. A flag key names a flag and the
// type of its value; a field key is a flag whose value goes into the request
// body under its body key (the flag is the key with "_" written as "-" unless
// named otherwise). A subcommand lists the declarations of the flags it
// accepts, made from the keys, and its run function reads the values through
// the same keys, so a flag's name is written in one place only.
//
//   constexpr FlagKey<bool> kClear{"clear"};
//   constexpr FieldKey<std::string> kManagerMemberID{"manager_member_id"};
//   ... .flags = {field(kManagerMemberID, "member ID of the new manager"), dataFlag()},
//   ... r.value(kClear), r.request<api::UpdateMemberManagerParams>()
//
// Within one group a flag name stands for one value, whichever subcommands
// declare it (a second name declared with alias() shares it too); where the
// declarations give different defaults, the one declared last holds.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/flags.h"

namespace kt::cli {
class Command;
}

namespace kt::cmd {

using Texts = std::vector<std::string>;

// A flag of a group whose value is a T: std::string, std::int64_t, bool or
// Texts (a string list: each occurrence one comma-separated record, repeated
// occurrences accumulate).
template <class T>
struct FlagKey {
  std::string_view name;  // without "--"
};

// A field flag: the body key, and the flag name when it is not the key with
// "_" written as "-" (the key roles is set by --role).
template <class T>
struct FieldKey {
  std::string_view key;
  std::string_view flagName = {};
  std::string flag() const;
};

// The value slot every flag of one name shares within a group.
struct FlagSlot {
  std::string text;
  std::int64_t integer = 0;
  bool on = false;
  Texts texts;
  std::vector<std::string> names;  // the flag names bound to this slot
};

struct FlagDecl;

// The slots of one group, by flag name.
class FlagStore {
 public:
  FlagSlot& slot(const std::string& name) { return slots_[name]; }
  const FlagSlot* find(const std::string& name) const;

  // The flags a group declares for itself and every command below it
  // (Group::inheritedFlag); any run function of the group may read them.
  void inherit(const FlagDecl& decl);
  const FlagDecl* inherited(std::string_view name) const;

 private:
  std::map<std::string, FlagSlot> slots_;
  std::vector<std::shared_ptr<const FlagDecl>> inherited_;
};

// One flag as a subcommand declares it.
struct FlagDecl {
  std::string name;  // without "--"
  std::string slot;  // the slot's name: the flag's own, or the one an alias stands for
  cli::FlagType type = cli::FlagType::String;
  std::string usage;
  std::string defaultText;
  std::int64_t defaultInteger = 0;
  bool defaultOn = false;
  Texts defaultTexts;
  std::string bodyKey;  // the request-body key of a field flag; "" for other flags
  // A field flag that the command accepts but no request of it can carry:
  // given, it is left out of the body with a warning naming it.
  bool sent = true;
  char shorthand = 0;
  bool hidden = false;

  FlagDecl& notSent() {
    sent = false;
    return *this;
  }
  FlagDecl& withShorthand(char c) {
    shorthand = c;
    return *this;
  }
  FlagDecl& hide() {
    hidden = true;
    return *this;
  }

  // Registers the flag on cmd, bound to its slot in store (which then holds
  // this declaration's default).
  void attach(cli::Command& cmd, FlagStore& store) const;
  // The same as a persistent flag of cmd: cmd and every command below it accept it.
  void attachInherited(cli::Command& cmd, FlagStore& store) const;

 private:
  void attachTo(cli::FlagSet& set, FlagStore& store) const;
};

FlagDecl flag(FlagKey<std::string> key, std::string usage, std::string def = "");
FlagDecl flag(FlagKey<std::int64_t> key, std::string usage, std::int64_t def = 0);
FlagDecl flag(FlagKey<bool> key, std::string usage, bool def = false);
FlagDecl flag(FlagKey<Texts> key, std::string usage, Texts def = {});

FlagDecl field(const FieldKey<std::string>& key, std::string usage, std::string def = "");
FlagDecl field(const FieldKey<std::int64_t>& key, std::string usage, std::int64_t def = 0);
FlagDecl field(const FieldKey<bool>& key, std::string usage, bool def = false);
FlagDecl field(const FieldKey<Texts>& key, std::string usage, Texts def = {});

// A second name of a flag, sharing its value: --unit for --unit-id.
template <class T>
FlagDecl alias(FlagKey<T> of, std::string name, std::string usage) {
  FlagDecl d = flag(of, std::move(usage));
  d.name = std::move(name);
  return d;
}

// --data, the JSON request body that replaces every field flag.
inline constexpr FlagKey<std::string> kData{"data"};
inline constexpr std::string_view kDataUsage = "JSON request body (alternative to field flags)";
FlagDecl dataFlag(std::string usage = std::string(kDataUsage));

template <class T>
std::string FieldKey<T>::flag() const {
  if (!flagName.empty()) return std::string(flagName);
  std::string name(key);
  for (char& c : name) {
    if (c == '_') c = '-';
  }
  return name;
}

}  // namespace kt::cmd
