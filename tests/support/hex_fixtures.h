// Helpers for tests of the hex view: what xxd says of a file's bytes, the
// hex page row that those bytes make, and generated binary contents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/viewer_harness.h"

namespace morlanta::test {

struct XxdLine {
    uint32_t offset = 0;
    std::vector<uint8_t> bytes;
};

// Runs `xxd -g1 -c16 -s offset -l length path` and parses its lines; false
// when xxd could not be run or printed something unexpected.
bool XxdDump(const std::string& path, uint64_t offset, uint32_t length, std::vector<XxdLine>& out);

// The CP 866 bytes of the screen row that shows one xxd line, laid out by
// hand: offset, colon, blank, the bytes in four groups of four with a bar
// between the groups, a blank, then the characters given (one per byte).
std::string ExpectedHexRow(const XxdLine& line, const std::string& chars);

// The page at the harness's top position compared with xxd for the given
// page size; chars maps a file byte to the CP 866 character expected in the
// character column (identity for DOS). Rows past the file's end must be blank.
void ExpectPageMatchesXxd(ViewerHarness& h, uint32_t pageBytes, const uint8_t* charMap = nullptr);

// The same comparison against the file's content held by the test, without
// running xxd (for long random walks); returns false at the first wrong row.
bool PageShowsContent(ViewerHarness& h, const std::string& content, std::string& why);

// Runs the hex view until the script ends (the view still waiting) or a key
// leaves it.
void RunHexView(ViewerHarness& h);

// n bytes in which every byte value occurs and a line differs from the lines
// near it, so that a page shown from a wrong offset does not pass.
std::string BinaryContent(uint32_t n);

}  // namespace morlanta::test
