// The Ctrl-F1 window that asks for the language of the help pages.
#pragma once

namespace morlanta {

struct Viewer;

constexpr int kHelpCancelled = -1;
constexpr int kHelpEnglish = 0;
constexpr int kHelpRussian = 1;

// Opens the window and runs it: kHelpEnglish, kHelpRussian or kHelpCancelled (Esc).
int ChooseHelpLanguage(Viewer& v);

}  // namespace morlanta
