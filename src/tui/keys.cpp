#include "tui/keys.h"

#include "core/utf8.h"

namespace kt::tui {
namespace {

Decoded key(KeyType type, std::size_t consumed) {
  return {Key{type, 0}, consumed};
}

// The keys that CSI and SS3 sequences both send, by their final byte.
KeyType cursorKey(char final) {
  switch (final) {
    case 'A':
      return KeyType::Up;
    case 'B':
      return KeyType::Down;
    case 'C':
      return KeyType::Right;
    case 'D':
      return KeyType::Left;
    case 'H':
      return KeyType::Home;
    case 'F':
      return KeyType::End;
    default:
      return KeyType::Ignored;
  }
}

// CSI sequences: ESC [ parameters final-byte.
Decoded decodeCSI(std::string_view buf, bool moreMayFollow) {
  std::size_t i = 2;
  while (i < buf.size() && static_cast<unsigned char>(buf[i]) >= 0x20 &&
         static_cast<unsigned char>(buf[i]) <= 0x3F) {
    ++i;
  }
  if (i >= buf.size()) {
    if (moreMayFollow) return key(KeyType::Ignored, 0);
    return key(KeyType::Ignored, buf.size());
  }
  const char final = buf[i];
  const std::string_view params = buf.substr(2, i - 2);
  const std::size_t n = i + 1;
  switch (final) {
    case 'Z':
      return key(KeyType::BackTab, n);
    case '~':
      if (params == "1" || params == "7") return key(KeyType::Home, n);
      if (params == "4" || params == "8") return key(KeyType::End, n);
      if (params == "3") return key(KeyType::Delete, n);
      return key(KeyType::Ignored, n);
    default:
      return key(cursorKey(final), n);
  }
}

// SS3 sequences, which arrows and home/end send in application mode: ESC O,
// then a modifier's digits in some terminals, then the final byte.
Decoded decodeSS3(std::string_view buf, bool moreMayFollow) {
  std::size_t i = 2;
  while (i < buf.size() && buf[i] >= '0' && buf[i] <= '9') ++i;
  if (i >= buf.size()) {
    if (moreMayFollow) return key(KeyType::Ignored, 0);
    return key(KeyType::Ignored, buf.size());
  }
  return key(cursorKey(buf[i]), i + 1);
}

}  // namespace

Decoded decodeKey(std::string_view buf, bool moreMayFollow) {
  const auto c = static_cast<unsigned char>(buf[0]);
  switch (c) {
    case '\r':
    case '\n':
      return key(KeyType::Enter, 1);
    case '\t':
      return key(KeyType::Tab, 1);
    case 0x7F:
    case 0x08:
      return key(KeyType::Backspace, 1);
    case 0x03:
      return key(KeyType::Interrupt, 1);
    case 0x01:
      return key(KeyType::Home, 1);
    case 0x05:
      return key(KeyType::End, 1);
    case 0x02:
      return key(KeyType::Left, 1);
    case 0x06:
      return key(KeyType::Right, 1);
    case 0x15:
      return key(KeyType::KillLine, 1);
    case 0x0B:
      return key(KeyType::KillToEnd, 1);
    case 0x1B: {
      if (buf.size() == 1) {
        if (moreMayFollow) return key(KeyType::Ignored, 0);
        return key(KeyType::Escape, 1);
      }
      if (buf[1] == '[') return decodeCSI(buf, moreMayFollow);
      if (buf[1] == 'O') return decodeSS3(buf, moreMayFollow);
      if (buf[1] == 0x1B) {
        // Alt with a key that sends a sequence itself (alt+down is ESC ESC [ B
        // where alt sends ESC): not used, and dropped with its whole sequence.
        if (buf.size() > 2 && (buf[2] == '[' || buf[2] == 'O')) {
          const std::string_view rest = buf.substr(1);
          const Decoded inner =
              buf[2] == '[' ? decodeCSI(rest, moreMayFollow) : decodeSS3(rest, moreMayFollow);
          return key(KeyType::Ignored, inner.consumed == 0 ? 0 : inner.consumed + 1);
        }
        if (buf.size() == 2 && moreMayFollow) return key(KeyType::Ignored, 0);
        return key(KeyType::Ignored, 2);
      }
      // Alt+key: not used by the forms.
      return key(KeyType::Ignored, 2);
    }
    default:
      break;
  }
  if (c < 0x20) return key(KeyType::Ignored, 1);
  // A multi-byte character may arrive split over two reads.
  std::size_t need = 1;
  if (c >= 0xF0) {
    need = 4;
  } else if (c >= 0xE0) {
    need = 3;
  } else if (c >= 0xC0) {
    need = 2;
  }
  if (buf.size() < need && moreMayFollow) return key(KeyType::Ignored, 0);
  const core::DecodedRune r = core::decodeRune(buf, 0);
  if (!r.valid) return key(KeyType::Ignored, r.size);
  // C1 controls are not text either.
  if (r.rune >= 0x80 && r.rune < 0xA0) return key(KeyType::Ignored, r.size);
  return {Key{KeyType::Rune, r.rune}, r.size};
}

}  // namespace kt::tui
