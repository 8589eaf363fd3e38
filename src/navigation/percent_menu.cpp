#include "navigation/percent_menu.h"

#include "chrome/top_line.h"
#include "viewer.h"

namespace morlanta {

int PercentMenuStart(Viewer& v) {
    const int percent = CurrentPercent(v);
    if (percent > 100) return 0;
    return (percent + 4) / 5;
}

}  // namespace morlanta
