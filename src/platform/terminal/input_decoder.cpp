#include "platform/terminal/input_decoder.h"

#include <string_view>

#include "platform/cp866.h"
#include "platform/terminal/key_words.h"

namespace morlanta {

namespace {

// Key codes of the kitty keyboard protocol that are not characters.
enum KittyCode : int {
    kKittyKp0 = 57399,
    kKittyKpBegin = 57427,
    kKittyLeftShift = 57441,
    kKittyLeftCtrl = 57442,
    kKittyLeftAlt = 57443,
    kKittyRightShift = 57447,
    kKittyRightCtrl = 57448,
    kKittyRightAlt = 57449,
    kKittyAltGr = 57453,
    // Upper end of the modifier key range that begins at kKittyLeftShift; codes in it without a
    // case in KittyModifierKey are swallowed there.
    kKittyLast = 57454,
};

// Event type in the second sub-field of the modifier field: 1 press, 2 repeat, 3 release.
constexpr int kRelease = 3;

// The keypad key a kitty keypad code stands for, and whether it is a digit
// with Num Lock on (the codes of the navigation forms are separate).
bool KittyKeypad(int code, char& key, bool& digitCode) {
    // Indexed by code minus kKittyKp0, so the order must follow the protocol's codes: 57400 gives
    // index 1, '1', while 57417 gives index 18, the '4' of the navigation form.
    static constexpr char kKeys[] = "0123456789./*-+\r=,468293710.5";
    if (code < kKittyKp0 || code > kKittyKpBegin) return false;
    int i = code - kKittyKp0;
    key = kKeys[i];
    digitCode = i <= 10;
    // The keypad comma has no key here. The outputs are already written by then, so a caller must
    // look at the result first.
    return key != ',';
}

}  // namespace

// The terminal doesn't tell left from right, so the left bit stands for either side. Ctrl and Alt
// also set their general bit.
uint16_t ShiftFlagsOfMods(uint8_t mods) {
    uint16_t f = 0;
    if (mods & kModShift) f |= kLeftShiftBit;
    if (mods & kModAlt) f |= kAltBit | kLeftAltBit;
    if (mods & kModCtrl) f |= kCtrlBit | kLeftCtrlBit;
    return f;
}

// Feeding does not advance waitedMs_; only Tick does.
void InputDecoder::Feed(const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) Byte(bytes[i]);
}

void InputDecoder::Tick(int ms) {
    if (state_ == State::Ground || ms <= 0) return;
    waitedMs_ += ms;
    bool shortForm = state_ == State::Esc || ((state_ == State::Csi || state_ == State::Ss3) && len_ == 0);
    if (shortForm && waitedMs_ >= kEscTimeoutMs) {
        // A lone ESC is the Esc key; ESC [ or ESC O with nothing after is Alt with that key.
        State s = state_;
        Reset();
        if (s == State::Esc) EmitKey(EscKey(0), 0);
        else EmitKey(CharKey(s == State::Csi ? '[' : 'O', kModAlt), kModAlt);
    } else if (waitedMs_ >= kStaleSequenceMs) {
        // A paste whose end never came ends here: what follows is typed.
        pasting_ = false;
        Reset();
    }
}

int InputDecoder::PendingTimeoutMs() const {
    if (state_ == State::Ground) return -1;
    bool shortForm = state_ == State::Esc || ((state_ == State::Csi || state_ == State::Ss3) && len_ == 0);
    int limit = shortForm ? kEscTimeoutMs : kStaleSequenceMs;
    // With a lone ESC and 10 ms already ticked this gives 30 - 10 = 20; once the limit is reached
    // it gives 0, not a negative number that would read as "nothing waits".
    return waitedMs_ >= limit ? 0 : limit - waitedMs_;
}

bool InputDecoder::Next(InputEvent& e) {
    if (count_ == 0) return false;
    e = queue_[head_];
    // The queue is a ring: the oldest event is at head_, and Emit writes count_ places after it.
    head_ = (head_ + 1) % kQueue;
    --count_;
    return true;
}

// When the queue is full the newest event is lost, but held_ and buttons_ were changed before the
// call, so the getters still give the current state.
void InputDecoder::Emit(const InputEvent& e) {
    if (count_ == kQueue) return;  // the program is not reading: drop what overflows
    queue_[(head_ + count_) % kQueue] = e;
    ++count_;
}

