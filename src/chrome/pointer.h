// Hiding the mouse pointer around a drawing. In Remote mode the pointer is
// parked in the top left corner and stays as it is.
#pragma once

#include "viewer.h"

namespace morlanta {

inline void HidePointer(Viewer& v) {
    if (!IsOn(v.view.remote)) v.console.MouseHide();
}

inline void ShowPointer(Viewer& v) {
    if (!IsOn(v.view.remote)) v.console.MouseShow();
}

}  // namespace morlanta
