// The search commands: the dialog of F7 with its options and mouse rules,
// F3, and the three ways of searching the word under the mouse pointer.
#include "navigation/search.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "chrome/bars.h"
#include "chrome/top_line.h"
#include "files/charsets.h"
#include "files/file_window.h"
#include "keyboard/keyboard_layout.h"
#include "navigation/filter_view.h"
#include "navigation/hex_view.h"
#include "navigation/search_engine.h"
#include "navigation/search_show.h"
#include "platform/cell_glyph.h"
#include "ui/cell_output.h"
#include "ui/input_line.h"
#include "ui/keyboard_hook.h"
#include "ui/open_windows.h"
#include "ui/view_commands.h"
#include "ui/wait.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr int kPieceLimit = 55;  // the longest text a paste can make

// The window's rows below the input field: a separator, the three options
// lines and the keyboard's Show/Hide label.
constexpr int kOptionsRow = 4;
constexpr int kOptionsLines = 3;
constexpr int kKeyboardLabelRow = kOptionsRow + kOptionsLines;
constexpr int kWindowRows = kKeyboardLabelRow + 2;
// The options of the dialog: each label stands on its options line from its
// column, with an "x" in its brackets while the option is on; its Alt key and
// a left click on the label toggle the option's field of the settings.
struct SearchOption {
    const char* label;
    int line;  // 0 or 1: the options line it stands on
    int column;
    KeyWord altKey;
    Flag SettingsBlock::*flag;

    constexpr int LastColumn() const { return column + static_cast<int>(std::string_view(label).size()) - 1; }
};
constexpr int kOptionsLineWidth = 60;
constexpr SearchOption kSearchOptions[] = {
    {"[ ] Match case", 0, 5, keys::AltS, &SettingsBlock::optMatchCase},
    {"[ ] Whole Words", 0, 24, keys::AltW, &SettingsBlock::optWholeWords},
    {"[ ] Mask (?)", 0, 44, keys::AltM, &SettingsBlock::optMask},
    {"[ ] Regular expression (Alt-R)", 1, 5, keys::AltR, &SettingsBlock::optRegex},
    {"[ ] Backwards (Alt-B)", 1, 38, keys::AltB, &SettingsBlock::optBackward},
    {"[ ] All character sets (Alt-A)", 2, 5, keys::AltA, &SettingsBlock::optAllCharsets},
};
constexpr bool OptionsStandApartOnTheirLines() {
    for (int line = 0; line < kOptionsLines; ++line) {
        int free = 0;
        for (const SearchOption& o : kSearchOptions) {
            if (o.line != line) continue;
            if (o.column < free) return false;
            free = o.LastColumn() + 2;
        }
        if (free - 1 > kOptionsLineWidth) return false;
    }
    for (const SearchOption& o : kSearchOptions) {
        if (o.line < 0 || o.line >= kOptionsLines) return false;
    }
    return true;
}
static_assert(OptionsStandApartOnTheirLines(), "the option labels overlap or run past their options line");

const SearchOption* OptionOfKey(KeyWord key) {
    for (const SearchOption& o : kSearchOptions) {
        if (o.altKey == key) return &o;
    }
    return nullptr;
}

// Switches an option; a byte that is 0 (an option newer than the settings
// file) is off and becomes on.
void ToggleOption(Viewer& v, const SearchOption& o) {
    Flag& f = v.settings.*o.flag;
    f = IsOn(f) ? kOff : kOn;
}

struct BackPosition {
    FilePos top;
    uint16_t column, margin;
};
BackPosition TakeBack(const Viewer& v) { return {v.view.lastTopPos, v.view.lastColumnOffset, v.view.lastLeftMargin}; }
void PutBack(Viewer& v, const BackPosition& b) {
    v.view.lastTopPos = b.top;
    v.view.lastColumnOffset = b.column;
    v.view.lastLeftMargin = b.margin;
}

// How the dialog was opened: by F7, or by a command that took the word under
// the mouse pointer, which Ins goes on pasting from and where the search starts.
enum class SearchEntry { Typed, Pasted };

int SearchLength(const Viewer& v) {
    int n = 0;
    while (n < kSearchTextSize - 1 && v.settings.searchText[n] != 0) ++n;
    return n;
}

