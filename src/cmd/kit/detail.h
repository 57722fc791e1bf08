#pragma once
// Small pieces the detail views and member-scoped commands share: the member a
// command is about, wide key/value lines with wrapped values, the word wrap
// under them and the words for optional values.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cmd/kit/runtime.h"
#include "core/result.h"
#include "core/text.h"
#include "output/io.h"
#include "output/style.h"

namespace kt::cmd {

// The member ID named by the first argument when it is not empty, else the
// caller's own member in the organization (the impersonated one while a member
// of it is impersonated). Fails with "resolving current member: ..." or "no
// membership found for organization %s — pass a member ID explicitly".
Result<std::string> requireMemberID(Runtime& rt, std::string_view organizationID,
                                    const std::vector<std::string>& args);

// Key/value lines of detail views: a key column of keyWidth (colon included)
// and values wrapped at wrapWidth bytes, continuation lines indented under the
// value.
struct entryKV {
  int keyWidth = 28;
  int wrapWidth = 76;
  void print(const output::IO& io, std::string_view key, std::string_view value) const;
  // The same lines for a value whose end, tail, is shown in a style (a name
  // followed by a muted ID): the plain value is wrapped exactly as print
  // wraps it, then the words of tail, the last words of the value, are
  // rendered in style wherever they fell.
  void printStyledTail(const output::IO& io, std::string_view key, std::string_view value,
                       std::string_view tail, const output::Style& style) const;
};

entryKV newEntryKV();

// The words of text joined by single blanks into lines of at most width bytes;
// a longer word stands alone on its line. No words give no lines.
std::vector<std::string> wrapText(std::string_view text, std::size_t width);

// "-" for a value that is not there (an empty text, an absent value), else
// the value: the one rule of every view.
using core::orDash;
std::string yesNo(bool flag);

// text when it has at most maxBytes bytes; otherwise its first maxBytes - 3
// bytes, cut back to a whole character, followed by "...".
std::string truncateText(std::string_view text, std::size_t maxBytes);

}  // namespace kt::cmd
