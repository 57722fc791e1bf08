/*
 * Checks that the fast tape parser, the tape parser built on Value, parseTape, and TapeBuilder all
 * give the same documents. documents() lists texts that are each run under four option sets. The
 * fast road may decline any text, but what it accepts must equal the slow result. parseTape must
 * match the slow road in success, value and error message. builtRecords() emits the same Sink
 * calls into a Writer, whose text is then parsed, and into a TapeBuilder; the two outcomes must
 * agree, errors included. The last test keeps fast tapes alive while later parses run, and checks
 * that each one still reads back.
 */
#include "core/json_tape.h"
#include "core/json_tape_fast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/json_value.h"
#include "core/json_writer.h"
#include "support/json_nesting.h"

namespace kt::core::json {
namespace {

using kt::testing::nestedArrays;
using kt::testing::nestedObjects;

using namespace std::string_literals;

// The document as text, for failure messages (invalid UTF-8 shows as U+FFFD).
std::string show(const Value& v) {
  // verbatim writes the value as it stands, and a failed write shows as its error message in angle
  // brackets. Output is cut at 300 characters so that a thousand-level document does not flood the
  // log.
  Writer w;
  w.verbatim(v);
  auto text = std::move(w).finish();
  std::string out = text ? *text : "<" + text.error().message() + ">";
  if (out.size() > 300) out = out.substr(0, 300) + "...";
  return out;
}

::testing::AssertionResult sameValue(const Value& got, const Value& want) {
  // Returning an AssertionResult lets a failure print both documents rather than a bare false.
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << show(got) << "\nwant " << show(want);
}

std::string memberList(int n) {
  std::string out = R"({"data":[)";
  for (int i = 0; i < n; ++i) {
    if (i > 0) out += ',';
    out += R"({"id":"m)" + std::to_string(i) + R"(","status":)" + std::to_string(i % 3) +
           R"(,"roles":["member","manager"],"account":{"email":"p)" + std::to_string(i) +
           R"(@example.com","full_name":"Zo\u00eb \"P\" )" + std::to_string(i) + R"("},"score":)" +
           std::to_string(i) + R"(.25,"manager_id":null,"active":true})";
  }
  // The pagination object follows the array, so the root holds two members.
  out += R"(],"pagination":{"page":1,"page_next":null}})";
  return out;
}

// What the fast parser must do with a document, under either setting of
// allowTrailing. Where it may go either way, only its agreement with the
// Value parser is checked.
enum class Fast { Takes, Declines, Either };

// One test document: a name for the trace, the text, and what the fast road must do with it.
struct Doc {
  std::string name;
  std::string text;
  Fast fast;
};

