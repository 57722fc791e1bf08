#pragma once
// Session cookies: the stored form, reading Set-Cookie header values, the
// Cookie header of a request and merging an answer's cookies into a list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/time.h"

namespace kt::http {

// One session cookie as kept between invocations. Only these eight attributes
// are kept; any other attribute of a received cookie (SameSite, ...) is dropped.
struct Cookie {
  std::string Name;
  std::string Value;
  std::string Path;
  std::string Domain;
  core::Time Expires;       // zero: none
  std::int64_t MaxAge = 0;  // 0: none; negative: delete now
  bool Secure = false;
  bool HTTPOnly = false;
  friend bool operator==(const Cookie&, const Cookie&) = default;
};

// Reads one Set-Cookie header value. Gives nothing for a value without a valid
// "name=value" pair. A Max-Age of 0 or less reads as -1 (delete); an Expires
// date that does not parse leaves no expiry.
std::optional<Cookie> parseSetCookie(std::string_view headerValue);

// The Cookie header the session client sends: every cookie with both a name and
// a value, as name=value joined by "; ". Characters not allowed in a cookie
// value (other than blank and comma) are dropped, and a value holding a blank or
// a comma is double-quoted. CR, LF and NUL are kept, so that the header check
// refuses the request instead of sending a cookie other than the stored one.
std::string requestCookieHeader(const std::vector<Cookie>& cookies);

// The cookies that may go with a request to url: all of them over https or to
// a loopback host (localhost, 127.0.0.0/8, ::1); elsewhere those marked Secure
// stay behind, since plain http would show them to the network.
std::vector<Cookie> cookiesForURL(const std::vector<Cookie>& cookies, std::string_view url);

// A received cookie whose name and value together pass this many bytes is
// ignored, as browsers do.
inline constexpr std::size_t kMaxCookieBytes = 4096;
// The most cookies a list takes in: once it holds this many, a received cookie
// that matches none of them is ignored, so that a flood of new cookies can
// neither push the session out nor grow the list without end.
inline constexpr std::size_t kMaxCookies = 50;

// Merges the cookies of one answer into the stored list: a cookie asking for
// deletion (Max-Age <= 0 or an empty value) removes its stored match, a new one
// is appended while the list holds fewer than kMaxCookies, a changed one takes
// its match's place; one larger than kMaxCookieBytes is ignored. True when the
// list changed.
bool mergeCookies(std::vector<Cookie>& stored, const std::vector<Cookie>& received);

}  // namespace kt::http
