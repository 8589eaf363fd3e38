// The report of a failed DOS call: its message in English or Russian, shown in
// a window while the viewer runs or printed on the console at the end.
#pragma once

#include <cstdint>

namespace morlanta {

struct Viewer;

// The DOS code of a full disk (ENOSPC, EDQUOT here), which the 32 entries of
// the DOS table leave without a text.
constexpr uint16_t kErrCodeDiskFull = 39;
// Beyond the DOS codes: a file beyond what the file system or a limit
// allows (EFBIG, EOVERFLOW) and a directory where a file belongs.
constexpr uint16_t kErrCodeFileTooLarge = 0x0100;
constexpr uint16_t kErrCodeIsDirectory = 0x0101;
// A device, a socket or a FIFO where a stored file belongs; a FIFO that no
// writer opened before the user gave up waiting.
constexpr uint16_t kErrCodeNotRegularFile = 0x0102;
constexpr uint16_t kErrCodeNoWriter = 0x0103;
// A path longer than the system takes; a stored file or its folder that
// another user owns or may write.
constexpr uint16_t kErrCodeNameTooLong = 0x0104;
constexpr uint16_t kErrCodeNotPrivate = 0x0105;
// A file to be emptied that has other names (hard links): emptying it would
// empty the file under its other names too.
constexpr uint16_t kErrCodeOtherLinks = 0x0106;
// The copy of a stream stopped at the size limit set for streams, or where
// its file system came down to the free space kept; the limit set is no size.
constexpr uint16_t kErrCodeStreamLimit = 0x0107;
constexpr uint16_t kErrCodeLowSpace = 0x0108;
constexpr uint16_t kErrCodeBadStreamLimit = 0x0109;
// The text of a compressed file stopped before its end: the file is cut
// short, its data are damaged, or they ask too much memory of the decoder.
constexpr uint16_t kErrCodeArchiveTruncated = 0x010A;
constexpr uint16_t kErrCodeArchiveDamaged = 0x010B;
constexpr uint16_t kErrCodeArchiveMemory = 0x010C;

// The message for an extended error code (CP 866); a code without an entry
// gives entry 0.
const char* DosErrorMessage(uint16_t code, bool english);
// Asks the system for the extended error of the last failed call and keeps it.
uint16_t GetExtendedError(Viewer& v);
// GetExtendedError, then its message in the language of helpLanguage.
const char* DosErrorText(Viewer& v);
// The " DOS Error Info " window for the last extended error; waits for the user.
void DosErrorWindow(Viewer& v);
// The same window for a copy of a stream that stopped short of its end (a
// full disk, the size limit): the code's text, and that the bytes that came
// are viewed.
void CopyCutShortWindow(Viewer& v, uint16_t code, uint64_t bytes);
// The DOS error line printed on the console at exit.
void DosErrorLine(Viewer& v);

}  // namespace morlanta
