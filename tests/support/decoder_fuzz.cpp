#include "support/decoder_fuzz.h"

#include "core/keys.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/key_words.h"

namespace morlanta::test {
namespace {

constexpr uint16_t kCtrlSides = kLeftCtrlBit | kRightCtrlBit;
constexpr uint16_t kAltSides = kLeftAltBit | kRightAltBit;
constexpr uint16_t kKnownModifiers = kLeftShiftBit | kRightShiftBit | kCtrlBit | kAltBit | kCtrlSides | kAltSides;
constexpr uint8_t kKnownButtons = kMouseLeft | kMouseMiddle | kMouseRight;

// What follows a piece of input, from the top three bits of its first byte.
enum class Pause : uint8_t {
    None,            // the next read comes at once
    OneMs,
    ShortOfDeadline, // one millisecond less than the decoder asked for
    ToDeadline,      // exactly what it asked for
    Stale,           // long enough for any sequence to be given up
    ToggleCursorReport,
    ForgetModifiers, // the terminal was given back and taken again
    Measured,        // the next byte times 7 ms
};

// Ctrl and Alt stand in a modifier word exactly when one of their sides does.
bool ModifiersAgree(uint16_t mods) {
    return (mods & ~kKnownModifiers) == 0 && ((mods & kCtrlBit) != 0) == ((mods & kCtrlSides) != 0) &&
           ((mods & kAltBit) != 0) == ((mods & kAltSides) != 0);
}

bool Broken(std::string& why, const char* rule) {
    why = rule;
    return false;
}

bool CheckEvent(const InputEvent& e, bool cursorReportExpected, std::string& why) {
    switch (e.kind) {
        case InputEvent::Key:
            if (e.key == kNoKey) return Broken(why, "a key event without a key word");
            if (!ModifiersAgree(e.mods)) return Broken(why, "a key's modifiers disagree with their sides");
            if (e.value == kWheelKey && e.key != keys::Up && e.key != keys::Down)
                return Broken(why, "a wheel key that is not gray Up or Down");
            return true;
        case InputEvent::Mouse:
            if ((e.buttons & ~kKnownButtons) != 0) return Broken(why, "a mouse event with an unknown button");
            if (!ModifiersAgree(e.mods)) return Broken(why, "a mouse event's modifiers disagree with their sides");
            return true;
        case InputEvent::Modifiers:
            if (!ModifiersAgree(e.mods)) return Broken(why, "a modifier event disagrees with its sides");
            return true;
        case InputEvent::CursorReport:
            // Without the viewer's question only a row past the first is one
            // (CSI 1 ; m R is a modified F3).
            if (!cursorReportExpected && e.row <= 1) return Broken(why, "an F3 taken for a cursor report");
            return true;
        case InputEvent::KittyFlags:
            if (e.value < 0) return Broken(why, "negative keyboard protocol flags");
            return true;
        case InputEvent::Paste:
            // Pasted text is characters only: no control byte gets through.
            if (e.key < 0x20 || e.key == 0x7F || e.key > 0xFF) return Broken(why, "a pasted control byte");
            return true;
        case InputEvent::FocusIn:
        case InputEvent::FocusOut:
        case InputEvent::DeviceAttributes:
            return true;
    }
    return Broken(why, "an event of no kind");
}

// The decoder between reads: a deadline it names is one a wait can keep (a
// 0 would make the wait spin without ever completing anything).
bool CheckIdle(const InputDecoder& d, std::string& why) {
    const int due = d.PendingTimeoutMs();
    if (due == 0 || due < -1 || due > InputDecoder::kStaleSequenceMs)
        return Broken(why, "a deadline no wait can keep");
    if (!ModifiersAgree(d.HeldModifiers())) return Broken(why, "held modifiers disagree with their sides");
    if ((d.MouseButtons() & ~kKnownButtons) != 0) return Broken(why, "an unknown mouse button held");
    return true;
}

bool Drain(InputDecoder& d, bool cursorReportExpected, std::string& why) {
    InputEvent e;
    while (d.Next(e))
        if (!CheckEvent(e, cursorReportExpected, why)) return false;
    return true;
}

bool Wait(InputDecoder& d, Pause pause, int measured, bool& cursorReport, std::string& why) {
    const int due = d.PendingTimeoutMs();
    switch (pause) {
        case Pause::None: return true;
        case Pause::OneMs: d.Tick(1); return true;
        case Pause::ShortOfDeadline:
            if (due <= 1) return true;
            d.Tick(due - 1);
            if (d.PendingTimeoutMs() != 1) return Broken(why, "a deadline moved while time passed short of it");
            return true;
        case Pause::ToDeadline:
            if (due < 0) return true;
            d.Tick(due);
            if (d.PendingTimeoutMs() != -1) return Broken(why, "a sequence still waits after its deadline");
            return true;
        case Pause::Stale:
            d.Tick(InputDecoder::kStaleSequenceMs);
            if (d.PendingTimeoutMs() != -1) return Broken(why, "a sequence outlived the stale time");
            return true;
        case Pause::ToggleCursorReport:
            cursorReport = !cursorReport;
            d.ExpectCursorReport(cursorReport);
            return true;
        case Pause::ForgetModifiers:
            d.ForgetHeldModifiers();
            if (d.HeldModifiers() != 0) return Broken(why, "modifiers still held after they were forgotten");
            return true;
        case Pause::Measured: d.Tick(measured); return true;
    }
    return Broken(why, "a pause of no kind");
}

}  // namespace

bool RunDecoderFuzzCase(const uint8_t* data, size_t size, std::string& why) {
    InputDecoder d;
    bool cursorReport = false;
    size_t at = 0;
    while (at < size) {
        const uint8_t step = data[at++];
        const size_t length = step & 0x1F;
        const size_t fed = length < size - at ? length : size - at;
        d.Feed(data + at, fed);
        at += fed;
        // Events are checked with the expectation they were decoded under.
        if (!Drain(d, cursorReport, why)) return false;
        int measured = 0;
        const Pause pause = static_cast<Pause>(step >> 5);
        if (pause == Pause::Measured && at < size) measured = data[at++] * 7;
        if (!Wait(d, pause, measured, cursorReport, why)) return false;
        // A pause completes only keys (Esc, Alt-[, Alt-O), never a report.
        if (!Drain(d, cursorReport, why) || !CheckIdle(d, why)) return false;
    }
    // Whatever was left unfinished is given up or completed in time.
    d.Tick(InputDecoder::kStaleSequenceMs);
    if (d.PendingTimeoutMs() != -1) return Broken(why, "a sequence outlived the stale time");
    return Drain(d, cursorReport, why);
}

}  // namespace morlanta::test
