// Shows the view's page: builds it from the view's top with the view's
// options, screen and colours, reading block after block as the build needs
// them (page_builder is the engine), and copies it to the screen.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "view/build_input.h"
#include "view/build_state.h"
#include "view/screen_hooks.h"
#include "view/view_records.h"
#include "view/view_state.h"

namespace morlanta {

// The record for the block held, the options, the view's screen and the
// page's look (no match).
BuildInput BuildInputOf(const FileWindow& file, const SettingsBlock& settings, const ViewState& view,
                        const PageLook& look);

// What decides where the rows of the current options and screen start. In
// UnWrap mode a row is a line (or a piece of a long line), whatever the
// margin, the TABs, the text filter, word wrap or the column scrolled to.
RowLayout RowLayoutOf(const SettingsBlock& settings, const ViewState& view, FilePos fileSize);
// Makes the block hold the top: buildOffset := topOffset, or loads the block
// at topPos. A top that the last build laid out in another layout (an option
// switched, the character set, the margin, the tab size, the window's width)
// moves to the start of the row of the new layout that holds it first.
void PrepareRebuild(const ViewRecords& r);
// Builds one page from buildOffset, loading blocks as needed.
void BuildPage(const ViewRecords& r, BuildMode mode);
// The same, noting the cells of the match [first, end) in r.build.match.
void BuildPageNotingMatch(const ViewRecords& r, BuildMode mode, FilePos first, FilePos end);
// Builds and shows a page from the start of the block alone, never reading
// the file: the colour dialog shows its sample text so, put in the block's place.
void ShowBlockAsPage(const ViewRecords& r);
// A Layout build from buildOffset; nothing at the end of the file.
void LayOutPage(const ViewRecords& r);
// Builds the first screen line of the page at topPos, drawing nothing, so
// that nextLinePos tells where the second one starts (the text view only).
void NoteSecondLine(const ViewRecords& r);
void ClearPage(const ViewRecords& r);
void CopyPageToScreen(const ViewRecords& r);
void BlankTextArea(const ViewRecords& r);
void ResetBuild(BuildState& build);
// True once a key waits while a move command runs and has read more than a
// couple of blocks (looked for once per block): the move then shows the page
// as it stands. The key is taken.
bool MoveStopAsked(const ViewRecords& r);

// Page geometry: textRows, the cell count and the row ends (start-up and
// whenever fullScreen changes).
void SetUpPageBuffers(ViewState& view);
int TextAreaStartRow(const ViewState& view);
void MarkTopStale(ViewState& view);

}  // namespace morlanta
