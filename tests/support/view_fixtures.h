// Helpers for tests of the page builder and of scrolling: a harness with the
// view options set plainly, rows read back without their trailing blanks, and
// generated texts.
#pragma once

#include <random>
#include <string>

#include "support/viewer_harness.h"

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

}  // namespace morlanta::test
