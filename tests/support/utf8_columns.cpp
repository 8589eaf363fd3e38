/*
 * Finds a text's column by counting the bytes before it that are not UTF-8 continuation bytes
 * (10xxxxxx).
 */
#include "support/utf8_columns.h"

namespace morlanta::test {

int ColumnOf(const std::string& row, const std::string& text) {
    const size_t at = row.find(text);
    if (at == std::string::npos) return -1;
    int col = 0;
    for (size_t i = 0; i < at; ++i) col += (static_cast<unsigned char>(row[i]) & 0xC0) != 0x80;
    return col;
}

}  // namespace morlanta::test