// Takes the terminal's modifier bits and stores them as ExtShiftFlags. The kNoKey test lets
// callers pass on the result of a key builder unchecked.
void InputDecoder::EmitKey(KeyWord k, uint8_t mods) {
    if (k == kNoKey) return;
    InputEvent e;
    e.kind = InputEvent::Key;
    e.key = k;
    e.mods = ShiftFlagsOfMods(mods);
    Emit(e);
}

void InputDecoder::Byte(uint8_t b) {
    switch (state_) {
        case State::Ground: GroundByte(b, false); break;
        case State::Esc: EscByte(b); break;
        case State::Csi: CsiByte(b); break;
        case State::Ss3: Ss3Byte(b); break;
        case State::Utf8: Utf8Byte(b); break;
        case State::Paste: PasteByte(b); break;
        case State::LinuxFn:
            // The Linux console's F1-F5: CSI [ A ... CSI [ E.
            Reset();
            if (b >= 'A' && b <= 'E') EmitKey(FunctionKey(b - 'A' + 1, 0), 0);
            break;
        case State::X10Mouse:
            seq_[len_++] = b;
            if (len_ == 3) {
                FinishX10();
                Reset();
            }
            break;
    }
}

// alt is true when the byte followed an ESC. ESC itself never comes here with alt set, since
// EscByte handles it first.
void InputDecoder::GroundByte(uint8_t b, bool alt) {
    if (b == 0x1B) {
        state_ = State::Esc;
        waitedMs_ = 0;
        return;
    }
    if (b < 0x20 || b == 0x7F) {
        // Tab, Enter and line feed share their codes with Ctrl-I, Ctrl-M and Ctrl-J, so they are
        // not marked as Ctrl.
        bool ctrlLetter = b >= 0x01 && b <= 0x1A && b != 0x09 && b != 0x0D && b != 0x0A;
        uint8_t mods = static_cast<uint8_t>((alt ? kModAlt : 0) | (ctrlLetter ? kModCtrl : 0));
        EmitKey(ControlByteKey(b, alt), mods);
        return;
    }
    if (b < 0x80) {
        uint8_t mods = alt ? kModAlt : 0;
        EmitKey(CharKey(b, mods), mods);
        return;
    }
    // A UTF-8 lead byte; anything else (8-bit meta characters, stray
    // continuation bytes) is no character and is dropped.
    if (b >= 0xC2 && b <= 0xF4) {
        // The lead byte tells the length: D0h needs 2 bytes in all, E2h needs 3, F0h needs 4.
        utf8Need_ = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        seq_[0] = b;
        len_ = 1;
        // Kept until the last byte arrives, because the ESC that preceded the character is no
        // longer visible in the state.
        alt_ = alt;
        state_ = State::Utf8;
        waitedMs_ = 0;
    }
}

void InputDecoder::EscByte(uint8_t b) {
    // This may still turn out to be Alt-[ or Alt-O, so the wait starts afresh and Tick decides if
    // nothing follows.
    if (b == '[' || b == 'O') {
        state_ = b == '[' ? State::Csi : State::Ss3;
        len_ = 0;
        waitedMs_ = 0;
        return;
    }
    if (b == 0x1B) {
        // Esc pressed twice: the first one is complete.
        EmitKey(EscKey(0), 0);
        // The state stays Esc, so the second ESC can still open a sequence: ESC ESC [ A gives Esc,
        // then Up.
        waitedMs_ = 0;
        return;
    }
    // Must come before GroundByte, which may enter the Utf8 state; a reset afterwards would throw
    // that away.
    Reset();
    GroundByte(b, true);
}

void InputDecoder::Utf8Byte(uint8_t b) {
    // The character was cut short. It is dropped, but the new byte is read afresh, so an ESC or a
    // plain letter here is not lost.
    if ((b & 0xC0) != 0x80) {
        Reset();
        Byte(b);
        return;
    }
    seq_[len_++] = b;
    if (len_ < utf8Need_) return;
    size_t pos = 0;
    char32_t cp = 0;
    bool alt = alt_;
    bool ok = DecodeUtf8(std::string_view(reinterpret_cast<const char*>(seq_), len_), pos, cp);
    Reset();
    // U+FFFD is dropped even when decoding succeeds, as it stands for a character that could not
    // be read.
    if (ok && cp != 0xFFFD) TextChar(cp, alt);
}