// Window geometry of an 80 x 25 screen, moved to the middle of a larger one.
int DialogLeft(const Viewer& v) { return 9 + v.view.geometry.centreCol; }
int DialogTop(const Viewer& v) { return 3 + v.view.geometry.centreRow; }

void DrawOptions(Viewer& v) {
    int col = DialogLeft(v) + 1, row = DialogTop(v) + kOptionsRow;
    v.out.currentAttr = v.dialog.colours.text;
    for (int line = 0; line < kOptionsLines; ++line) PutRun(v, col, row + line, ' ', kOptionsLineWidth);
    for (const SearchOption& o : kSearchOptions) {
        PutText(v, col + o.column, row + o.line, o.label);
        if (IsOn(v.settings.*o.flag)) PutCell(v, col + o.column + 1, row + o.line, 'x');
    }
}

void DrawSearchWindow(Viewer& v, SearchEntry entry) {
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" S e a r c h ", 62, kWindowRows, FrameStyle::Single);
    w.centred = false;
    w.left = DialogLeft(v);
    w.top = DialogTop(v);
    OpenWindow(v);
    char prompt[59];
    std::memset(prompt, ' ', 58);
    std::memcpy(prompt, "Search for", 10);
    prompt[58] = 0;
    DrawCentredLineAt(v, 1, prompt);
    DrawSeparatorAt(v, kOptionsRow - 1);
    DrawOptions(v);
    DrawCentredLineAt(v, kKeyboardLabelRow, KeyboardLabel(v));
    const ScreenGeometry& g = v.view.geometry;
    if (!v.view.fullScreen) {
        v.out.currentAttr = v.attrs.BottomAttr;
        PutRun(v, 0, g.lastRow, ' ', g.screenCols);
        PutText(v, 0, g.lastRow, "Alt-S Match case, Alt-W WholeWords, Alt-M Mask (? mask symb), RightMouse - Enter");
    }
    if (entry == SearchEntry::Pasted && !v.view.fullScreen) {
        ClearTopLine(v);
        v.out.currentAttr = v.attrs.TopAttr;
        PutText(v, 17, 0, "Use \"Insert\" to paste following Word or Symbol");
    }
    // The on-screen keyboard below the window, in its first colour set,
    // over the window's shadow (its own shadow stays above the bar).
    v.dialog.keyboardCol = 10 + g.centreCol;
    v.dialog.keyboardRow = 12 + g.centreRow;
    v.dialog.keyboardColours = 1;
    v.dialog.keyboardLabelRow = kKeyboardLabelRow;
    HookShowKeyboard(v);
}

// The text shown in a page cell, for the word under the pointer: a TAB for
// the first cell of a TAB, a blank for a visible-space dot, nothing for a
// cell that shows no byte of the file.
bool CellText(const Viewer& v, int cell, uint8_t& ch) {
    const PageBuffers& p = v.view.page;
    if (p.cellFromTab[cell]) {
        ch = 0x09;
        return true;
    }
    if (p.cellIsSpace[cell]) {
        ch = ' ';
        return true;
    }
    // The second cell of a wide character shows no byte of its own.
    if (p.cellPos[cell] == kNoPos || GlyphContinues(p.pageGlyphs[cell])) return false;
    ch = p.pageChars[cell];
    return true;
}

// Takes the next piece of text from the page at the paste cell: the longest
// run of word characters, or one other character. Appends it to the search
// string; false when nothing could be taken.
bool TakePiece(Viewer& v, bool replace) {
    SearchState& s = v.search;
    const ScreenGeometry& g = v.view.geometry;
    int textRow = s.pasteCellRow - TextAreaStartRow(v.view);
    if (textRow < 0 || textRow >= g.textRows) return false;
    int length = replace ? 0 : SearchLength(v);
    if (length >= kPieceLimit) return false;
    uint8_t* text = v.settings.searchText;
    int col = s.pasteCellCol;
    int taken = 0;
    bool word = false;
    for (; col < g.screenCols && length < kPieceLimit; ++col) {
        uint8_t ch = 0;
        if (!CellText(v, textRow * g.screenCols + col, ch)) continue;
        if (taken == 0) {
            word = IsSearchWordChar(ch);
        } else if (!word || !IsSearchWordChar(ch)) {
            break;
        }
        // Taken for a regular expression, a sign that means something there
        // stands for itself.
        if (!word && ch != 0 && IsOn(v.settings.optRegex) && std::strchr("\\^$.|?*+()[]{}", ch) != nullptr) {
            if (length + 1 >= kPieceLimit) break;
            text[length++] = '\\';
        }
        text[length++] = ch;
        ++taken;
        if (!word) {
            ++col;
            break;
        }
    }
    if (taken == 0) return false;
    text[length] = 0;
    v.settings.searchLength.set(static_cast<uint16_t>(length));
    s.pasteCellCol = col;
    return true;
}

