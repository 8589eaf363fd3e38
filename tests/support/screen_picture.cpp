/*
 * Turns a screen into comparable strings, text and attributes together, and reports the first
 * difference between two such pictures.
 */
#include "support/screen_picture.h"

namespace morlanta::test {

std::vector<std::string> ScreenPicture(const VirtualConsole& c, const std::string& dir) {
    static const char kHex[] = "0123456789ABCDEF";
    std::vector<std::string> rows;
    for (int r = 0; r < c.ScreenRows(); ++r) {
        std::string text = c.Row(r);
        // An empty string would be found at every position, so without a directory the loop is
        // skipped.
        for (size_t at = dir.empty() ? std::string::npos : text.find(dir); at != std::string::npos;
             at = text.find(dir, at + 1)) {
            text.replace(at, dir.size(), std::string(dir.size(), 'D'));
        }
        std::string row = text + " | ";
        for (int col = 0; col < c.ScreenCols(); ++col) {
            // High digit first: attribute 1Fh reads "1F".
            row.push_back(kHex[c.AttrAt(col, r) >> 4]);
            row.push_back(kHex[c.AttrAt(col, r) & 15]);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    // Equal sizes are settled first because the loop indexes both vectors with one counter.
    if (a.size() != b.size()) return "rows " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (size_t r = 0; r < a.size(); ++r)
        if (a[r] != b[r]) return "row " + std::to_string(r) + ":\n" + a[r] + "\n" + b[r];
    return "";
}

}  // namespace morlanta::test
