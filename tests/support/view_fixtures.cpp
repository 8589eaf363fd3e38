/*
 * Prepares viewers and texts for page tests, reads screen rows back, and walks a text row by row
 * with the page builder. Options reach the page in two steps: they are stored in the viewer's
 * settings, and a later redraw uses them. The row walk needs no screen output, since it calls the
 * builder directly on a block made from the whole text.
 */
#include "support/view_fixtures.h"

#include <cstdio>
#include <memory>

#include "ui/view_commands.h"
#include "view/page_builder.h"

namespace morlanta::test {

// Each draw is a statement of its own, so a seed gives the same options every time; a draw added
// or moved changes all that follow.
ViewOptions RandomViewOptions(std::mt19937& rng) {
    ViewOptions o;
    o.wrap = rng() % 3 != 0;
    o.wordWrap = rng() % 2;
    o.textFilter = rng() % 2;
    o.tabulation = rng() % 4 != 0;
    o.tabSize = 2 + static_cast<int>(rng() % 15);
    o.leftMargin = static_cast<int>(rng() % 21);
    return o;
}

void ApplyOptions(Viewer& v, const ViewOptions& o) {
    v.settings.wrap = FlagOf(o.wrap);
    v.settings.wordWrap = FlagOf(o.wordWrap);
    v.settings.textFilter = FlagOf(o.textFilter);
    v.settings.tabulation = FlagOf(o.tabulation);
    v.settings.htmlFilter = kOff;
    v.settings.highlight = kOff;
    v.settings.tabSize = static_cast<uint8_t>(o.tabSize);
    v.settings.leftMargin.set(static_cast<uint16_t>(o.leftMargin));
    v.settings.charset = 0;
}

std::string TrimmedRow(const ViewerHarness& h, int row) {
    std::string s = h.Row(row);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Screen row 0 lies above the text area, hence the 1.
std::string TextRow(const ViewerHarness& h, int textRow) { return TrimmedRow(h, textRow + 1); }

// The new top is set and marked stale before the redraw, which would otherwise work from the old
// state.
void ShowAt(Viewer& v, FilePos top) {
    v.view.topPos = top;
    MarkTopStale(v.view);
    Redraw(v);
}

std::string FixedLines(int count, int length, const std::string& lineEnd) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char label[16];
        std::snprintf(label, sizeof label, "L%04d", i);
        std::string line(label);
        // Pads or cuts: length 8 gives "L0007...", length 3 gives "L00".
        line.resize(static_cast<size_t>(length), '.');
        out += line.substr(0, static_cast<size_t>(length)) + lineEnd;
    }
    return out;
}

std::string Letters(size_t n) {
    std::string s(n, ' ');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// The piece must not be empty unless `bytes` is 0, or the loop would not end. "abc" to 7 bytes
// gives "abcabca".
std::string Repeat(const std::string& piece, size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += piece;
    s.resize(bytes);
    return s;
}

BuildInput WholeTextInput(const Viewer& v, const std::string& text) {
    BuildInput in = BuildInputOf(v);
    // The block points into `text` without copying it, so the string must outlive the record and
    // stay unchanged. A size of 65,536 would become 0 in the 16-bit length.
    in.block = BuildBlock{reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint16_t>(text.size()), 0,
                          static_cast<FilePos>(text.size()), 0};
    return in;
}

FilePos LastRowBefore(const BuildInput& in, FilePos row, FilePos until) {
    auto page = std::make_unique<PageBuffers>();
    for (;;) {
        BuildState state;
        PageNotes notes;
        // The block starts at file position 0, so a position in the file is also the offset in the
        // block.
        notes.buildOffset = static_cast<uint16_t>(row);
        StartPageBuild(MatchRange{}, state, notes);
        BuildPass(in, BuildMode::FirstLine, state, *page, notes);
        // With rows at 0, 80 and 160 and `until` 160, the row at 0 leads on to 80, whose next row
        // reaches `until`, so 80 is returned. The last test ends the walk if the builder makes no
        // progress.
        if (!notes.secondLineNoted || notes.nextLinePos >= until || notes.nextLinePos <= row) return row;
        row = notes.nextLinePos;
    }
}

}  // namespace morlanta::test
