// What start-up learns and keeps for the whole run: versions, the paths of
// the executable and the two stored files, the command line and its switches,
// the viewed file's names, and the screen as it was at start.
#pragma once

#include <cstdint>
#include <string>

#include "files/stored_paths.h"
#include "platform/console.h"

namespace morlanta {

struct StartupState {
    uint8_t dosMajor = 0;
    uint8_t windowsMajor = 0;
    std::string exePath;       // as the system gives it (bytes kept)
    // Morlanta.INI and Morlanta.HIS, beside the executable or in the user's
    // folders, and whether the run uses them at all.
    StoredFilePaths stored;
    uint8_t commandBuffer[128] = {};  // the 127 bytes of the tail and a NUL
    std::string fileName;      // what OpenViewedFile opens (bytes as given)
    std::string baseName;      // the base name, for the history key
    std::string extension;     // upper-cased, for the HTML-extension test
    std::string fullPath;      // canonical path of the viewed file
    bool curDirReadable = false;

    bool nameHasPath = false;
    bool switchTaken = false;
    bool favoritesStart = false;
    bool htmlAtStart = false;
    bool remoteAtStart = false;
    bool quitIfOneScreen = false;  // /q: a text that fits one screen is written and the run ends
    bool keyViewer = false;
    // A compressed file is viewed as its text, or (--no-decompress) as its bytes.
    CompressedFiles compressedFiles = CompressedFiles::Decoded;
    bool stateFromFavorite = false;  // the open took its state from a favourite
    uint8_t otherSwitch = 0;  // the switch letter left for RunOtherSwitch
    bool otherSwitchLeft = false;
    // Where in commandBuffer the name stands that the long-name service
    // resolved (blanks and leading "/" included), or -1.
    int resolvedNameAt = -1;

    ScreenInfo savedScreen;  // mode, page, cursor shape and place at start
    bool cursorShapeChanged = false;
    bool screenSetUp = false;
    bool mousePresent = false;
    // The last 8-bit set a file of this run was viewed in (DOS at first): a
    // new file that is not UTF-8 opens in it when the set of the file before
    // was UTF-8 and the 8-bit guess is off.
    uint8_t last8BitCharset = 0;
};

}  // namespace morlanta
