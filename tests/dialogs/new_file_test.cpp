/*
 * Drives the Open File dialog through a scripted console, and calls the taking over of an opened
 * handle and the reset of the view directly. Keys and checks are queued first and used up in that
 * order once OpenNewFile runs, so a check sees the screen that the keys before it left. The
 * fixture keeps the first file's handle and name, to show that a cancelled or failed open leaves
 * them alone.
 */
#include "dialogs/new_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "startup/open_sequence.h"
#include "support/viewer_harness.h"

namespace morlanta::test {
namespace {

using namespace keys;

class NewFile : public ::testing::Test {
protected:
    NewFile() : h("first file\n") {
        v().settings.helpLanguage = kOn;
        oldHandle = v().file.fileHandle;
        oldName = v().startup.fileName;
    }
    Viewer& v() { return h.v(); }
    VirtualConsole& con() { return h.console(); }
    void ExpectOldFileKept() {
        EXPECT_EQ(v().file.fileHandle, oldHandle);
        EXPECT_TRUE(v().file.fileOpen);
        EXPECT_EQ(v().startup.fileName, oldName);
    }
    ViewerHarness h;
    FileHandle oldHandle;
    std::string oldName;
};

TEST_F(NewFile, EscClosesTheDialogAndChangesNothing) {
    std::strcpy(v().dialog.fileToOpen, "before");
    con().Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(3, 34, 11), " Open File ");
        // CharAt and AttrAt take the column first, Text the row first: the box runs from column 5,
        // row 3 to column 74, row 9.
        EXPECT_EQ(c.CharAt(5, 3), 0xDA);
        EXPECT_EQ(c.CharAt(74, 9), 0xD9);
        EXPECT_EQ(c.CharAt(6, 7), 0xC4);  // the separator on line 4
        EXPECT_EQ(c.Text(8, 31, 17), "[ Show Keyboard ]");
        EXPECT_EQ(c.Text(5, 7, 6), "before");
        EXPECT_EQ(c.AttrAt(7, 5), 0x31);  // shown selected: typing replaces it
        // Only six characters are in the field, yet column 72 has the same colour: the selection
        // spans 66 cells, columns 7 to 72.
        EXPECT_EQ(c.AttrAt(7 + 65, 5), 0x31);
    });
    con().Key(Esc);
    OpenNewFile(v(), OpenAnotherFile);
    ExpectOldFileKept();
    EXPECT_STREQ(v().dialog.fileToOpen, "before");
    EXPECT_TRUE(con().CursorHidden());
}

TEST_F(NewFile, EnterOnAnEmptyFieldChangesNothing) {
    // No Esc follows, so Enter has to end the dialog by itself.
    con().Keys({0x0E7F, Enter});
    OpenNewFile(v(), OpenAnotherFile);
    ExpectOldFileKept();
}

TEST_F(NewFile, AMissingNameShowsTheDosErrorThenTheDialogWithTheNameStillInIt) {
    const std::string name = h.dir().path() + "/nope";
    TypeText(con(), name);
    con().Key(Enter);
    con().Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(11, 33, 14), "File not found");
        EXPECT_EQ(c.Text(14, 32, 16), " DOS Error Info ");
    });
    // Space ends the error window only; the dialog that comes back needs the Esc below.
    con().Key(Space);
    con().Check([&](VirtualConsole& c) {
        EXPECT_EQ(c.Text(3, 34, 11), " Open File ");
        EXPECT_EQ(c.Text(5, 7, static_cast<int>(name.size())), name);
        EXPECT_EQ(c.AttrAt(7, 5), 0x31);
    });
    con().Key(Esc);
    OpenNewFile(v(), OpenAnotherFile);
    ExpectOldFileKept();
    EXPECT_EQ(std::string(v().dialog.fileToOpen), name);
}

TEST_F(NewFile, TheTypedNameKeepsItsCaseAndIsConvertedToUtf8) {
    h.dir().Write("Файл.txt", "x");
    FileHandle fh = kNoFile;
    ASSERT_TRUE(v().system.OpenRead(h.dir().path() + "/Файл.txt", fh));
    TakeNewFile(v(), h.dir().path() + "/Файл.txt", fh);
    char buf[PATH_MAX + 1];
    // The full path is expected with links resolved, as realpath gives it, while fileName stays as
    // it was passed in.
    ASSERT_NE(realpath(h.dir().path().c_str(), buf), nullptr);
    EXPECT_EQ(v().startup.fullPath, std::string(buf) + "/Файл.txt");
    EXPECT_EQ(v().startup.fileName, h.dir().path() + "/Файл.txt");
    EXPECT_TRUE(v().startup.nameHasPath);
    EXPECT_EQ(v().file.fileHandle, fh);
    // The viewer holds fh by now, so the test closes the first handle itself.
    v().system.Close(oldHandle);
}

TEST_F(NewFile, ResetClearsThePositionsTheHexViewAndTheSearchMatch) {
    // These values start away from their cleared state, so that a reset which skipped one would
    // show.
    v().view.topPos = 500;
    v().view.columnOffset = 7;
    v().view.hexMode = true;
    v().file.windowStart = 1000;
    v().file.blockLength = 20;
    v().view.matchShown = true;
    v().search.lastSearchFound = true;
    v().search.continuePos = 9;
    ResetViewForNewFile(v());
    EXPECT_EQ(v().view.topPos, 0u);
    EXPECT_EQ(v().view.columnOffset, 0);
    EXPECT_FALSE(v().view.hexMode);
    EXPECT_EQ(v().file.fileSize, 0u);
    EXPECT_EQ(v().file.windowStart, 0u);
    EXPECT_EQ(v().file.blockLength, 0);
    EXPECT_FALSE(v().view.matchShown);
    EXPECT_FALSE(v().search.lastSearchFound);
    EXPECT_EQ(v().search.continuePos, 0u);
}

}  // namespace
}  // namespace morlanta::test
