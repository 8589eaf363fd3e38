#include "platform/terminal/x11_modifiers.h"

#include <dlfcn.h>
#include <setjmp.h>

#include <cstdlib>

#include "platform/console.h"

namespace morlanta {

namespace {

using OpenDisplayFn = void* (*)(const char*);
using CloseDisplayFn = int (*)(void*);
using KeysymToKeycodeFn = unsigned char (*)(void*, unsigned long);
using IoErrorHandler = int (*)(void*);
using SetIoErrorHandlerFn = IoErrorHandler (*)(IoErrorHandler);
using ErrorHandler = int (*)(void*, void*);
using SetErrorHandlerFn = ErrorHandler (*)(ErrorHandler);

// Xlib ends the process when an IO error handler returns; jumping back out of
// the query is the one way to survive a lost connection.
sigjmp_buf ioErrorJump;
bool inQuery = false;

int OnIoError(void*) {
    if (inQuery) siglongjmp(ioErrorJump, 1);
    return 0;
}
int OnError(void*, void*) { return 0; }

bool KeyDown(const char* keys, uint8_t code) { return code != 0 && (keys[code >> 3] & (1 << (code & 7))) != 0; }

}  // namespace

X11Modifiers::~X11Modifiers() {
    if (display_ != nullptr && !lost_ && library_ != nullptr) {
        auto closeDisplay = reinterpret_cast<CloseDisplayFn>(dlsym(library_, "XCloseDisplay"));
        if (closeDisplay != nullptr) closeDisplay(display_);
    }
    // The library stays loaded: Xlib may still hold handlers that point into it.
}

bool X11Modifiers::Open() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return false;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0') return false;  // X sees only its own windows' keys there
    library_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (library_ == nullptr) return false;
    auto openDisplay = reinterpret_cast<OpenDisplayFn>(dlsym(library_, "XOpenDisplay"));
    auto keysymToKeycode = reinterpret_cast<KeysymToKeycodeFn>(dlsym(library_, "XKeysymToKeycode"));
    auto setIoError = reinterpret_cast<SetIoErrorHandlerFn>(dlsym(library_, "XSetIOErrorHandler"));
    auto setError = reinterpret_cast<SetErrorHandlerFn>(dlsym(library_, "XSetErrorHandler"));
    queryKeymap_ = reinterpret_cast<int (*)(void*, char*)>(dlsym(library_, "XQueryKeymap"));
    if (!openDisplay || !keysymToKeycode || !setIoError || !setError || !queryKeymap_) return false;
    setIoError(OnIoError);
    setError(OnError);
    display_ = openDisplay(nullptr);
    if (display_ == nullptr) return false;
    static constexpr unsigned long kSyms[7] = {0xFFE1, 0xFFE2, 0xFFE3, 0xFFE4, 0xFFE9, 0xFFEA, 0xFE03};
    for (int i = 0; i < 7; ++i) codes_[i] = keysymToKeycode(display_, kSyms[i]);
    return true;
}

bool X11Modifiers::Query(uint16_t& flags) {
    if (!Available()) return false;
    char keys[32] = {};
    if (sigsetjmp(ioErrorJump, 1) != 0) {
        inQuery = false;
        lost_ = true;  // the connection is gone; never touch it again
        return false;
    }
    inQuery = true;
    queryKeymap_(display_, keys);
    inQuery = false;
    uint16_t f = 0;
    if (KeyDown(keys, codes_[0])) f |= kLeftShiftBit;
    if (KeyDown(keys, codes_[1])) f |= kRightShiftBit;
    if (KeyDown(keys, codes_[2])) f |= kLeftCtrlBit | kCtrlBit;
    if (KeyDown(keys, codes_[3])) f |= kRightCtrlBit | kCtrlBit;
    if (KeyDown(keys, codes_[4])) f |= kLeftAltBit | kAltBit;
    if (KeyDown(keys, codes_[5]) || KeyDown(keys, codes_[6])) f |= kRightAltBit | kAltBit;
    flags = f;
    return true;
}

}  // namespace morlanta
