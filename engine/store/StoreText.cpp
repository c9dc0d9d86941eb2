/*
 * Turns arbitrary bytes into printable text. Both public functions walk their input with
 * Utf8Length, which tells valid sequences from stray bytes. QuotedText escapes what cannot stand
 * as it is, and KeyText returns a key unchanged when it can, otherwise falling back to QuotedText.
 */
#include "engine/store/StoreText.h"

#include <cstdio>

namespace hs {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence starting at `at`, 0 when the bytes there are not one
// (overlong forms, surrogates and code points past U+10FFFF included).
size_t Utf8Length(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t length;
  char32_t minimum;
  char32_t code;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and this check keeps the loop below
  // within bounds.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return 0;
    // Each continuation byte adds six bits: C3 A9 starts with code 3 and becomes (3 << 6) | 0x29 =
    // 0xE9.
    code = (code << 6) | (byte & 0x3F);
  }
  // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

void AppendHex(std::string& out, const char* format, unsigned char byte) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, byte);
  out += escaped;
}

void AppendAscii(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default:
      if (IsControl(byte))
        AppendHex(out, "\\u%04x", byte);
      else
        out += static_cast<char>(byte);
  }
}

}  // namespace

std::string QuotedText(std::string_view bytes) {
  std::string out = "\"";
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8Length(bytes, i);
    if (length == 0) {
      AppendHex(out, "\\x%02x", static_cast<unsigned char>(bytes[i]));
      // Only the bad byte is skipped, so decoding resumes right after it: C3 41 gives \xc3 and
      // then A.
      i += 1;
    } else if (length == 1) {
      AppendAscii(out, static_cast<unsigned char>(bytes[i]));
      i += 1;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out + "\"";
}

std::string KeyText(std::string_view key) {
  // A leading quote forces quoting, so an unquoted result cannot be mistaken for a quoted one; an
  // empty key becomes "".
  bool plain = !key.empty() && key.front() != '"';
  for (size_t i = 0; plain && i < key.size();) {
    const size_t length = Utf8Length(key, i);
    plain = length > 0 && !IsControl(static_cast<unsigned char>(key[i]));
    i += length;
  }
  return plain ? std::string(key) : QuotedText(key);
}

}  // namespace hs