constexpr char kOtherLayoutLine[] = " In the other keyboard layout: ";
constexpr char kOfferLine[] = " Enter - search for it, other keys - no ";
constexpr char kArrivingLine[] = " in what came so far: more is arriving ";

// The message of a failed search, with the offer of the same keys in the
// other layout below it when `context` gives that text (CP 866).
void DrawNotFound(Viewer& v, const void* context) {
    const auto* offer = static_cast<const char*>(context);
    int width = SearchLength(v) + 4 > 34 ? SearchLength(v) + 4 : 34;
    if (offer != nullptr) width = std::max({width, TextLength(offer) + 4, TextLength(kOfferLine) + 4});
    // A stream still arriving was searched as far as it came.
    const bool arriving = v.file.arriving;
    if (arriving) width = std::max(width, TextLength(kArrivingLine) + 4);
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Search ", width, offer != nullptr ? 9 : 6, FrameStyle::Single);
    OpenWindow(v);
    DrawCentredLineAt(v, 2, " Could not find the string: ");
    DrawCentredLineAt(v, 3, reinterpret_cast<const char*>(v.settings.searchText));
    if (arriving) DrawCentredLineAt(v, 4, kArrivingLine);
    if (offer == nullptr) return;
    DrawCentredLineAt(v, 5, kOtherLayoutLine);
    DrawCentredLineAt(v, 6, offer);
    DrawCentredLineAt(v, 7, kOfferLine);
}

// The message of a failed search; waits for a key or the mouse. With an
// offer (CP 866, NUL-terminated), true when Enter takes it.
bool ShowNotFound(Viewer& v, const uint8_t* offer = nullptr) {
    WindowOnScreen shown(v, DrawNotFound, offer, "The message");
    DrawNotFound(v, offer);
    const KeyWord key = WaitForKeyOrMouse(v);
    Redraw(v);
    return offer != nullptr && (key == keys::Enter || key == keys::PadEnter || CharCode(key) == kEnterChar);
}

// The search string as typed in the other keyboard layout, when it is made
// only of the letters of one layout (CP 866, NUL-terminated).
bool OtherLayoutOffer(const Viewer& v, uint8_t (&offer)[kSearchTextSize]) {
    std::memset(offer, 0, sizeof offer);
    return SameKeysInTheOtherLayout(v.settings.searchText, SearchLength(v), IsOn(v.settings.optMask), offer) !=
           TypedLayout::Neither;
}

void SetSearchText(Viewer& v, const uint8_t* text) {
    int length = 0;
    while (length < kSearchTextSize - 1 && text[length] != 0) {
        v.settings.searchText[length] = text[length];
        ++length;
    }
    v.settings.searchText[length] = 0;
    v.settings.searchLength.set(static_cast<uint16_t>(length));
}

// The notes of where the search stands, over the top line from column 23
// (where its progress stood) in the colour of the function keys: the bell
// alone is easily missed.
constexpr char kWrappedNote[] = " Search wrapped to the start      ";
constexpr char kWrappedBackNote[] = " Search wrapped to the end        ";
constexpr char kOnlyMatchNote[] = " The only match in the file       ";
// A stream still arriving: the end the search wrapped at is only where it stands now.
constexpr char kWrappedArrivingNote[] = " Wrapped at the end so far        ";

// The bar of the view the search runs in: the text view's or the hex view's.
void DrawViewBar(Viewer& v) {
    if (v.view.hexMode) {
        DrawHexBar(v);
    } else {
        DrawNormalBar(v);
    }
}

// The page under a window that closes, as it was drawn.
void PutPageBack(Viewer& v) {
    if (v.view.hexMode) {
        DrawHexPage(v);
    } else {
        CopyPageToScreen(v);
    }
}

