// Standard output that is not a terminal (a pipe, a file): the viewer shows
// no screen and copies the file, or the stream, to it byte for byte, as cat
// does.
#pragma once

namespace morlanta {

struct Viewer;

// Copies the named file to standard output and ends: code 0 once it is all
// written, or once the output's reader went away (`morlanta FILE | head`
// wants no more; the end is quiet, as for a reader that had all it asked
// for). A name that cannot be opened ends as it would for the screen, with
// code 1 and its reason; a read or write that fails midway ends with code 1
// and the error named. No terminal and no stored file is touched.
[[noreturn]] void CopyViewedFileToOutput(Viewer& v);

}  // namespace morlanta
