// What the files of PosixSystem share about descriptors.
#pragma once

namespace morlanta {

// Takes O_NONBLOCK off again: opens that must not wait (a FIFO without a
// writer, a device that blocks) set it until the file's type is known.
void DropNonBlocking(int fd);

}  // namespace morlanta
