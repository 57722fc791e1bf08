/*
 * Checks the cookie helpers. parseSetCookie reads one Set-Cookie header, and requestCookieHeader
 * builds the outgoing Cookie header. mergeCookies folds received cookies into a stored list and
 * reports whether the list changed. isPrivateChannel and cookiesForURL decide where Secure cookies
 * may go. MaxAge is -1 for a deletion and 0 when none was given, and Expires stays zero when it is
 * missing or unreadable.
 */
#include "http/cookie.h"

#include <gtest/gtest.h>

#include "http/transport.h"

namespace kt::http {
namespace {

Cookie make(std::string name, std::string value, std::string domain = "", std::string path = "") {
  Cookie c;
  c.Name = std::move(name);
  c.Value = std::move(value);
  c.Domain = std::move(domain);
  c.Path = std::move(path);
  return c;
}

TEST(ParseSetCookie, ReadsTheEightAttributes) {
  auto c = parseSetCookie(
      "sid=abc123; Path=/; Domain=app.example; Expires=Wed, 21 Oct 2026 07:28:00 GMT; "
      "Max-Age=3600; Secure; HttpOnly; SameSite=Lax");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->Name, "sid");
  EXPECT_EQ(c->Value, "abc123");
  EXPECT_EQ(c->Path, "/");
  EXPECT_EQ(c->Domain, "app.example");
  EXPECT_EQ(c->Expires.formatRFC3339(), "2026-10-21T07:28:00Z");
  EXPECT_EQ(c->MaxAge, 3600);
  EXPECT_TRUE(c->Secure);
  EXPECT_TRUE(c->HTTPOnly);
}

// Max-Age=0 and any negative value both become -1. A leading zero or a non-numeric Max-Age leaves
// 0. Surrounding quotes are stripped from the value, and Expires also parses in the dash-separated
// date form. A header with no =, an empty name, a name with a space or a backslash in the value is
// refused.
TEST(ParseSetCookie, Cases) {
  struct Case {
    const char* in;
    bool ok;
    const char* value;
    std::int64_t maxAge;
    const char* expires;  // "" for none
  } cases[] = {
      {"a=1", true, "1", 0, ""},
      {"a=\"quoted\"", true, "quoted", 0, ""},
      {"a=", true, "", 0, ""},
      {"a=1; Max-Age=0", true, "1", -1, ""},
      {"a=1; max-age=-5", true, "1", -1, ""},
      {"a=1; Max-Age=01", true, "1", 0, ""},
      {"a=1; Max-Age=x", true, "1", 0, ""},
      {"a=1; expires=Thu, 01-Jan-1970 00:00:00 GMT", true, "1", 0, "1970-01-01T00:00:00Z"},
      {"a=1; Expires=someday", true, "1", 0, ""},
      {"novalue", false, "", 0, ""},
      {"=1", false, "", 0, ""},
      {"bad name=1", false, "", 0, ""},
      {"a=x\\y", false, "", 0, ""},
  };
  for (const auto& c : cases) {
    auto got = parseSetCookie(c.in);
    ASSERT_EQ(got.has_value(), c.ok) << c.in;
    if (!got) continue;
    EXPECT_EQ(got->Value, c.value) << c.in;
    EXPECT_EQ(got->MaxAge, c.maxAge) << c.in;
    // A zero Expires is compared as "" so cases without a date read plainly.
    EXPECT_EQ(got->Expires.isZero() ? "" : got->Expires.formatRFC3339(), c.expires) << c.in;
  }
}

// Empty values and nameless cookies are skipped. A value with a space is wrapped in quotes, and
// quotes, semicolons, backslashes and control bytes are removed, so "p\"q;r\\s\x01t" is sent as
// pqrst.
TEST(RequestCookieHeader, SkipsEmptyAndSanitisesValues) {
  std::vector<Cookie> cookies = {
      make("a", "1"), make("b", ""), make("c", "3"), make("d", "x y"), make("e", "p\"q;r\\s\x01t"),
      make("", "z")};
  EXPECT_EQ(requestCookieHeader(cookies), "a=1; c=3; d=\"x y\"; e=pqrst");
  // Line breaks and NUL stay, so that the header check refuses the request
  // rather than a different cookie going out.
  EXPECT_EQ(requestCookieHeader({make("e", "a\r\nb")}), "e=a\r\nb");
  EXPECT_EQ(requestCookieHeader({make("e", std::string("a\0b", 3))}), std::string("e=a\0b", 5));
  EXPECT_EQ(requestCookieHeader({}), "");
}

TEST(MergeCookies, ReplacesAppendsAndDeletes) {
  std::vector<Cookie> stored = {make("sid", "old", "app.example", "/"), make("pref", "1")};
  // Same cookie unchanged: no change.
  EXPECT_FALSE(mergeCookies(stored, {make("sid", "old", "app.example", "/")}));
  // New expiry: a change, in place.
  Cookie renewed = make("sid", "old", "app.example", "/");
  renewed.Expires = core::Time::fromUnix(2000000000);
  // A changed attribute counts as a change even when the value is the same, and the stored entry
  // is replaced at its own index.
  EXPECT_TRUE(mergeCookies(stored, {renewed}));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0], renewed);
  // Different domain: a separate cookie, appended.
  EXPECT_TRUE(mergeCookies(stored, {make("sid", "other", "else.example", "/")}));
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[2].Value, "other");
  // A stored cookie without domain and path matches whatever domain and path.
  EXPECT_TRUE(mergeCookies(stored, {make("pref", "2", "app.example", "/x")}));
  // The matched cookie takes over the received domain, and it keeps its place at index 1.
  EXPECT_EQ(stored[1].Value, "2");
  EXPECT_EQ(stored[1].Domain, "app.example");
  // Deletion by empty value and by Max-Age; the later ones move up.
  Cookie gone = make("sid", "x", "app.example", "/");
  gone.MaxAge = -1;
  EXPECT_TRUE(mergeCookies(stored, {gone}));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].Name, "pref");
  EXPECT_TRUE(mergeCookies(stored, {make("pref", "")}));
  ASSERT_EQ(stored.size(), 1u);
  // Deleting a cookie that is not stored changes nothing; a nameless one is skipped.
  EXPECT_FALSE(mergeCookies(stored, {make("missing", ""), make("", "v")}));
  // An expiry in the past does not delete.
  Cookie past = make("sid", "back", "else.example", "/");
  past.Expires = core::Time::fromUnix(0);
  EXPECT_TRUE(mergeCookies(stored, {past}));
  EXPECT_EQ(stored[0].Value, "back");
}

