#include "navigation/percent_menu.h"

#include "chrome/top_line.h"
#include "ui/menus.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

namespace {

constexpr const char* kPercentItems[] = {"St", " 5", "10", "15", "20", "25", "30", "35", "40", "45", "50",
                                         "55", "60", "65", "70", "75", "80", "85", "90", "95", "En"};
constexpr int kPercentItemCount = sizeof kPercentItems / sizeof kPercentItems[0];

bool RunPercentItem(Viewer& v, int item, ItemChoice how, MenuItemCommand) {
    const uint8_t percent = static_cast<uint8_t>(item == kPercentItemCount - 1 ? 100 : item * 5);
    PercentPosition(v, percent);
    if (!how.preview) {
        Redraw(v);
        return false;
    }
    // Preview: note where the screen line after the new top starts, then
    // step to it, so that the page begins at the start of a screen line.
    NoteSecondLine(v);
    if (item != 0) PercentFollowUp(v);
    Redraw(v);
    RedrawMenu(v);
    return true;
}

}  // namespace

void PercentMenu(Viewer& v) {
    Menu& m = StartMenu(v, MenuKind::Percent, 3, false, nullptr, 1, 1);
    m.runItem = RunPercentItem;
    for (const char* text : kPercentItems) AddItem(m, text);
    StartOn(m, PercentMenuStart(v));
    RunMenu(v);
    Redraw(v);
}

int PercentMenuStart(Viewer& v) {
    const int percent = CurrentPercent(v);
    if (percent > 100) return 0;
    return (percent + 4) / 5;
}

}  // namespace morlanta
