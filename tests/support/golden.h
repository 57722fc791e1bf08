#pragma once
// Golden files: expected output kept under tests/, compared byte for byte.
// With KT_UPDATE_GOLDEN=1 in the environment the file is rewritten instead, so
// that a deliberate change of output can be reviewed in the diff.
#include <string>

namespace kt::testing {

// The text of a golden file; relPath is relative to the source tree's tests/.
std::string readGolden(const std::string& relPath);

// Compares actual with the golden file (or rewrites it, see above). Returns
// an empty text when they match, else a description of the first difference.
std::string compareGolden(const std::string& relPath, const std::string& actual);

}  // namespace kt::testing