// Each row runs under all four ParseOptions combinations. Unless a row says Takes or Declines,
// only agreement with the slow road is checked, and a failing text must fail alike in both.
std::vector<Doc> documents() {
  using F = Fast;
  return {
      // Ordinary documents: the fast road must take them.
      {"object", R"({"id":"m1","status":1,"roles":["member"],"ok":true,"gone":null})", F::Takes},
      {"nested", R"({"a":{"b":[{"c":{"d":[1,[2,[3]]]}}]},"e":[[],[{}]]})", F::Takes},
      {"empty object", "{}", F::Takes},
      {"empty array", "[]", F::Takes},
      {"empty containers and key", R"({"":"","a":{},"b":[]})", F::Takes},
      {"unicode text",
       "{\"名前\":\"Zoë 😀\",\"e\xcc\x81\":\"\xe2\x80\xa8\",\"max\":\"\xf4\x8f\xbf\xbf\"}",
       F::Takes},
      {"escapes", R"(["quote\"","back\\slash","sl\/ash","\u00e9\u20AC","\u0041"])", F::Takes},
      {"escaped key", R"({"k\u00e9y \"q\" \\ \/":1})", F::Takes},
      // Multi-line text: the escapes stand for control characters, which
      // both parsers read alike (raw ones are an error to both).
      {"escaped newline and tab",
       R"({"note":"line 1\nline 2\r\n\ttabbed\b\f","multi\nline key":1})", F::Takes},
      {"surrogate pair", R"(["\ud83d\ude00","\uD834\uDD1E","\uDBFF\uDFFF"])", F::Takes},
      {"delete character", "[\"\x7f\"]", F::Takes},
      {"true false null", "[true,false,null]", F::Takes},
      {"duplicate keys", R"({"a":1,"a":2,"b":{"x":1,"x":[2]},"a":3})", F::Takes},
      {"whitespace around", " \t\r\n{ \"a\" : [ 1 , 2\t] , \"b\" :{ } }\r\n\t ", F::Takes},
      {"number before white space", "[1 ,2\n,3\t,4\r]", F::Takes},
      {"long member list", memberList(300), F::Takes},

      // Numbers, each inside an array so that the fast road reads it.
      {"0", "[0]", F::Takes},
      {"-0", R"([-0,{"a":-0}])", F::Takes},
      {"-12", "[-12]", F::Takes},
      {"1.50", "[1.50]", F::Takes},
      {"1e5", "[1e5]", F::Takes},
      {"1E+5", "[1E+5]", F::Takes},
      {"1.0e-2", "[1.0e-2]", F::Takes},
      {"-0.0", "[-0.0]", F::Takes},
      {"-0e0", "[-0e0]", F::Takes},
      {"30 digits", "[123456789012345678901234567890]", F::Takes},
      {"uint64 max", "[18446744073709551615]", F::Takes},
      {"uint64 max + 1", "[18446744073709551616]", F::Takes},
      {"int64 min", "[-9223372036854775808]", F::Takes},
      {"int64 min - 1", "[-9223372036854775809]", F::Takes},
      {"1e308", "[1e308]", F::Takes},
      {"309 digits", "[1" + std::string(308, '0') + "]", F::Takes},
      {"1e-400", "[1e-400]", F::Takes},
      {"1e400", "[1e400]", F::Either},
      {"-1e400", "[-1e400]", F::Either},
      {"1e309", R"({"a":1e309})", F::Either},
      {"400 digits", "[1" + std::string(400, '0') + "]", F::Either},
      {"01", "[01]", F::Either},
      {"-01", "[-01]", F::Either},
      {"1.", "[1.]", F::Either},
      {".5", "[.5]", F::Either},
      {"-", "[-]", F::Either},
      {"+1", "[+1]", F::Either},
      {"1e", "[1e]", F::Either},
      {"1e+", "[1e+]", F::Either},
      {"1x", "[1x]", F::Either},
      {"--1", "[--1]", F::Either},
      {"number then form feed", "[1\f]", F::Either},

      // Trailing text: an error unless allowed.
      {"{} x", "{} x", F::Either},
      {"{}}", "{}}", F::Either},
      {"[1]]", "[1]]", F::Either},
      {"two documents", R"({"a":1} {"b":2})", F::Either},
      {"trailing comma text", "[1],", F::Either},
      {"trailing invalid UTF-8", "[1] \xff", F::Either},
      {"trailing unclosed string", "{} \"abc", F::Either},

      // What the fast road leaves to the Value parser.
      {"byte-order mark", "\xef\xbb\xbf{\"a\":1}", F::Either},
      {"bare number", "12", F::Either},
      {"bare string", R"("s")", F::Either},
      {"bare true", " true ", F::Either},
      {"bare null", "null", F::Either},
      {"empty text", "", F::Either},
      {"blank text", " \n\t", F::Either},

      // Truncated documents.
      {"unclosed object", R"({"a":1)", F::Either},
      {"unclosed array", "[1,2", F::Either},
      {"no value", R"({"a":)", F::Either},
      {"no colon at end", R"({"a")", F::Either},
      {"open brace", "{", F::Either},
      {"open bracket", "[", F::Either},
      {"unclosed string", R"(["abc)", F::Either},
      {"unclosed inner array", "[[1]", F::Either},
      {"unclosed inner object", R"([{"a":1])", F::Either},
      {"mismatched close", R"({"a":[1}])", F::Either},
      {"bracket closes object", "{]", F::Either},
      {"unfinished escape", R"(["\u00)", F::Either},

      // Missing or doubled punctuation.
      {"missing comma", "[1 2]", F::Either},
      {"missing comma between members", R"({"a":1 "b":2})", F::Either},
      {"missing colon", R"({"a" 1})", F::Either},
      {"double colon", R"({"a"::1})", F::Either},
      {"double comma", "[1,,2]", F::Either},
      {"leading comma", R"({,"a":1})", F::Either},
      {"key not a string", "{a:1}", F::Either},
      {"number as key", "{1:1}", F::Either},
      {"single quotes", "['a']", F::Either},

      // Trailing commas.
      {"array trailing comma", "[1,]", F::Either},
      {"object trailing comma", R"({"a":1,})", F::Either},
      {"comma alone", "[,]", F::Either},

      // Bad escapes.
      {"unknown escape", R"(["\x41"])", F::Either},
      {"escaped quote mark", R"(["\'"])", F::Either},
      {"bad hex digit", R"(["\u12G4"])", F::Either},
      {"short hex", R"(["\u12"])", F::Either},

      // Invalid UTF-8: the Value parser rejects it; the fast road must not
      // read it at all.
      {"raw 0xFF", "[\"a\xff\"]", F::Declines},
      {"truncated sequence", "[\"\xe2\x82\"]", F::Declines},
      {"encoded surrogate", "[\"\xed\xa0\x80\"]", F::Declines},
      {"overlong", "[\"\xc0\xaf\"]", F::Declines},
      {"beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", F::Declines},
      {"invalid UTF-8 in a key", "{\"k\xff\":1}", F::Declines},
      {"invalid UTF-8 outside strings", "[1,\xff]", F::Declines},

      // Lone surrogate escapes.
      {"lone high surrogate", R"(["\ud800"])", F::Declines},
      {"lone low surrogate", R"(["\udc00"])", F::Declines},
      {"high surrogate then letter", R"(["\ud800\u0041"])", F::Declines},
      {"high surrogate then private use", R"(["\ud800\ue000"])", F::Declines},
      {"two high surrogates", R"(["\udbff\udbff"])", F::Declines},
      {"lone surrogate in a key", R"({"\udc00":1})", F::Declines},
      {"high surrogate at end", R"(["a\udbff"])", F::Declines},

      // Control characters: escaped, both parsers take them; raw, the Value
      // parser rejects them and the fast road must not read them.
      {"escaped NUL", R"(["a\u0000b"])", F::Either},
      {"escaped 0x1f", R"(["\u001f"])", F::Either},
      {"escaped control in a key", R"({"\u0001":1})", F::Either},
      {"raw tab", "[\"a\tb\"]", F::Declines},
      {"raw newline", "[\"a\nb\"]", F::Declines},
      {"raw 0x01", "[\"a\x01z\"]", F::Declines},
      {"raw NUL", "[\"a\0b\"]"s, F::Declines},
      {"raw control in a key", "{\"a\x1f\":1}", F::Declines},

      // Literals.
      {"tru", "[tru]", F::Either},
      {"nulll", "[nulll]", F::Either},
      {"True", "[True]", F::Either},
      {"falsey", R"({"a":falsey})", F::Either},
      {"true then NUL", "[true\0]"s, F::Either},
      {"null then letter", "[null1]", F::Either},

      // Nesting around the limit of 1000 levels.
      {"998 levels", nestedArrays(998), F::Takes},
      {"999 levels", nestedArrays(999), F::Takes},
      {"999 levels of objects", nestedObjects(999), F::Takes},
      {"1000 levels", nestedArrays(1000), F::Either},
      {"1000 levels of objects", nestedObjects(1000), F::Either},
      {"1001 levels", nestedArrays(1001), F::Declines},
      {"1001 levels of objects", nestedObjects(1001), F::Declines},
  };
}

