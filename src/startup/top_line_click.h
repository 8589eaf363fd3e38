// The mouse areas of the text view's information line: each field opens its
// command or menu, the left and the right button often different ones.
#pragma once

namespace morlanta {

struct Viewer;

// A click on row 0 with no modifier bar shown (text view); left or right button.
void TopLineClick(Viewer& v, int col, bool rightButton);

}  // namespace morlanta
