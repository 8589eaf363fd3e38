// The DOS error code of an errno value.
#include "platform/posix_system.h"

#include <cerrno>

namespace morlanta {

// Translates an errno value handed in by the caller into the error code that PosixSystem reports;
// it reads neither errno nor any state, so a value saved before a cleanup call still gives the
// right code.
uint16_t PosixSystem::DosErrorOf(int err) {
    switch (err) {
        case 0: return kErrNone;
        case ENOENT: return kErrFileNotFound;
        case ENOTDIR: return kErrPathNotFound;
        case ENAMETOOLONG: return kErrPathNotFound;
        case ELOOP: return kErrPathNotFound;
        case EMFILE: case ENFILE: return kErrTooManyOpenFiles;
        case EACCES: case EPERM: return kErrAccessDenied;
        case EISDIR: return kErrIsDirectory;
        case EBADF: return kErrInvalidHandle;
        case ENOMEM: return kErrNotEnoughMemory;
        case EINVAL: return kErrInvalidData;
        case EROFS: return kErrWriteProtected;
        case EFBIG: case EOVERFLOW: return kErrFileTooLarge;
        case ENOSPC: case EDQUOT: return kErrDiskFull;
        case EBUSY: case ETXTBSY: return kErrSharingViolation;
        case EIO: return kErrReadFault;
        case ENOEXEC: return kErrFormatInvalid;
        // ENXIO and ENODEV land here too, which is why OpenFailure looks at the file's type before
        // it falls back on this mapping.
        default: return kErrGeneralFailure;
    }
}

}  // namespace morlanta
