/*
 * Asks an X display which modifier keys are down, through functions looked up in libX11 at run
 * time. Open must succeed first: it fills the function pointers, connects, finds the keycodes and
 * tries to select raw key events. From then on Query reads the whole keymap and turns it into flag
 * bits, while raw events serve only as a wake-up whose content DrainEvents throws away. Both run
 * inside Guarded, which turns a lost connection into lost_, and that makes Available false for
 * good.
 */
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
// True only while Guarded runs a call, so OnIoError never jumps to a frame that has already
// returned.
bool inQuery = false;
bool errorSeen = false;  // the display refused a request

int OnIoError(void*) {
    if (inQuery) siglongjmp(ioErrorJump, 1);
    return 0;
}
int OnError(void*, void*) {
    errorSeen = true;
    return 0;
}

// XIEventMask of XInput 2.
struct XiEventMask {
    int deviceid;
    int mask_len;
    unsigned char* mask;
};
constexpr int kXiAllDevices = 0;
constexpr int kXiRawKeyPress = 13, kXiRawKeyRelease = 14;
constexpr int kQueuedAlready = 0, kQueuedAfterReading = 1;

// The keymap holds one bit for each keycode: code 50 is byte 6, bit 2. Code 0 means that no key of
// the keyboard has the keysym, so it never counts as held.
bool KeyDown(const char* keys, uint8_t code) { return code != 0 && (keys[code >> 3] & (1 << (code & 7))) != 0; }

}  // namespace

X11Modifiers::~X11Modifiers() {
    // A lost connection is not closed, since XCloseDisplay would use it again.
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
    // Xlib's default handler ends the process on a refused request; this one only leaves a flag
    // for SelectRawKeyEvents to read.
    setError(OnError);
    display_ = openDisplay(nullptr);
    if (display_ == nullptr) return false;
    static constexpr unsigned long kSyms[7] = {0xFFE1, 0xFFE2, 0xFFE3, 0xFFE4, 0xFFE9, 0xFFEA, 0xFE03};
    for (int i = 0; i < 7; ++i) codes_[i] = keysymToKeycode(display_, kSyms[i]);
    // May fail without harm to Open: EventFd then stays -1 and Query still works, asked on a
    // timer.
    SelectRawKeyEvents();
    return true;
}

template <typename Call>
bool X11Modifiers::Guarded(Call&& call) {
    // Returns 0 when the jump is set, and 1 when OnIoError comes back here with the call abandoned
    // midway, so callers must not use what the call was filling in.
    if (sigsetjmp(ioErrorJump, 1) != 0) {
        inQuery = false;
        lost_ = true;  // the connection is gone; never touch it again
        return false;
    }
    inQuery = true;
    call();
    inQuery = false;
    return true;
}

void X11Modifiers::SelectRawKeyEvents() {
    auto queryExtension = reinterpret_cast<int (*)(void*, const char*, int*, int*, int*)>(dlsym(library_, "XQueryExtension"));
    auto rootWindow = reinterpret_cast<unsigned long (*)(void*)>(dlsym(library_, "XDefaultRootWindow"));
    auto connectionNumber = reinterpret_cast<int (*)(void*)>(dlsym(library_, "XConnectionNumber"));
    auto sync = reinterpret_cast<int (*)(void*, int)>(dlsym(library_, "XSync"));
    eventsQueued_ = reinterpret_cast<int (*)(void*, int)>(dlsym(library_, "XEventsQueued"));
    nextEvent_ = reinterpret_cast<int (*)(void*, void*)>(dlsym(library_, "XNextEvent"));
    if (!queryExtension || !rootWindow || !connectionNumber || !sync || !eventsQueued_ || !nextEvent_) return;
    void* xi = dlopen("libXi.so.6", RTLD_NOW | RTLD_LOCAL);
    if (xi == nullptr) return;
    auto queryVersion = reinterpret_cast<int (*)(void*, int*, int*)>(dlsym(xi, "XIQueryVersion"));
    auto selectEvents = reinterpret_cast<int (*)(void*, unsigned long, XiEventMask*, int)>(dlsym(xi, "XISelectEvents"));
    if (!queryVersion || !selectEvents) return;
    bool selected = false;
    Guarded([&] {
        int opcode = 0, event = 0, error = 0;
        if (!queryExtension(display_, "XInputExtension", &opcode, &event, &error)) return;
        int major = 2, minor = 0;
        // The version goes in as the one wanted and comes back as the one the server supports; 0
        // is success.
        if (queryVersion(display_, &major, &minor) != 0 || major < 2) return;
        // Raw events come to the root window for every key of the display,
        // whichever window has the focus and without any grab.
        unsigned char bits[2] = {};
        // Event 13 is bit 5 of byte 1 and event 14 is bit 6 of it, so the mask needs two bytes.
        bits[kXiRawKeyPress >> 3] |= static_cast<unsigned char>(1 << (kXiRawKeyPress & 7));
        bits[kXiRawKeyRelease >> 3] |= static_cast<unsigned char>(1 << (kXiRawKeyRelease & 7));
        XiEventMask mask{kXiAllDevices, static_cast<int>(sizeof bits), bits};
        errorSeen = false;
        selectEvents(display_, rootWindow(display_), &mask, 1);
        // Requests are buffered and errors come back later. The round trip makes a refusal reach
        // OnError before errorSeen is read; the 0 keeps queued events.
        sync(display_, 0);
        selected = !errorSeen;
    });
    if (!selected || lost_) return;
    fd_ = connectionNumber(display_);
    rawEvents_ = fd_ >= 0;
}

// The count is checked before each read because XNextEvent blocks on an empty queue.
void X11Modifiers::DrainEvents(bool read) {
    if (EventFd() < 0) return;
    long event[32];  // an XEvent (24 longs), with room to spare
    Guarded([&] {
        while (eventsQueued_(display_, read ? kQueuedAfterReading : kQueuedAlready) > 0) nextEvent_(display_, event);
    });
}

bool X11Modifiers::Query(uint16_t& flags) {
    if (!Available()) return false;
    char keys[32] = {};
    if (!Guarded([&] { queryKeymap_(display_, keys); })) return false;
    uint16_t f = 0;
    if (KeyDown(keys, codes_[0])) f |= kLeftShiftBit;
    if (KeyDown(keys, codes_[1])) f |= kRightShiftBit;
    if (KeyDown(keys, codes_[2])) f |= kLeftCtrlBit | kCtrlBit;
    if (KeyDown(keys, codes_[3])) f |= kRightCtrlBit | kCtrlBit;
    if (KeyDown(keys, codes_[4])) f |= kLeftAltBit | kAltBit;
    // AltGr, where the layout has it as ISO_Level3_Shift, counts as the right Alt.
    if (KeyDown(keys, codes_[5]) || KeyDown(keys, codes_[6])) f |= kRightAltBit | kAltBit;
    // Written only on success, so after a false the caller's flags are as they were.
    flags = f;
    return true;
}

}  // namespace morlanta
