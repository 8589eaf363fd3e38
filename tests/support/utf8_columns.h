// Screen columns on rows read back as UTF-8 text, where one character may
// take several bytes.
#pragma once

#include <string>

namespace morlanta::test {

// The screen column where `text` begins on a UTF-8 row, or -1.
int ColumnOf(const std::string& row, const std::string& text);

}  // namespace morlanta::test
