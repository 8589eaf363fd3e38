// Helpers for tests of the page builder and of scrolling: a harness with the
// view options set plainly, rows read back without their trailing blanks, and
// generated texts.
#pragma once

#include <random>
#include <string>

#include "support/viewer_harness.h"
#include "view/build_input.h"

namespace morlanta::test {

struct ViewOptions {
    bool wrap = true;
    bool wordWrap = false;
    bool textFilter = true;
    bool tabulation = true;
    int tabSize = 8;
    int leftMargin = 0;
};

// Options drawn from rng: wrapping on two times in three, word wrap and the
// text filter either way, TABs expanded three times in four to a size of 2 to
// 16, a left margin of 0 to 20. The draws come in that order.
ViewOptions RandomViewOptions(std::mt19937& rng);

// Sets the options that shape the page; highlighting is switched off so that
// the rows show the plain characters.
void ApplyOptions(Viewer& v, const ViewOptions& o);

// Screen row as UTF-8 text without the blanks at its end.
std::string TrimmedRow(const ViewerHarness& h, int row);
// Text row n (0 = the first row of the text area).
std::string TextRow(const ViewerHarness& h, int textRow);

// Shows the page that starts at the given file position.
void ShowAt(Viewer& v, FilePos top);

// Lines "L0000<pad>" of the given length (line end not counted), numbered from 0.
std::string FixedLines(int count, int length, const std::string& lineEnd);

// n letters "abc...zab...", no line end.
std::string Letters(size_t n);
// The piece again and again, cut to the number of bytes given.
std::string Repeat(const std::string& piece, size_t bytes);

// The build record of the viewer's options and screen over the whole text
// (shorter than 65,536 bytes) held as one block that is the file: the cuts of
// a long line are decided within it, as in a file of any size.
BuildInput WholeTextInput(const Viewer& v, const std::string& text);
// From the row start `row`, builds one screen row at a time and returns the
// start of the first row that the text ends in or whose next row starts at
// `until` or beyond: the row above `until`, or the row that holds `until` - 1.
FilePos LastRowBefore(const BuildInput& in, FilePos row, FilePos until);

}  // namespace morlanta::test
