// The real viewer in a pseudo-terminal under libvterm: what a user's terminal
// shows, how keys and the mouse arrive, and that every way out leaves the
// terminal as it was. Each run has its own copy of the binary, so that the
// settings and history it keeps beside itself start fresh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/pty_terminal.h"
#include "e2e/terminal_restored.h"
#include "platform/cp866.h"
#include "support/iconv_text.h"
#include "support/session.h"
#include "support/utf8_columns.h"

namespace morlanta::test {
namespace {

// The sixteen VGA text colours.
constexpr uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                               0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void SendSettled(PtyTerminal& t, const std::string& key) {
    t.Settle();
    t.Send(key);
}

// Sends an exit key until the run ends (a key can fall into the flush after a command).
bool ExitWith(PtyTerminal& t, const std::string& key, int& status) {
    for (int i = 0; i < 5; ++i) {
        SendSettled(t, key);
        if (t.WaitExit(status, 1000)) return true;
    }
    return false;
}

// A directory with a copy of the viewer in bin/ and the files of the test.
struct ViewerRun {
    TempDir dir;
    PtyTerminal term;

    ViewerRun() {
        std::filesystem::create_directories(dir.path() + "/bin");
        std::filesystem::copy_file(MORLANTA_BINARY, Binary());
        chmod(Binary().c_str(), 0755);
    }
    std::string Binary() const { return dir.path() + "/bin/morlanta"; }

    bool Start(const std::vector<std::string>& args, PtyOptions o = PtyOptions{}) {
        o.cwd = dir.path();
        std::vector<std::string> argv{Binary()};
        argv.insert(argv.end(), args.begin(), args.end());
        return term.Start(argv, o);
    }
    bool StartOn(const std::string& name, const std::string& bytes, PtyOptions o = PtyOptions{}) {
        dir.Write(name, bytes);
        return Start({name}, o) && term.WaitRow(24, "F10 Exit");
    }
};

// A start on `text` as a.txt in a window of 100 x 30, moved down 23 lines so
// that line 24 stands first.
void StartAt100x30OnLine24(ViewerRun& fresh, const std::string& text) {
    PtyOptions o;
    o.cols = 100;
    o.rows = 30;
    fresh.dir.Write("a.txt", text);
    ASSERT_TRUE(fresh.Start({"a.txt"}, o));
    ASSERT_TRUE(fresh.term.WaitRow(29, "F10 Exit"));
    for (int i = 0; i < 23; ++i) SendSettled(fresh.term, "\x1b[B");
    ASSERT_TRUE(fresh.term.WaitRow(1, "line 24 ")) << fresh.term.Row(1);
}

// The window shrunk to 36 x 9: only the notice shows, on row 4.
void ShrinkTo36x9ShowsOnlyTheNotice(PtyTerminal& t) {
    t.Resize(36, 9);
    ASSERT_TRUE(t.WaitRow(4, "Window 36 x 9: needs 40 x 10")) << t.Row(4);
    t.Settle();
    for (int r = 0; r < 9; ++r) {
        if (r != 4) {
            EXPECT_EQ(t.Row(r).find_first_not_of(' '), std::string::npos) << r << ": " << t.Row(r);
        }
    }
}

std::string Cyrillic866() {
    return InCharset("Привет, мир: съешь же ещё этих мягких французских булок", "CP866");
}

std::string DemoText() {
    std::string s = "Line one of the demo\r\n" + Cyrillic866() + "\r\n";
    s += "\xC9\xCD\xCD\xBB \xB0\xB1\xB2\xDB box and shades\r\n";
    for (int i = 4; i <= 200; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

TEST(ViewerE2E, FirstPageMatchesTheViewersScreenCellForCell) {
    // The same file through the virtual console gives the screen the logic
    // wrote; the terminal must show exactly those glyphs in those colours.
    Session s({"demo.txt"});
    s.dir().Write("demo.txt", DemoText());
    std::vector<std::string> rows;
    std::vector<uint8_t> attrs;
    s.Check([&](VirtualConsole& c) {
         for (int r = 0; r < 25; ++r) rows.push_back(c.Row(r));
         for (int r = 0; r < 25; ++r)
             for (int col = 0; col < 80; ++col) attrs.push_back(c.AttrAt(col, r));
     }).Keys({0x4400});
    s.Run();
    ASSERT_EQ(rows.size(), 25u);

    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(2, "Привет, мир"));
    EXPECT_TRUE(t.AltScreen());
    for (int r = 0; r < 25; ++r) EXPECT_EQ(t.Row(r), rows[static_cast<size_t>(r)]) << "row " << r;
    for (int r = 0; r < 25; ++r)
        for (int col = 0; col < 80; ++col) {
            uint8_t a = attrs[static_cast<size_t>(r * 80 + col)];
            // A blank shows only its background: its foreground may be any.
            if (!t.BlankAt(r, col)) {
                ASSERT_EQ(t.Fg(r, col), kVga[a & 15]) << "row " << r << " col " << col;
            }
            ASSERT_EQ(t.Bg(r, col), kVga[a >> 4]) << "row " << r << " col " << col;
        }
    EXPECT_NE(t.Row(3).find("╔══╗ ░▒▓█ box and shades"), std::string::npos);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));  // F10
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored(t);
}

TEST(ViewerE2E, LegacyAndKittyKeysMoveThroughTheFile) {
    PtyOptions o;
    o.answerKittyQuery = true;
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(1, "Line one"));
    SendSettled(t, "\x1b[6~");  // PgDn, as xterm sends it
    ASSERT_TRUE(t.WaitRow(1, "line 24")) << t.Row(1);
    SendSettled(t, "\x1b[B");  // Down
    ASSERT_TRUE(t.WaitRow(1, "line 25")) << t.Row(1);
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("\x1b[>27u") != std::string::npos; }));
    SendSettled(t, "\x1b[A\x1b[1;1:3A");  // Up as a kitty press and release
    ASSERT_TRUE(t.WaitRow(1, "line 24")) << t.Row(1);
    SendSettled(t, "\x1b[5~\x1b[5;1:3~");  // PgUp as a kitty press and release
    ASSERT_TRUE(t.WaitRow(1, "Line one")) << t.Row(1);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~\x1b[21;1:3~", status));
    size_t pop = t.Output().rfind("\x1b[<u");
    size_t leave = t.Output().rfind("\x1b[?1049l");
    ASSERT_NE(pop, std::string::npos);
    EXPECT_LT(pop, leave);
    ExpectRestored(t);
}