// For every document under no options, allowTrailing, repairTexts and both together: fast must
// agree with slow when it takes the text, must meet its Takes or Declines mark, and parseTape must
// match slow exactly.
TEST(JSONTape, FastAndSlowParsersReadEveryDocumentAlike) {
  for (const auto& doc : documents()) {
    for (const ParseOptions options :
         {ParseOptions{}, ParseOptions{.allowTrailing = true}, ParseOptions{.repairTexts = true},
          ParseOptions{.allowTrailing = true, .repairTexts = true}}) {
      SCOPED_TRACE(doc.name + " " + ::testing::PrintToString(doc.text.substr(0, 80)) +
                   (options.allowTrailing ? " (trailing allowed)" : "") +
                   (options.repairTexts ? " (texts repaired)" : ""));
      const auto fast = parseTapeFast(doc.text, options);
      const auto slow = parseTapeSlow(doc.text, options);

      // A decline by the fast road is always allowed, but a text it accepts that slow rejects is a
      // failure: the fast road may never widen what is valid JSON.
      if (fast) {
        ASSERT_TRUE(slow) << "the fast road took a document the Value parser rejects: "
                          << slow.error().message();
        EXPECT_TRUE(sameValue(fast->root().toValue(), slow->root().toValue()));
      }
      if (doc.fast == Fast::Takes) {
        EXPECT_TRUE(fast.has_value()) << "the fast road declined";
      } else if (doc.fast == Fast::Declines) {
        EXPECT_FALSE(fast.has_value()) << "the fast road took it";
      }

      const auto tape = parseTape(doc.text, options);
      // When the two disagree, the message printed is that of whichever one failed.
      ASSERT_EQ(tape.ok(), slow.ok()) << (tape ? slow.error().message() : tape.error().message());
      if (slow) {
        EXPECT_TRUE(sameValue(tape->root().toValue(), slow->root().toValue()));
      } else {
        // Error messages are compared only between parseTape and slow; the fast road's decline
        // carries no message that is checked.
        EXPECT_EQ(tape.error().message(), slow.error().message());
      }
    }
  }
}

