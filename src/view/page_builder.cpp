// The page builder. It reads the block of its input record in place, from
// buildOffset on, and lays the bytes out into the page buffers one byte per
// step; when the block runs out before the page is full the pass stops, the
// caller reads the next block and the build goes on where it stopped. On the
// way it notes the top of the page, the start of the second screen line and
// the start of the following page, which scrolling re-uses. Filling the
// record from the view and loading the blocks is page_show's part.
#include "view/page_builder.h"

#include <algorithm>
#include <cstring>

#include "files/charsets.h"
#include "files/utf8_cells.h"
#include "platform/cell_glyph.h"
#include "platform/cp866.h"
#include "view/highlight.h"
#include "view/html_filter.h"
#include "view/byte_classes.h"
#include "view/sgr_filter.h"

namespace morlanta {

namespace {

constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kTab = 0x09;
constexpr uint8_t kSpace = 0x20;
constexpr uint8_t kLeftStopperChar = '<';
constexpr uint8_t kRightStopperChar = '>';
// The keys keep the tab size within 2..16, and so does the builder with a
// value read from a damaged file (BuildOptions::widestTab says how wide).
// The class highlighting gives a substitute: a letter (CP 866 "А").
constexpr uint8_t kSubstituteClass = 0x80;
// How far before a cut the build asks for the bytes before the page's top,
// where the cut needs them: more than any byte looks ahead (a word of a
// 300-column row in UTF-8).
constexpr FilePos kQuestionAhead = 2048;

// One pass of a page build over the block of the input record. The running
// state lives in the caller's BuildState so that a page can go on in the
// next block. kStyles: the overstrike and colour filter is on; the class is
// made twice, so that a page without the filter pays nothing for it.
template <bool kStyles>
class PageBuild {
public:
    PageBuild(const BuildInput& in, BuildMode mode, BuildState& state, PageBuffers& page, PageNotes& notes)
        : in_(in),
          b_(state.resume),
          match_(state.match),
          page_(page),
          notes_(notes),
          data_(in.block.data),
          blockLen_(in.block.length),
          len_(in.block.length),
          windowStart_(in.block.windowStart),
          emptyBlockPos_(in.block.emptyBlockPos),
          cols_(in.geometry.cols),
          textCells_(in.geometry.textCells),
          margin_(std::min<uint16_t>(in.options.leftMargin, 20)),
          tabSize_(std::clamp<uint16_t>(in.options.tabSize, 2, std::max<uint16_t>(in.options.widestTab, 2))),
          columnOffset_(in.geometry.columnOffset),
          wrap_(in.options.wrap),
          wordWrap_(in.options.wordWrap),
          filter_(in.options.textFilter),
          tabulation_(in.options.tabulation),
          html_(in.options.htmlFilter),
          hideElements_(in.options.htmlFilter && !in.options.htmlTagsOnly),
          firstLineOnly_(mode == BuildMode::FirstLine),
          silent_(mode == BuildMode::FirstLine || mode == BuildMode::Silent),
          highlight_(in.options.highlight && mode == BuildMode::Show),
          styleCells_(kStyles && mode == BuildMode::Show),
          charset_(in.options.charset),
          utf8_(IsMultiByte(in.options.charset) || (in.options.mixedLines && state.resume.lineUtf8)),
          mixed_(in.options.mixedLines && !IsMultiByte(in.options.charset)),
          lastBlock_(in.block.windowStart + in.block.length >= in.block.fileSize),
          noteMatch_(in.match.note),
          cutSpacing_(in.cuts.spacing),
          cutMemo_(state.cut),
          hl_(in, state.resume.highlight),
          bytePos_(notes.bytePos) {}

    PassEnd Run() {
        const PassEnd end = Pass();
        notes_.bytePos = bytePos_;
        return end;
    }

private:
    // Steps of one pass: stretches of the block up to its end or to a cut.
    PassEnd Pass();
    PassEnd Stretch();
    enum class Cut { Made, NotMade, Unknown };
    void SetStretchEnd();
    Cut CutAt(FilePos at, FilePos& next);
    void CutLine();
    void NoteLastLf();
    bool NoteSecondLineIfDue();  // true: a first-line-only build is complete
    void NoteTop();
    void HiddenLeftTest(uint8_t raw);
    PassEnd PageEnd();
    PassEnd Suspend();

    // Laying bytes out.
    enum class Step { Next, PageComplete, BlockRanOut };
    Step PlaceByte(uint8_t ch);
    Step PlaceWide(uint8_t ch);
    Step TabStep();
    Step LineEnd(bool crlf);
    void AfterLineEnd();
    void Put(uint8_t ch);
    void PutGlyph(uint16_t column, uint8_t ch, FilePos pos, uint8_t attr);
    void LeftStopper();
    void RightStopper();
    void NewRow();
    void TakeLineSet();  // mixed lines: the set of the line that starts at b_.pos
    bool RestOfLineBlank() const;
    bool SkipRestOfLine();  // false: the block ran out first
    // A comment, a script or a style met in the skipped rest of a cut line:
    // not one, skipped past its end, or the block ran out first.
    enum class RestStep { Plain, Skipped, RanOut };
    RestStep HiddenInSkippedRest();
    void WordWrapCheck();
    uint16_t NextTabStop(uint16_t column) const;
    bool NoteMatch();  // false: the match cannot be shown
    uint8_t ControlGlyphAttr() const;
    // The overstrike and colour step: the byte at hand starts an SGR sequence
    // (read and passed), a struck character (its strokes read as one), or
    // neither; or it is to be read again from a block that starts at it.
    // Struck: the character shown is struckCh_, in the style struck_.
    enum class StyleOut { Text, Struck, Passed, Unread };
    StyleOut StyleStep(uint16_t start, uint16_t used);
    void StyleCell(uint16_t cell);

