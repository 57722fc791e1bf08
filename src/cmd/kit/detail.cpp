/*
 * Formats the key/value lines of detail views and finds the member a command is about. print and
 * printStyledTail both split a value into wrapped lines with valueLines, which relies on wrapText
 * and wordsOf, and then pass one string per line to writeEntry. writeEntry puts the key column
 * from keyColumnOf in front of the first line and indents the other lines under it.
 * printStyledTail wraps the plain value first, so its line breaks match print's, and then styles
 * the trailing words from the last line backwards. requireMemberID uses fetchMe and the caller's
 * membership only when no argument names a member.
 */
#include "cmd/kit/detail.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#include "cmd/kit/client_setup.h"
#include "core/text.h"
#include "core/utf8.h"
#include "output/print.h"
#include "output/style.h"

namespace kt::cmd {

Result<std::string> requireMemberID(Runtime& rt, std::string_view organizationID,
                                    const std::vector<std::string>& args) {
  // An explicit first argument wins without any request. An empty first argument falls through to
  // the lookup, the same as no argument.
  if (!args.empty() && !args.front().empty()) return args.front();
  auto me = fetchMe(rt);
  if (!me) return wrap("resolving current member", std::move(me).error());
  const identity::Member* member = me->MembershipForOrganization(organizationID);
  if (member == nullptr) {
    return Error(
        fmt::format("no membership found for organization {} \u2014 pass a member ID explicitly",
                    organizationID));
  }
  return member->ID;
}

namespace {

// Two blanks, "key:" in bold filled to the key width, and the blank before the value.
std::string keyColumnOf(const output::IO& io, std::string_view key, int keyWidth) {
  std::string column = std::string(key) + ":";
  // The key is padded before it is sanitized and styled, so style escapes never count toward the
  // width. "Name:" at width 28 becomes 28 bytes; a longer "key:" is kept whole and pushes the
  // value right.
  if (column.size() < static_cast<std::size_t>(keyWidth)) column.resize(keyWidth, ' ');
  // For keys that fit, this gives 2 + keyWidth + 1 visible bytes, the same width as writeEntry's
  // indent.
  return "  " + io.render(output::BoldStyle, output::sanitize(column)) + " ";
}

// The words of text: its runs of characters other than white space.
std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    // Skip white space, then take the run of other characters.
    while (i < text.size()) {
      const auto d = core::decodeRune(text, i);
      // A byte sequence that does not decode stops the skip, so it starts a word instead of being
      // dropped.
      if (!d.valid || !core::isSpace(d.rune)) break;
      i += d.size;
    }
    const std::size_t start = i;
    while (i < text.size()) {
      const auto d = core::decodeRune(text, i);
      // A sequence that does not decode never ends a word.
      if (d.valid && core::isSpace(d.rune)) break;
      i += d.size;
    }
    // Trailing white space leaves an empty run, which is not kept.
    if (i > start) words.emplace_back(text.substr(start, i - start));
  }
  return words;
}

// The unstyled lines of a value: each line of it wrapped, an empty line kept.
std::vector<std::string> valueLines(std::string_view value, int wrapWidth) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (;;) {
    const std::size_t nl = value.find('\n', from);
    // On the last segment nl is npos, which substr reads as "to the end".
    std::string_view segment = value.substr(from, nl == std::string_view::npos ? nl : nl - from);
    // A CRLF line end is one line break, so a blank line written with one
    // stays a blank line.
    if (nl != std::string_view::npos && !segment.empty() && segment.back() == '\r') {
      segment.remove_suffix(1);
    }
    // wrapText gives no lines for an empty segment, so one empty line is pushed to keep it.
    // "a\n\nb" gives "a", "", "b", and an empty value still gives one line, so its key is printed.
    if (segment.empty()) {
      lines.emplace_back();
    } else {
      for (auto& l : wrapText(segment, static_cast<std::size_t>(wrapWidth))) {
        lines.push_back(std::move(l));
      }
    }
    if (nl == std::string_view::npos) break;
    from = nl + 1;
  }
  return lines;
}