// Inside a paste every byte is text until the end marker ESC [ 201 ~, which
// may come split across reads; an ESC that does not begin it is a control
// byte like the others, and the bytes after it are text again.
void InputDecoder::PasteByte(uint8_t b) {
    static constexpr char kEnd[] = "\x1b[201~";
    constexpr size_t kEndLength = sizeof kEnd - 1;
    waitedMs_ = 0;
    if (b == static_cast<uint8_t>(kEnd[pasteEndMatched_])) {
        if (++pasteEndMatched_ == kEndLength) {
            pasting_ = false;
            Reset();
        }
        return;
    }
    if (pasteEndMatched_ > 0) {
        const size_t matched = pasteEndMatched_;
        pasteEndMatched_ = 0;
        for (size_t i = 1; i < matched; ++i) PastedByte(static_cast<uint8_t>(kEnd[i]));
        PasteByte(b);
        return;
    }
    PastedByte(b);
}

// A byte of pasted text: line ends, Tab, ESC and every other control byte
// are dropped; UTF-8 becomes CP 866, a character without a CP 866 form is
// dropped.
void InputDecoder::PastedByte(uint8_t b) {
    if (pasteUtf8Need_ > 0) {
        if ((b & 0xC0) == 0x80) {
            pasteUtf8_[pasteUtf8Length_++] = b;
            if (pasteUtf8Length_ < pasteUtf8Need_) return;
            pasteUtf8Need_ = 0;
            size_t pos = 0;
            char32_t cp = 0;
            uint8_t c = 0;
            if (DecodeUtf8(std::string_view(reinterpret_cast<const char*>(pasteUtf8_), pasteUtf8Length_), pos, cp) &&
                cp >= 0xA0 && cp != 0xFFFD && UnicodeToCp866(cp, c))
                EmitPasted(c);
            return;
        }
        pasteUtf8Need_ = 0;  // a broken character: dropped, the byte counts on its own
    }
    if (b < 0x20 || b == 0x7F) return;
    if (b < 0x80) {
        EmitPasted(b);
        return;
    }
    if (b >= 0xC2 && b <= 0xF4) {
        pasteUtf8_[0] = b;
        pasteUtf8Length_ = 1;
        pasteUtf8Need_ = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    }
}

void InputDecoder::EmitPasted(uint8_t ch) {
    if (pastedChars_ >= kMostPastedChars) return;
    ++pastedChars_;
    InputEvent e;
    e.kind = InputEvent::Paste;
    e.key = ch;
    Emit(e);
}

void InputDecoder::TextChar(char32_t cp, bool alt) {
    if (alt) {
        // Alt with a letter of the Russian layout is the shortcut of its key.
        uint8_t latin = LatinKeyOfCyrillic(cp);
        // An Alt character with no Latin key gives nothing; it is never typed as plain text.
        if (latin != 0) EmitKey(CharKey(latin, kModAlt), kModAlt);
        return;
    }
    if (cp < 0xA0) return;  // C1 controls are no characters
    uint8_t c = 0;
    // A character that CP866 lacks gives no key. The others become a key word that holds just the
    // character code.
    if (UnicodeToCp866(cp, c)) EmitKey(static_cast<KeyWord>(c), 0);
}

void InputDecoder::CsiByte(uint8_t b) {
    if (len_ == 0 && b == '[') {
        state_ = State::LinuxFn;
        return;
    }
    if (b >= 0x20 && b <= 0x3F) {
        if (len_ < sizeof seq_) seq_[len_++] = b;
        else overflow_ = true;  // too long to be ours: dropped at its end
        return;
    }
    if (b >= 0x40 && b <= 0x7E) {
        if (b == 'M' && len_ == 0) {
            // X10 mouse report: three raw bytes follow.
            state_ = State::X10Mouse;
            return;
        }
        FinishCsi(b);
        Reset();
        if (pasting_) {
            state_ = State::Paste;
            pasteEndMatched_ = 0;
            pasteUtf8Need_ = 0;
            pastedChars_ = 0;
        }
        return;
    }
    // A control byte inside a sequence ends it unfinished.
    Reset();
    Byte(b);
}

