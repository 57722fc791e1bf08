/*
 * Helpers shared by the drawn form and the line prompts: making an abort error, writing a whole
 * buffer despite short writes and signals, and turning outside text into characters with controls
 * shown as "?".
 */
#include "tui/form_io.h"

#include <unistd.h>
#include <utf8proc.h>

#include <cerrno>
#include <memory>

#include "core/text.h"
#include "core/utf8.h"
#include "tui/form.h"

namespace kt::tui {

Error aborted(std::string message) {
  return Error(std::move(message), std::make_shared<const Aborted>());
}

void writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    // A write cut short by a signal before any byte went out is tried again, and a partial write
    // loops on the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // a broken output does not stop the form
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool isControl(char32_t r) {
  return r < 0x20 || r == 0x7F || (r >= 0x80 && r < 0xA0) || core::isBidiControl(r);
}

int runeWidth(char32_t r) {
  const int w = utf8proc_charwidth(static_cast<utf8proc_int32_t>(r));
  // A negative width counts as zero columns.
  return w < 0 ? 0 : w;
}

std::u32string toRunes(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const core::DecodedRune d = core::decodeRune(s, i);
    out.push_back(isControl(d.rune) ? U'?' : d.rune);
    i += d.size;
  }
  return out;
}

std::string toUTF8(std::u32string_view runes) {
  std::string out;
  for (char32_t r : runes) core::appendRune(out, r);
  return out;
}

std::string sanitize(std::string_view s) {
  return toUTF8(toRunes(s));
}

}  // namespace kt::tui
