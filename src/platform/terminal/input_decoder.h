// The terminal's input turned into PC events: BIOS key words, mouse reports,
// modifier key presses and releases, focus changes and the terminal's replies.
// Pure: it is fed bytes and elapsed time, touches no descriptor and no clock,
// and allocates nothing after construction.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/console.h"

namespace morlanta {

// The value of a key event that comes from the wheel.
constexpr int kWheelKey = 1;

struct InputEvent {
    enum Kind : uint8_t {
        Key,          // key: a key word; mods: ExtShiftFlags bits the event carried
        Mouse,        // col, row (0-based), buttons held after it (kMouse* bits), mods
        Modifiers,    // a modifier key went down or up: mods holds the new state
        FocusIn,
        FocusOut,     // every modifier and button counts as released
        KittyFlags,   // reply to the keyboard protocol query: value = flags
        DeviceAttributes,  // reply to CSI c
        CursorReport,      // reply to CSI 6 n: row, col (1-based as sent)
        Paste,             // a character of a bracketed paste: key = its CP 866 byte
    };
    Kind kind = Key;
    KeyWord key = 0;
    uint16_t mods = 0;
    uint8_t buttons = 0;
    int col = 0, row = 0;
    int value = 0;
};

class InputDecoder {
public:
    // How long a lone ESC waits for more bytes before it is the Esc key.
    static constexpr int kEscTimeoutMs = 30;
    // A sequence left unfinished this long is dropped.
    static constexpr int kStaleSequenceMs = 1000;
    // The most key events one byte fed can complete (a win32-input-mode
    // record that repeats its key).
    static constexpr size_t kMostKeysOfOneByte = 16;
    // The characters of one paste that are told; the rest is read and
    // dropped (more than any input field holds).
    static constexpr int kMostPastedChars = 256;

    void Feed(const uint8_t* bytes, size_t n);
    void Feed(const char* bytes, size_t n) { Feed(reinterpret_cast<const uint8_t*>(bytes), n); }
    // Time passed without input; completes a lone ESC after kEscTimeoutMs.
    void Tick(int ms);
    // The next decoded event; false when none is waiting.
    bool Next(InputEvent& e);
    // Milliseconds until Tick would complete something; -1 when nothing waits.
    int PendingTimeoutMs() const;

    // While set, CSI r;c R is a cursor position report, not Shift-F3 and so on.
    void ExpectCursorReport(bool on) { expectCpr_ = on; }
    // Modifier keys held, from the keyboard protocol's own modifier events.
    uint16_t HeldModifiers() const { return held_; }
    // While the terminal was given back (the user screen, a suspend) the keys
    // let go there were never seen: nothing counts as held any more.
    void ForgetHeldModifiers() { held_ = 0; }
    // The terminal sends win32-input-mode key records, whose modifier state is exact.
    bool Win32Input() const { return win32_; }
    uint8_t MouseButtons() const { return buttons_; }

private:
    enum class State : uint8_t { Ground, Esc, Csi, Ss3, LinuxFn, X10Mouse, Utf8, Paste };

    void Byte(uint8_t b);
    void GroundByte(uint8_t b, bool alt);
    void EscByte(uint8_t b);
    void CsiByte(uint8_t b);
    void Ss3Byte(uint8_t b);
    void Utf8Byte(uint8_t b);
    void PasteByte(uint8_t b);
    void PastedByte(uint8_t b);
    void EmitPasted(uint8_t ch);
    void FinishCsi(uint8_t final);
    void FinishKitty();
    void FinishWin32();
    KeyWord Win32Key(int vk, int uc, int cs);
    void SetHeld(uint16_t held);
    void FinishMouse(bool release);
    void EmitWheel(InputEvent& e, int b, bool release);
    void FinishX10();
    void TextChar(char32_t cp, bool alt);
    void KittyModifierKey(int code, int event);
    void EmitKey(KeyWord k, uint8_t mods);
    void Emit(const InputEvent& e);
    void Reset() {
        state_ = State::Ground;
        len_ = 0;
        waitedMs_ = 0;
        overflow_ = false;
    }

    // Parameters of the sequence being read: fields split by ';', each split
    // by ':' into sub-fields; -1 where a value was left out.
    static constexpr int kFields = 6, kSubs = 3;
    void ParseParams();
    int Param(int field, int sub = 0, int dflt = -1) const;

    State state_ = State::Ground;
    bool alt_ = false;      // the sequence or character came after ESC
    uint8_t seq_[64] = {};  // bytes after ESC [ (or the UTF-8 bytes)
    size_t len_ = 0;
    bool overflow_ = false;
    size_t utf8Need_ = 0;
    int waitedMs_ = 0;
    int params_[kFields][kSubs] = {};
    int fieldCount_ = 0;
    uint8_t privateMark_ = 0;
    uint8_t intermediate_ = 0;
    bool expectCpr_ = false;
    uint16_t held_ = 0;
    bool win32_ = false;
    uint16_t win32Shift_ = 0;  // Shift sides seen in win32 key records
    uint8_t buttons_ = 0;
    // A bracketed paste: CSI 200 ~ began it, CSI 201 ~ ends it.
    bool pasting_ = false;
    size_t pasteEndMatched_ = 0;  // bytes of the end marker seen so far
    uint8_t pasteUtf8_[4] = {};
    size_t pasteUtf8Length_ = 0, pasteUtf8Need_ = 0;
    int pastedChars_ = 0;

    static constexpr size_t kQueue = 256;
    InputEvent queue_[kQueue];
    size_t head_ = 0, count_ = 0;
};

// ExtShiftFlags bits for terminal modifier bits (Shift, Alt, Ctrl), sides unknown.
uint16_t ShiftFlagsOfMods(uint8_t mods);

}  // namespace morlanta
