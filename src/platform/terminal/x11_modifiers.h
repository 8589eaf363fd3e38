// Live modifier state from an X display: libX11 is loaded at run time, so the
// program runs without it, and a lost X connection only switches this source
// off. XQueryKeymap reports keys held anywhere on the display, so the console
// trusts it only while its terminal has the focus. Where the display has
// XInput 2 (libXi, loaded at run time too), it tells of every key pressed or
// released as an event on its connection: the console waits for that instead
// of asking on every tick.
#pragma once

#include <cstdint>

namespace morlanta {

class X11Modifiers {
public:
    X11Modifiers() = default;
    X11Modifiers(const X11Modifiers&) = delete;
    X11Modifiers& operator=(const X11Modifiers&) = delete;
    ~X11Modifiers();

    // Opens the display of DISPLAY (not in a Wayland session); false when
    // there is none or libX11 is missing.
    bool Open();
    bool Available() const { return display_ != nullptr && !lost_; }
    // ExtShiftFlags bits of the modifier keys held now; false when the
    // display cannot answer.
    bool Query(uint16_t& flags);
    // The connection's descriptor when it becomes readable on every key press
    // and release of the display (XInput 2 raw key events); -1 when the
    // display must be asked on a timer instead.
    int EventFd() const { return Available() && rawEvents_ ? fd_ : -1; }
    // Discards the display's events: those already read (`read` false), or
    // those waiting on the connection too (`read` true, after a poll found
    // it readable).
    void DrainEvents(bool read);

private:
    void SelectRawKeyEvents();
    // Runs a call on the connection; false when the connection was lost in it.
    template <typename Call>
    bool Guarded(Call&& call);

    void* library_ = nullptr;
    void* display_ = nullptr;
    bool lost_ = false;
    int (*queryKeymap_)(void*, char*) = nullptr;
    int (*eventsQueued_)(void*, int) = nullptr;
    int (*nextEvent_)(void*, void*) = nullptr;
    bool rawEvents_ = false;
    int fd_ = -1;
    uint8_t codes_[7] = {};  // Shift_L, Shift_R, Control_L, Control_R, Alt_L, Alt_R, ISO_Level3_Shift
};

}  // namespace morlanta