SearchDirection LastDirection(const Viewer& v) {
    return v.search.lastBackward ? SearchDirection::Backward : SearchDirection::Forward;
}

SearchDirection Opposite(SearchDirection d) {
    return d == SearchDirection::Forward ? SearchDirection::Backward : SearchDirection::Forward;
}

void ShowSearchNote(Viewer& v, const char* note) {
    if (v.view.fullScreen) return;
    v.out.currentAttr = v.attrs.TopMarkAttr;
    PutText(v, 23, 0, note);
    v.search.noteShown = true;
}

// The note of a search that wrapped; forward in a stream still arriving, the
// end it wrapped at is the end that came so far.
const char* WrappedNote(const Viewer& v, SearchDirection direction) {
    if (direction == SearchDirection::Backward) return kWrappedBackNote;
    return v.file.arriving ? kWrappedArrivingNote : kWrappedNote;
}

// The note of a match found in another set than the file's: the view has
// been switched to it.
void ShowSetNote(Viewer& v, uint8_t charset) {
    char note[sizeof kWrappedNote];
    std::memset(note, ' ', sizeof note - 1);
    note[sizeof note - 1] = 0;
    const char* name = CharsetMenuName(charset);
    while (*name == ' ') ++name;
    const std::string_view said = v.search.wrapped ? " Wrapped; found in " : " Found in ";
    std::memcpy(note, said.data(), said.size());
    const size_t room = sizeof note - 1 - said.size();
    std::memcpy(note + said.size(), name, std::min(room, std::strlen(name)));
    ShowSearchNote(v, note);
}

// Why a search by regular expression failed: the heading and the message
// of its window.
struct SearchProblem {
    const char* heading = "";
    RegexMessage message;
};

// The match in the view the search runs in; with a filter on, among the
// lines the text view shows.
void ShowMatchInView(Viewer& v, FilePos match, int length) {
    if (v.view.hexMode) {
        ShowHexMatch(v, match, length);
    } else if (v.filter.on) {
        ShowFoundMatchInFilter(v, match, length);
    } else {
        ShowFoundMatch(v, match, length);
    }
}

// A regular expression runs forward from topPos, or back from `before`.
SearchOutcome RegexFromTop(Viewer& v, SearchDirection direction, FilePos before, FilePos& match,
                           SearchProblem& problem) {
    if (!PrepareRegexFromSettings(v, problem.message)) {
        problem.heading = " The regular expression is not correct: ";
        return SearchOutcome::Failed;
    }
    FilePos length = 0;
    const auto run = [&](FilePos bound) {
        return direction == SearchDirection::Backward
                   ? RunRegexSearchBackward(v, bound, match, length, problem.message)
                   : RunRegexSearch(v, match, length, problem.message);
    };
    SearchOutcome r = run(before);
    // With a filter on, a match in a line it hides is passed over: the
    // search goes on from the next line (or, backwards, from the line's
    // start), until it comes round to the first match it passed over.
    if (v.filter.on && !v.view.hexMode) {
        const FilePos top = v.view.topPos;
        FilePos first = kNoPos;
        bool wrapped = false;
        while (r == SearchOutcome::Found && !LineShown(v, match)) {
            wrapped = wrapped || v.search.wrapped;
            if (match == first) {
                r = SearchOutcome::NotFound;
                break;
            }
            if (first == kNoPos) first = match;
            FilePos bound = before;
            if (direction == SearchDirection::Backward) {
                bound = LineStartOf(v, match, 0);
            } else {
                const FilePos next = NextLineStart(v, match, v.file.fileSize);
                v.view.topPos = next < v.file.fileSize ? next : 0;
                MarkTopStale(v.view);
            }
            r = run(bound);
        }
        v.view.topPos = top;
        MarkTopStale(v.view);
        v.search.wrapped = wrapped || v.search.wrapped;
    }
    if (r == SearchOutcome::Failed) problem.heading = " The search of the expression was stopped: ";
    if (r == SearchOutcome::Found) {
        ShowMatchInView(v, match, static_cast<int>(std::min<FilePos>(length, kBlockSize)));
        // F3 goes on after the match, as in the editors and pagers: \w+
        // steps from word to word, not into the word it found.
        const FilePos end = match + length;
        v.search.continuePos = end < v.file.fileSize ? end : 0;
        if (v.search.wrapped) ShowSearchNote(v, WrappedNote(v, direction));
    }
    return r;
}

