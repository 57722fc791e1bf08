/*
 * Parses Set-Cookie header values into Cookie records, renders the request Cookie header, filters
 * cookies by channel and merges received cookies into a stored list. parseSetCookie splits on
 * semicolons, checks the name=value pair strictly and reads known attributes leniently, using
 * parseHTTPDate and parseInt for Expires and Max-Age. mergeCookies finds a stored counterpart
 * through matches.
 */
#include "http/cookie.h"

#include <array>
#include <charconv>

#include "core/ascii.h"
#include "http/transport.h"

namespace kt::http {
namespace {

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// A token character of RFC 7230 (cookie names are tokens).
bool isTokenChar(unsigned char c) {
  // Controls, blank, DEL and every non-ASCII byte are excluded before the separator check.
  if (c <= 0x20 || c >= 0x7f) return false;
  static constexpr std::string_view kSeparators = "()<>@,;:\\\"/[]?={}";
  return kSeparators.find(static_cast<char>(c)) == std::string_view::npos;
}

// The bytes a cookie value may hold: RFC 6265 cookie-octets plus blank and comma.
bool isCookieValueByte(unsigned char c) {
  return c >= 0x20 && c < 0x7f && c != '"' && c != ';' && c != '\\';
}

std::optional<std::string> parseCookieValue(std::string_view raw) {
  // A value wrapped in one pair of double quotes is unquoted before the byte check; a lone quote
  // then fails that check.
  if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
    raw = raw.substr(1, raw.size() - 2);
  for (unsigned char c : raw) {
    if (!isCookieValueByte(c)) return std::nullopt;
  }
  return std::string(raw);
}

bool parseInt(std::string_view s, std::int64_t& out) {
  // from_chars refuses a leading plus, so it is stripped here; the remaining text must be
  // non-empty and fully consumed.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
}

bool parseFixedDigits(std::string_view s, int& out) {
  if (s.empty()) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    // Callers keep each piece to four digits or fewer, so v stays small.
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// "Mon, 02 Jan 2006 15:04:05 GMT" or "Mon, 02-Jan-2006 15:04:05 GMT"; the zone
// is a name and read as UTC, as every HTTP date is.
std::optional<core::Time> parseHTTPDate(std::string_view s) {
  const auto comma = s.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  // The weekday before the comma is discarded unchecked.
  s = trimBlanks(s.substr(comma + 1));
  // Date part: day, month, year separated by one blank or one "-".
  std::size_t pos = 0;
  auto next = [&](std::string_view seps) -> std::optional<std::string_view> {
    const auto end = s.find_first_of(seps, pos);
    if (end == std::string_view::npos) return std::nullopt;
    auto piece = s.substr(pos, end - pos);
    pos = end + 1;
    return piece;
  };
  // For "02-Jan-2006 15:04:05 GMT", day and month may end at a dash while year and clock must end
  // at a blank, leaving "GMT" as the zone.
  auto day = next(" -");
  auto month = next(" -");
  auto year = next(" ");
  auto clock = next(" ");
  if (!day || !month || !year || !clock) return std::nullopt;
  const auto zone = s.substr(pos);
  if (zone.empty()) return std::nullopt;
  for (char c : zone) {
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
  }
  static constexpr std::array<std::string_view, 12> kMonths = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  core::CivilTime c{};
  const std::string m = core::toLowerASCII(*month);
  c.month = 0;
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    // Month names match case-insensitively; 0 stays when none does.
    if (m == kMonths[i]) c.month = static_cast<int>(i + 1);
  }
  int yearValue = 0;
  if (c.month == 0 || day->size() > 2 || !parseFixedDigits(*day, c.day) || year->size() != 4 ||
      !parseFixedDigits(*year, yearValue) || clock->size() != 8 || (*clock)[2] != ':' ||
      (*clock)[5] != ':' || !parseFixedDigits(clock->substr(0, 2), c.hour) ||
      !parseFixedDigits(clock->substr(3, 2), c.minute) ||
      !parseFixedDigits(clock->substr(6, 2), c.second)) {
    return std::nullopt;
  }
  c.year = yearValue;
  // A second of 60 passes, which admits a leap second.
  if (c.day < 1 || c.day > 31 || c.hour > 23 || c.minute > 59 || c.second > 60) return std::nullopt;
  return core::Time::fromUnix(core::unixFromCivil(c));
}

bool matches(const Cookie& stored, const Cookie& received) {
  // An empty Domain or Path on either side acts as a wildcard, so a received cookie without Domain
  // replaces the first stored one of the same name and path.
  return stored.Name == received.Name &&
         (stored.Domain == received.Domain || stored.Domain.empty() || received.Domain.empty()) &&
         (stored.Path == received.Path || stored.Path.empty() || received.Path.empty());
}

}  // namespace

std::optional<Cookie> parseSetCookie(std::string_view headerValue) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const auto semi = headerValue.find(';', start);
    // When semi is npos, semi - start is huge and substr takes the rest, so the last piece is
    // pushed before the break and parts always holds at least one entry.
    parts.push_back(trimBlanks(headerValue.substr(start, semi - start)));
    if (semi == std::string_view::npos) break;
    start = semi + 1;
  }
  const auto eq = parts[0].find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  Cookie c;
  const auto name = trimBlanks(parts[0].substr(0, eq));
  if (name.empty()) return std::nullopt;
  for (unsigned char ch : name) {
    if (!isTokenChar(ch)) return std::nullopt;
  }
  auto value = parseCookieValue(trimBlanks(parts[0].substr(eq + 1)));
  if (!value) return std::nullopt;
  c.Name = std::string(name);
  c.Value = std::move(*value);

  for (std::size_t i = 1; i < parts.size(); ++i) {
    // Empty pieces come from doubled or trailing semicolons.
    if (parts[i].empty()) continue;
    const auto aeq = parts[i].find('=');
    // Attribute names compare in lowercase; one without '=' gets an empty value, and unknown names
    // match no branch.
    const std::string attr = core::toLowerASCII(trimBlanks(parts[i].substr(0, aeq)));
    const std::string_view val =
        aeq == std::string_view::npos ? std::string_view() : trimBlanks(parts[i].substr(aeq + 1));
    if (attr == "secure") {
      c.Secure = true;
    } else if (attr == "httponly") {
      c.HTTPOnly = true;
    } else if (attr == "domain") {
      c.Domain = std::string(val);
    } else if (attr == "path") {
      c.Path = std::string(val);
    } else if (attr == "max-age") {
      std::int64_t secs = 0;
      // A leading zero on a non-zero age is not a valid age; ignore it.
      if (!parseInt(val, secs) || (secs != 0 && val.front() == '0')) continue;
      c.MaxAge = secs <= 0 ? -1 : secs;
    } else if (attr == "expires") {
      auto t = parseHTTPDate(val);
      // An unparsable date resets Expires to zero, even after an earlier valid Expires attribute.
      c.Expires = t ? *t : core::Time();
    }
  }
  return c;
}