// The letters of pagers as a terminal sends them, plain and in the kitty
// protocol (where Shift comes as a modifier beside the letter's own code).
TEST(ViewerE2E, PagerLettersMoveThroughTheFile) {
    PtyOptions o;
    o.answerKittyQuery = true;
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(1, "Line one"));
    SendSettled(t, "G");
    ASSERT_TRUE(t.WaitRow(23, "line 200")) << t.Row(23);
    SendSettled(t, "g");
    ASSERT_TRUE(t.WaitRow(1, "Line one")) << t.Row(1);
    SendSettled(t, "j");
    ASSERT_TRUE(t.WaitRow(1, "Привет, мир")) << t.Row(1);
    SendSettled(t, "k");
    ASSERT_TRUE(t.WaitRow(1, "Line one")) << t.Row(1);
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("\x1b[>27u") != std::string::npos; }));
    SendSettled(t, "\x1b[103;2;71u\x1b[103;2:3u");  // G, press and release
    ASSERT_TRUE(t.WaitRow(23, "line 200")) << t.Row(23);
    SendSettled(t, "\x1b[98u\x1b[98;1:3u");  // b
    ASSERT_TRUE(t.WaitRow(23, "line 177")) << t.Row(23);
    SendSettled(t, "\x1b[103u\x1b[103;1:3u");  // g
    ASSERT_TRUE(t.WaitRow(1, "Line one")) << t.Row(1);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "q", status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored(t);
}

// ? as the terminal sends it opens the search with Backwards on: from the
// last page "line 15" is found in line 159, n goes on back to line 158, N
// the other way to line 159 again, each match's line on row 4 (the line up
// from a match at the start of its line is the line before).
TEST(ViewerE2E, QuestionMarkSearchesBackAndNTheOtherWay) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(1, "Line one"));
    SendSettled(t, "G");
    ASSERT_TRUE(t.WaitRow(23, "line 200")) << t.Row(23);
    SendSettled(t, "?");
    ASSERT_TRUE(t.WaitRow(4, "Search for")) << t.Row(4);
    ASSERT_TRUE(t.WaitRow(8, "[x] Backwards")) << t.Row(8);
    SendSettled(t, "line 15\r");
    ASSERT_TRUE(t.WaitRow(4, "line 159")) << t.Row(4);
    SendSettled(t, "n");
    ASSERT_TRUE(t.WaitRow(4, "line 158")) << t.Row(4);
    SendSettled(t, "N");
    ASSERT_TRUE(t.WaitRow(4, "line 159")) << t.Row(4);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "q", status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored(t);
}

TEST(ViewerE2E, HeldModifiersBringTheirBarsAndReleaseRemovesThem) {
    PtyOptions o;
    o.answerKittyQuery = true;
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("\x1b[>27u") != std::string::npos; }));
    struct Bar {
        const char* press;
        const char* release;
        const char* text;
    };
    const Bar bars[] = {
        {"\x1b[57441u", "\x1b[57441;2:3u", "F1 Nmb"},            // left Shift
        {"\x1b[57447u", "\x1b[57447;2:3u", "F1 Nmb"},            // right Shift
        {"\x1b[57443u", "\x1b[57443;3:3u", "F2 TxtFilter"},      // left Alt
        {"\x1b[57442;129u", "\x1b[57442;133:3u", " F2 HtmlFilter"},  // left Ctrl, as kitty 0.26.5 sends it
        {"\x1b[57448u", "\x1b[57448;5:3u", " F2 HtmlFilter"},    // right Ctrl
    };
    for (const Bar& b : bars) {
        SendSettled(t, b.press);
        EXPECT_TRUE(t.WaitRow(24, b.text)) << b.text << ": " << t.Row(24);
        SendSettled(t, b.release);
        EXPECT_TRUE(t.WaitRow(24, "F1 Help")) << b.text << ": " << t.Row(24);
    }
}

TEST(ViewerE2E, ClickOnF10OfTheBottomBarEndsTheRun) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    PtyTerminal& t = run.term;
    size_t f10 = t.Row(24).find("F10 Exit");
    ASSERT_NE(f10, std::string::npos);
    // "F10" starts at column 72 (the row is ASCII, so bytes are columns).
    std::string at = std::to_string(f10 + 2);
    SendSettled(t, "\x1b[<0;" + at + ";25M\x1b[<0;" + at + ";25m");
    int status = 0;
    ASSERT_TRUE(t.WaitExit(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored(t);
}

TEST(ViewerE2E, HostileBytesOfTheFileAreGlyphsAndNeverReachTheTerminal) {
    // ESC ] 0 ; title BEL would rename the window; CSI 2 J clear the screen;
    // 9Bh is a C1 CSI; SGR 31 would paint red.
    const std::string hostile =
        "A\x1b]0;HACKED\x07 B\x1b[2J C\x1b[31mred D\x9b" "2J E\x07\x1b[?1049l F\x1b" "c G\r\nsecond line\r\n";
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("hostile.txt", hostile));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(2, "second line"));
    SendSettled(t, "\x1b[1;3Q");  // Alt-F2: the text filter off, so control bytes show as glyphs
    // The file holds an SGR sequence, so the overstrike and colour filter is
    // on: that one colours "red" as the viewer's own cells, every other
    // sequence shows as glyphs.
    ASSERT_TRUE(t.WaitRow(1, "A←]0;HACKED•·B←[2J·Cred·DЫ2J·E•←[?1049l·F←c·G♪◙")) << t.Row(1);
    SendSettled(t, "\x1b[20;5~");  // Ctrl-F9: that filter off too
    // Blanks show as middle dots and the line end as its CR LF glyphs while the filter is off.
    ASSERT_TRUE(t.WaitRow(1, "A←]0;HACKED•·B←[2J·C←[31mred·DЫ2J·E•←[?1049l·F←c·G♪◙")) << t.Row(1);
    EXPECT_EQ(t.Title(), "");
    EXPECT_TRUE(t.AltScreen());
    EXPECT_NE(t.Row(0).find("hostile.txt"), std::string::npos) << t.Row(0) << "\n" << t.Row(24);  // the screen was not cleared
    EXPECT_EQ(t.Fg(1, 30), t.Fg(2, 0));                          // nor painted red
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