// The first line after the key column, the others under the first.
void writeEntry(const output::IO& io, std::string_view key, const entryKV& kv,
                const std::vector<std::string>& rendered) {
  if (rendered.empty()) return;
  // The indent matches the visible width of a key column that fits.
  const std::string indent(2 + kv.keyWidth + 1, ' ');
  std::string text = keyColumnOf(io, key, kv.keyWidth) + rendered[0] + "\n";
  for (std::size_t i = 1; i < rendered.size(); ++i) text += indent + rendered[i] + "\n";
  io.writeOut(text);
}

}  // namespace

entryKV newEntryKV() {
  // The same widths as the struct's member initializers.
  return entryKV{28, 76};
}

void entryKV::print(const output::IO& io, std::string_view key, std::string_view value) const {
  std::vector<std::string> lines = valueLines(value, wrapWidth);
  // Lines are sanitized after wrapping, so wrap widths are measured on the raw text.
  for (auto& line : lines) line = output::sanitize(line);
  writeEntry(io, key, *this, lines);
}

void entryKV::printStyledTail(const output::IO& io, std::string_view key, std::string_view value,
                              std::string_view tail, const output::Style& style) const {
  const std::vector<std::string> lines = valueLines(value, wrapWidth);
  std::vector<std::string> rendered(lines.size());
  // styled counts the tail words still to place. Walking from the last line, each line takes as
  // many as it holds. For value "Ada Lovelace m1" and tail "m1" on one line, here is 1, plain is
  // "Ada Lovelace" and "m1" is styled. If wrapping put "m1" on a line of its own, the earlier line
  // gets here 0 and stays plain.
  std::size_t styled = wordsOf(tail).size();
  // The tail's words end the value, so they end its last lines.
  for (std::size_t i = lines.size(); i-- > 0;) {
    const std::vector<std::string> words = wordsOf(lines[i]);
    const std::size_t here = std::min(styled, words.size());
    styled -= here;
    if (here == 0) {
      rendered[i] = output::sanitize(lines[i]);
      continue;
    }
    const auto firstStyled = words.end() - static_cast<std::ptrdiff_t>(here);
    const std::string plain = fmt::format("{}", fmt::join(words.begin(), firstStyled, " "));
    // When every word of the line belongs to the tail, no leading blank is added.
    rendered[i] = (plain.empty() ? "" : output::sanitize(plain) + " ") +
                  io.render(style, fmt::format("{}", fmt::join(firstStyled, words.end(), " ")));
  }
  writeEntry(io, key, *this, rendered);
}

std::vector<std::string> wrapText(std::string_view text, std::size_t width) {
  std::vector<std::string> words = wordsOf(text);
  std::vector<std::string> lines;
  // White-space-only text has no words and so gives no lines.
  if (words.empty()) return lines;
  std::string line = std::move(words[0]);
  for (std::size_t w = 1; w < words.size(); ++w) {
    // The test is in bytes. At width 10, "alpha beta gamma" gives "alpha beta" (5+1+4 = 10, not
    // over) and "gamma". A word longer than width starts its own line unconditionally.
    if (line.size() + 1 + words[w].size() > width) {
      lines.push_back(std::move(line));
      line = std::move(words[w]);
    } else {
      line += ' ';
      line += words[w];
    }
  }
  lines.push_back(std::move(line));
  return lines;
}

std::string yesNo(bool flag) {
  return flag ? "Yes" : "No";
}

std::string truncateText(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // At maxBytes 10 with 12 bytes of text, keep is 7: truncateUTF8 cuts back to a whole character
  // and "..." is appended. When maxBytes is below 3, nothing of text is kept and the result is
  // "..." alone.
  const std::size_t keep = maxBytes >= 3 ? maxBytes - 3 : 0;
  return std::string(core::truncateUTF8(text, keep)) + "...";
}

}  // namespace kt::cmd