void InputDecoder::Ss3Byte(uint8_t b) {
    if (b >= '0' && b <= '9' && len_ < 4) {
        seq_[len_++] = b;  // an old form carries the modifier here: ESC O 5 P
        return;
    }
    int m = 0;
    for (size_t i = 0; i < len_; ++i) m = m * 10 + (seq_[i] - '0');
    // Modifiers are sent as the bit set plus one: 5 gives 4, which is Ctrl. No digits, or 1, means
    // no modifiers.
    uint8_t mods = m > 1 ? static_cast<uint8_t>((m - 1) & 7) : 0;
    Reset();
    switch (b) {
        case 'A': EmitKey(CursorBlockKey(NavKey::Up, mods), mods); return;
        case 'B': EmitKey(CursorBlockKey(NavKey::Down, mods), mods); return;
        case 'C': EmitKey(CursorBlockKey(NavKey::Right, mods), mods); return;
        case 'D': EmitKey(CursorBlockKey(NavKey::Left, mods), mods); return;
        case 'H': EmitKey(CursorBlockKey(NavKey::Home, mods), mods); return;
        case 'F': EmitKey(CursorBlockKey(NavKey::End, mods), mods); return;
        case 'P': case 'Q': case 'R': case 'S': EmitKey(FunctionKey(b - 'P' + 1, mods), mods); return;
        case 'E': EmitKey(KeypadKey('5', false, mods), mods); return;
        case 'M': EmitKey(KeypadKey('\r', false, mods), mods); return;
        case 'j': EmitKey(KeypadKey('*', false, mods), mods); return;
        case 'k': EmitKey(KeypadKey('+', false, mods), mods); return;
        case 'm': EmitKey(KeypadKey('-', false, mods), mods); return;
        case 'n': EmitKey(KeypadKey('.', true, mods), mods); return;
        case 'o': EmitKey(KeypadKey('/', false, mods), mods); return;
        case 'X': EmitKey(KeypadKey('=', false, mods), mods); return;
        default: break;
    }
    // The application keypad codes run in digit order: 'r' - 'p' = 2 gives '2', taken as typed
    // with Num Lock on.
    if (b >= 'p' && b <= 'y') {
        EmitKey(KeypadKey(static_cast<char>('0' + (b - 'p')), true, mods), mods);
        return;
    }
    // A printable byte that ends an unknown sequence is swallowed. The state is already Ground, so
    // a control byte acts as if it came alone.
    if (b < 0x20 || b == 0x7F) Byte(b);  // not ours: let the byte count on its own
}

// Splits seq_ into params_: "1;5:3" gives [0][0] = 1, [1][0] = 5 and [1][1] = 3. Places left out
// stay at -1, so they differ from a 0 that was sent.
void InputDecoder::ParseParams() {
    for (auto& f : params_)
        for (int& s : f) s = -1;
    fieldCount_ = 1;
    privateMark_ = 0;
    intermediate_ = 0;
    size_t i = 0;
    if (len_ > 0 && seq_[0] >= 0x3C && seq_[0] <= 0x3F) privateMark_ = seq_[i++];
    int field = 0, sub = 0;
    for (; i < len_; ++i) {
        uint8_t b = seq_[i];
        if (b >= '0' && b <= '9') {
            // Surplus fields are counted but not stored, so their digits cannot run into the last
            // field kept.
            if (field < kFields && sub < kSubs) {
                int& p = params_[field][sub];
                if (p < 0) p = 0;
                // Stops the value below 100,000,000, so a long run of digits cannot overflow an
                // int; further digits are ignored.
                if (p < 10000000) p = p * 10 + (b - '0');
            }
        } else if (b == ';') {
            ++field;
            sub = 0;
            if (field < kFields) fieldCount_ = field + 1;
        } else if (b == ':') {
            ++sub;
        } else if (b >= 0x20 && b <= 0x2F) {
            intermediate_ = b;
        }
    }
}

// The default covers both a value left out and a position outside the table; a 0 that was sent is
// returned as 0.
int InputDecoder::Param(int field, int sub, int dflt) const {
    if (field >= kFields || sub >= kSubs) return dflt;
    int p = params_[field][sub];
    return p < 0 ? dflt : p;
}