    // The character-set step: the character at the given offset, in CP 866,
    // and how many bytes of the block it takes. A UTF-8 sequence cut by the
    // end of a block that is not the file's last has length 0: it is read
    // whole from a block that starts at it; at the end of the file its bytes
    // show one by one as substitutes.
    // In UTF-8 a character is a grapheme cluster of one or two cells; a
    // cluster that may go on past the block is read again from the next.
    struct PageChar {
        uint8_t ch;
        uint8_t length;
        bool substitute;      // shown as a substitute: classified as a letter by highlighting
        uint8_t width = 1;    // cells
        bool reversed = false;  // drawn in the reverse of its colours (a malformed byte, a format character)
        bool control = false;   // a C1 control: the text filter hides it
        uint32_t glyph = 0;
    };
    PageChar CharAt(uint16_t offset) const {
        const uint8_t raw = data_[offset];
        if (!utf8_) return PageChar{charset_ == kCharsetDos ? raw : ToCp866(charset_, raw), 1, false};
        // ASCII ends its cluster unless a mark or a joiner may follow.
        if (raw < 0x80 && (raw < 0x21 || (offset + 1u < blockLen_ && !MayJoinCluster(data_[offset + 1])))) {
            return PageChar{raw, 1, false};
        }
        // A letter of CP 866 in two bytes (Cyrillic) that nothing joins: its CP 866 cell.
        if (raw >= 0xC2 && raw <= 0xDF && offset + 2u < blockLen_ && IsUtf8Continuation(data_[offset + 1]) &&
            !MayJoinCluster(data_[offset + 2])) {
            const char32_t cp = static_cast<char32_t>(((raw & 0x1F) << 6) | (data_[offset + 1] & 0x3F));
            const uint8_t look = kUtf8TwoByteLook[cp];
            if (look != 0 && Cp866ToUnicode(look) == cp) return PageChar{look, 2, false};
        }
        const TextCell c = DecodeUtf8Cell(data_ + offset, data_ + blockLen_, lastBlock_ || offset == 0);
        PageChar out{c.ch, c.length, c.kind != TextCellKind::Plain || c.ch == kSubstituteChar, c.width};
        out.reversed = c.kind == TextCellKind::Malformed || c.kind == TextCellKind::Format ||
                       c.kind == TextCellKind::Control;
        out.control = c.kind == TextCellKind::Control;
        out.glyph = c.glyph;
        return out;
    }

    // Highlighting and the HTML filter plug in here.
    void HighlightQuoteContext() { hl_.QuoteContext(b_.prevChar, b_.pos); }
    uint8_t HighlightClassify(uint16_t cell, uint8_t ch) {
        // A substitute is classified as a letter and keeps its own look.
        if (substitute_) {
            const CellLook look = hl_.Classify(kSubstituteClass, b_.pos, b_.col);
            page_.pageAttrs[cell] = look.attr;
            return ch;
        }
        const CellLook look = hl_.Classify(ch, b_.pos, b_.col);
        page_.pageAttrs[cell] = look.attr;
        if (look.isSpace) page_.cellIsSpace[cell] = 1;
        return look.ch;
    }
    // A byte left of the UnWrap window: only the states change.
    void HighlightTrack(uint8_t ch) { hl_.Classify(ch, b_.pos, b_.col); }
    void HighlightTab(uint16_t cell) {
        const CellLook look = hl_.Classify(kTab, b_.pos, b_.col);
        if (InText(cell)) page_.pageAttrs[cell] = look.attr;
    }
    void ResetLineHighlight() { hl_.ResetLineHighlight(); }
    bool ContinueTag();         // false: the block ran out inside the tag
    // How the HTML step leaves the current byte: text, the blank of a tag, or
    // nothing (a tag inside the head); or the block ran out inside a tag or a
    // comment; or the byte is to be read again from the next block.
    enum class HtmlOut { Text, TagSpace, Hidden, BlockRanOut, Unread };
    HtmlOut HtmlStep(uint8_t& ch);
    HtmlOut TagDone();
    void EnterHidden(HiddenContent content);
    bool SkipHiddenContent();  // false: the block ran out first
    bool HideUpTo(uint32_t end);
    bool ContinueComment();    // false: the block ran out first
    void RunOutInHidden(uint32_t tail);
    void PassCutsBefore(uint32_t offset);
    bool HeadHides(uint8_t ch);
    HtmlCursor HtmlAt() const {
        const BuildBlock& block = in_.block;
        return HtmlCursor{data_, len_, block.windowStart, lastBlock_ && !atCut_, b_.pos, bytePos_, utf8_};
    }

    // The file position of a block offset. An empty block (a read that found
    // nothing) keeps the windowStart of the block before it, so there the
    // position is the one the read was asked for.
    FilePos PosOfOffset(uint16_t offset) const {
        if (blockLen_ == 0) return emptyBlockPos_;
        return windowStart_ + offset;
    }

    uint16_t Cell() const { return static_cast<uint16_t>(b_.rowStart + b_.col); }
    bool InText(uint32_t cell) const { return cell < textCells_; }

