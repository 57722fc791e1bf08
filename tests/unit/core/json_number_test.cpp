#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/json_value.h"

namespace kt::core::json {
namespace {

// A Number is made of exactly the literals the parser reads as one, so no
// road that writes a Value can hand on a number that does not read back.
TEST(JSONNumber, MadeOnlyOfLiteralsTheParserReads) {
  const std::vector<std::string> taken = {"0",
                                          "-0",
                                          "12",
                                          "-12",
                                          "3.5",
                                          "-0.0",
                                          "1e-7",
                                          "1E+5",
                                          "1e308",
                                          "-1e-320",
                                          "18446744073709551616",
                                          "123456789012345678901234567890"};
  const std::vector<std::string> refused = {"",    "-",     "007",    "+1",
                                            "1.",  ".5",    "1e",     "nan",
                                            "inf", "1e400", "-1e400", "1" + std::string(400, '0'),
                                            " 1",  "1 ",    "0x10",   "1,5"};
  for (const auto& literal : taken) {
    auto n = Number::fromLiteral(literal);
    ASSERT_TRUE(n) << literal;
    EXPECT_EQ(n->literal(), literal);
  }
  for (const auto& literal : refused) EXPECT_FALSE(Number::fromLiteral(literal)) << literal;
  // The parser's own verdict on each: inside an array, it reads as one
  // number of that literal (-0 read as 0).
  const auto readsAsOneNumber = [](const std::string& literal) {
    auto parsed = parse("[" + literal + "]");
    return parsed && parsed->asArray().size() == 1 && parsed->asArray()[0].isNumber() &&
           parsed->asArray()[0].asNumber().literal() == parsedLiteral(literal);
  };
  for (const auto* list : {&taken, &refused}) {
    for (const auto& literal : *list) {
      EXPECT_EQ(Number::fromLiteral(literal).has_value(), readsAsOneNumber(literal)) << literal;
    }
  }
}

TEST(JSONNumber, OfADoubleIsItsShortestFormAndNoneForNaNOrAnInfinity) {
  EXPECT_EQ(Number::fromDouble(0.1)->literal(), "0.1");
  EXPECT_EQ(Number::fromDouble(1e21)->literal(), "1e+21");
  EXPECT_EQ(Number::fromDouble(-0.0)->literal(), "-0");
  EXPECT_EQ(Number::integer(-42).literal(), "-42");
  const double inf = std::numeric_limits<double>::infinity();
  for (const double d : {std::nan(""), inf, -inf}) {
    EXPECT_FALSE(Number::fromDouble(d)) << d;
    EXPECT_TRUE(Value::number(d).isNull()) << d;
  }
}

}  // namespace
}  // namespace kt::core::json
