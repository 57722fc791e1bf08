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

// A C0 control or DEL: no escape sequence holds one, so it ends the sequence
// it comes in, unfinished, and is a key of its own (the interrupt key, Enter,
// Backspace, or an ESC that starts the next sequence).
bool endsSequence(unsigned char c) {
  return c < 0x20 || c == 0x7F;
}

// CSI sequences: ESC [ parameters final-byte. The Linux console's F1 to F5
// send ESC [ [ and a letter.
Decoded decodeCSI(std::string_view buf, bool moreMayFollow) {
  if (buf.size() > 2 && buf[2] == '[') {
    if (buf.size() == 3) return key(KeyType::Ignored, moreMayFollow ? 0 : 3);
    return key(KeyType::Ignored, endsSequence(static_cast<unsigned char>(buf[3])) ? 3 : 4);
  }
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
  if (endsSequence(static_cast<unsigned char>(final))) return key(KeyType::Ignored, i);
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
  if (endsSequence(static_cast<unsigned char>(buf[i]))) return key(KeyType::Ignored, i);
  return key(cursorKey(buf[i]), i + 1);
}

// String sequences: OSC (ESC ]), DCS (ESC P) and APC (ESC _), ended by BEL or
// by ST (ESC \). Terminals and multiplexers send them as answers to queries
// and as reports, never for a key, so they are dropped whole.
Decoded decodeString(std::string_view buf, bool moreMayFollow) {
  for (std::size_t i = 2; i < buf.size(); ++i) {
    const auto c = static_cast<unsigned char>(buf[i]);
    if (c == 0x07) return key(KeyType::Ignored, i + 1);
    if (c == 0x1B) {
      if (i + 1 == buf.size()) break;  // the rest of ST may be on its way
      if (buf[i + 1] == '\\') return key(KeyType::Ignored, i + 2);
      return key(KeyType::Ignored, i);  // a new sequence ends the string unfinished
    }
    if (endsSequence(c)) return key(KeyType::Ignored, i);
  }
  if (moreMayFollow) return key(KeyType::Ignored, 0);
  return key(KeyType::Ignored, buf.size());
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
      // After ESC, a byte that no sequence holds ends the wait for one: ESC
      // is Escape alone, and the byte is the next key.
      if (endsSequence(static_cast<unsigned char>(buf[1]))) return key(KeyType::Escape, 1);
      switch (buf[1]) {
        case '[':
          return decodeCSI(buf, moreMayFollow);
        case 'O':
          return decodeSS3(buf, moreMayFollow);
        case ']':
        case 'P':
        case '_':
          return decodeString(buf, moreMayFollow);
        default:
          // Alt+key: not used by the forms.
          return key(KeyType::Ignored, 2);
      }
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
