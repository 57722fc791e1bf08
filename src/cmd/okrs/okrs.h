#pragma once
// The `okrs` command group: OKR cycles, the themes and objectives of a cycle,
// the key results, collaborators and check-ins of an objective, the group's
// help page and its domain guide.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cmd/kit/bodies.h"
#include "cmd/kit/runtime.h"
#include "core/result.h"

namespace kt::cmd {

// The group with its subcommands, whose run functions act on rt.
std::unique_ptr<cli::Command> newOKRsCommand(Runtime& rt);

// One value of a request body read as a whole number: 0 when absent or null;
// an integer as it is; a fraction truncated toward zero; a text holding a
// base-10 integer with an optional sign (beyond 64 bits: the nearest limit);
// 0 for any other text or kind.
std::int64_t intFromBody(const Body& body, std::string_view key);

// One value of a request body read as a whole number for a request that
// leaves 0 out but where 0 means something (a key result's start or target
// value): the value of intFromBody when it is not 0; 0 when the body holds a
// zero of its own, the number 0 or a text holding the integer 0 ("0", "-0",
// "+00"); none otherwise. A value that only reads as 0 (a text that is no
// whole number, the empty text, a fraction between -1 and 1, true or false, a
// list, an object, null) is none, so it never overwrites a value with 0.
std::optional<std::int64_t> intSentFromBody(const Body& body, std::string_view key);

// One value of a request body read as a text: "" when absent or null; a text
// as it is; a number in its shortest decimal form ("42" for 42.0); true and
// false as words; a list or an object as its compact JSON.
std::string stringFromBody(const Body& body, std::string_view key);

// Whether the body holds the key with a value other than null.
bool bodyHolds(const Body& body, std::string_view key);

// The key-result kind code the platform takes: 20 for "bool", "binary" or
// "boolean" (exactly, in lower case), 10 for any other word.
std::int64_t keyResultType(std::string_view resultType);

// A flag's text read as a whole number (base 10, optional sign, within 64
// bits); fails with "invalid --<flag> %q: must be a whole number".
Result<std::int64_t> wholeNumberFlag(std::string_view flag, std::string_view text);

// The value of --key-result-updates as a check-in request carries it: an
// object of key-result ID to value. A JSON list of {key_result_id, value}
// updates becomes that object (a value may also be a text holding a number);
// an object passes through unchanged. droppedNotes receives the key-result IDs
// of updates in the list whose note the request cannot carry.
struct KeyResultUpdates {
  Body object;
  std::vector<std::string> droppedNotes;
};
Result<KeyResultUpdates> keyResultUpdatesFromFlag(std::string_view text);

}  // namespace kt::cmd