TEST(JSONTape, FastRoadKeepsWhatTheValueParserMakesOfNumbersAndKeys) {
  // The rules the fast road has to reproduce, spelled out once.
  const auto fast = parseTapeFast(R"({"n":[-0,-0.0,1.50,1E+5,18446744073709551616],"n":2})");
  ASSERT_TRUE(fast);
  const Value v = fast->root().toValue();
  ASSERT_EQ(v.asObject().size(), 2u);
  EXPECT_EQ(v.asObject()[0].first, "n");
  EXPECT_EQ(v.asObject()[1].first, "n");
  std::vector<std::string> literals;
  for (const auto& e : v.asObject()[0].second.asArray()) literals.push_back(e.asNumber().literal());
  EXPECT_EQ(literals,
            (std::vector<std::string>{"0", "-0.0", "1.50", "1E+5", "18446744073709551616"}));
  EXPECT_EQ(v.asObject()[1].second.asNumber().literal(), "2");
}

// ---- TapeBuilder ---------------------------------------------------------------

struct Built {
  // emit is called once with a Writer and once with a TapeBuilder, both passed as a Sink&, so both
  // see the same sequence of calls.
  std::string name;
  std::function<void(Sink&)> emit;
  std::optional<std::string> wantError;  // the message both roads fail with, if they do
};

Value parsed(std::string_view text) {
  // A failed parse records a non-fatal test failure and returns a null Value, so the row still
  // runs.
  auto v = parse(text);
  EXPECT_TRUE(v) << text;
  return v ? *v : Value();
}

