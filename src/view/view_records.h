// The records the routines of the view read and write, named one by one: the
// floors above gather them from their own state and pass them down, so that
// a view routine can reach nothing else of the run.
#pragma once

#include <cstdint>

#include "core/bytes.h"
#include "files/file_window.h"
#include "files/settings_block.h"
#include "platform/console.h"
#include "platform/system.h"
#include "view/build_input.h"
#include "view/build_state.h"
#include "view/view_state.h"

namespace morlanta {

// How the page is coloured: the attributes the builder writes, and whether
// the Shift bar is up (spaces and the 00h/FFh substitutes show as they are).
struct PageLook {
    BuildColours colours;
    bool shiftBarShown = false;
    bool textStyles = true;  // the console shows the cells' bold and underline
};

struct ViewRecords {
    ViewState& view;
    BuildState& build;
    FileWindow& file;
    SettingsBlock& settings;  // the options that shape the page; margin, tab size and Backspace write it
    Console& console;         // the page is copied to its cells; a key stops a long move
    PageLook look;
    System& system;           // the block reads go through it
};

// The block reads of the view, through files/.
void LoadBlockAt(const ViewRecords& r, FilePos p);
void ReadNextBlock(const ViewRecords& r);
bool EndReachedInBlock(const ViewRecords& r);
uint8_t ReadFileByteAt(const ViewRecords& r, FilePos p);

}  // namespace morlanta
