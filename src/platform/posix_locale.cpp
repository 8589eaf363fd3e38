// The country and the code page, from the locale variables.
#include "platform/posix_system.h"

#include <cstdlib>

namespace morlanta {

// Derives the country and the code page from one locale test, which the first variable that is set
// and not empty decides alone.
bool PosixSystem::RussianLocale() {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == 0) continue;
        // A delimiter or the end must follow the two letters: "ru_RU" matches, "run" does not.
        return (value[0] == 'r' || value[0] == 'R') && (value[1] == 'u' || value[1] == 'U') &&
               (value[2] == 0 || value[2] == '_' || value[2] == '.' || value[2] == '@');
    }
    return false;
}

bool PosixSystem::CountryInfo(uint16_t& country) {
    country = RussianLocale() ? 7 : 1;
    return true;
}

bool PosixSystem::ActiveCodePage(uint16_t& codePage) {
    // The charset suffix plays no part: ru_RU.UTF-8 gives 866 too.
    codePage = RussianLocale() ? 866 : 437;
    return true;
}

}  // namespace morlanta
