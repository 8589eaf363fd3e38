#include "startup/top_line_click.h"

#include "chrome/charset_menu.h"
#include "chrome/option_menus.h"
#include "chrome/top_line.h"
#include "chrome/toggles.h"
#include "dialogs/full_path.h"
#include "favorites/favorites.h"
#include "navigation/go_to.h"
#include "navigation/percent_menu.h"
#include "openin/open_in.h"
#include "startup/open_sequence.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace morlanta {

void TopLineClick(Viewer& v, int col, bool rightButton) {
    // The areas belong to the text view's information line.
    if (v.view.hexMode || v.view.fullScreen) return;
    // A narrow line shows fewer fields: the column is taken as the same
    // place on the line of 80 columns.
    col = InfoLineColumnOf80(v, col);
    if (col < 0) return;
    const bool tabsOn = IsOn(v.settings.tabulation);
    if (col >= 0 && col <= 3) {
        rightButton ? HighlightMenu(v) : OpenInMenu(v);
    } else if (col >= 5 && col <= 18) {
        rightButton ? ShowFavorites(v, OpenAnotherFile) : ShowFullPath(v);
    } else if (col >= 20 && col <= 37) {
        rightButton ? GoToPosition(v) : GoToDecimal(v);
    } else if (col >= 39 && col <= 44) {
        rightButton ? CharsetMenu(v) : NextCharsetCommand(v);
    } else if (col >= 57 && col <= (tabsOn ? 63 : 72)) {
        ToggleTabulation(v);
    } else if (col >= 67 && col <= 69) {
        TabSizePlus(v);
    } else if (col >= 71 && col <= 73) {
        TabSizeMinus(v);
    } else if (col >= 45 && col <= 54) {
        rightButton ? ColumnRight(v) : ColumnLeft(v);
    } else if (col >= 75) {
        rightButton ? PercentMenu(v) : GoToPercent(v);
    }
}

}  // namespace morlanta
