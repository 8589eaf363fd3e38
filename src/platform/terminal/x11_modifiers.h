// Live modifier state from an X display: libX11 is loaded at run time, so the
// program runs without it, and a lost X connection only switches this source
// off. XQueryKeymap reports keys held anywhere on the display, so the console
// trusts it only while its terminal has the focus.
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

private:
    void* library_ = nullptr;
    void* display_ = nullptr;
    bool lost_ = false;
    int (*queryKeymap_)(void*, char*) = nullptr;
    uint8_t codes_[7] = {};  // Shift_L, Shift_R, Control_L, Control_R, Alt_L, Alt_R, ISO_Level3_Shift
};

}  // namespace morlanta
