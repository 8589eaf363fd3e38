/*
 * Lets the rest of the program drive the page with a Viewer alone: each wrapper picks out the
 * records the view code works on and passes them to the overload of the same name that takes them.
 * Vertical moves first check the filter and go to its own moves while it is on. The look of the
 * page is worked out afresh for each call, and the window watcher's callbacks reach back into the
 * same Viewer through a context pointer.
 */
#include "ui/view_commands.h"

#include "view/file_follow.h"
#include "viewer.h"

namespace morlanta {

PageLook PageLookOf(const Viewer& v) {
    const Attributes& a = v.attrs;
    PageLook look;
    // The list is positional, so its order must match the order in which the page code reads the
    // colours.
    look.colours = {a.TextAttr,   a.StopperAttr, a.ControlAttr, a.NumberAttr, a.CommentAttr,
                    a.StringAttr, a.SymbolAttr,  a.PseudoAttr,  a.BoxAttr};
    look.shiftBarShown = v.events.shiftBar;
    look.textStyles = v.console.ShowsTextStyles();
    return look;
}

// The look is a snapshot taken here: a bundle kept across a change of shiftBar would still carry
// the old value, so the wrappers make a new one for each call.
ViewRecords ViewOf(Viewer& v) {
    return ViewRecords{v.view, v.build, v.file, v.settings, v.console, PageLookOf(v), v.system};
}

// Only a shrunk file moves the view; the search's continue position goes along because it too may
// lie past the new end.
void TakeViewedFileSize(Viewer& v) {
    if (TakeCurrentFileSize(v.file, v.system) == SizeChange::Shrank) FollowShrunkFile(ViewOf(v), v.search.continuePos);
}

namespace {

// The cast is unchecked: the context must be the Viewer pointer that ViewWatcher stored.
Viewer& ViewerOf(void* context) { return *static_cast<Viewer*>(context); }

void TopOffsetGone(void* context) { ViewerOf(context).view.topOffsetStale = true; }

void BuildFromBlockStart(void* context) { ViewerOf(context).view.buildOffset = 0; }

void SizeTakenAgain(void* context) {
    Viewer& v = ViewerOf(context);
    ClampViewToSize(v.view, v.build, v.search.continuePos, v.file.fileSize);
}

}  // namespace

// The three callbacks share one signature, so a swapped pair would still compile. The watcher
// keeps the address of v, which must outlive it.
WindowWatcher ViewWatcher(Viewer& v) { return WindowWatcher{TopOffsetGone, BuildFromBlockStart, SizeTakenAgain, &v}; }

// The argument's type picks the overload, so these reach the screen's own routines and do not call
// themselves.
void Redraw(Viewer& v) { Redraw(v.view.screen); }
void RedrawTopLine(Viewer& v) { RedrawTopLine(v.view.screen); }
void PutViewBack(Viewer& v) { PutViewBack(v.view.screen); }
bool FollowResize(Viewer& v) { return FollowResize(v.view.screen); }

BuildInput BuildInputOf(const Viewer& v) { return BuildInputOf(v.file, v.settings, v.view, PageLookOf(v)); }
void PrepareRebuild(Viewer& v) { PrepareRebuild(ViewOf(v)); }
void BuildPage(Viewer& v, BuildMode mode) { BuildPage(ViewOf(v), mode); }
void BuildPageNotingMatch(Viewer& v, BuildMode mode, FilePos first, FilePos end) {
    BuildPageNotingMatch(ViewOf(v), mode, first, end);
}
void ShowBlockAsPage(Viewer& v) { ShowBlockAsPage(ViewOf(v)); }
void LayOutPage(Viewer& v) { LayOutPage(ViewOf(v)); }
void NoteSecondLine(Viewer& v) { NoteSecondLine(ViewOf(v)); }
void ClearPage(Viewer& v) { ClearPage(ViewOf(v)); }
void CopyPageToScreen(Viewer& v) { CopyPageToScreen(ViewOf(v)); }
void BlankTextArea(Viewer& v) { BlankTextArea(ViewOf(v)); }

void SaveLastPos(Viewer& v) { SaveLastPos(v.view, v.settings); }
void BackToLast(Viewer& v) { BackToLast(ViewOf(v)); }
bool PrevScreenLine(Viewer& v) { return PrevScreenLine(ViewOf(v)); }
// While a filter is on, the vertical moves are the filtered view's.
bool LineDown(Viewer& v) { return v.filter.on ? v.filter.moves.lineDown(v) : LineDown(ViewOf(v)); }
// The filter's moves are called without a null check, so they must be set before filter.on is.
bool LineUp(Viewer& v) { return v.filter.on ? v.filter.moves.lineUp(v) : LineUp(ViewOf(v)); }
bool PageDown(Viewer& v) { return v.filter.on ? v.filter.moves.pageDown(v) : PageDown(ViewOf(v)); }
bool PageUp(Viewer& v) { return v.filter.on ? v.filter.moves.pageUp(v) : PageUp(ViewOf(v)); }
void TenPagesUp(Viewer& v) { v.filter.on ? v.filter.moves.tenPagesUp(v) : TenPagesUp(ViewOf(v)); }
void TenPagesDown(Viewer& v) { v.filter.on ? v.filter.moves.tenPagesDown(v) : TenPagesDown(ViewOf(v)); }
void StartOfFile(Viewer& v) { v.filter.on ? v.filter.moves.startOfFile(v) : StartOfFile(ViewOf(v)); }
void EndOfFile(Viewer& v) { v.filter.on ? v.filter.moves.endOfFile(v) : EndOfFile(ViewOf(v)); }
void ColumnLeft(Viewer& v) { ColumnLeft(ViewOf(v)); }
void ColumnRight(Viewer& v) { ColumnRight(ViewOf(v)); }
void Left40(Viewer& v) { Left40(ViewOf(v)); }
void Right40(Viewer& v) { Right40(ViewOf(v)); }
void StartOfLine(Viewer& v) { StartOfLine(ViewOf(v)); }
void EndOfLine(Viewer& v) { EndOfLine(ViewOf(v)); }
void MarginPlus(Viewer& v) { MarginPlus(ViewOf(v)); }
void MarginMinus(Viewer& v) { MarginMinus(ViewOf(v)); }
void TabSizePlus(Viewer& v) { TabSizePlus(ViewOf(v)); }
void TabSizeMinus(Viewer& v) { TabSizeMinus(ViewOf(v)); }
void PercentPosition(Viewer& v, uint8_t percent) { PercentPosition(ViewOf(v), percent); }
void PercentFollowUp(Viewer& v) { PercentFollowUp(ViewOf(v)); }

// Dropping the bool result gives these the same void(Viewer&) shape as moves such as TenPagesUp.
void LineDownCommand(Viewer& v) { LineDown(v); }
void LineUpCommand(Viewer& v) { LineUp(v); }
void PageDownCommand(Viewer& v) { PageDown(v); }
void PageUpCommand(Viewer& v) { PageUp(v); }

// Goes through the wrappers above, so a filter that is on also governs the space key.
void SpaceCommand(Viewer& v) {
    if (v.events.shiftBar) {
        PageUp(v);
    } else {
        PageDown(v);
    }
}

}  // namespace morlanta