// A UTF-8 text of CJK, Hangul, fullwidth letters, emoji and a malformed
// byte: each
// row's last cell stands where a row of ASCII puts it, and the terminal's
// screen reads back as the viewer's model, row for row.
std::string WideText() {
    std::string s;
    s += "\u4E2D\u6587\uD55C\uAD6D\u6F22\u5B57\uFF21\uFF22\u4E2D\u6587" + std::string(58, ' ') + "b\n";
    // (libvterm knows no skin tones and reports a combining mark in the
    // cell after its own too: kitty's test has them.)
    s += "\U0001F600\U0001F44D\u4E2D x\u00E9 \xFF \u00E9\u20AC\u2014" + std::string(63, ' ') + "b\n";
    s += std::string(20, 'a') + std::string(58, ' ') + "b\n";
    for (int i = 0; i < 30; ++i) s += "\u4E2D\u6587 line " + std::to_string(i) + " \u00E9t\u00E9 \u03B1\u03B2\n";
    return s;
}

TEST(ViewerE2E, WideCharactersKeepTheRowsLastCellWhereAsciiPutsIt) {
    Session s({"wide.txt"});
    s.dir().Write("wide.txt", WideText());
    std::vector<std::string> rows;
    s.Check([&](VirtualConsole& c) {
         for (int r = 0; r < 25; ++r) rows.push_back(c.Row(r));
     }).Keys({0x4400});
    s.Run();
    ASSERT_EQ(rows.size(), 25u);
    ASSERT_NE(rows[1].find("\u4E2D\u6587\uD55C"), std::string::npos) << rows[1];  // opened as UTF-8

    ViewerRun run;
    ASSERT_TRUE(run.StartOn("wide.txt", WideText()));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(4, "line 0")) << t.Row(1) << "\n" << t.Row(2) << "\n" << t.Row(4);
    ASSERT_EQ(t.ColumnOf(3, U'b', 10), 78) << t.Row(3);
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(t.ColumnOf(r, U'b', 10), 78) << "row " << r << ": " << t.Row(r);
    for (int r = 0; r < 25; ++r) EXPECT_EQ(t.Row(r), rows[static_cast<size_t>(r)]) << "row " << r;
    // A page down and back: the rows scrolled and drawn again still match.
    SendSettled(t, "\x1b[6~");
    SendSettled(t, "\x1b[5~");
    ASSERT_TRUE(t.WaitRow(4, "line 0"));
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(t.ColumnOf(r, U'b', 10), 78) << "row " << r << ": " << t.Row(r);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

TEST(ViewerE2E, StartUpFailureLeavesTheTerminalAsBefore) {
    ViewerRun run;
    ASSERT_TRUE(run.Start({"missing.txt"}));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("File not found") != std::string::npos; }));
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\r", status));
    EXPECT_EQ(t.Output().find("\x1b[?1049h"), std::string::npos);
    ExpectRestored(t);
}

// Every row of the terminal, as the user sees it.
std::vector<std::string> Rows(const PtyTerminal& t, int rows) {
    std::vector<std::string> out;
    for (int r = 0; r < rows; ++r) out.push_back(t.Row(r));
    return out;
}

// The window shrunk and grown while viewing: the screen read back equals a
// fresh start at that size from the same first line; below 40 x 10 only the
// notice stands, a key typed then acts once the window is large enough.
TEST(ViewerE2E, ResizeFollowsTheWindow) {
    const std::string text = NumberedLines(400);
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("a.txt", text));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1b[6~");  // PgDn
    ASSERT_TRUE(t.WaitRow(1, "line 24 ")) << t.Row(1);
    t.Resize(100, 30);
    ASSERT_TRUE(t.WaitRow(29, "F10 Exit")) << t.Row(29);
    t.Settle();
    EXPECT_EQ(t.Row(1).substr(0, 8), "line 24 ");
    EXPECT_EQ(t.Row(28).substr(0, 8), "line 51 ");
    const std::vector<std::string> resized = Rows(t, 30);

    ASSERT_NO_FATAL_FAILURE(ShrinkTo36x9ShowsOnlyTheNotice(t));
    t.Send("\x1b[6~");  // PgDn, waiting until the window is large enough
    t.Settle();
    t.Resize(80, 24);
    ASSERT_TRUE(t.WaitRow(23, "F10 Exit")) << t.Row(23);
    ASSERT_TRUE(t.WaitRow(1, "line 46 ")) << t.Row(1);
    EXPECT_EQ(t.Row(22).substr(0, 8), "line 67 ");
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));  // F10
    EXPECT_TRUE(WIFEXITED(status));
    ExpectRestored(t);

    // A fresh start at 100 x 30, moved down to the same first line.
    ViewerRun fresh;
    ASSERT_NO_FATAL_FAILURE(StartAt100x30OnLine24(fresh, text));
    fresh.term.Settle();
    const std::vector<std::string> started = Rows(fresh.term, 30);
    for (int r = 0; r < 30; ++r) EXPECT_EQ(resized[static_cast<size_t>(r)], started[static_cast<size_t>(r)]) << "row " << r;
    ASSERT_TRUE(ExitWith(fresh.term, "\x1b[21~", status));
}

std::string Numbered(const std::vector<std::string>& rows) {
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) out += std::to_string(r) + "|" + rows[r] + "\n";
    return out;
}

