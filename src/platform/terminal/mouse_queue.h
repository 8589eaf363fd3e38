// The mouse driver's state in the terminal console: the pointer cell, the
// buttons held, the changes of the buttons that no read has seen yet, and the
// wheel steps still to be handed out as keys. Pure: it is told of reports and
// of the time, and touches no descriptor and no clock.
//
// The program polls the buttons, and a press and its release often come in
// one read of the terminal: each change of the buttons is therefore kept until
// a read has seen it, while moves with the same buttons replace one another.
//
// The wheel is not in the PC model: a step becomes a gray Up or Down key. The
// steps wait here and are handed out one at a time, only when the console
// waits for input (the idle wait). The keyboard flush that follows each
// command reads keys but never waits idle, so it cannot take a step that
// arrived while a slow command ran.
#pragma once

#include <cstdint>

#include "platform/console.h"

namespace morlanta {

class MouseQueue {
public:
    static constexpr int kCapacity = 16;         // button changes kept for reads
    static constexpr int kMaxWheelSteps = 30;    // steps kept; more are dropped
    static constexpr int64_t kWheelPaceMs = 30;  // the least time between two steps

    // A report of the terminal: the pointer cell and the buttons held after it.
    void Report(const MouseState& m);
    // The next state a read of the program sees; nothing changes when no
    // change of the buttons waits.
    void Advance();
    const MouseState& State() const { return state_; }
    // Changes of the buttons no read has seen yet.
    int Queued() const { return queued_; }

    // The program puts the pointer on a cell or bounds it; both clamp.
    void MoveTo(int col, int row);
    void SetLimits(int minCol, int maxCol, int minRow, int maxRow);
    // The driver is switched off: no button counts as held.
    void ReleaseButtons() { state_.buttons = 0; }
    // The terminal lost the focus: every button counts as released, and the
    // changes and wheel steps not yet taken are dropped.
    void Forget();

    // A wheel step, as the key it becomes. A step the other way drops the
    // steps still waiting.
    void Wheel(KeyWord step);
    bool WheelPending() const { return wheelSteps_ > 0; }
    // Milliseconds until the next step may be handed out; -1 when none waits.
    int MsUntilWheelStep(int64_t nowMs) const;
    // Hands out the next step when one waits and the pace allows it. Only the
    // idle wait calls this.
    bool TakeWheelStep(int64_t nowMs, KeyWord& key);

private:
    void Clamp();

    MouseState state_;
    int minCol_ = 0, maxCol_ = kMaxScreenCols - 1, minRow_ = 0, maxRow_ = kMaxScreenRows - 1;
    MouseState queue_[kCapacity];
    int queued_ = 0;
    int wheelSteps_ = 0;
    KeyWord wheelKey_ = 0;
    bool stepped_ = false;  // a step was handed out at lastStepMs_
    int64_t lastStepMs_ = 0;
};

}  // namespace morlanta
