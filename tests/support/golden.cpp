/*
 * Reads and compares golden files under the source tree's tests/ directory, found through
 * KT_SOURCE_DIR. compareGolden rewrites the file with the actual output when KT_UPDATE_GOLDEN is
 * exactly "1"; otherwise it reads the file back and reports the byte and line where the two first
 * differ.
 */
#include "support/golden.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kt::testing {
namespace {

std::string goldenPath(const std::string& relPath) {
  return std::string(KT_SOURCE_DIR) + "/tests/" + relPath;
}

}  // namespace

std::string readGolden(const std::string& relPath) {
  std::ifstream in(goldenPath(relPath), std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened gives no bytes, so a missing golden reads as "".
  text << in.rdbuf();
  return text.str();
}

std::string compareGolden(const std::string& relPath, const std::string& actual) {
  const char* update = std::getenv("KT_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(goldenPath(relPath), std::ios::binary) << actual;
    return {};
  }
  const std::string want = readGolden(relPath);
  if (want == actual) return {};
  const auto diff = std::mismatch(want.begin(), want.end(), actual.begin(), actual.end());
  const auto at = static_cast<std::size_t>(diff.first - want.begin());
  const std::size_t line = static_cast<std::size_t>(std::count(want.begin(), diff.first, '\n')) + 1;
  std::ostringstream out;
  out << relPath << ": differs at byte " << at << " (line " << line << "); golden has "
      << want.size() << " bytes, output " << actual.size() << " bytes\n--- output:\n"
      << actual;
  return out.str();
}

}  // namespace kt::testing