void InputDecoder::FinishCsi(uint8_t final) {
    if (overflow_) return;
    ParseParams();
    if (intermediate_ != 0) return;  // mode reports and the like: nothing for us
    if (privateMark_ == '?') {
        InputEvent e;
        if (final == 'u') {
            e.kind = InputEvent::KittyFlags;
            e.value = Param(0, 0, 0);
            Emit(e);
        } else if (final == 'c') {
            e.kind = InputEvent::DeviceAttributes;
            Emit(e);
        }
        return;
    }
    if (privateMark_ == '<') {
        if (final == 'M' || final == 'm') FinishMouse(final == 'm');
        return;
    }
    if (privateMark_ != 0) return;

    int event = Param(1, 1, 1);
    uint8_t mods = static_cast<uint8_t>((Param(1, 0, 1) - 1) & 7);
    if (final == 'R' && (expectCpr_ || Param(0, 0, 1) > 1)) {
        InputEvent e;
        e.kind = InputEvent::CursorReport;
        e.row = Param(0, 0, 1);
        e.col = Param(1, 0, 1);
        Emit(e);
        return;
    }
    if (final == 'u') {
        FinishKitty();
        return;
    }
    if (final == '_') {
        FinishWin32();
        return;
    }
    if (final == 'I' || final == 'O') {
        InputEvent e;
        e.kind = final == 'I' ? InputEvent::FocusIn : InputEvent::FocusOut;
        if (final == 'O') {
            held_ = 0;
            win32Shift_ = 0;
            buttons_ = 0;
        }
        Emit(e);
        return;
    }
    if (event == kRelease) return;  // key releases give no key word
    switch (final) {
        case 'A': EmitKey(CursorBlockKey(NavKey::Up, mods), mods); return;
        case 'B': EmitKey(CursorBlockKey(NavKey::Down, mods), mods); return;
        case 'C': EmitKey(CursorBlockKey(NavKey::Right, mods), mods); return;
        case 'D': EmitKey(CursorBlockKey(NavKey::Left, mods), mods); return;
        case 'H': EmitKey(CursorBlockKey(NavKey::Home, mods), mods); return;
        case 'F': EmitKey(CursorBlockKey(NavKey::End, mods), mods); return;
        case 'E': case 'G': EmitKey(KeypadKey('5', false, mods), mods); return;  // keypad 5: xterm E, Linux G
        case 'P': case 'Q': case 'R': case 'S': EmitKey(FunctionKey(final - 'P' + 1, mods), mods); return;
        case 'Z': EmitKey(TabKey(static_cast<uint8_t>(mods | kModShift)), static_cast<uint8_t>(mods | kModShift)); return;
        case '~': break;
        default: return;
    }
    int n = Param(0, 0, -1);
    switch (n) {
        case 1: case 7: EmitKey(CursorBlockKey(NavKey::Home, mods), mods); return;
        case 2: EmitKey(CursorBlockKey(NavKey::Ins, mods), mods); return;
        case 3: EmitKey(CursorBlockKey(NavKey::Del, mods), mods); return;
        case 4: case 8: EmitKey(CursorBlockKey(NavKey::End, mods), mods); return;
        case 5: EmitKey(CursorBlockKey(NavKey::PgUp, mods), mods); return;
        case 6: EmitKey(CursorBlockKey(NavKey::PgDn, mods), mods); return;
        case 11: case 12: case 13: case 14: case 15: EmitKey(FunctionKey(n - 10, mods), mods); return;
        case 17: case 18: case 19: case 20: case 21: EmitKey(FunctionKey(n - 11, mods), mods); return;
        case 23: case 24: EmitKey(FunctionKey(n - 12, mods), mods); return;
        case 200: pasting_ = true; return;  // a bracketed paste begins
        // The Linux console's Shift-F1 ... Shift-F8.
        case 25: case 26: EmitKey(FunctionKey(n - 24, kModShift), kModShift); return;
        case 28: case 29: EmitKey(FunctionKey(n - 25, kModShift), kModShift); return;
        case 31: case 32: case 33: case 34: EmitKey(FunctionKey(n - 26, kModShift), kModShift); return;
        case 27: {
            // xterm's modifyOtherKeys: CSI 27 ; m ; code ~
            int code = Param(2, 0, -1);
            if (KeyWord k = ControlCodeKey(code, mods); k != kNoKey) EmitKey(k, mods);
            else if (code >= 0x20 && code < 0x7F) EmitKey(CharKey(static_cast<uint8_t>(code), mods), mods);
            return;
        }
        default: return;
    }
}