// Runs the search: forward from topPos (the block is made to hold it
// first), or back from `before`, the first byte a match may not start at;
// shows the match in the view the search runs in.
SearchOutcome SearchFromTop(Viewer& v, SearchDirection direction, FilePos before, FilePos& match,
                            SearchProblem& problem) {
    if (IsOn(v.settings.optRegex)) return RegexFromTop(v, direction, before, match, problem);
    AllSetsPatterns all;
    if (!PrepareFormsFromSettings(v, all)) return SearchOutcome::NotFound;
    // With a filter on, the text view's search keeps to the lines it shows,
    // in the file's own set.
    const bool filtered = v.filter.on && !v.view.hexMode;
    const SearchPattern& p = all.patterns[0];
    SearchOutcome r = SearchOutcome::NotFound;
    int which = 0;
    if (direction == SearchDirection::Backward) {
        r = filtered ? SearchShownLinesBackward(v, p, before, match)
                     : RunSearchBackwardForms(v, all.forms, before, match, which);
    } else {
        FilePos top = v.view.topPos;
        if (!InBlock(v.file, top)) LoadBlockAt(v.file, v.system, top);
        uint16_t from = InBlock(v.file, top) ? static_cast<uint16_t>(top - v.file.windowStart) : v.file.blockLength;
        r = filtered ? SearchShownLines(v, p, from, match) : RunSearchForms(v, all.forms, from, match, which);
    }
    if (r == SearchOutcome::Found) {
        const SearchForm& form = all.forms.form[which];
        const bool switched = form.charset != v.settings.charset;
        // The page shows the match in the set it was found in.
        v.settings.charset = form.charset;
        ShowMatchInView(v, match, MatchLength(v, *form.pattern, match));
        if (switched) {
            ShowSetNote(v, form.charset);
        } else if (v.search.wrapped) {
            ShowSearchNote(v, WrappedNote(v, direction));
        }
    }
    return r;
}

void DrawSearchProblem(Viewer& v, const void* context) {
    const auto& problem = *static_cast<const SearchProblem*>(context);
    const int width = std::max({34, SearchLength(v) + 4, TextLength(problem.heading) + 4,
                                TextLength(problem.message.text) + 4});
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Search ", std::min(width, v.view.geometry.screenCols), 7, FrameStyle::Single);
    OpenWindow(v);
    DrawCentredLineAt(v, 2, problem.heading);
    DrawCentredLineAt(v, 3, reinterpret_cast<const char*>(v.settings.searchText));
    DrawCentredLineAt(v, 4, problem.message.text);
}

// The message of a failed regular expression; waits for a key or the mouse.
void ShowSearchProblem(Viewer& v, const SearchProblem& problem) {
    WindowOnScreen shown(v, DrawSearchProblem, &problem);
    DrawSearchProblem(v, &problem);
    WaitForKeyOrMouse(v);
    Redraw(v);
}

enum class DialogEnd { Cancelled, Accepted };