std::vector<Built> builtRecords() {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Returns an emitter that opens levels containers, giving each object the key "a", writes 1 at
  // the bottom, and closes them all. kMaxDepth levels must succeed and one more must fail.
  auto nest = [](std::size_t levels, bool asObjects) {
    return [=](Sink& s) {
      for (std::size_t i = 0; i < levels; ++i) {
        if (asObjects) {
          s.beginObject();
          s.key("a");
        } else {
          s.beginArray();
        }
      }
      s.integer(1);
      for (std::size_t i = 0; i < levels; ++i) asObjects ? s.endObject() : s.endArray();
    };
  };
  return {
      {"record",
       [](Sink& s) {
         s.beginObject();
         s.key("id");
         s.string("m1");
         s.key("count");
         s.integer(-42);
         s.key("ratio");
         s.number(3.5);
         s.key("active");
         s.boolean(true);
         s.key("gone");
         s.null();
         s.key("jobs");
         s.beginArray();
         s.beginObject();
         s.key("title");
         s.string("Engineer");
         s.endObject();
         s.beginObject();
         s.endObject();
         s.beginArray();
         s.endArray();
         s.endArray();
         // Sorted, the last of a repeated key only.
         s.key("extra");
         s.value(parsed(R"({"z":1,"a":[1.50,-0.0],"z":2,"m":{}})"));
         // In document order, every occurrence, literals as they stand.
         s.key("raw");
         s.verbatim(parsed(R"({"z":1,"a":1.50,"z":123456789012345678901234567890})"));
         s.endObject();
       },
       std::nullopt},
      {"invalid UTF-8 in strings and keys",
       [](Sink& s) {
         s.beginObject();
         // Invalid bytes appear in keys as well as strings. Both roads must end with the same
         // U+FFFD replacements, and the final valid string must pass through unchanged.
         s.key("k\xff");
         s.string("a\xffz");
         s.key("truncated\xe2\x82");
         s.string("\xe2\x82z");
         s.key("surrogate");
         s.string("\xed\xa0\x80");
         s.key("overlong");
         s.string("\xc0\xaf");
         s.key("beyond");
         s.string("\xf4\x90\x80\x80");
         s.key("valid");
         s.string("Zo\xc3\xab \xf0\x9f\x98\x80");
         s.endObject();
       },
       std::nullopt},
      {"characters the writer escapes",
       [](Sink& s) {
         s.beginArray();
         // U+2028, U+2029, HTML characters, quotes and controls are escaped in the writer's text.
         // After parsing they come back as the original characters, so the builder must store them
         // unescaped.
         s.string("\xe2\x80\xa8 \xe2\x80\xa9");
         s.string("<a href=\"x\">&amp;</a>");
         s.string("\\ / \"");
         s.string("\x01\t\n\r\b\f\x1f\x7f");
         // The s suffix keeps the embedded NUL; a plain char* literal would end the string at "a".
         s.string("a\0b"s);
         s.endArray();
       },
       std::nullopt},
      {"numbers",
       [](Sink& s) {
         s.beginArray();
         // Double -0.0, the literal "-0" and a parsed -0 all read as 0 on the text road, while the
         // literal "-0.0" keeps its spelling.
         s.number(-0.0);
         s.number(*Number::fromLiteral("-0"));
         s.integer(0);
         s.number(*Number::fromLiteral("-0.0"));
         s.number(1e21);
         s.number(1e-7);
         s.number(0.1);
         s.number(*Number::fromLiteral("18446744073709551616"));
         s.value(parsed("-0"));
         s.verbatim(parsed("[-0,1E+5]"));
         s.endArray();
       },
       std::nullopt},
      {"a bare string", [](Sink& s) { s.string("x\xff"); }, std::nullopt},
      {"NaN",
       [=](Sink& s) {
         s.beginObject();
         s.key("x");
         s.number(nan);
         s.endObject();
       },
       "json: unsupported value: NaN"},
      {"+Inf", [=](Sink& s) { s.number(inf); }, "json: unsupported value: +Inf"},
      {"the first failure",
       [=](Sink& s) {
         // -inf is reported and the NaN after it is not: only the first failure is kept.
         s.beginArray();
         s.number(-inf);
         s.number(nan);
         s.endArray();
       },
       "json: unsupported value: -Inf"},
      {"failure in a record too deep",
       [=](Sink& s) {
         // Depth is already one past the limit when the NaN arrives, yet both roads report the
         // NaN, not the depth.
         for (std::size_t i = 0; i <= kMaxDepth; ++i) s.beginArray();
         s.number(nan);
         for (std::size_t i = 0; i <= kMaxDepth; ++i) s.endArray();
       },
       "json: unsupported value: NaN"},
      {"1000 levels", nest(kMaxDepth, false), std::nullopt},
      {"1000 levels of objects", nest(kMaxDepth, true), std::nullopt},
      {"1001 levels", nest(kMaxDepth + 1, false), "invalid JSON: exceeded max nesting depth"},
      {"1001 levels of objects", nest(kMaxDepth + 1, true),
       "invalid JSON: exceeded max nesting depth"},
      {"1001 levels, then back out and on",
       [](Sink& s) {
         // One array beyond the limit fails the record even though the nesting then comes back out
         // and goes on normally.
         s.beginArray();
         for (std::size_t i = 0; i < kMaxDepth; ++i) s.beginArray();
         for (std::size_t i = 0; i < kMaxDepth; ++i) s.endArray();
         s.integer(1);
         s.endArray();
       },
       "invalid JSON: exceeded max nesting depth"},
      {"nothing", [](Sink&) {}, "unexpected end of JSON input"},
  };
}