void InputDecoder::KittyModifierKey(int code, int event) {
    uint16_t bit = 0;
    switch (code) {
        case kKittyLeftShift: bit = kLeftShiftBit; break;
        case kKittyRightShift: bit = kRightShiftBit; break;
        case kKittyLeftCtrl: bit = kLeftCtrlBit; break;
        case kKittyRightCtrl: bit = kRightCtrlBit; break;
        case kKittyLeftAlt: bit = kLeftAltBit; break;
        case kKittyRightAlt: case kKittyAltGr: bit = kRightAltBit; break;
        default: return;  // Super, Hyper, Meta and the level shifts have no PC bit
    }
    // The state comes from the key and its event alone: the modifier field of
    // a modifier key's own event is not consistent between terminals.
    if (event == kRelease) held_ = static_cast<uint16_t>(held_ & ~bit);
    else held_ = static_cast<uint16_t>(held_ | bit);
    // The general bits are rebuilt from the sides: with both Ctrl keys down, releasing the left
    // one leaves kCtrlBit set by the right.
    held_ = static_cast<uint16_t>(held_ & ~(kCtrlBit | kAltBit));
    if (held_ & (kLeftCtrlBit | kRightCtrlBit)) held_ |= kCtrlBit;
    if (held_ & (kLeftAltBit | kRightAltBit)) held_ |= kAltBit;
    InputEvent e;
    e.kind = InputEvent::Modifiers;
    e.mods = held_;
    Emit(e);
}

void InputDecoder::FinishKitty() {
    int code = Param(0, 0, -1);
    int shifted = Param(0, 1, -1);
    int base = Param(0, 2, -1);
    int rawMods = Param(1, 0, 1) - 1;
    int event = Param(1, 1, 1);
    int text = Param(2, 0, -1);
    if (code < 0) return;
    // Tested before the release check, since a modifier's release must clear its bit in held_.
    if (code >= kKittyLeftShift && code <= kKittyLast) {
        KittyModifierKey(code, event);
        return;
    }
    if (event == kRelease) return;
    uint8_t mods = static_cast<uint8_t>(rawMods & 7);
    if (KeyWord k = ControlCodeKey(code, mods); k != kNoKey) {
        EmitKey(k, mods);
        return;
    }
    char kp = 0;
    bool digitCode = false;
    if (KittyKeypad(code, kp, digitCode)) {
        // Num Lock counts as on when the terminal sent text for the key or set bit 128 in the
        // modifiers. That bit is lost in mods, so rawMods is used: a modifier field of 129 gives
        // 128.
        bool numLock = digitCode && (text >= 0 || (rawMods & 128) != 0);
        EmitKey(KeypadKey(kp, numLock, mods), mods);
        return;
    }
    // Modifier and keypad codes lie in this range too (57399 is E037h), so their tests have to
    // come first.
    if (code >= 0xE000 && code <= 0xF8FF) return;  // other functional keys (locks, media, F13 ...)
    if (code < 0x20 || code > 0x10FFFF) return;
    if (mods & (kModAlt | kModCtrl)) {
        // Shortcuts go by the physical key: the base-layout key when the
        // terminal tells it, else the key itself or its Russian-layout place.
        int key = base >= 0x20 && base < 0x7F ? base : code;
        // CSI 1089::99;5u uses base 99 and gives Ctrl with 'c'. Without a base key, 1089 is looked
        // up here; a result of 0 fails the next test and gives no key.
        if (key >= 0x80) key = LatinKeyOfCyrillic(static_cast<char32_t>(key));
        if (key >= 0x20 && key < 0x7F) EmitKey(CharKey(static_cast<uint8_t>(key), mods), mods);
        return;
    }
    // The terminal's own text wins, then the shifted form: 97:65 with Shift gives 65, 'A'.
    int ch = text >= 0 ? text : ((mods & kModShift) && shifted >= 0 ? shifted : code);
    // CharKey gets no modifiers because Shift is already in the character; the event still carries
    // them.
    if (ch >= 0x20 && ch < 0x7F) EmitKey(CharKey(static_cast<uint8_t>(ch), 0), mods);
    else if (ch >= 0xA0) TextChar(static_cast<char32_t>(ch), false);
}

// Every win32 record repeats the modifier state, so only a change makes an event.
void InputDecoder::SetHeld(uint16_t held) {
    if (held == held_) return;
    held_ = held;
    InputEvent e;
    e.kind = InputEvent::Modifiers;
    e.mods = held_;
    Emit(e);
}