// The dialog's own loop: options by Alt keys and clicks, Ins pastes, the
// right button is Enter.
DialogEnd EditSearchText(Viewer& v, SearchEntry entry) {
    Console& c = v.console;
    InputState& in = v.dialog.input;
    in.field = kFieldSearch;
    in.charClass = kClassAny;
    in.fresh = true;
    PasteIntoField paste(c);
    StartInput(v);
    int optionsRow = DialogTop(v) + kOptionsRow, optionsCol = DialogLeft(v) + 1;
    for (;;) {
        bool acted = false;
        if (ReadClick(v)) {
            acted = true;
            const MouseClick& k = v.dialog.click;
            ClickRect window = WindowRect(v);
            // The keyboard takes its clicks first; one on its rectangle is
            // never a click outside the window, even where it hits no key.
            HookKeyboardClick(v);
            if (ClickOnKeyboard(v)) continue;
            // The label's rows: the label and the frame under it.
            ClickRect label{window.left, window.top + kKeyboardLabelRow, window.width, 1};
            if (LeftClickInside(v, label)) {
                if (!HookToggleKeyboard(v)) {
                    PutPageBack(v);
                    DrawSearchWindow(v, entry);
                    StartInput(v);
                }
                continue;
            }
            if (ClickOutside(v, window)) return DialogEnd::Cancelled;
            if (k.right) {
                c.PushKey(keys::Enter);
            } else if (k.row < window.top + 4) {
                c.PushKey(keys::Ins);
            } else if (k.row >= optionsRow && k.row < optionsRow + kOptionsLines) {
                for (const SearchOption& o : kSearchOptions) {
                    if (k.row == optionsRow + o.line && k.col >= optionsCol + o.column &&
                        k.col <= optionsCol + o.LastColumn()) {
                        ToggleOption(v, o);
                        DrawOptions(v);
                        DrawInput(v);
                    }
                }
            }
        }
        if (c.KeyWaiting()) {
            KeyWord key = c.ReadKey();
            if (const SearchOption* o = OptionOfKey(key)) {
                ToggleOption(v, *o);
                DrawOptions(v);
                DrawInput(v);
            } else if (key == keys::Ins) {
                if (entry == SearchEntry::Pasted && TakePiece(v, false)) {
                    in.fresh = false;
                    StartInput(v);
                }
            } else if (CharCode(key) == 0x1B) {
                return DialogEnd::Cancelled;
            } else if (key == keys::Enter || key == keys::PadEnter || CharCode(key) == kEnterChar) {
                return DialogEnd::Accepted;
            } else {
                in.upperCaseInput = false;
                InputKey(v, key);
            }
            continue;
        }
        if (!acted && WaitIdle(v).redrawn) {
            optionsRow = DialogTop(v) + kOptionsRow;
            optionsCol = DialogLeft(v) + 1;
        }
    }
}

// The dialog as it stands, with the typed text and the cursor, after a resize;
// the context is the dialog's SearchEntry.
void DrawSearchAgain(Viewer& v, const void* entry) {
    DrawSearchWindow(v, *static_cast<const SearchEntry*>(entry));
    DrawInput(v);
}

void CloseDialog(Viewer& v) {
    v.console.HideCursor();
    Redraw(v);
    DrawViewBar(v);
}

// The word-under-the-pointer commands start here: the cell under the pointer
// must show a byte of the file.
bool TakeWordUnderPointer(Viewer& v) {
    if (!v.startup.mousePresent) return false;
    MouseState m = v.console.MouseRead();
    const ScreenGeometry& g = v.view.geometry;
    int textRow = m.row - TextAreaStartRow(v.view);
    if (textRow < 0 || textRow >= g.textRows || m.col < 0 || m.col >= g.screenCols) return false;
    FilePos pos = v.view.page.cellPos[textRow * g.screenCols + m.col];
    if (pos == kNoPos) return false;
    v.search.mouseWordPos = pos;
    v.search.pasteCellCol = m.col;
    v.search.pasteCellRow = m.row;
    return TakePiece(v, true);
}

// The dialog, then the search from the top, or for a pasted word from the
// byte after it.
void RunSearchDialog(Viewer& v, SearchEntry entry) {
    DialogEnd end = DialogEnd::Cancelled;
    {
        WindowOnScreen shown(v, DrawSearchAgain, &entry, "The search");
        DrawSearchWindow(v, entry);
        end = EditSearchText(v, entry);
    }
    v.console.HideCursor();
    if (end == DialogEnd::Cancelled || SearchLength(v) == 0) {
        CloseDialog(v);
        return;
    }
    FilePos savedTop = v.view.topPos;
    SaveLastPos(v);
    BackPosition back = TakeBack(v);
    v.view.matchShown = false;
    Redraw(v);
    const SearchDirection direction = IsOn(v.settings.optBackward) ? SearchDirection::Backward : SearchDirection::Forward;
    v.search.lastBackward = direction == SearchDirection::Backward;
    // Back from the top of the page, or from the word taken from it.
    FilePos before = v.view.topPos;
    if (entry == SearchEntry::Pasted && v.search.mouseWordPos < v.file.fileSize) {
        before = v.search.mouseWordPos;
        v.view.topPos = v.search.mouseWordPos + 1;
        MarkTopStale(v.view);
    }
    // Where nothing is found, the same keys in the other keyboard layout
    // are offered once; taken with Enter, they become the search string and
    // are searched from the same place.
    const FilePos searchStart = v.view.topPos;
    bool offered = false;
    for (;;) {
        FilePos match = 0;
        SearchProblem problem;
        SearchOutcome r = SearchFromTop(v, direction, before, match, problem);
        PutBack(v, back);
        if (r == SearchOutcome::Found) return;
        if (r == SearchOutcome::Cancelled) {
            v.view.topPos = savedTop;
            MarkTopStale(v.view);
            CloseDialog(v);
            return;
        }
        v.search.lastSearchFound = false;
        v.view.topPos = entry == SearchEntry::Pasted ? v.view.lastTopPos : savedTop;
        MarkTopStale(v.view);
        Redraw(v);
        if (r == SearchOutcome::Failed) {
            ShowSearchProblem(v, problem);
            break;
        }
        uint8_t offer[kSearchTextSize];
        const bool offering = !offered && OtherLayoutOffer(v, offer);
        if (!ShowNotFound(v, offering ? offer : nullptr)) break;
        offered = true;
        SetSearchText(v, offer);
        v.view.topPos = searchStart;
        MarkTopStale(v.view);
    }
    DrawViewBar(v);
    // The dialog opens again at once with the same string.
    v.console.PushKey(keys::F7);
}

}  // namespace

