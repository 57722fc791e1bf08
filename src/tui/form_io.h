#pragma once
// What the drawn form, its key reader and the line prompts share: the error of
// an abort, writing to the terminal, and text from outside made safe to show.
#include <string>
#include <string_view>

#include "core/result.h"

namespace kt::tui {

// An error of kind Aborted (form.h) with the message.
Error aborted(std::string message);

// Writes all of data to fd; a broken output does not stop the form.
void writeAll(int fd, std::string_view data);

// Text from configuration or the platform (labels, placeholders) must not
// drive the terminal: control characters are shown as "?".
bool isControl(char32_t r);
int runeWidth(char32_t r);
// The characters of s, control characters replaced by "?".
std::u32string toRunes(std::string_view s);
std::string toUTF8(std::u32string_view runes);
std::string sanitize(std::string_view s);

}  // namespace kt::tui