// A dialog open while the window is resized: the page is built again from
// the same first line and the dialog stands over it centred, with the text
// typed and the cursor where it was, as a fresh start at that size with the
// same dialog opened shows it; below 40 x 10 only the notice, and a key
// typed then reaches the dialog once the window is large enough.
TEST(ViewerE2E, ResizeWithADialogOpenDrawsItAgain) {
    const std::string text = NumberedLines(400);
    const std::string typed = "qz 7", left = "\x1b[D", f7 = "\x1b[18~";
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("a.txt", text));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1b[6~");  // PgDn
    ASSERT_TRUE(t.WaitRow(1, "line 24 ")) << t.Row(1);
    SendSettled(t, f7);
    ASSERT_TRUE(t.WaitRow(4, "Search for")) << t.Row(4);
    // The first key typed replaces the text shown.
    SendSettled(t, typed.substr(0, 1));
    SendSettled(t, typed.substr(1) + left + left);
    ASSERT_TRUE(t.WaitRow(5, typed)) << t.Row(5);

    t.Resize(100, 30);
    ASSERT_TRUE(t.WaitRow(29, "Alt-S Match case")) << Numbered(Rows(t, 30));
    ASSERT_TRUE(t.WaitRow(7, typed)) << t.Row(7);
    t.Settle();
    const std::vector<std::string> resized = Rows(t, 30);
    EXPECT_EQ(ColumnOf(resized[7], typed), 21) << resized[7];
    EXPECT_EQ(resized[1].substr(0, 8), "line 24 ");

    ASSERT_NO_FATAL_FAILURE(ShrinkTo36x9ShowsOnlyTheNotice(t));
    t.Send("0");  // typed behind the notice, at the cursor two places from the end
    t.Settle();
    t.Resize(80, 24);
    ASSERT_TRUE(t.WaitRow(23, "Alt-S Match case")) << t.Row(23);
    ASSERT_TRUE(t.WaitRow(5, "qz0 7")) << t.Row(5);
    EXPECT_EQ(ColumnOf(t.Row(5), "qz0 7"), 11) << t.Row(5);
    EXPECT_EQ(t.Row(1).substr(0, 8), "line 24 ");
    SendSettled(t, "\x1b");  // Esc closes the dialog: the page of 80 x 24 from the same line
    ASSERT_TRUE(t.WaitRow(23, "F10 Exit")) << t.Row(23);
    EXPECT_EQ(t.Row(22).substr(0, 8), "line 45 ");
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    EXPECT_TRUE(WIFEXITED(status));
    ExpectRestored(t);

    // A fresh start at 100 x 30 on the same first line, the same dialog opened.
    ViewerRun fresh;
    ASSERT_NO_FATAL_FAILURE(StartAt100x30OnLine24(fresh, text));
    SendSettled(fresh.term, f7);
    ASSERT_TRUE(fresh.term.WaitRow(6, "Search for")) << fresh.term.Row(6);
    SendSettled(fresh.term, typed.substr(0, 1));
    SendSettled(fresh.term, typed.substr(1) + left + left);
    ASSERT_TRUE(fresh.term.WaitRow(7, typed)) << fresh.term.Row(7);
    fresh.term.Settle();
    const std::vector<std::string> started = Rows(fresh.term, 30);
    for (int r = 0; r < 30; ++r) EXPECT_EQ(resized[static_cast<size_t>(r)], started[static_cast<size_t>(r)]) << "row " << r;
    SendSettled(fresh.term, "\x1b");
    ASSERT_TRUE(ExitWith(fresh.term, "\x1b[21~", status));
}

// A window smaller than 40 x 10 at the start gets the notice and waits: a
// key typed then acts once the window has grown, the narrow view keeps
// whole fields and items; Esc, q, F10 and Ctrl-C leave from the notice with
// exit code 0 and the terminal as it was.
TEST(ViewerE2E, TooSmallAtTheStartWaitsBehindTheNotice) {
    ViewerRun run;
    run.dir.Write("a.txt", NumberedLines(400));
    PtyOptions o;
    o.cols = 30;
    o.rows = 8;
    ASSERT_TRUE(run.Start({"a.txt"}, o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(4, " Window 30 x 8: needs 40 x 10")) << t.Row(4);
    t.Send("\x1b[6~");  // PgDn, kept until the window is large enough
    t.Settle();
    t.Resize(60, 20);
    ASSERT_TRUE(t.WaitRow(19, "F7 Search")) << t.Row(19);
    ASSERT_TRUE(t.WaitRow(1, "line 19 ")) << t.Row(1);
    EXPECT_EQ(t.Row(0), " a.txt        \u2502 3,492 bytes      \u2502 DOS \u2502 Col 0        \u2502   3%");
    EXPECT_EQ(t.Row(19), "F1 Help  F2 Wrap ON   F3 Next  F4 Hex   F5 GoTo  F7 Search  ");
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    EXPECT_TRUE(WIFEXITED(status));
    ExpectRestored(t);

    for (const char* key : {"\x1b", "q", "\x1b[21~", "\x03"}) {
        ViewerRun small;
        small.dir.Write("a.txt", NumberedLines(400));
        ASSERT_TRUE(small.Start({"a.txt"}, o));
        ASSERT_TRUE(small.term.WaitRow(4, "needs 40 x 10")) << small.term.Row(4);
        ASSERT_TRUE(ExitWith(small.term, key, status)) << key;
        EXPECT_TRUE(WIFEXITED(status)) << key;
        EXPECT_EQ(WEXITSTATUS(status), 0) << key;
        ExpectRestored(small.term);
    }
}

// The help opened at 60 x 20 is larger than the window: the notice alone
// names it and the size it needs; Esc closes it and the page is as before;
// opened again and the window grown, the help stands whole.
TEST(ViewerE2E, AWindowLargerThanTheScreenGivesWayToTheNotice) {
    ViewerRun run;
    run.dir.Write("a.txt", NumberedLines(400));
    PtyOptions o;
    o.cols = 60;
    o.rows = 20;
    ASSERT_TRUE(run.Start({"a.txt"}, o));
    PtyTerminal& t = run.term;
    ASSERT_TRUE(t.WaitRow(19, "F7 Search")) << t.Row(19);
    t.Settle();
    const std::vector<std::string> before = Rows(t, 20);
    SendSettled(t, "\x1bOP");  // F1
    ASSERT_TRUE(t.WaitRow(10, "Help needs ")) << t.Row(10);
    EXPECT_NE(t.Row(10).find("; the window is 60 x 20"), std::string::npos) << t.Row(10);
    t.Settle();
    for (int r = 0; r < 20; ++r) {
        if (r != 10) {
            EXPECT_EQ(t.Row(r).find_first_not_of(' '), std::string::npos) << r << ": " << t.Row(r);
        }
    }
    SendSettled(t, "\x1b");  // Esc
    ASSERT_TRUE(t.WaitRow(19, "F7 Search")) << t.Row(19);
    t.Settle();
    const std::vector<std::string> after = Rows(t, 20);
    for (int r = 0; r < 20; ++r) EXPECT_EQ(after[static_cast<size_t>(r)], before[static_cast<size_t>(r)]) << "row " << r;

    SendSettled(t, "\x1bOP");
    ASSERT_TRUE(t.WaitRow(10, "Help needs ")) << t.Row(10);
    t.Resize(80, 25);
    ASSERT_TRUE(t.WaitRow(24, "Alt-F1")) << t.Row(24);  // the help's own key line
    t.Settle();
    EXPECT_EQ(t.Row(12).find("needs"), std::string::npos) << t.Row(12);
    SendSettled(t, "\x1b");
    ASSERT_TRUE(t.WaitRow(24, "F10 Exit")) << t.Row(24);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    EXPECT_TRUE(WIFEXITED(status));
    ExpectRestored(t);
}

// With /q a text that fits one screen is written to the terminal and the
// run ends at once: the text stays on the main screen, the terminal as it
// was; a longer text is viewed as usual.
TEST(ViewerE2E, QuitIfOneScreenLeavesAShortTextOnTheTerminal) {
    ViewerRun run;
    run.dir.Write("a.txt", "first line\n\u041f\u0440\u0438\u0432\u0435\u0442\nthird\n");
    ASSERT_TRUE(run.Start({"/q", "a.txt"}));
    int status = 0;
    ASSERT_TRUE(run.term.WaitExit(status));
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectRestored(run.term);
    const auto trimmed = [&](int r) {
        std::string row = run.term.Row(r);
        row.erase(row.find_last_not_of(' ') + 1);
        return row;
    };
    EXPECT_EQ(trimmed(0), "first line");
    EXPECT_EQ(trimmed(1), "\u041f\u0440\u0438\u0432\u0435\u0442");
    EXPECT_EQ(trimmed(2), "third");
    EXPECT_EQ(trimmed(3), "");

    ViewerRun longer;
    longer.dir.Write("a.txt", NumberedLines(400));
    ASSERT_TRUE(longer.Start({"/q", "a.txt"}));
    ASSERT_TRUE(longer.term.WaitRow(24, "F10 Exit")) << longer.term.Row(24);
    ASSERT_TRUE(ExitWith(longer.term, "\x1b[21~", status));
    EXPECT_TRUE(WIFEXITED(status));
}

// The signals that end the run restore the terminal while the window is too
// small and only the notice stands.
TEST(ViewerE2E, EndingSignalsRestoreTheTerminalBehindTheNotice) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        ViewerRun run;
        ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
        run.term.Settle();
        run.term.Resize(36, 9);
        ASSERT_TRUE(run.term.WaitRow(4, "Window 36 x 9: needs 40 x 10")) << run.term.Row(4);
        kill(run.term.Pid(), sig);
        int status = 0;
        ASSERT_TRUE(run.term.WaitExit(status)) << sig;
        EXPECT_TRUE(WIFSIGNALED(status)) << sig;
        ExpectRestored(run.term);
    }
}

