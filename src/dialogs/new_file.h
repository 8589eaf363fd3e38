// Ctrl-N: another file opened through a dialog, the old one given up only when the new one opens.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"
#include "platform/system.h"

namespace morlanta {

struct Viewer;

// The open sequence that shows the new file's first page; false when the
// run has to end (the exit code is set).
using OpenSequence = bool (*)(Viewer& v);

// Asks for a name until a file opens (or Esc), then runs open on it.
void OpenNewFile(Viewer& v, OpenSequence open);

// Opens name as the file to view (a stream is copied first) while the
// screen is up: a copy that takes time shows a window with its progress or
// its wait for a writer, where Ctrl-C or Esc stops it (System::OpenViewed).
bool OpenViewedWithNotice(Viewer& v, const std::string& name, FileHandle& handle);

// Gives up the viewed file: closes it and writes the settings and the history.
void GiveUpViewedFile(Viewer& v);
// Every position, offset and length of the view and the file window becomes
// 0, the hex view and the search's match are cleared.
void ResetViewForNewFile(Viewer& v);
// The new file becomes the viewed one: its name (the system's bytes), full
// path and handle; the key names of the old one are cleared.
void TakeNewFile(Viewer& v, const std::string& name, FileHandle handle);

}  // namespace morlanta