std::string requestCookieHeader(const std::vector<Cookie>& cookies) {
  std::string out;
  for (const auto& c : cookies) {
    if (c.Name.empty() || c.Value.empty()) continue;
    std::string value;
    bool quote = false;
    for (unsigned char ch : c.Value) {
      const bool breaksHeader = ch == '\r' || ch == '\n' || ch == '\0';
      if (!isCookieValueByte(ch) && !breaksHeader) continue;
      // For the value "a b" the blank sets quote, giving name="a b".
      if (ch == ' ' || ch == ',') quote = true;
      value.push_back(static_cast<char>(ch));
    }
    if (quote) value = "\"" + value + "\"";
    if (!out.empty()) out += "; ";
    out += c.Name + "=" + value;
  }
  return out;
}

std::vector<Cookie> cookiesForURL(const std::vector<Cookie>& cookies, std::string_view url) {
  if (isPrivateChannel(url)) return cookies;
  std::vector<Cookie> out;
  for (const auto& c : cookies) {
    if (!c.Secure) out.push_back(c);
  }
  return out;
}

bool mergeCookies(std::vector<Cookie>& stored, const std::vector<Cookie>& received) {
  bool changed = false;
  for (const auto& r : received) {
    if (r.Name.empty() || r.Name.size() + r.Value.size() > kMaxCookieBytes) continue;
    auto it = stored.begin();
    while (it != stored.end() && !matches(*it, r)) ++it;
    // Deletion is decided before the size limit of the list, so removals still work on a full
    // list.
    const bool deletes = r.MaxAge < 0 || r.Value.empty();
    if (deletes) {
      if (it != stored.end()) {
        stored.erase(it);
        changed = true;
      }
    } else if (it == stored.end()) {
      // A full list ignores new names but still updates matching ones below.
      if (stored.size() >= kMaxCookies) continue;
      stored.push_back(r);
      changed = true;
    } else if (!(*it == r)) {
      *it = r;
      // Replacing only on a difference keeps changed false when an identical cookie arrives again.
      changed = true;
    }
  }
  return changed;
}

}  // namespace kt::http