TEST(ViewerE2E, SigtermLeavesTheTerminalAsBefore) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    kill(run.term.Pid(), SIGTERM);
    int status = 0;
    ASSERT_TRUE(run.term.WaitExit(status));
    EXPECT_TRUE(WIFSIGNALED(status));
    ExpectRestored(run.term);
}

// Lines whose pages differ from each other in nearly every cell and colour:
// numbers, strings and symbols each have a highlight of their own.
std::string ColourfulLines(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i * 7919 % 100003);
        s += "x" + k + " = \"" + k + "\" + (" + std::to_string(i) + " * 3.5) ; <" + k + "> {" + k + "} ";
        s += std::string(static_cast<size_t>(i % 37), static_cast<char>('a' + i % 26)) + " 0x" + k + "\r\n";
    }
    return s;
}

// A fatal signal that comes while a frame is half written: the terminal
// gets CAN (ending the colour sequence cut off), the end of the
// synchronized update, then every mode undone. The viewer is made to block
// in the middle of a frame by not reading what it writes while it pages on.
TEST(ViewerE2E, SigtermInTheMiddleOfAFrameEndsTheFrameAndLeavesNoModeSet) {
    bool cutOff = false;
    for (int attempt = 0; attempt < 5 && !cutOff; ++attempt) {
        SCOPED_TRACE(attempt);
        ViewerRun run;
        PtyOptions o;
        o.cols = 132;
        o.rows = 64;
        run.dir.Write("colours.txt", ColourfulLines(20000));
        ASSERT_TRUE(run.Start({"colours.txt"}, o));
        PtyTerminal& t = run.term;
        ASSERT_TRUE(t.WaitRow(63, "F10 Exit")) << t.Row(63);
        t.Settle();
        const size_t before = t.Output().size();
        // Pages on, one key at a time, while nothing is read from the
        // terminal: the viewer's writes fill it up and block within a frame.
        for (int i = 0; i < 40; ++i) {
            t.Send("\x1b[6~");
            usleep(20000);
        }
        kill(t.Pid(), SIGTERM);
        int status = 0;
        ASSERT_TRUE(t.WaitExit(status));
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGTERM);
        const std::string& out = t.Output();
        const size_t cancel = out.rfind('\x18');
        ASSERT_NE(cancel, std::string::npos) << "no CAN before the restore";
        ASSERT_GT(cancel, before);
        const size_t begun = out.rfind("\x1b[?2026h", cancel);
        const size_t ended = out.rfind("\x1b[?2026l", cancel);
        cutOff = begun != std::string::npos && (ended == std::string::npos || ended < begun);
        // What came after the CAN ends the update first, and the main
        // screen comes back last.
        const std::string after = out.substr(cancel + 1);
        EXPECT_EQ(after.rfind("\x1b[?2026l", 0), 0u) << testing::PrintToString(after.substr(0, 40));
        ASSERT_GE(after.size(), 8u);
        EXPECT_EQ(after.substr(after.size() - 8), "\x1b[?1049l");
        for (const char* undo : {"\x1b[?25h", "\x1b[0m", "\x1b[?1006l", "\x1b[?1003l", "\x1b[?1004l", "\x1b[?9001l",
                                 "\x1b[<u", "\x1b>"})
            EXPECT_NE(after.find(undo), std::string::npos) << testing::PrintToString(undo);
        ExpectRestored(t);
    }
    EXPECT_TRUE(cutOff) << "no SIGTERM came in the middle of a frame";
}

