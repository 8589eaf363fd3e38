#include "files/settings_file.h"

#include "viewer.h"

namespace morlanta {

bool ReadSettings(Viewer&) {
    return false;
}

void WriteSettings(Viewer&, bool) {}

void ApplyDefaults(Viewer& v) {
    uint16_t country = 0, page = 0;
    bool russian = v.system.CountryInfo(country) && country == 7 && v.system.ActiveCodePage(page) && page == 866;
    v.settings.helpLanguage = russian ? kOff : kOn;
    v.settings.optDetectCharset = russian ? kOn : kOff;
}

void ApplyStartOfFileOptions(Viewer& v) {
    if (v.startup.htmlAtStart) v.settings.htmlFilter = kOn;
    else v.settings.htmlFilter = kOff;
    if (IsOn(v.settings.optStartTextFilter)) v.settings.textFilter = kOn;
}

}  // namespace morlanta
