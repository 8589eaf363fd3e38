/*
 * Holds the mouse state the program polls. Report queues a button change behind the current state,
 * and Advance moves the front entry into it, clamping the position only then. Wheel steps are
 * counted apart from the queue and paced by the caller's time.
 */
#include "platform/terminal/mouse_queue.h"

#include <algorithm>

namespace morlanta {

void MouseQueue::Report(const MouseState& m) {
    if (queued_ > 0 && queue_[queued_ - 1].buttons == m.buttons) {
        queue_[queued_ - 1] = m;
        return;
    }
    if (queued_ == 0 && state_.buttons == m.buttons) {
        state_.col = m.col;
        state_.row = m.row;
        Clamp();
        return;
    }
    if (queued_ == kCapacity) {
        // The oldest change gives way: the latest state matters most.
        std::copy(queue_ + 1, queue_ + kCapacity, queue_);
        --queued_;
    }
    queue_[queued_++] = m;
}

void MouseQueue::Advance() {
    if (queued_ == 0) return;
    state_ = queue_[0];
    std::copy(queue_ + 1, queue_ + queued_, queue_);
    --queued_;
    Clamp();
}

void MouseQueue::MoveTo(int col, int row) {
    state_.col = col;
    state_.row = row;
    Clamp();
}

void MouseQueue::SetLimits(int minCol, int maxCol, int minRow, int maxRow) {
    minCol_ = minCol;
    maxCol_ = maxCol;
    minRow_ = minRow;
    maxRow_ = maxRow;
    Clamp();
}

void MouseQueue::Forget() {
    queued_ = 0;
    wheelSteps_ = 0;
    state_.buttons = 0;
}

void MouseQueue::Wheel(KeyWord step) {
    // A change of direction starts the count again, so waiting steps all share one key.
    if (wheelKey_ != step) wheelSteps_ = 0;
    wheelKey_ = step;
    if (wheelSteps_ < kMaxWheelSteps) ++wheelSteps_;
}

int MouseQueue::MsUntilWheelStep(int64_t nowMs) const {
    if (wheelSteps_ == 0) return -1;
    if (!stepped_) return 0;
    int64_t left = lastStepMs_ + kWheelPaceMs - nowMs;
    // After a step at 1000, a call at 1010 gives 20; a time that ran backwards cannot give more
    // than kWheelPaceMs.
    return static_cast<int>(std::clamp<int64_t>(left, 0, kWheelPaceMs));
}

bool MouseQueue::TakeWheelStep(int64_t nowMs, KeyWord& key) {
    if (MsUntilWheelStep(nowMs) != 0) return false;
    stepped_ = true;
    lastStepMs_ = nowMs;
    --wheelSteps_;
    key = wheelKey_;
    return true;
}

void MouseQueue::Clamp() {
    // std::clamp needs low <= high; with reversed limits the minimum wins.
    state_.col = std::clamp(state_.col, minCol_, std::max(minCol_, maxCol_));
    state_.row = std::clamp(state_.row, minRow_, std::max(minRow_, maxRow_));
}

}  // namespace morlanta