TEST(JSONTape, BuilderLaysOutWhatTheTextRoadGives) {
  for (const auto& row : builtRecords()) {
    SCOPED_TRACE(row.name);
    Writer w;
    // The text road: the Writer's text is parsed or, if writing failed, its error is carried as
    // the result.
    row.emit(w);
    auto text = std::move(w).finish();
    std::optional<Result<Value>> textRoad;
    if (text) {
      textRoad.emplace(parse(*text));
    } else {
      textRoad.emplace(text.error());
    }

    // A fresh builder receives the same calls; its result is compared with the text road's.
    TapeBuilder b;
    row.emit(b);
    auto tape = std::move(b).finish();

    // Expected failures must carry the same message from both roads.
    if (row.wantError) {
      ASSERT_FALSE(tape);
      EXPECT_EQ(tape.error().message(), *row.wantError);
      ASSERT_FALSE(*textRoad);
      EXPECT_EQ(textRoad->error().message(), *row.wantError);
      continue;
    }
    ASSERT_TRUE(*textRoad) << textRoad->error().message();
    ASSERT_TRUE(tape) << tape.error().message();
    EXPECT_TRUE(sameValue(tape->root().toValue(), **textRoad));
  }
}

TEST(JSONTape, BuilderReplacesEachInvalidByteAndReadsMinusZeroAsZero) {
  // The rules of the text road, spelled out once for the builder.
  TapeBuilder b;
  b.beginObject();
  b.key("k\xff");
  // "\xe2\x82" is a three-byte sequence cut short, so each of its two bytes becomes its own
  // U+FFFD, giving a, two replacements, z.
  b.string("a\xe2\x82z");
  b.key("n");
  b.number(-0.0);
  b.endObject();
  auto tape = std::move(b).finish();
  ASSERT_TRUE(tape) << tape.error().message();
  const Value v = tape->root().toValue();
  ASSERT_EQ(v.asObject().size(), 2u);
  EXPECT_EQ(v.asObject()[0].first, "k\xef\xbf\xbd");
  EXPECT_EQ(v.asObject()[0].second.asString(), "a\xef\xbf\xbd\xef\xbf\xbdz");
  EXPECT_EQ(v.asObject()[1].second.asNumber().literal(), "0");
}

// ---- tapes of the fast parser share recycled buffers -------------------------------

TEST(JSONTape, ALiveTapeSurvivesTheParsesAfterIt) {
  const std::string first =
      R"({"id":"first","roles":["a","b"],"n":[1,2.5,-0]})" + std::string(200, ' ');
  const std::string second = memberList(40);
  const std::string declined = R"({"id":"declined","bad":"\ud800"})";
  const std::string third = R"({"id":"third","x":"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"})";
  auto want = [](const std::string& text) {
    auto slow = parseTapeSlow(text);
    EXPECT_TRUE(slow) << text;
    return slow ? slow->root().toValue() : Value();
  };
  const Value wantFirst = want(first), wantSecond = want(second), wantThird = want(third);

  // Through parseTape, whose fast tapes are moved out of the parser's result
  // (the moved-from tape is destroyed and must not hand anything back).
  std::optional<Result<Tape>> a(parseTape(first));
  ASSERT_TRUE(*a);
  auto b = parseTape(second);
  ASSERT_TRUE(b);
  EXPECT_TRUE(sameValue((*a)->root().toValue(), wantFirst));
  EXPECT_TRUE(sameValue(b->root().toValue(), wantSecond));

  // The first tape's buffers go back to the parser, and those of a document it
  // starts on and gives up; the next document is laid out in them.
  a.reset();
  // The declined parse and the next accepted one may both use the first tape's returned buffers.
  // b, still alive, must read the same afterwards.
  EXPECT_FALSE(parseTapeFast(declined));
  auto c = parseTapeFast(third);
  ASSERT_TRUE(c);
  EXPECT_TRUE(sameValue(b->root().toValue(), wantSecond));
  EXPECT_TRUE(sameValue(c->root().toValue(), wantThird));

  // Again, with the second gone and the third alive.
  b = Error("gone");
  auto d = parseTapeFast(first);
  ASSERT_TRUE(d);
  EXPECT_TRUE(sameValue(c->root().toValue(), wantThird));
  EXPECT_TRUE(sameValue(d->root().toValue(), wantFirst));

  // A tape moved to a new owner is still the one that is alive.
  Tape moved = std::move(*c);
  c.reset();
  auto e = parseTapeFast(second);
  ASSERT_TRUE(e);
  EXPECT_TRUE(sameValue(moved.root().toValue(), wantThird));
  EXPECT_TRUE(sameValue(e->root().toValue(), wantSecond));
  EXPECT_TRUE(sameValue(d->root().toValue(), wantFirst));
}

}  // namespace
}  // namespace kt::core::json