// win32-input-mode: CSI Vk ; Sc ; Uc ; Kd ; Cs ; Rc _ with the Windows virtual
// key, scan code, character, key down, control key state and repeat count.
void InputDecoder::FinishWin32() {
    int vk = Param(0, 0, 0), sc = Param(1, 0, 0), uc = Param(2, 0, 0);
    int down = Param(3, 0, 0), cs = Param(4, 0, 0), repeat = Param(5, 0, 1);
    win32_ = true;
    // Control key state: 01h right Alt, 02h left Alt, 04h right Ctrl, 08h left Ctrl, 10h Shift.
    if (vk == 0x10 || vk == 0xA0 || vk == 0xA1) {
        uint16_t side = (vk == 0xA1 || sc == 0x36) ? kRightShiftBit : kLeftShiftBit;
        win32Shift_ = static_cast<uint16_t>(down ? (win32Shift_ | side) : (win32Shift_ & ~side));
    }
    if (!(cs & 0x10)) win32Shift_ = 0;
    else if (win32Shift_ == 0) win32Shift_ = kLeftShiftBit;
    uint16_t held = win32Shift_;
    if (cs & 0x08) held |= kLeftCtrlBit | kCtrlBit;
    if (cs & 0x04) held |= kRightCtrlBit | kCtrlBit;
    if (cs & 0x02) held |= kLeftAltBit | kAltBit;
    if (cs & 0x01) held |= kRightAltBit | kAltBit;
    SetHeld(held);
    if (!down) return;
    KeyWord k = Win32Key(vk, uc, cs);
    if (k == kNoKey) return;
    uint8_t mods = static_cast<uint8_t>(((cs & 0x10) ? kModShift : 0) | ((cs & 0x03) ? kModAlt : 0) |
                                        ((cs & 0x0C) ? kModCtrl : 0));
    for (int i = 0; i < repeat && i < static_cast<int>(kMostKeysOfOneByte); ++i) EmitKey(k, mods);
}

KeyWord InputDecoder::Win32Key(int vk, int uc, int cs) {
    // The enhanced bit tells the separate cursor keys and the keypad Enter from the keys that
    // share their virtual code.
    bool enhanced = (cs & 0x100) != 0;
    // AltGr arrives as left Ctrl with right Alt: a typed character, not a shortcut.
    bool altGr = (cs & 0x09) == 0x09 && uc >= 0x20;
    // Clearing the modifiers for AltGr takes the key past the shortcut branch to the end, where uc
    // is used as typed.
    uint8_t mods = altGr ? 0
                         : static_cast<uint8_t>(((cs & 0x10) ? kModShift : 0) | ((cs & 0x03) ? kModAlt : 0) |
                                                ((cs & 0x0C) ? kModCtrl : 0));
    static constexpr struct {
        int vk;
        NavKey nav;
        char keypad;
    } kNav[] = {{0x21, NavKey::PgUp, '9'}, {0x22, NavKey::PgDn, '3'}, {0x23, NavKey::End, '1'}, {0x24, NavKey::Home, '7'},
                {0x25, NavKey::Left, '4'}, {0x26, NavKey::Up, '8'},   {0x27, NavKey::Right, '6'}, {0x28, NavKey::Down, '2'},
                {0x2D, NavKey::Ins, '0'},  {0x2E, NavKey::Del, '.'}};
    // Keypad keys send these same codes when Num Lock is off, but without the enhanced bit: 26h is
    // then keypad 8, not the cursor block's Up.
    for (const auto& n : kNav)
        if (vk == n.vk) return enhanced ? CursorBlockKey(n.nav, mods) : KeypadKey(n.keypad, false, mods);
    switch (vk) {
        case 0x08: return BackspaceKey(mods);
        case 0x09: return TabKey(mods);
        case 0x0D: return enhanced ? KeypadKey('\r', false, mods) : EnterKey(mods);
        case 0x1B: return EscKey(mods);
        case 0x0C: return KeypadKey('5', false, mods);
        case 0x6A: return KeypadKey('*', false, mods);
        case 0x6B: return KeypadKey('+', false, mods);
        case 0x6D: return KeypadKey('-', false, mods);
        case 0x6E: return KeypadKey('.', true, mods);
        case 0x6F: return KeypadKey('/', false, mods);
        // These make no key word; FinishWin32 has already reported modifier changes through
        // SetHeld.
        case 0x10: case 0x11: case 0x12: case 0x14: case 0x5B: case 0x5C: case 0x90: case 0x91:
        case 0xA0: case 0xA1: case 0xA2: case 0xA3: case 0xA4: case 0xA5:
            return kNoKey;  // modifier and lock keys
        default: break;
    }
    if (vk >= 0x60 && vk <= 0x69) return KeypadKey(static_cast<char>('0' + vk - 0x60), true, mods);
    if (vk >= 0x70 && vk <= 0x7B) return FunctionKey(vk - 0x6F, mods);
    if (mods & (kModAlt | kModCtrl)) {
        // Shortcuts go by the key, whatever layout is active.
        int base = 0;
        // Turns the code into the lower-case letter: 43h + 20h = 63h, 'c'. Shift, if held, goes to
        // CharKey in mods.
        if (vk >= 'A' && vk <= 'Z') base = vk + 0x20;
        else if (vk >= '0' && vk <= '9') base = vk;
        else {
            static constexpr struct {
                int vk;
                char ch;
            } kOem[] = {{0xBA, ';'}, {0xBB, '='}, {0xBC, ','}, {0xBD, '-'}, {0xBE, '.'}, {0xBF, '/'},
                        {0xC0, '`'}, {0xDB, '['}, {0xDC, '\\'}, {0xDD, ']'}, {0xDE, '\''}, {0x20, ' '}};
            for (const auto& o : kOem)
                if (vk == o.vk) base = o.ch;
        }
        return base != 0 ? CharKey(static_cast<uint8_t>(base), mods) : kNoKey;
    }
    // uc already reflects Shift and the active layout, so no modifiers are passed.
    if (uc >= 0x20 && uc < 0x7F) return CharKey(static_cast<uint8_t>(uc), 0);
    if (uc >= 0xA0) {
        uint8_t c = 0;
        if (UnicodeToCp866(static_cast<char32_t>(uc), c)) return static_cast<KeyWord>(c);
    }
    return kNoKey;
}