// kMaxCookieBytes bounds name plus value together. A cookie over it is ignored outright, even as a
// replacement. The stored list is held at 50 cookies: a full list still takes renewals and
// deletions but takes no new names.
TEST(MergeCookies, TheListIsBoundedInSizeAndNumber) {
  auto deleted = [](std::string name) {
    Cookie c = make(std::move(name), "x");
    c.MaxAge = -1;
    return c;
  };
  auto numbered = [](int from, int count) {
    std::vector<Cookie> list;
    for (int i = from; i < from + count; ++i) list.push_back(make("c" + std::to_string(i), "v"));
    return list;
  };
  auto plus = [](std::vector<Cookie> list, std::vector<Cookie> more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
  };
  const std::string fits(kMaxCookieBytes - 3, 'v');  // with the name "big": 4,096 bytes
  // full holds sid plus c1 to c49, 50 cookies, which is the bound the cases rely on.
  const std::vector<Cookie> full = plus({make("sid", "old")}, numbered(1, 49));
  struct Case {
    const char* name;
    std::vector<Cookie> stored;
    std::vector<Cookie> received;
    std::vector<Cookie> want;
    bool changed;
  } cases[] = {
      {"name and value of 4,096 bytes are kept",
       {},
       {make("big", fits)},
       {make("big", fits)},
       true},
      {"one byte more is ignored", {}, {make("big", fits + "v")}, {}, false},
      {"an oversized cookie replaces nothing",
       {make("big", "1")},
       {make("big", fits + "v")},
       {make("big", "1")},
       false},
      {"a full list takes no new name", full, {make("new", "1")}, full, false},
      {"a full list still renews",
       full,
       {make("sid", "renewed")},
       plus({make("sid", "renewed")}, numbered(1, 49)),
       true},
      {"a full list still deletes, and the room is taken in the same answer",
       full,
       {deleted("sid"), make("new", "1"), make("newer", "1")},
       plus(numbered(1, 49), {make("new", "1")}),
       true},
      {"new cookies are appended up to the bound", numbered(1, 48), numbered(49, 5),
       numbered(1, 50), true},
  };
  // Name, value and the value's length, readable when a case fails.
  auto shown = [](const std::vector<Cookie>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) {
      out.push_back(c.Name + "=" + c.Value.substr(0, 8) + "(" + std::to_string(c.Value.size()) +
                    ")");
    }
    return out;
  };
  // Each case merges into its own stored list. In the delete case, removing sid frees one slot
  // that "new" takes, and "newer" is then dropped because the list is full again.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mergeCookies(c.stored, c.received), c.changed);
    EXPECT_EQ(shown(c.stored), shown(c.want));
  }
}

// Only https in any letter case counts as private, or http to localhost, to any 127.x.y.z address,
// or to [::1]. A host that merely starts with one of those names, an octet above 255, another
// scheme, or text that is not a URL does not count.
TEST(SecureCookies, TravelOnlyOverHttpsOrToALoopbackHost) {
  struct Case {
    const char* url;
    bool privateChannel;
  } cases[] = {
      {"https://app.kestrine.com/", true},
      {"HTTPS://app.kestrine.com/api", true},
      {"http://localhost:8080/", true},
      {"http://LOCALHOST/", true},
      {"http://127.0.0.1:9000/", true},
      {"http://127.1.2.3/", true},
      {"http://[::1]:8080/", true},
      {"http://app.kestrine.com/", false},
      {"http://10.0.0.5/", false},
      {"http://128.0.0.1/", false},
      {"http://127.0.0.1.evil.example/", false},
      {"http://localhost.evil.example/", false},
      {"http://127.0.0.256/", false},
      {"ftp://127.0.0.1/", false},
      {"not a url", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isPrivateChannel(c.url), c.privateChannel) << c.url;

  Cookie secure = make("sid", "s3cret");
  secure.Secure = true;
  const std::vector<Cookie> both = {secure, make("pref", "dark")};
  // On a private channel every cookie goes out. Otherwise Secure cookies are left out and the rest
  // keep their order.
  EXPECT_EQ(cookiesForURL(both, "https://app.kestrine.com/"), both);
  EXPECT_EQ(cookiesForURL(both, "http://127.0.0.1:8080/"), both);
  EXPECT_EQ(cookiesForURL(both, "http://app.kestrine.com/"), std::vector<Cookie>{both[1]});
}

}  // namespace
}  // namespace kt::http