void SearchDialog(Viewer& v) { RunSearchDialog(v, SearchEntry::Typed); }

void SearchDialogForward(Viewer& v) {
    v.settings.optBackward = kOff;
    RunSearchDialog(v, SearchEntry::Typed);
}

void SearchDialogBackward(Viewer& v) {
    v.settings.optBackward = kOn;
    RunSearchDialog(v, SearchEntry::Typed);
}

void SearchAgain(Viewer& v) { SearchAgainTowards(v, LastDirection(v)); }

void SearchPrevious(Viewer& v) { SearchAgainTowards(v, Opposite(LastDirection(v))); }

namespace {

// Where F3 goes on from: the match shown (the text page's, or the hex
// page's while its match stands on the page), else the top of the page.
bool GoesOnFromMatch(Viewer& v) {
    if (v.view.hexMode) return HexMatchOnPage(v);
    return v.view.matchShown;
}

}  // namespace

void SearchAgainTowards(Viewer& v, SearchDirection direction) {
    SearchState& s = v.search;
    if (!s.lastSearchFound) {
        Redraw(v);
        return;
    }
    SaveLastPos(v);
    BackPosition back = TakeBack(v);
    FilePos savedTop = v.view.topPos;
    // Going on from the match shown, the search that comes back to it has
    // been once through the whole file.
    const bool fromMatch = GoesOnFromMatch(v);
    const FilePos shownMatch = s.foundFirst;
    FilePos before = fromMatch ? shownMatch : savedTop;
    if (direction == SearchDirection::Forward) {
        FilePos start = fromMatch ? s.continuePos : savedTop;
        v.view.topPos = start;
        MarkTopStale(v.view);
        LoadBlockAt(v.file, v.system, start);
    }
    FilePos match = 0;
    SearchProblem problem;
    SearchOutcome r = SearchFromTop(v, direction, before, match, problem);
    PutBack(v, back);
    if (r == SearchOutcome::Found) {
        if (fromMatch && s.wrapped && match == shownMatch) ShowSearchNote(v, kOnlyMatchNote);
        return;
    }
    v.view.topPos = savedTop;
    MarkTopStale(v.view);
    if (r == SearchOutcome::NotFound || r == SearchOutcome::Failed) {
        s.lastSearchFound = false;
        Redraw(v);
        if (r == SearchOutcome::Failed) {
            ShowSearchProblem(v, problem);
        } else {
            ShowNotFound(v);
        }
    } else {
        Redraw(v);
    }
    DrawViewBar(v);
}

void EndSearchNote(Viewer& v) {
    if (!v.search.noteShown) return;
    v.search.noteShown = false;
    DrawTopLine(v);
}

void PasteWordSearch(Viewer& v) {
    if (!TakeWordUnderPointer(v)) return;
    SaveLastPos(v);
    BackPosition back = TakeBack(v);
    RunSearchDialog(v, SearchEntry::Pasted);
    PutBack(v, back);
}

void QuickSearch(Viewer& v, int morePieces) {
    for (int i = 0; i < morePieces; ++i) v.console.PushKey(keys::Ins);
    v.console.PushKey(keys::Enter);
    PasteWordSearch(v);
}

}  // namespace morlanta
