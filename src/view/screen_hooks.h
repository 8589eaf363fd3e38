// The view floor builds and copies the text page; what stands around it (row
// 0, the hex page, the bars) belongs to features above. The start of the run
// installs their drawing here once, so that a view routine, a window or a
// menu can ask for the whole screen without knowing who draws it.
//
// The drawing composes the whole screen from the state of every floor, so a
// hook takes the run's record (Viewer). The view floor only holds it, in
// `owner`, to call the hooks with: it never looks into it.
#pragma once

namespace morlanta {

struct Viewer;

struct ScreenHooks {
    Viewer* owner = nullptr;  // what the hooks are called with
    // The page of the current view: the hex page, or the text page with row 0.
    void (*redraw)(Viewer&) = nullptr;
    // Row 0 of the text view, after the page has been copied to the screen.
    void (*topLine)(Viewer&) = nullptr;
    // The current page with its bar, after a window or the user screen.
    void (*viewBack)(Viewer&) = nullptr;
    // Takes a resize of the window, if one came; true when the screen was drawn again.
    bool (*resize)(Viewer&) = nullptr;
    // Marks words and matches over the text page just copied to the screen.
    void (*pageMarks)(Viewer&) = nullptr;
};

// Shows the current page (the hex page in hex mode). Does nothing without a file.
void Redraw(const ScreenHooks& s);
// Draws row 0 of the text view as the held modifiers want it.
void RedrawTopLine(const ScreenHooks& s);
// Marks the words and matches the user asked for over the text page.
void DrawPageMarks(const ScreenHooks& s);
// Puts the current page and its bar back on the screen: the hex page in the
// hex view, else the text page.
void PutViewBack(const ScreenHooks& s);
// Follows a resize of the window that came since the last call: the screen
// takes the window's size and is drawn again whole. True when that happened.
bool FollowResize(const ScreenHooks& s);

}  // namespace morlanta