    const BuildInput& in_;
    BuildResume& b_;
    MatchNotes& match_;
    PageBuffers& page_;
    PageNotes& notes_;
    const uint8_t* data_;
    const uint16_t blockLen_;
    uint16_t len_;           // where the stretch ends: the block's end or a cut
    bool atCut_ = false;     // len_ is a cut
    bool atQuestion_ = false;  // len_ is where the pass asks for the LF before the top
    const FilePos windowStart_;
    const FilePos emptyBlockPos_;
    const uint16_t cols_;
    const uint16_t textCells_;
    const uint16_t margin_;
    const uint16_t tabSize_;
    const uint16_t columnOffset_;
    const bool wrap_;
    const bool wordWrap_;
    const bool filter_;
    const bool tabulation_;
    const bool html_;
    const bool hideElements_;  // the HTML filter hides comments, scripts, styles and the head too
    const bool firstLineOnly_;  // the build ends at the start of the second screen line
    const bool silent_;         // characters only: no attributes, positions or TAB marks
    const bool highlight_;
    const bool styleCells_;  // the cells get the looks of the filter (a Show build)
    uint8_t struck_ = 0;     // the style of the struck character being laid out
    uint8_t struckCh_ = 0;   // the character it shows
    const uint8_t charset_;
    bool utf8_;              // the current line is read as UTF-8
    const bool mixed_;       // each line is UTF-8 or in the 8-bit set, as its bytes say
    const bool lastBlock_;  // the block ends at the end of the file
    bool substitute_ = false;  // the character being laid out is a substitute
    uint8_t width_ = 1;        // the cells it takes
    bool reversed_ = false;    // it is drawn in the reverse of its colours
    uint32_t glyph_ = 0;       // its glyph beyond CP 866
    uint16_t used_ = 0;        // the bytes it takes
    const bool noteMatch_;  // the cells of the match range are noted
    const FilePos cutSpacing_;
    CutMemo& cutMemo_;
    Highlighter hl_;
    bool tagClose_ = false;  // the next byte is the ">" of a tag begun in the last block
    FilePos bytePos_;        // the position of the last byte read (notes.bytePos while the pass runs)
};

// A tag that ran out of the last block ends in this one. Its ">" is read once
// more as the current byte, so that it stands for the tag's space with its
// own position, as a tag inside one block does.
template <bool kStyles>
bool PageBuild<kStyles>::ContinueTag() {
    HtmlCursor c = HtmlAt();
    if (!morlanta::ContinueTag(c)) {
        b_.pos = static_cast<uint16_t>(c.pos);
        return false;
    }
    b_.tagPending = false;
    b_.pos = static_cast<uint16_t>(c.pos - 1);
    tagClose_ = true;
    return true;
}

template <bool kStyles>
typename PageBuild<kStyles>::HtmlOut PageBuild<kStyles>::HtmlStep(uint8_t& ch) {
    if (tagClose_) {
        tagClose_ = false;
        ch = kSpace;
        return TagDone();
    }
    if (hideElements_ && ch == '<') {
        // A "<" whose name the block's end cuts off is read again from a block that starts at it.
        if (!lastBlock_ && ElementNameCut(data_, b_.pos, blockLen_)) return HtmlOut::Unread;
        b_.tagRole = TagRole::Other;
        if (CommentStartsAt(data_, b_.pos, blockLen_)) {
            // A comment may hold ">" and line ends: it ends at "-->" and stands
            // for one blank with the position of its ">".
            const uint32_t close = FindCommentEnd(data_, b_.pos + 1u, blockLen_);
            if (close != kNotFound) {
                b_.pos = static_cast<uint16_t>(close + 1);
                bytePos_ = PosOfOffset(static_cast<uint16_t>(close));
                ch = kSpace;
                PassCutsBefore(close + 1);
                return TagDone();
            }
            if (!lastBlock_) {
                b_.hidden = HiddenContent::Comment;
                RunOutInHidden(kCommentEndTail);
                return HtmlOut::BlockRanOut;
            }
            // Not closed before the end of the file: no comment, the "<" is
            // taken as the plain filter takes it.
        } else {
            b_.tagRole = RoleOfTag(data_, b_.pos, blockLen_);
        }
    }
    HtmlCursor c = HtmlAt();
    const TagStep tag = SkipTag(c, ch);
    b_.pos = static_cast<uint16_t>(c.pos);
    bytePos_ = c.bytePos;
    switch (tag) {
        case TagStep::Hidden:
            return TagDone();
        case TagStep::BlockRanOut:
            b_.tagPending = true;
            return HtmlOut::BlockRanOut;
        case TagStep::NotTag:
            break;
    }
    b_.tagRole = TagRole::Other;
    DecodeEntity(c, ch);
    b_.pos = static_cast<uint16_t>(c.pos);
    bytePos_ = c.bytePos;
    return HtmlOut::Text;
}

// A tag has been skipped: what it starts or ends takes effect. Inside the
// head only the title shows: the title's tags stand for blanks, no other does.
template <bool kStyles>
typename PageBuild<kStyles>::HtmlOut PageBuild<kStyles>::TagDone() {
    const TagRole role = b_.tagRole;
    b_.tagRole = TagRole::Other;
    if (!hideElements_) return HtmlOut::TagSpace;
    const bool wasInHead = b_.inHead;
    switch (role) {
        case TagRole::ScriptStart: EnterHidden(HiddenContent::Script); break;
        case TagRole::StyleStart: EnterHidden(HiddenContent::Style); break;
        case TagRole::HeadStart: b_.inHead = true; break;
        case TagRole::HeadEnd:
            b_.inHead = false;
            b_.inTitle = false;
            break;
        case TagRole::TitleStart: b_.inTitle = b_.inHead; break;
        case TagRole::TitleEnd: b_.inTitle = false; break;
        case TagRole::Other: break;
    }
    const bool titleTag = role == TagRole::TitleStart || role == TagRole::TitleEnd;
    if (wasInHead && b_.inHead && !titleTag && !b_.inTitle) return HtmlOut::Hidden;
    return HtmlOut::TagSpace;
}

// The content of a script or a style is hidden up to its end tag, at once:
// no page starts inside it. In the block that ends the file, where no end
// tag follows, it shows.
template <bool kStyles>
void PageBuild<kStyles>::EnterHidden(HiddenContent content) {
    const uint32_t end = FindEndTag(data_, b_.pos, blockLen_, content);
    if (end == kNotFound && lastBlock_) return;
    b_.hidden = content;
    HideUpTo(end);
}

// Hidden content up to its end, whatever the block holds beyond the stretch;
// the end tag itself is then read as a tag.
template <bool kStyles>
bool PageBuild<kStyles>::SkipHiddenContent() {
    if (b_.hidden == HiddenContent::Comment) return ContinueComment();
    return HideUpTo(FindEndTag(data_, b_.pos, blockLen_, b_.hidden));
}

template <bool kStyles>
bool PageBuild<kStyles>::HideUpTo(uint32_t end) {
    if (end == kNotFound) {
        RunOutInHidden(kEndTagTail);
        return false;
    }
    b_.hidden = HiddenContent::None;
    b_.pos = static_cast<uint16_t>(end);
    PassCutsBefore(end);
    return true;
}

// A comment that ran out of the last block ends in this one; its ">" is read
// once more as the comment's blank, as a tag's is.
template <bool kStyles>
bool PageBuild<kStyles>::ContinueComment() {
    const uint32_t close = FindCommentEnd(data_, b_.pos, blockLen_);
    if (close == kNotFound) {
        RunOutInHidden(kCommentEndTail);
        return false;
    }
    b_.hidden = HiddenContent::None;
    b_.tagRole = TagRole::Other;
    b_.pos = static_cast<uint16_t>(close);
    tagClose_ = true;
    PassCutsBefore(close + 1);
    return true;
}

// Hidden content that this block does not end: at the end of the file
// nothing follows; otherwise it goes on from the last `tail` bytes, which may
// begin its end, read again from a block that starts at them. The stretch
// ends there, so that the pass stops as soon as the byte at hand is laid out.
template <bool kStyles>
void PageBuild<kStyles>::RunOutInHidden(uint32_t tail) {
    const uint32_t at = lastBlock_ || blockLen_ <= tail ? blockLen_ : std::max<uint32_t>(b_.pos, blockLen_ - tail);
    b_.pos = static_cast<uint16_t>(at);
    PassCutsBefore(at);
    len_ = b_.pos;
    atCut_ = false;
    atQuestion_ = false;
}

// Hidden bytes make no rows: the cuts of a long line among them are passed by.
template <bool kStyles>
void PageBuild<kStyles>::PassCutsBefore(uint32_t offset) {
    if (cutSpacing_ == 0) return;
    const FilePos at = windowStart_ + offset;
    while (b_.nextCut < at) b_.nextCut += cutSpacing_;
    SetStretchEnd();
}

// Inside the head, outside its title, white space and line ends are hidden;
// any other text ends the head (a page that leaves out the head's end tag).
template <bool kStyles>
bool PageBuild<kStyles>::HeadHides(uint8_t ch) {
    if (b_.inTitle) return false;
    if (ch <= kSpace || ch == 0xFF) return true;
    b_.inHead = false;
    return false;
}

template <bool kStyles>
void PageBuild<kStyles>::NoteTop() {
    notes_.topOffset = b_.pos;
    notes_.nextLineOffset = b_.pos;
    notes_.topPos = PosOfOffset(b_.pos);
    notes_.nextLinePos = notes_.topPos;
    notes_.topNoted = true;
    b_.topMarked = true;
    b_.pageTop = notes_.topPos;
    TakeLineSet();
    if (cutSpacing_ > 0) b_.nextCut = (b_.pageTop / cutSpacing_ + 1) * cutSpacing_;
}

// A page's first pass notes its top before anything else (nothing is pending
// then); every pass goes on in stretches that end at the block's end or at a
// cut of a long line, where the line is cut and the next stretch begins.
template <bool kStyles>
PassEnd PageBuild<kStyles>::Pass() {
    b_.pos = notes_.buildOffset;
    if (!b_.topMarked) NoteTop();
    for (;;) {
        SetStretchEnd();
        const PassEnd end = Stretch();
        if (end == PassEnd::PageComplete) return end;
        if (atQuestion_ && b_.pos >= len_) {
            b_.cutQuestion = true;
            return end;
        }
        if (!atCut_ || b_.pos < len_) {
            NoteLastLf();
            return end;
        }
        CutLine();
    }
}

// The stretch ends at the next cut that is made inside the block, else at the
// block's end; cuts not made are passed by. A cut that needs the bytes before
// the page's top ends it kQuestionAhead bytes early, where the pass asks for
// them (only a page that reaches so far costs the read), so that nothing
// before the cut has looked ahead as if it were not made.
template <bool kStyles>
void PageBuild<kStyles>::SetStretchEnd() {
    len_ = blockLen_;
    atCut_ = false;
    atQuestion_ = false;
    if (cutSpacing_ == 0 || blockLen_ == 0) return;
    for (;;) {
        const FilePos at = b_.nextCut;
        if (at >= windowStart_ + blockLen_) return;
        FilePos next = at + cutSpacing_;
        const Cut cut = CutAt(at, next);
        if (cut == Cut::NotMade) {
            b_.nextCut = next;
            continue;
        }
        const FilePos offset = at - std::min(at, windowStart_);
        if (cut == Cut::Made) {
            len_ = static_cast<uint16_t>(std::max<FilePos>(offset, b_.pos));
            atCut_ = true;
        } else {
            len_ = static_cast<uint16_t>(std::max<FilePos>(offset - std::min(offset, kQuestionAhead), b_.pos));
            atQuestion_ = true;
        }
        return;
    }
}

// A cut is made at a multiple of the spacing when none of the kLineReach
// bytes before it is an LF (the start of the file counts as one). Where an
// LF in the block keeps it from being made, `next` comes out as the first
// multiple past the reach of that LF: no cut before it is made either.
template <bool kStyles>
typename PageBuild<kStyles>::Cut PageBuild<kStyles>::CutAt(FilePos at, FilePos& next) {
    if (cutMemo_.at == at) return cutMemo_.made ? Cut::Made : Cut::NotMade;
    if (at < kLineReach) return Cut::NotMade;
    const FilePos from = at - kLineReach;
    const FilePos inBlock = std::max(from, windowStart_);
    const void* lastLf = inBlock < at ? memrchr(data_ + (inBlock - windowStart_), kLf, at - inBlock) : nullptr;
    Cut cut = Cut::Unknown;
    if (lastLf != nullptr) {
        const FilePos lfPos = windowStart_ + static_cast<FilePos>(static_cast<const uint8_t*>(lastLf) - data_);
        next = std::max(next, ((lfPos + kLineReach) / cutSpacing_ + 1) * cutSpacing_);
        cut = Cut::NotMade;
    } else if (from >= windowStart_) {
        cut = Cut::Made;
    } else if (b_.lastLf != kNoPos && b_.lastLf >= from) {
        cut = Cut::NotMade;  // passed in an earlier block of this page
    } else if (from >= b_.pageTop) {
        cut = Cut::Made;
    } else if (in_.cuts.beforeTopKnown) {
        const bool lf = in_.cuts.lfBeforeTop != kNoPos && in_.cuts.lfBeforeTop >= from;
        cut = lf ? Cut::NotMade : Cut::Made;
    }
    if (cut != Cut::Unknown) cutMemo_ = CutMemo{at, cut == Cut::Made};
    return cut;
}

// The line is cut here as at a line end: the row ends (and in UnWrap mode
// the line), the skipped rest of a cut line and a tag being skipped end, and
// the bytes after the cut start afresh, on the first byte of a character.
// Bytes of the line were read on the row before the cut (no line end lies
// within the reach), so a cut never leaves an empty row of its own, only a
// row of bytes the text filter hides.
template <bool kStyles>
void PageBuild<kStyles>::CutLine() {
    if (b_.skipPending) {
        // The row already moved on when the skip began.
        notes_.cutRest = std::max(notes_.cutRest, b_.skipCount);
        b_.skipPending = false;
        b_.firstRestTab = false;
        b_.lineEndSeen = true;
        b_.sgr = SgrState{};
        ResetLineHighlight();
    } else {
        b_.tagPending = false;
        b_.tagRole = TagRole::Other;
        LeftStopper();
        // The line goes on past the cut in the set it was read in.
        const bool lineUtf8 = b_.lineUtf8;
        AfterLineEnd();
        if (mixed_) utf8_ = b_.lineUtf8 = lineUtf8;
    }
    tagClose_ = false;
    b_.inWord = false;
    if (utf8_) b_.pos = static_cast<uint16_t>(PastUtf8Continuations(data_, b_.pos, blockLen_));
    b_.nextCut += cutSpacing_;
}

// The last LF the page passed in this block, for the cuts in the next one.
template <bool kStyles>
void PageBuild<kStyles>::NoteLastLf() {
    if (cutSpacing_ == 0 || blockLen_ == 0) return;
    const FilePos from = std::max(b_.pageTop, windowStart_);
    const FilePos to = windowStart_ + std::min(b_.pos, blockLen_);
    if (from >= to) return;
    const uint8_t* first = data_ + (from - windowStart_);
    for (const uint8_t* p = data_ + (to - windowStart_); p > first;) {
        if (*--p == kLf) {
            b_.lastLf = windowStart_ + static_cast<FilePos>(p - data_);
            return;
        }
    }
}

template <bool kStyles>
PassEnd PageBuild<kStyles>::Stretch() {
    if (b_.skipPending && !SkipRestOfLine()) return Suspend();
    if (b_.tagPending && !ContinueTag()) return Suspend();
    if (b_.hidden != HiddenContent::None && !SkipHiddenContent()) return Suspend();

    for (;;) {
        if (!InText(Cell())) return PageEnd();
        if (b_.pos >= len_) return Suspend();
        if (NoteSecondLineIfDue()) return PageEnd();
        if (highlight_) HighlightQuoteContext();

        const uint8_t raw = data_[b_.pos];
        const PageChar fc = CharAt(b_.pos);
        if (fc.length == 0) return Suspend();  // the rest of the character is in the next block
        const uint16_t used = fc.length;
        uint8_t ch = fc.ch;
        substitute_ = fc.substitute;
        width_ = fc.width;
        reversed_ = fc.reversed;
        glyph_ = fc.glyph;
        used_ = used;
        b_.pos = static_cast<uint16_t>(b_.pos + used);
        bytePos_ = PosOfOffset(static_cast<uint16_t>(b_.pos - used));
        if (b_.col == 0) b_.col = margin_;
        HiddenLeftTest(raw);

        if (noteMatch_ && !NoteMatch()) {
            match_.notVisible = true;
            return PassEnd::PageComplete;
        }
        if constexpr (kStyles) {
            const StyleOut out = StyleStep(static_cast<uint16_t>(b_.pos - used), used);
            if (out == StyleOut::Struck) ch = struckCh_;
            if (out == StyleOut::Unread) {
                b_.pos = static_cast<uint16_t>(b_.pos - used);
                return Suspend();
            }
            if (out == StyleOut::Passed) continue;
        }
        if (html_) {
            const HtmlOut out = HtmlStep(ch);
            if (out == HtmlOut::Unread) {
                b_.pos = static_cast<uint16_t>(b_.pos - used);
                return Suspend();
            }
            b_.prevChar = raw;
            if (out == HtmlOut::BlockRanOut) return Suspend();
            if (out == HtmlOut::Hidden) continue;
            if (out == HtmlOut::Text && b_.inHead && HeadHides(ch)) continue;
        }
        b_.prevChar = raw;

        Step step = Step::Next;
        if (ch == kLf) {
            step = LineEnd(false);
        } else if (ch == kCr && b_.pos + 1 < len_ && data_[b_.pos] == kLf) {
            step = LineEnd(true);
        } else if (ch == kTab && tabulation_) {
            step = TabStep();
        } else if (filter_ && ((IsControlByte(ch) && !substitute_) || fc.control)) {
            continue;
        } else {
            step = PlaceByte(ch);
        }
        if (step == Step::PageComplete) return PageEnd();
        if (step == Step::BlockRanOut) return Suspend();
    }
}

template <bool kStyles>
bool PageBuild<kStyles>::NoteSecondLineIfDue() {
    if (b_.firstRowDone || Cell() < cols_) return false;
    if (!wrap_ && !b_.lineEndSeen) return false;
    uint16_t at = b_.pos;
    // Wrap mode with the filter on: a line that filled its row exactly takes
    // its line end along, so that the next screen line is the next line.
    if (wrap_ && filter_ && b_.col == cols_ && at + 2 < len_) {
        if (data_[at] == kLf) {
            at = static_cast<uint16_t>(at + 1);
        } else if (data_[at] == kCr && data_[at + 1] == kLf) {
            at = static_cast<uint16_t>(at + 2);
        }
    }
    notes_.nextLineOffset = at;
    notes_.nextLinePos = PosOfOffset(at);
    notes_.secondLineNoted = true;
    b_.firstRowDone = true;
    return firstLineOnly_;
}

template <bool kStyles>
void PageBuild<kStyles>::HiddenLeftTest(uint8_t raw) {
    if (columnOffset_ == 0 || b_.lineCol >= columnOffset_ || b_.hiddenLeft || raw == kSpace) return;
    if (raw > kSpace || !filter_) b_.hiddenLeft = true;
}

template <bool kStyles>
PassEnd PageBuild<kStyles>::Suspend() {
    LeftStopper();
    notes_.buildOffset = b_.pos;
    return PassEnd::BlockRanOut;
}

template <bool kStyles>
PassEnd PageBuild<kStyles>::PageEnd() {
    // Hidden content that runs on into the next block ends before the page does.
    if (b_.hidden != HiddenContent::None) return Suspend();
    if (b_.col == cols_ && !wrap_) {
        if (!filter_ || !RestOfLineBlank()) RightStopper();
        // The following page starts at the next line, not inside the rest of
        // the line that the last row cut off.
        LeftStopper();
        ResetLineHighlight();
        NewRow();
        if (!SkipRestOfLine()) return Suspend();
    }
    uint16_t p = b_.pos;
    // Wrap mode with the filter on: the line end of a row filled exactly
    // belongs to this page.
    if (b_.col == cols_ && filter_ && p + 2 < len_) {
        if (data_[p] == kLf) {
            p = static_cast<uint16_t>(p + 1);
        } else if (data_[p] == kCr && data_[p + 1] == kLf) {
            p = static_cast<uint16_t>(p + 2);
        }
    }
    notes_.buildOffset = p;
    b_.rowStart = 0;
    b_.col = 0;
    b_.lineCol = 0;
    return PassEnd::PageComplete;
}

template <bool kStyles>
void PageBuild<kStyles>::Put(uint8_t ch) {
    const uint16_t cell = Cell();
    if (!InText(cell)) return;
    if (highlight_) ch = HighlightClassify(cell, ch);
    if (kStyles && styleCells_) StyleCell(cell);
    page_.pageChars[cell] = ch;
    page_.pageGlyphs[cell] = glyph_;
    if (silent_) return;
    page_.cellPos[cell] = bytePos_;
    if (reversed_) {
        const uint8_t a = highlight_ ? page_.pageAttrs[cell] : in_.colours.text;
        page_.pageAttrs[cell] = static_cast<uint8_t>((a << 4) | (a >> 4));
    }
    if (width_ == 2 && InText(cell + 1u)) {
        // The second cell of a wide character: its colours and position.
        page_.pageChars[cell + 1] = kSpace;
        page_.pageGlyphs[cell + 1] = kGlyphContinuation;
        page_.pageAttrs[cell + 1] = page_.pageAttrs[cell];
        page_.cellStyle[cell + 1] = page_.cellStyle[cell];
        page_.cellPos[cell + 1] = bytePos_;
    }
}

template <bool kStyles>
void PageBuild<kStyles>::PutGlyph(uint16_t column, uint8_t ch, FilePos pos, uint8_t attr) {
    const uint32_t cell = static_cast<uint32_t>(b_.rowStart) + column;
    if (!InText(cell)) return;
    page_.pageChars[cell] = ch;
    page_.pageGlyphs[cell] = 0;
    if (silent_) return;
    page_.pageAttrs[cell] = attr;
    page_.cellPos[cell] = pos;
}

template <bool kStyles>
uint8_t PageBuild<kStyles>::ControlGlyphAttr() const {
    return in_.options.highlight && in_.options.hlControl ? in_.colours.control : in_.colours.text;
}

template <bool kStyles>
void PageBuild<kStyles>::LeftStopper() {
    if (wrap_ || !b_.hiddenLeft) return;
    PutGlyph(margin_, kLeftStopperChar, kNoPos, in_.colours.stopper);
    b_.hiddenLeft = false;
}

template <bool kStyles>
void PageBuild<kStyles>::RightStopper() { PutGlyph(static_cast<uint16_t>(cols_ - 1), kRightStopperChar, kNoPos, in_.colours.stopper); }

template <bool kStyles>
void PageBuild<kStyles>::NewRow() {
    b_.col = margin_;
    b_.lineCol = 0;
    b_.rowStart = static_cast<uint16_t>(b_.rowStart + cols_);
}

template <bool kStyles>
void PageBuild<kStyles>::AfterLineEnd() {
    b_.lineEndSeen = true;
    b_.sgr = SgrState{};
    ResetLineHighlight();
    NewRow();
    TakeLineSet();
}

// A line is UTF-8 when its bytes up to its LF (or the block's end, which
// may cut its last character) are valid UTF-8 with a multi-byte character.
template <bool kStyles>
void PageBuild<kStyles>::TakeLineSet() {
    if (!mixed_) return;
    const uint8_t* from = data_ + std::min<uint16_t>(b_.pos, blockLen_);
    const void* lf = std::memchr(from, kLf, static_cast<size_t>(data_ + blockLen_ - from));
    const size_t n = static_cast<size_t>((lf != nullptr ? static_cast<const uint8_t*>(lf) : data_ + blockLen_) - from);
    const Utf8Evidence e = CountUtf8Evidence(from, n);
    b_.lineUtf8 = e.malformed == 0 && e.multiByte > 0;
    utf8_ = b_.lineUtf8;
}

template <bool kStyles>
typename PageBuild<kStyles>::Step PageBuild<kStyles>::PlaceByte(uint8_t ch) {
    if (width_ == 2) return PlaceWide(ch);
    if (b_.col < cols_ - 1) {
        if (columnOffset_ > 0 && b_.lineCol < columnOffset_) {
            b_.lineCol = static_cast<uint16_t>(b_.lineCol + 1);
            if (highlight_) HighlightTrack(ch);
            return Step::Next;
        }
        Put(ch);
        b_.col = static_cast<uint16_t>(b_.col + 1);
        WordWrapCheck();
        return Step::Next;
    }
    if (b_.col == cols_ - 1) {
        if (wrap_ || (filter_ && RestOfLineBlank())) {
            Put(ch);
            b_.col = static_cast<uint16_t>(b_.col + 1);
            WordWrapCheck();
        } else {
            RightStopper();
            b_.col = static_cast<uint16_t>(b_.col + 1);
        }
        return Step::Next;
    }
    // The row is full.
    LeftStopper();
    NewRow();
    if (wrap_) {
        Put(ch);
        b_.col = static_cast<uint16_t>(b_.col + 1);
        WordWrapCheck();
        return Step::Next;
    }
    ResetLineHighlight();
    return SkipRestOfLine() ? Step::Next : Step::BlockRanOut;
}

// A character of two cells is never split: in Wrap mode one that does not
// fit in the row starts the next; in UnWrap mode it is cut off whole and the
// stopper shows. Scrolled half out at the left, its other half stays blank.
template <bool kStyles>
typename PageBuild<kStyles>::Step PageBuild<kStyles>::PlaceWide(uint8_t ch) {
    if (b_.col < cols_ && columnOffset_ > 0 && b_.lineCol < columnOffset_) {
        b_.lineCol = static_cast<uint16_t>(b_.lineCol + 2);
        if (highlight_) HighlightTrack(ch);
        if (b_.lineCol > columnOffset_) {
            b_.col = static_cast<uint16_t>(margin_ + (b_.lineCol - columnOffset_));
            b_.lineCol = columnOffset_;
        }
        return Step::Next;
    }
    if (b_.col + 2 < cols_) {
        Put(ch);
        b_.col = static_cast<uint16_t>(b_.col + 2);
        WordWrapCheck();
        return Step::Next;
    }
    if (b_.col + 2 == cols_) {
        if (wrap_ || (filter_ && RestOfLineBlank())) {
            Put(ch);
            b_.col = static_cast<uint16_t>(b_.col + 2);
            WordWrapCheck();
        } else {
            RightStopper();
            b_.col = cols_;
        }
        return Step::Next;
    }
    if (b_.col + 1 == cols_) {
        if (wrap_) {
            // The last cell of the row stays blank; the character is read
            // again at the start of the next row (or of the next page).
            b_.pos = static_cast<uint16_t>(b_.pos - used_);
            b_.col = cols_;
            return Step::Next;
        }
        RightStopper();
        b_.col = cols_;
        return Step::Next;
    }
    // The row is full.
    LeftStopper();
    NewRow();
    if (wrap_) {
        Put(ch);
        b_.col = static_cast<uint16_t>(b_.col + 2);
        WordWrapCheck();
        return Step::Next;
    }
    ResetLineHighlight();
    return SkipRestOfLine() ? Step::Next : Step::BlockRanOut;
}

template <bool kStyles>
uint16_t PageBuild<kStyles>::NextTabStop(uint16_t column) const {
    const int lineColumn = column + columnOffset_ - margin_;
    const int stop = (lineColumn / tabSize_ + 1) * tabSize_;
    return static_cast<uint16_t>(stop - columnOffset_ + margin_);
}

template <bool kStyles>
typename PageBuild<kStyles>::Step PageBuild<kStyles>::TabStep() {
    for (;;) {
        if (highlight_) HighlightTab(Cell());
        if (!filter_ && b_.lineCol >= columnOffset_ && b_.col != cols_) {
            PutGlyph(b_.col, kTab, bytePos_, ControlGlyphAttr());
        }
        if (columnOffset_ > 0 && b_.lineCol < columnOffset_) {
            b_.lineCol = static_cast<uint16_t>((b_.lineCol / tabSize_ + 1) * tabSize_);
            if (b_.lineCol >= columnOffset_) b_.col = static_cast<uint16_t>(b_.lineCol - columnOffset_ + margin_);
            return Step::Next;
        }
        if (!wrap_) {
            if (b_.col < cols_ - 1) {
                if (!silent_ && InText(Cell())) page_.cellFromTab[Cell()] = 1;
                b_.col = NextTabStop(b_.col);
                if (b_.col < cols_ - 1) return Step::Next;
            }
            // The TAB reaches the last column: the rest of the line is cut.
            LeftStopper();
            if (!(filter_ && RestOfLineBlank())) RightStopper();
            ResetLineHighlight();
            NewRow();
            return SkipRestOfLine() ? Step::Next : Step::BlockRanOut;
        }
        if (b_.col >= cols_) {
            NewRow();
            if (!InText(Cell())) {
                // The row after the last one: the TAB starts the following page.
                b_.pos = static_cast<uint16_t>(b_.pos - 1);
                return Step::PageComplete;
            }
            continue;
        }
        if (!silent_ && InText(Cell())) page_.cellFromTab[Cell()] = 1;
        b_.col = NextTabStop(b_.col);
        if (b_.col > cols_ - 1) b_.col = cols_;
        WordWrapCheck();
        return Step::Next;
    }
}

template <bool kStyles>
typename PageBuild<kStyles>::Step PageBuild<kStyles>::LineEnd(bool crlf) {
    const FilePos firstPos = bytePos_;
    if (filter_) {
        if (crlf) b_.pos = static_cast<uint16_t>(b_.pos + 1);
        LeftStopper();
        AfterLineEnd();
        return Step::Next;
    }
    const uint8_t attr = ControlGlyphAttr();
    const uint8_t firstGlyph = crlf ? kCr : kLf;
    if (b_.col + 2 <= cols_) {
        const uint16_t at = b_.col;
        PutGlyph(at, firstGlyph, firstPos, attr);
        const bool stopperOnCr = !wrap_ && b_.hiddenLeft && at == margin_;
        if (crlf) b_.pos = static_cast<uint16_t>(b_.pos + 1);
        LeftStopper();
        if (crlf && !stopperOnCr) PutGlyph(static_cast<uint16_t>(at + 1), kLf, firstPos + 1, attr);
        AfterLineEnd();
        return Step::Next;
    }
    if (b_.col == cols_ - 1) {
        if (wrap_) {
            PutGlyph(b_.col, firstGlyph, firstPos, attr);
            if (crlf) {
                // The LF stays unread: it shows alone at the start of the next row.
                b_.col = cols_;
                return Step::Next;
            }
            AfterLineEnd();
            return Step::Next;
        }
        if (crlf) {
            RightStopper();
            b_.pos = static_cast<uint16_t>(b_.pos + 1);
            LeftStopper();
        } else {
            LeftStopper();
            PutGlyph(b_.col, kLf, firstPos, attr);
        }
        AfterLineEnd();
        return Step::Next;
    }
    // The row is full.
    if (wrap_) {
        // The line end stays unread and shows at the start of the next row.
        b_.pos = static_cast<uint16_t>(b_.pos - 1);
        NewRow();
        return Step::Next;
    }
    RightStopper();
    if (crlf) b_.pos = static_cast<uint16_t>(b_.pos + 1);
    LeftStopper();
    AfterLineEnd();
    return Step::Next;
}

template <bool kStyles>
bool PageBuild<kStyles>::RestOfLineBlank() const {
    const uint32_t p = b_.pos;
    if (p + 2 >= len_) return false;
    if (data_[p] == kLf) return true;
    if (data_[p] == kCr && data_[p + 1] == kLf) return true;
    if (p + 20 >= len_) return false;
    for (uint32_t i = p; i < p + 20; ++i) {
        if (data_[i] == kCr || data_[i] == kLf) return true;
        // The reset that ends a line of man or git output is no text.
        if (kStyles && data_[i] == kEscape) {
            const SeqScan seq = ScanSgrSequence(data_, i, len_);
            if (seq.kind == SeqKind::Sgr) {
                i += seq.length - 1u;
                continue;
            }
        }
        if (data_[i] != kSpace) return false;
    }
    return false;
}

template <bool kStyles>
bool PageBuild<kStyles>::SkipRestOfLine() {
    uint32_t count = b_.skipPending ? b_.skipCount : 0;
    b_.skipPending = false;
    const bool hide = hideElements_;
    constexpr bool styles = kStyles;
    bool inBlock = true;
    if (hide && b_.hidden != HiddenContent::None) {
        // Hidden content that ran out of the last block; a comment's ">" is skipped as a byte.
        inBlock = SkipHiddenContent();
        tagClose_ = false;
    }
    while (inBlock && b_.pos < len_) {
        const uint8_t raw = data_[b_.pos];
        if (hide && raw == '<') {
            const RestStep step = HiddenInSkippedRest();
            if (step == RestStep::Skipped) continue;
            if (step == RestStep::RanOut) break;
        }
        if (styles && raw == kEscape) {
            // An SGR sequence takes no column.
            const SeqScan seq = ScanSgrSequence(data_, b_.pos, len_);
            if (seq.kind == SeqKind::Sgr) {
                b_.pos = static_cast<uint16_t>(b_.pos + seq.length);
                continue;
            }
        }
        b_.pos = static_cast<uint16_t>(b_.pos + 1);
        if (styles && raw == kBackspace) {
            // A struck character takes the column of the one it strikes.
            if (count > 0) --count;
            continue;
        }
        if (raw == kLf) {
            notes_.cutRest = static_cast<uint16_t>(std::max<uint32_t>(notes_.cutRest, std::min<uint32_t>(count, 0xFFFF)));
            b_.firstRestTab = false;
            b_.lineEndSeen = true;
            b_.sgr = SgrState{};
            ResetLineHighlight();
            TakeLineSet();
            return true;
        }
        // A UTF-8 character counts the cells it takes, whatever its length.
        // (A valid character is passed whole; a byte of none shows as one cell.)
        if (utf8_ && raw >= 0x80) {
            char32_t cp = 0;
            const int n = DecodeUtf8CodePoint(data_ + b_.pos - 1, data_ + len_, cp);
            if (n > 0) {
                b_.pos = static_cast<uint16_t>(b_.pos - 1 + n);
                count += static_cast<uint32_t>(Utf8CellsOf(cp));
            } else {
                ++count;
            }
            count = std::min<uint32_t>(count, 0xFFFF);
            continue;
        }
        ++count;
        if (raw == kTab) {
            count = (count / tabSize_ + 1) * tabSize_;
            if (!b_.firstRestTab) {
                count += tabSize_;
                b_.firstRestTab = true;
            }
        }
        // A cut line may be far longer than any cut End of line can use.
        count = std::min<uint32_t>(count, 0xFFFF);
    }
    b_.skipCount = static_cast<uint16_t>(count);
    b_.skipPending = true;
    return false;
}

// Hidden content joins lines on a row, and so it does in the skipped rest of
// a cut line: the skip goes on past its end, as it would when the window is
// scrolled right to show it. The hidden part counts no columns.
template <bool kStyles>
typename PageBuild<kStyles>::RestStep PageBuild<kStyles>::HiddenInSkippedRest() {
    const uint32_t at = b_.pos + 1u;  // after the "<"
    if (!lastBlock_ && ElementNameCut(data_, at, blockLen_)) {
        // Read again, from a block that starts at the "<".
        len_ = b_.pos;
        atCut_ = false;
        atQuestion_ = false;
        return RestStep::RanOut;
    }
    if (CommentStartsAt(data_, at, blockLen_)) {
        const uint32_t close = FindCommentEnd(data_, at + 1, blockLen_);
        if (close != kNotFound) {
            b_.pos = static_cast<uint16_t>(close + 1);
            PassCutsBefore(close + 1);
            return RestStep::Skipped;
        }
        if (lastBlock_) return RestStep::Plain;
        b_.pos = static_cast<uint16_t>(at);
        b_.hidden = HiddenContent::Comment;
        RunOutInHidden(kCommentEndTail);
        return RestStep::RanOut;
    }
    const TagRole role = RoleOfTag(data_, at, blockLen_);
    if (role != TagRole::ScriptStart && role != TagRole::StyleStart) return RestStep::Plain;
    const HiddenContent content = role == TagRole::ScriptStart ? HiddenContent::Script : HiddenContent::Style;
    const uint32_t end = FindEndTag(data_, at, blockLen_, content);
    if (end == kNotFound && lastBlock_) return RestStep::Plain;
    b_.pos = static_cast<uint16_t>(at);
    b_.hidden = content;
    return HideUpTo(end) ? RestStep::Skipped : RestStep::RanOut;
}

template <bool kStyles>
void PageBuild<kStyles>::WordWrapCheck() {
    if (!wrap_ || !wordWrap_ || b_.pos >= len_) return;
    const PageChar nextChar = CharAt(b_.pos);
    const uint8_t next = nextChar.substitute ? kSubstituteClass : nextChar.ch;
    if (!IsWordOrSymbol(next)) {
        b_.inWord = false;
        return;
    }
    if (b_.inWord) return;
    b_.inWord = true;
    const int limit = cols_ - 4 - margin_;
    int count = 0;
    uint32_t at = b_.pos;
    for (;;) {
        if (count >= limit - 1 || at >= len_) return;  // too long to move, or unknown length
        const PageChar c = CharAt(static_cast<uint16_t>(at));
        if (c.length == 0) return;  // the word goes on in the next block: unknown length
        at += c.length;
        count += c.width;
        if (!IsWordOrSymbol(c.substitute ? kSubstituteClass : c.ch)) break;
    }
    if (b_.col + count > cols_) NewRow();
}

// The bytes a sequence may take: up to a cut of a long line (the bytes after
// it start afresh), else the whole block, whose end may cut the sequence:
// then it is read again from a block that starts at it, unless nothing
// follows the block (the file's end, or a block that starts at it already).
template <bool kStyles>
typename PageBuild<kStyles>::StyleOut PageBuild<kStyles>::StyleStep(uint16_t start, uint16_t used) {
    struck_ = 0;
    const uint16_t end = atCut_ ? len_ : blockLen_;
    const bool final = lastBlock_ || atCut_ || start == 0;
    const uint8_t raw = data_[start];
    if (raw == kEscape) {
        const SeqScan seq = ScanSgrSequence(data_, start, end);
        if (seq.kind == SeqKind::CutOff && !final) return StyleOut::Unread;
        if (seq.kind != SeqKind::Sgr) return StyleOut::Text;
        ApplySgr(b_.sgr, data_ + start, seq.length);
        b_.pos = static_cast<uint16_t>(start + seq.length);
        return StyleOut::Passed;
    }
    if (b_.pos < end && data_[b_.pos] != kBackspace) return StyleOut::Text;
    const StruckChar s = ScanOverstrike(data_, start, used, end, utf8_);
    if (s.cutOff && !final) return StyleOut::Unread;
    if (s.style == 0) return StyleOut::Text;
    const PageChar c = CharAt(static_cast<uint16_t>(start + s.shown));
    struckCh_ = c.ch;
    substitute_ = c.substitute;
    width_ = c.width;
    reversed_ = c.reversed;
    glyph_ = c.glyph;
    used_ = s.length;
    struck_ = s.style;
    b_.pos = static_cast<uint16_t>(start + s.length);
    return StyleOut::Struck;
}

// The cell's colours under the SGR state, and its bold and underline: the
// screen's own where it shows them, else the number colour for bold and the
// string colour for underline, where no sequence set other colours.
template <bool kStyles>
void PageBuild<kStyles>::StyleCell(uint16_t cell) {
    const uint8_t style = static_cast<uint8_t>(struck_ | b_.sgr.style);
    const bool coloured = b_.sgr.fg != kTextColour || b_.sgr.bg != kTextColour || b_.sgr.reverse;
    if (style == 0 && !coloured) return;
    if (coloured) page_.pageAttrs[cell] = SgrAttr(b_.sgr, page_.pageAttrs[cell]);
    if (in_.options.textStyles) {
        page_.cellStyle[cell] = style;
    } else if (!coloured && style != 0) {
        page_.pageAttrs[cell] = (style & kStyleBold) ? in_.colours.number : in_.colours.string;
    }
}

template <bool kStyles>
bool PageBuild<kStyles>::NoteMatch() {
    if (match_.endSeen) return true;
    const MatchRange& s = in_.match;
    const FilePos at = bytePos_;
    // A character of several bytes (a cluster) holds the match's first byte
    // anywhere in it: the mark starts at its cell.
    if (at + std::max<uint16_t>(used_, 1) <= s.first) return true;
    const int screenRow = b_.rowStart / cols_ + in_.geometry.firstTextRow;
    if (!match_.startSeen && at <= s.first) {
        if (!wrap_ && b_.col > 60) return false;
        match_.startRow = screenRow;
        match_.startCol = b_.col;
        match_.startSeen = true;
        return true;
    }
    if (!match_.startSeen) return false;
    if (at < s.end) return true;
    if (!wrap_ && b_.col > cols_ - 1) return false;
    match_.endRow = screenRow;
    match_.endCol = b_.col + (s.end + 1 == in_.block.fileSize ? 1 : 0);
    match_.endSeen = true;
    return true;
}

}  // namespace

void StartPageBuild(const MatchRange& match, BuildState& state, PageNotes& notes) {
    state.resume = BuildResume{};
    notes.cutRest = 0;
    if (match.note) state.match = MatchNotes{};
}

PassEnd BuildPass(const BuildInput& in, BuildMode mode, BuildState& state, PageBuffers& page, PageNotes& notes) {
    if (in.options.styleFilter) {
        PageBuild<true> build(in, mode, state, page, notes);
        return build.Run();
    }
    PageBuild<false> build(in, mode, state, page, notes);
    return build.Run();
}

void ClearPageBuffers(PageBuffers& page, int cells, uint8_t textAttr) {
    std::fill_n(page.pageChars, cells, kSpace);
    std::fill_n(page.pageAttrs, cells, textAttr);
    std::fill_n(page.pageGlyphs, cells, uint32_t{0});
    std::fill_n(page.cellPos, cells, kNoPos);
    std::fill_n(page.cellFromTab, cells, uint8_t{0});
    std::fill_n(page.cellIsSpace, cells, uint8_t{0});
    std::fill_n(page.cellStyle, cells, uint8_t{0});
}

void CopyPageCells(const PageBuffers& source, int from, PageBuffers& target, int to, int n) {
    std::copy_n(source.pageChars + from, n, target.pageChars + to);
    std::copy_n(source.pageAttrs + from, n, target.pageAttrs + to);
    std::copy_n(source.pageGlyphs + from, n, target.pageGlyphs + to);
    std::copy_n(source.cellPos + from, n, target.cellPos + to);
    std::copy_n(source.cellFromTab + from, n, target.cellFromTab + to);
    std::copy_n(source.cellIsSpace + from, n, target.cellIsSpace + to);
    std::copy_n(source.cellStyle + from, n, target.cellStyle + to);
}

}  // namespace morlanta
