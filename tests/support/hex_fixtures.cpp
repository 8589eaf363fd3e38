/*
 * Builds the rows the hex view should show and compares them with the raw rows of the console. The
 * expected bytes come either from the external xxd tool, whose output is parsed here, or from
 * content the test holds in memory, and both ways share one row layout. The comparisons take the
 * top position and the screen size from the viewer when called, so they must run while the page to
 * be checked is on screen.
 */
#include "support/hex_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "navigation/hex_view.h"

namespace morlanta::test {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "0000016f: 41 42 ...  AB..": the offset, then hex pairs up to two blanks.
bool ParseXxdLine(const std::string& text, XxdLine& line) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    line.offset = static_cast<uint32_t>(std::strtoul(text.substr(0, colon).c_str(), nullptr, 16));
    line.bytes.clear();
    // Skips the colon and one blank. In a full line with an eight-digit offset the pairs start at
    // index 10, and after 16 steps of 3 the index is 58, the second blank, which ends the loop
    // before the character column.
    size_t i = colon + 2;
    while (i + 1 < text.size() && text[i] != ' ') {
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        line.bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        i += 3;
    }
    return !line.bytes.empty() && line.bytes.size() <= 16;
}

}  // namespace

bool XxdDump(const std::string& path, uint64_t offset, uint32_t length, std::vector<XxdLine>& out) {
    out.clear();
    if (length == 0) return true;
    const std::string command = "xxd -g1 -c16 -s " + std::to_string(offset) + " -l " + std::to_string(length) +
                                " '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char buffer[256];
    bool ok = true;
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        XxdLine line;
        // A line that does not parse makes the result false, but reading goes on to the end of the
        // output.
        if (!ParseXxdLine(buffer, line)) ok = false;
        out.push_back(line);
    }
    // pclose stands first so that the pipe is closed even when a line failed to parse.
    return pclose(pipe) == 0 && ok;
}

std::string ExpectedHexRow(const XxdLine& line, const std::string& chars) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X: ", line.offset);
    std::string row = text;
    for (size_t i = 0; i < line.bytes.size(); ++i) {
        std::snprintf(text, sizeof text, "%02X ", line.bytes[i]);
        row += text;
        if (i % 4 == 3 && i < 15) row += "\xB3 ";
    }
    // A full row reaches column 64 by itself: 10 for the offset, 16 x 3 for the bytes and 3 x 2
    // for the separators. A row of 5 bytes ends at 27 and is padded, so the characters start in
    // the same column.
    row.resize(64, ' ');
    row += chars;
    return row;
}

void ExpectPageMatchesXxd(ViewerHarness& h, uint32_t pageBytes, const uint8_t* charMap) {
    Viewer& v = h.v();
    const FilePos top = v.view.topPos;
    const FilePos rest = v.file.fileSize - top;
    // Near the end of the file only the remaining bytes are asked of xxd: with 40 left there are
    // three lines, and the rows below are expected blank.
    const uint32_t shown = rest < pageBytes ? static_cast<uint32_t>(rest) : pageBytes;
    std::vector<XxdLine> lines;
    ASSERT_TRUE(XxdDump(v.startup.fileName, top, shown, lines));
    const int rows = v.view.geometry.screenRows - 2;
    const int cols = v.view.geometry.screenCols;
    for (int r = 0; r < rows; ++r) {
        std::string expected;
        if (r < static_cast<int>(lines.size())) {
            std::string chars;
            for (uint8_t b : lines[r].bytes) chars.push_back(static_cast<char>(charMap ? charMap[b] : b));
            expected = ExpectedHexRow(lines[r], chars);
        }
        expected.resize(cols, ' ');
        EXPECT_EQ(h.console().RowRaw(r + 1), expected) << "row " << r + 1 << ", top " << top;
    }
}

// Stops at the first row that differs and reports it in `why` instead of failing the test itself.
// No character map is applied, so the bytes must appear on screen unchanged.
bool PageShowsContent(ViewerHarness& h, const std::string& content, std::string& why) {
    Viewer& v = h.v();
    const FilePos top = v.view.topPos;
    const int rows = v.view.geometry.screenRows - 2;
    const int cols = v.view.geometry.screenCols;
    for (int r = 0; r < rows; ++r) {
        // Computed in 64 bits so that a top close to 4 GB does not wrap round to the start of the
        // content.
        const uint64_t start = static_cast<uint64_t>(top) + 16u * static_cast<unsigned>(r);
        std::string expected;
        if (start < content.size()) {
            XxdLine line;
            line.offset = static_cast<uint32_t>(start);
            const std::string bytes = content.substr(start, 16);
            line.bytes.assign(bytes.begin(), bytes.end());
            expected = ExpectedHexRow(line, bytes);
        }
        expected.resize(cols, ' ');
        if (h.console().RowRaw(r + 1) != expected) {
            why = "row " + std::to_string(r + 1) + " of the page at " + std::to_string(top);
            return false;
        }
    }
    return true;
}

// i * 7 alone would repeat every 256 bytes; i / 256 shifts each block by one, so byte 0 is 0 and
// byte 256 is 1. The last term keeps the pattern from repeating after 65,536 bytes.
std::string BinaryContent(uint32_t n) {
    std::string s(n, '\0');
    for (uint32_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 256 + i / 4099) & 0xFF);
    return s;
}

// The end of the script leaves the view as an exception, which is a normal end here unless it is
// marked runaway.
void RunHexView(ViewerHarness& h) {
    try {
        EnterHexView(h.v());
    } catch (const ScriptEnded& e) {
        EXPECT_FALSE(e.runaway);
    }
}

}  // namespace morlanta::test