// The wheel: the pointer's move, then three gray Up or Down keys.
void InputDecoder::EmitWheel(InputEvent& e, int b, bool release) {
    e.buttons = buttons_;
    Emit(e);
    // Low bits 0 and 1 are wheel up and down. Values 2 and 3 give only the mouse event, with no
    // keys.
    if (release || (b & 3) > 1) return;
    InputEvent key;
    key.kind = InputEvent::Key;
    key.key = (b & 3) == 0 ? CursorBlockKey(NavKey::Up, 0) : CursorBlockKey(NavKey::Down, 0);
    // Lets the reader tell these from real presses of the cursor keys.
    key.value = kWheelKey;
    for (int i = 0; i < 3; ++i) Emit(key);
}

void InputDecoder::FinishMouse(bool release) {
    int b = Param(0, 0, 0);
    InputEvent e;
    e.kind = InputEvent::Mouse;
    // The terminal counts cells from 1, the event from 0.
    e.col = Param(1, 0, 1) - 1;
    e.row = Param(2, 0, 1) - 1;
    e.mods = ShiftFlagsOfMods(static_cast<uint8_t>(((b & 4) ? kModShift : 0) | ((b & 8) ? kModAlt : 0) |
                                                   ((b & 16) ? kModCtrl : 0)));
    if (b & 128) return;  // extra buttons: not in the PC model
    // Must come before the button code: in a wheel report the low bits give a direction and would
    // otherwise mark a button as held.
    if (b & 64) {
        EmitWheel(e, b, release);
        return;
    }
    static constexpr uint8_t kBit[4] = {kMouseLeft, kMouseMiddle, kMouseRight, 0};
    uint8_t bit = kBit[b & 3];
    // An SGR release names its button: with left and right held, b = 2 clears only the right. Code
    // 3 names none and clears all.
    if (release) buttons_ = bit ? static_cast<uint8_t>(buttons_ & ~bit) : 0;
    else if ((b & 32) && bit == 0) buttons_ = 0;  // motion with nothing held
    else buttons_ = static_cast<uint8_t>(buttons_ | bit);
    e.buttons = buttons_;
    Emit(e);
}

void InputDecoder::FinishX10() {
    // Each byte is sent with 32 added, and the coordinates also count from 1, hence 33. Bytes 20h
    // 21h 21h mean the left button at column 0, row 0.
    int b = seq_[0] - 32;
    InputEvent e;
    e.kind = InputEvent::Mouse;
    e.col = seq_[1] - 33;
    e.row = seq_[2] - 33;
    // A byte below its offset cannot belong to a report; the event is dropped before buttons_
    // changes.
    if (b < 0 || e.col < 0 || e.row < 0) return;
    if (b & 64) {
        EmitWheel(e, b, false);
        return;
    }
    static constexpr uint8_t kBit[4] = {kMouseLeft, kMouseMiddle, kMouseRight, 0};
    uint8_t bit = kBit[b & 3];
    if (bit == 0) buttons_ = 0;  // release (of whichever button) or motion with none
    else buttons_ = static_cast<uint8_t>(buttons_ | bit);
    e.buttons = buttons_;
    Emit(e);
}

}  // namespace morlanta
