// The text view's routines on the run's record: each takes the records the
// view floor works on out of the viewer (ViewOf) and passes them down. The
// commands of the dispatch tables keep the tables' one signature.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/build_input.h"
#include "view/page_show.h"
#include "view/screen_hooks.h"
#include "view/scrolling.h"
#include "view/view_records.h"

namespace morlanta {

struct Viewer;

// The page's colours from the attributes, and whether the Shift bar is up.
PageLook PageLookOf(const Viewer& v);
// The records of the view, its page build, the file window, the options and
// the console of the run.
ViewRecords ViewOf(Viewer& v);

// Takes the size of the viewed file again before a command: a file that grew
// is viewed to its new end; in one that shrank, the view's positions and
// the search's next start past the end move to it and a block that held
// bytes now gone is read again.
void TakeViewedFileSize(Viewer& v);
// The watcher of the run's file window: a block read makes the top's offset
// unknown and starts the build at the block's first byte; a size taken
// again moves the view's positions and the search's next start past the end.
WindowWatcher ViewWatcher(Viewer& v);

// The screen hooks (view/screen_hooks.h).
void Redraw(Viewer& v);
void RedrawTopLine(Viewer& v);
void PutViewBack(Viewer& v);
bool FollowResize(Viewer& v);

// The page (view/page_show.h).
BuildInput BuildInputOf(const Viewer& v);
void PrepareRebuild(Viewer& v);
void BuildPage(Viewer& v, BuildMode mode);
void BuildPageNotingMatch(Viewer& v, BuildMode mode, FilePos first, FilePos end);
void ShowBlockAsPage(Viewer& v);
void LayOutPage(Viewer& v);
void NoteSecondLine(Viewer& v);
void ClearPage(Viewer& v);
void CopyPageToScreen(Viewer& v);
void BlankTextArea(Viewer& v);

// Scrolling (view/scrolling.h).
void SaveLastPos(Viewer& v);
void BackToLast(Viewer& v);
bool PrevScreenLine(Viewer& v);
bool LineDown(Viewer& v);
bool LineUp(Viewer& v);
bool PageDown(Viewer& v);
bool PageUp(Viewer& v);
void TenPagesUp(Viewer& v);
void TenPagesDown(Viewer& v);
void StartOfFile(Viewer& v);
void EndOfFile(Viewer& v);
void ColumnLeft(Viewer& v);
void ColumnRight(Viewer& v);
void Left40(Viewer& v);
void Right40(Viewer& v);
void StartOfLine(Viewer& v);
void EndOfLine(Viewer& v);
void MarginPlus(Viewer& v);
void MarginMinus(Viewer& v);
void TabSizePlus(Viewer& v);
void TabSizeMinus(Viewer& v);
void PercentPosition(Viewer& v, uint8_t percent);
void PercentFollowUp(Viewer& v);

// Commands of the dispatch tables that have no routine of their own below.
void LineDownCommand(Viewer& v);
void LineUpCommand(Viewer& v);
void PageDownCommand(Viewer& v);
void PageUpCommand(Viewer& v);
void SpaceCommand(Viewer& v);  // page down; page up while the Shift bar is shown

}  // namespace morlanta