TEST(ViewerE2E, CtrlZSuspendsAndFgRepaints) {
    PtyOptions o;
    o.jobControl = true;
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1a");
    ASSERT_TRUE(t.WaitStopped());
    t.Pump(50);
    EXPECT_FALSE(t.AltScreen());
    EXPECT_TRUE(SameTermios(t.CurrentTermios(), t.InitialTermios()));
    t.ScribbleLocally("\x1b[2J");
    t.Continue();
    ASSERT_TRUE(t.WaitUntil([&] { return t.AltScreen() && t.Row(1).find("Line one") != std::string::npos; }));
    EXPECT_TRUE(t.WaitRow(24, "F10 Exit"));
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

// The help through a real terminal: its box drawing and its Russian page
// arrive as the glyphs they are, F1 and Alt-F1 as xterm sends them.
TEST(ViewerE2E, HelpShowsItsPagesInBothLanguages) {
    PtyOptions o;
    o.env = {"LANG=C", "LC_ALL=", "LC_MESSAGES="};
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1bOP");  // F1
    ASSERT_TRUE(t.WaitRow(4, "─────────── Text Scrolling ───")) << t.Row(4);
    EXPECT_NE(t.Row(0).find("Morlantair v1.2.62  ▌  Advanced Text Viewer  ▌"), std::string::npos) << t.Row(0);
    EXPECT_NE(t.Row(2).find("╔═══"), std::string::npos) << t.Row(2);
    EXPECT_NE(t.Row(6).find("Up, Down, k, j        Line up/down"), std::string::npos) << t.Row(6);
    EXPECT_EQ(t.Fg(6, 6), kVga[14]);  // "Up" in yellow on cyan
    EXPECT_EQ(t.Bg(6, 6), kVga[3]);
    SendSettled(t, "\x1b[1;3P");  // Alt-F1
    ASSERT_TRUE(t.WaitRow(4, "Прокрутка текста")) << t.Row(4);
    EXPECT_NE(t.Row(6).find("Строка вверх/вниз"), std::string::npos) << t.Row(6);
    SendSettled(t, "\x1b[6~");  // PgDn
    ASSERT_TRUE(t.WaitRow(4, "Функциональные клавиши")) << t.Row(4);
    SendSettled(t, "\x1b");  // Esc
    ASSERT_TRUE(t.WaitRow(1, "Line one")) << t.Row(1);
    EXPECT_TRUE(t.WaitRow(24, "F1 Help")) << t.Row(24);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

TEST(ViewerE2E, AFavouriteAddedInOneRunIsTheStartListOfTheNext) {
    PtyOptions o;
    o.env = {"LANG=C", "LC_ALL=", "LC_MESSAGES="};
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1b[6~");  // PgDn
    ASSERT_TRUE(t.WaitRow(1, "line 24")) << t.Row(1);
    SendSettled(t, "\x1b[20~");  // F9
    ASSERT_TRUE(t.WaitRow(1, " Favorites ")) << t.Row(1);
    EXPECT_TRUE(t.WaitRow(0, "Empty")) << t.Row(0);
    EXPECT_TRUE(t.WaitRow(24, "Entr Open  Esc Exit")) << t.Row(24);
    SendSettled(t, "\x1b[2~");  // Ins
    ASSERT_TRUE(t.WaitRow(3, " Favorite Ident ")) << t.Row(3);
    ASSERT_TRUE(t.WaitRow(5, "Line one of the demo")) << t.Row(5);
    SendSettled(t, "\r");
    ASSERT_TRUE(t.WaitRow(2, "demo.txt")) << t.Row(2);
    EXPECT_NE(t.Row(0).find("/demo.txt"), std::string::npos) << t.Row(0);
    SendSettled(t, "\x1b");
    ASSERT_TRUE(t.WaitRow(1, "line 24")) << t.Row(1);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);

    // The next run, with the settings file the first one wrote, starts in the
    // list and opens the file where it was left.
    ViewerRun next;
    next.dir.Write("bin/Morlanta.INI", run.dir.Read("bin/Morlanta.INI"));
    PtyTerminal& second = next.term;
    ASSERT_TRUE(next.Start({"/f"}, o));
    ASSERT_TRUE(second.WaitRow(2, "demo.txt")) << second.Row(2);
    SendSettled(second, "\r");
    ASSERT_TRUE(second.WaitRow(1, "line 24")) << second.Row(1);
    ASSERT_TRUE(ExitWith(second, "\x1b[21~", status));
    ExpectRestored(second);
}

// Lines down and up, a page and lines again: after each key the terminal
// shows the screen the logic wrote, cell for cell, though its rows moved in
// a scroll region and only the new lines were sent.
TEST(ViewerE2E, ScrolledScreensMatchTheViewersScreenCellForCell) {
    std::string text = DemoText().substr(0, DemoText().find("line 4\r\n"));
    for (int i = 4; i <= 120; ++i)
        text += "line " + std::to_string(i) + ": " + std::string(static_cast<size_t>(i * 7 % 40), '.') + " = " +
                std::to_string(i * 37) + ", \"text\" (" + std::to_string(i % 9) + ")\r\n";
    const std::vector<std::pair<KeyWord, std::string>> keys = {
        {0x50E0, "\x1b[B"}, {0x50E0, "\x1b[B"}, {0x50E0, "\x1b[B"}, {0x48E0, "\x1b[A"},
        {0x51E0, "\x1b[6~"}, {0x50E0, "\x1b[B"}, {0x48E0, "\x1b[A"}, {0x48E0, "\x1b[A"},
    };
    struct Screen {
        std::vector<std::string> rows;
        std::vector<uint8_t> attrs;
    };
    std::vector<Screen> screens;
    Session s({"scroll.txt"});
    s.dir().Write("scroll.txt", text);
    auto capture = [&](VirtualConsole& c) {
        Screen shot;
        for (int r = 0; r < 25; ++r) shot.rows.push_back(c.Row(r));
        for (int r = 0; r < 25; ++r)
            for (int col = 0; col < 80; ++col) shot.attrs.push_back(c.AttrAt(col, r));
        screens.push_back(shot);
    };
    for (const auto& k : keys) s.Keys({k.first}).Check(capture);
    s.Keys({0x4400});
    s.Run();
    ASSERT_EQ(screens.size(), keys.size());

    ViewerRun run;
    ASSERT_TRUE(run.StartOn("scroll.txt", text));
    PtyTerminal& t = run.term;
    for (size_t i = 0; i < keys.size(); ++i) {
        SendSettled(t, keys[i].second);
        const Screen& want = screens[i];
        ASSERT_TRUE(t.WaitRow(1, want.rows[1].substr(0, 12))) << "key " << i << ": " << t.Row(1);
        t.Settle();
        for (int r = 0; r < 25; ++r) ASSERT_EQ(t.Row(r), want.rows[static_cast<size_t>(r)]) << "key " << i << " row " << r;
        for (int r = 0; r < 25; ++r)
            for (int col = 0; col < 80; ++col) {
                const uint8_t a = want.attrs[static_cast<size_t>(r * 80 + col)];
                ASSERT_EQ(t.Bg(r, col), kVga[a >> 4]) << "key " << i << " row " << r << " col " << col;
                if (!t.BlankAt(r, col)) {
                    ASSERT_EQ(t.Fg(r, col), kVga[a & 15]) << "key " << i << " row " << r << " col " << col;
                }
            }
    }
    // The lines moved in a scroll region, set and put back.
    EXPECT_NE(t.Output().find("\x1b[2;24r\x1b[S"), std::string::npos);
    EXPECT_NE(t.Output().find("\x1b[2;24r\x1b[T"), std::string::npos);
    EXPECT_NE(t.Output().rfind("\x1b[r"), std::string::npos);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

// Keys that reach the viewer in one read are each handled, in order: five
// Down keys move five lines; F7 with the text typed behind it opens the
// search with the whole text in its field.
TEST(ViewerE2E, KeysInOneWriteAreEachHandledInOrder) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1b[B\x1b[B\x1b[B\x1b[B\x1b[B");
    ASSERT_TRUE(t.WaitRow(1, "line 6 ")) << t.Row(1);
    t.Settle();
    EXPECT_EQ(t.Row(1).substr(0, 7), "line 6 ");
    SendSettled(t, "\x1b[18~abc");
    ASSERT_TRUE(t.WaitRow(5, "abc")) << t.Row(5);
    t.Settle();
    EXPECT_EQ(ColumnOf(t.Row(5), "abc "), 11) << t.Row(5);
    SendSettled(t, "\x1b");
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

// While a field is open the terminal brackets pastes: the text goes whole
// into a fresh search field, without its control bytes; the mode is off
// again once the field closes, and a paste that reaches the text view runs
// no command.
TEST(ViewerE2E, BracketedPasteGoesIntoTheFieldAndNeverRunsCommands) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    PtyTerminal& t = run.term;
    EXPECT_EQ(t.Output().find("\x1b[?2004h"), std::string::npos);
    const struct {
        const char* paste;
        const char* field;
    } pastes[] = {
        {"\x1b[200~line 4000\x1b[201~", "line 4000 "},
        {"\x1b[200~li\r\nne\t 4\x1b" "00\x1b" "0\r\x1b[201~", "line 4000 "},
    };
    for (const auto& p : pastes) {
        SendSettled(t, "\x1b[18~");  // F7
        ASSERT_TRUE(t.WaitRow(4, "Search for")) << t.Row(4);
        ASSERT_TRUE(t.WaitUntil([&] { return t.Output().rfind("\x1b[?2004h") != std::string::npos; }));
        SendSettled(t, p.paste);
        ASSERT_TRUE(t.WaitRow(5, p.field)) << t.Row(5);
        t.Settle();
        EXPECT_EQ(ColumnOf(t.Row(5), p.field), 11) << t.Row(5);
        EXPECT_NE(t.Row(4).find("Search for"), std::string::npos) << "the paste's Enter and Esc closed the dialog";
        SendSettled(t, "\x1b");
        ASSERT_TRUE(t.WaitRow(24, "F10 Exit")) << t.Row(24);
        t.Settle();
        EXPECT_GT(t.Output().rfind("\x1b[?2004l"), t.Output().rfind("\x1b[?2004h"));
    }
    const std::vector<std::string> before = Rows(t, 25);
    // Keys of the text view, bracketed: l, space, digits, Esc, Enter, F10.
    SendSettled(t, "\x1b[200~line 4000\x1b\r\x1b[21~\x1b[201~");
    t.Settle();
    EXPECT_EQ(Rows(t, 25), before) << Numbered(Rows(t, 25));
    SendSettled(t, "\x1b[B");  // the keyboard still works
    ASSERT_TRUE(t.WaitRow(1, "Привет")) << t.Row(1);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
    // The mode is left before the screen, as the other modes.
    EXPECT_LT(t.Output().rfind("\x1b[?2004l"), t.Output().rfind("\x1b[?1049l"));
}

// The signals that end the run while a field is open leave the bracketed
// paste mode too, before the screen.
TEST(ViewerE2E, EndingSignalsInAFieldLeaveThePasteMode) {
    for (int sig : {SIGTERM, SIGHUP}) {
        ViewerRun run;
        ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
        PtyTerminal& t = run.term;
        SendSettled(t, "\x1b[18~");  // F7
        ASSERT_TRUE(t.WaitRow(4, "Search for")) << t.Row(4);
        ASSERT_TRUE(t.WaitUntil([&] { return t.Output().find("\x1b[?2004h") != std::string::npos; }));
        t.Settle();
        kill(t.Pid(), sig);
        int status = 0;
        ASSERT_TRUE(t.WaitExit(status));
        const std::string& out = t.Output();
        const size_t off = out.rfind("\x1b[?2004l");
        ASSERT_NE(off, std::string::npos) << sig;
        EXPECT_GT(off, out.rfind("\x1b[?2004h")) << sig;
        EXPECT_LT(off, out.rfind("\x1b[?1049l")) << sig;
        ExpectRestored(t);
    }
}

// A window opened and closed at 80 x 24 leaves the terminal showing the
// screen of before, the top line and the bar included, whichever way the
// presenter scrolls (SU/SD, line insert and delete, every row sent).
TEST(ViewerE2E, WindowsClosedAt80x24LeaveTheScreenAsBefore) {
    const struct {
        const char* name;
        const char* open;
    } windows[] = {{"Tab", "\t"}, {"F7", "\x1b[18~"}, {"F1", "\x1bOP"}, {"Ctrl-F8", "\x1b[19;5~"}};
    for (const char* term : {"xterm-256color", "screen", "vt100"}) {
        PtyOptions o;
        o.rows = 24;
        o.env = {std::string("TERM=") + term};
        ViewerRun run;
        run.dir.Write("a.txt", NumberedLines(300));
        ASSERT_TRUE(run.Start({"a.txt"}, o));
        PtyTerminal& t = run.term;
        ASSERT_TRUE(t.WaitRow(23, "F10 Exit")) << term << ": " << t.Row(23);
        t.Settle();
        const std::vector<std::string> before = Rows(t, 24);
        for (const auto& w : windows) {
            SendSettled(t, w.open);
            ASSERT_TRUE(t.WaitUntil([&] { return Rows(t, 24) != before; })) << term << " " << w.name;
            SendSettled(t, "\x1b");
            EXPECT_TRUE(t.WaitUntil([&] { return Rows(t, 24) == before; }))
                << term << " " << w.name << ":\n" << Numbered(Rows(t, 24));
        }
        int status = 0;
        ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
        ExpectRestored(t);
    }
}

// A terminal that tells of Shift only inside the key's sequence (screen,
// tmux, xterm without a display) never tells of its release: Shift-F3 runs
// its command and the normal bar stays.
TEST(ViewerE2E, ShiftKeyWithoutAModifierSourceLeavesTheNormalBar) {
    PtyOptions o;
    o.env = {"TERM=screen", "DISPLAY="};
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText(), o));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1b[1;2R");  // Shift-F3
    t.Settle();
    EXPECT_EQ(t.Row(24).substr(0, 7), "F1 Help") << t.Row(24);
    SendSettled(t, "\x1b[B");
    ASSERT_TRUE(t.WaitRow(1, "Привет")) << t.Row(1);
    t.Settle();
    EXPECT_EQ(t.Row(24).substr(0, 7), "F1 Help") << t.Row(24);
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

// What another program wrote over the screen stays until Ctrl-L paints every
// cell again from the viewer's screen.
TEST(ViewerE2E, CtrlLRepaintsTheScreenAfterForeignBytes) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("demo.txt", DemoText()));
    PtyTerminal& t = run.term;
    t.Settle();
    const std::vector<std::string> before = Rows(t, 25);
    t.ScribbleLocally("\x1b[41m\x1b[5;10Hforeign text\x1b[25;1Hover the bar\x1b[2;3r");
    t.Settle();
    ASSERT_NE(t.Row(4), before[4]);
    SendSettled(t, "\x0c");  // Ctrl-L
    ASSERT_TRUE(t.WaitUntil([&] { return Rows(t, 25) == before; })) << Numbered(Rows(t, 25));
    // The page still scrolls as it should: no region left over from the foreign bytes.
    SendSettled(t, "\x1b[B");
    ASSERT_TRUE(t.WaitRow(1, "Привет")) << t.Row(1);
    t.Settle();
    EXPECT_EQ(t.Row(24), before[24]);
    EXPECT_EQ(t.Row(0).substr(0, 20), before[0].substr(0, 20));
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

}  // namespace
}  // namespace morlanta::test

namespace morlanta::test {
namespace {

// The background of a run of cells is the same all along and differs from
// the cells before it and, within the line, after it.
void ExpectMarked(const PtyTerminal& t, int row, int from, int to, bool lineGoesOn = true) {
    const uint32_t marked = t.Bg(row, from);
    for (int col = from; col < to; ++col) EXPECT_EQ(t.Bg(row, col), marked) << row << ", " << col;
    EXPECT_NE(t.Bg(row, from - 1), marked) << t.Row(row);
    if (lineGoesOn) {
        EXPECT_NE(t.Bg(row, to), marked) << t.Row(row);
    }
}

// A regular expression: Alt-R (ESC r) turns the option on, the match is
// marked over its whole length, F3 goes on from it, and a bad pattern is
// named before the dialog opens again.
TEST(ViewerE2E, ARegularExpressionIsFoundMarkedAndNamedWhenBad) {
    ViewerRun run;
    ASSERT_TRUE(run.StartOn("a.txt", "first line\nsecond: key=12345; key=7;\nthird key=99;\n"));
    PtyTerminal& t = run.term;
    SendSettled(t, "\x1b[18~");  // F7
    ASSERT_TRUE(t.WaitRow(8, "[ ] Regular expression (Alt-R)")) << t.Row(8);
    SendSettled(t, "\x1br");
    ASSERT_TRUE(t.WaitRow(8, "[x] Regular expression")) << t.Row(8);
    SendSettled(t, "key=\\d+;\r");
    ASSERT_TRUE(t.WaitRow(24, "F10 Exit")) << t.Row(24);
    t.Settle();
    EXPECT_EQ(t.Row(2).substr(0, 25), "second: key=12345; key=7;");
    ExpectMarked(t, 2, 8, 18);
    SendSettled(t, "\x1bOR");  // F3
    t.Settle();
    ExpectMarked(t, 2, 19, 25);
    SendSettled(t, "\x1bOR");
    t.Settle();
    EXPECT_EQ(t.Row(3).substr(0, 13), "third key=99;") << t.Row(3);
    // At the line's end the marking also takes the cell of the line end, as
    // for a plain string.
    ExpectMarked(t, 3, 6, 13, false);
    SendSettled(t, "\x1b[18~");
    ASSERT_TRUE(t.WaitRow(4, "Search for")) << t.Row(4);
    SendSettled(t, "(x\r");
    ASSERT_TRUE(t.WaitUntil([&] {
        for (int row = 0; row < 25; ++row) {
            if (t.Row(row).find("missing closing parenthesis at offset 2") != std::string::npos) return true;
        }
        return false;
    })) << Numbered(Rows(t, 25));
    SendSettled(t, " ");
    ASSERT_TRUE(t.WaitRow(4, "Search for")) << t.Row(4);
    SendSettled(t, "\x1b");
    int status = 0;
    ASSERT_TRUE(ExitWith(t, "\x1b[21~", status));
    ExpectRestored(t);
}

}  // namespace
}  // namespace morlanta::test
