// Whole runs of the viewer through F6 and Alt-F6: what would be executed,
// what is saved before, what the user sees when a program cannot start, and
// the properties that edit an item.
#include "openin/open_in.h"

#include <sys/stat.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/cp866.h"
#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr const char* kIni = "bin/Morlanta.INI";
constexpr const char* kHis = "bin/Morlanta.HIS";
// File offsets in the settings file: the 243-byte header, then the block.
constexpr size_t kOpenInDefaultAt = 243 + 139;
constexpr size_t kOpenInPathAt = 243 + 300;
constexpr size_t kOpenInTitleAt = 243 + 712;

// An executable file that does nothing (it is never run: the test system
// records the start instead).
std::string MakeProgram(Session& s, const std::string& name, mode_t mode = 0755) {
    std::string path = s.dir().Write(name, "#!/bin/sh\nexit 0\n");
    ::chmod(path.c_str(), mode);
    return path;
}

void SetPath(Viewer& v, int item, const std::string& path) {
    std::memset(v.settings.openInPath[item], 0, kOpenInPathSize);
    std::memcpy(v.settings.openInPath[item], path.data(), path.size());
}

// Sets an item's path once the first page is shown (the settings are read
// while the file opens).
void SetPathAtStart(Session& s, int item, const std::string& path) {
    s.Check([&s, item, path](VirtualConsole&) { SetPath(s.viewer(), item, path); });
}

bool ScreenHas(const VirtualConsole& c, const std::string& text) {
    return c.Screen().find(text) != std::string::npos;
}

std::string StoredField(const std::string& ini, size_t at, size_t size) { return ini.substr(at, size); }

std::string Padded(const std::string& text, size_t size) {
    std::string s = text;
    s.resize(size, '\0');
    return s;
}

TEST(OpenIn, F6RunsTheDefaultProgramWithTheFullPathAsItsOneArgument) {
    // Blanks, an apostrophe, shell syntax and UTF-8 bytes: one argument all the same.
    const std::string name = "it's my файл $(x);.txt";
    Session s({name});
    s.dir().Write(name, "some text\n");
    const std::string program = MakeProgram(s, "bin/my editor");
    SetPathAtStart(s, 0, program);
    bool savedFirst = false;
    s.system().onExecute = [&] {
        // The file is given up before the program starts.
        savedFirst = !s.viewer().file.fileOpen && s.dir().Exists(kIni) && s.dir().Exists(kHis) &&
                     s.console().TerminalGivenUp();
    };
    s.Keys({F6});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(s.system().programsRun.size(), 1u);
    const TestSystem::ProgramCall& call = s.system().programsRun[0];
    EXPECT_EQ(call.path, program);
    const std::vector<std::string> expected = {program, RealDir(s.dir().path()) + "/" + name};
    EXPECT_EQ(call.args, expected);
    EXPECT_TRUE(savedFirst);
    // The screen stays as the program left it: the viewer does not take the
    // terminal back, nor show the user screen.
    EXPECT_TRUE(s.console().TerminalGivenUp());
    EXPECT_EQ(s.console().TerminalTakenBack(), 0);
    EXPECT_FALSE(s.console().UserScreenShown());
}

TEST(OpenIn, TheArgumentsComeFromTheStoredPathAndTheFullPath) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.Check([&s](VirtualConsole&) {
        Viewer& v = s.viewer();
        SetPath(v, 2, "/opt/\xD0\xB8\xD0\xBC\xD1\x8F with blanks/hexed");
        const std::vector<std::string> expected = {"/opt/\xD0\xB8\xD0\xBC\xD1\x8F with blanks/hexed",
                                                   v.startup.fullPath};
        EXPECT_EQ(OpenInArguments(v, 2), expected);
        // A stored path without its NUL is used for its first 81 bytes.
        std::memset(v.settings.openInPath[4], 'p', kOpenInPathSize);
        EXPECT_EQ(OpenInProgram(v, 4), std::string(81, 'p'));
    });
    s.Keys({F10});
    EXPECT_EQ(s.Run().exitCode, 0);
}

struct StartFailure {
    const char* label;
    int kind;  // 0 missing, 1 not executable, 2 a directory
    const char* reason;
};

class OpenInStartFailure : public ::testing::TestWithParam<StartFailure> {};

TEST_P(OpenInStartFailure, ShowsTheProgramAndTheReasonAndKeepsTheFile) {
    const StartFailure& f = GetParam();
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(100));
    std::string program;
    if (f.kind == 0) program = s.dir().path() + "/bin/nothing-here";
    if (f.kind == 1) program = MakeProgram(s, "bin/plain", 0644);
    if (f.kind == 2) program = s.dir().path() + "/bin";
    SetPathAtStart(s, 0, program);
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpLanguage = kOn; });
    s.Keys({F6}).Check([&](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, "Cannot start the program")) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, program)) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, f.reason)) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, " Open In "));
    });
    // A key closes the message; the view is back and goes on.
    s.Keys({Space}).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Row(1).rfind("line 1", 0), 0u) << c.Screen();
        EXPECT_FALSE(ScreenHas(c, "Cannot start"));
    });
    s.Keys({Down}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(1).rfind("line 2", 0), 0u) << c.Row(1); });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(s.system().programsRun.empty());
    EXPECT_FALSE(s.console().TerminalGivenUp());
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenInStartFailure,
                         ::testing::Values(StartFailure{"Missing", 0, "File not found"},
                                           StartFailure{"NotExecutable", 1, "Access denied."},
                                           StartFailure{"Directory", 2, "Is a directory"}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST(OpenIn, AFailedExecTakesTheTerminalAndTheFileBack) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", NumberedLines(5000));  // more than one block
    const std::string program = MakeProgram(s, "bin/editor");
    SetPathAtStart(s, 0, program);
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpLanguage = kOn; });
    s.system().programResult = ProgramRun{false, ENOEXEC, 0};
    s.Keys({F6}).Check([&](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, "Cannot start the program")) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, "Format invalid")) << c.Screen();
        EXPECT_FALSE(c.TerminalGivenUp());
        EXPECT_EQ(c.TerminalTakenBack(), 1);
    });
    // The end of the file is read through the file opened again.
    s.Keys({Space, End}).Check([&s](VirtualConsole& c) {
        EXPECT_TRUE(s.viewer().file.fileOpen);
        EXPECT_TRUE(ScreenHas(c, "line 5000")) << c.Screen();
    });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(s.system().programsRun.size(), 1u);
}

// TMPDIR pointed at a directory of the test's own while it lives.
class TemporaryDirectoryHere {
public:
    TemporaryDirectoryHere() {
        const char* old = std::getenv("TMPDIR");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv("TMPDIR", dir_.path().c_str(), 1);
    }
    ~TemporaryDirectoryHere() {
        if (hadOld_) setenv("TMPDIR", old_.c_str(), 1);
        else unsetenv("TMPDIR");
    }
    const std::string& path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text piped in: the program is given a named private copy (never "-"),
// which is gone after; when the start fails, the viewer goes on from its own
// copy, which no name could have opened again.
TEST(OpenIn, AStreamIsHandedOverAsANamedCopyAndStaysViewedWhenTheStartFails) {
    Session s({"-"});
    TemporaryDirectoryHere tmp;  // after the session's own directory is made
    const std::string text = NumberedLines(5000);  // more than one block, less than a pipe holds
    int reader = -1;
    ASSERT_NO_FATAL_FAILURE(PipeAsStandardInput(s, text, reader));
    const std::string program = MakeProgram(s, "bin/editor");
    SetPathAtStart(s, 0, program);
    s.system().programResult = ProgramRun{false, ENOEXEC, 0};
    std::string given, bytes;
    mode_t mode = 0, dirMode = 0;
    s.system().onExecute = [&] {
        given = s.system().programsRun.back().args.at(1);
        bytes = FileBytes(given);
        struct stat st;
        if (stat(given.c_str(), &st) == 0) mode = st.st_mode & 07777;
        if (stat(given.substr(0, given.rfind('/')).c_str(), &st) == 0) dirMode = st.st_mode & 07777;
    };
    s.Keys({PgDn, F6}).Check([&](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, "Cannot start the program")) << c.Screen();
        EXPECT_EQ(given.rfind(tmp.path() + "/morlanta-", 0), 0u) << given;
        EXPECT_EQ(given.substr(given.rfind('/')), "/stdin");
        EXPECT_EQ(bytes, text);
        EXPECT_EQ(mode, 0600u);
        EXPECT_EQ(dirMode, 0700u);
        // Made for this run and gone with it.
        EXPECT_FALSE(std::filesystem::exists(given));
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    });
    // The view goes on where it was, from the copy kept open.
    s.Keys({Space}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Row(1).rfind("line 24", 0), 0u) << c.Row(1); });
    s.Keys({End}).Check([&s](VirtualConsole& c) {
        EXPECT_TRUE(s.viewer().file.fileOpen);
        EXPECT_TRUE(ScreenHas(c, "line 5000")) << c.Screen();
    });
    s.Keys({F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output.find("Internal error"), std::string::npos);
    close(reader);
}

TEST(OpenIn, ThePropertiesDialogStoresATypedPathWithItsCase) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    const std::string program = MakeProgram(s, "bin/MyEditor");
    s.Keys({AltF6, F4}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, " Open In: Item properties ")) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, "Please select what you want to edit for this Item"));
    });
    s.Keys({Right, Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, " Edit PATH ")) << c.Screen();
        EXPECT_EQ(c.Text(5, 7, 13), "/usr/bin/nano");
    });
    TypeText(s, program);
    s.Keys({Enter}).Check([](VirtualConsole& c) {
        // The menu is built again.
        EXPECT_TRUE(ScreenHas(c, "F4, RightMouse - Edit Item")) << c.Screen();
    });
    s.Keys({Esc, F10});
    RunResult r = s.Run();
    ASSERT_EQ(r.exitCode, 0);
    const std::string ini = s.dir().Read(kIni);
    ASSERT_EQ(ini.size(), 5681u);
    EXPECT_EQ(StoredField(ini, kOpenInPathAt, kOpenInPathSize), Padded(program, kOpenInPathSize));
    EXPECT_EQ(StoredField(ini, kOpenInPathAt + kOpenInPathSize, 14), Padded("/usr/bin/gedit", 14));
}

TEST(OpenIn, APathThatCannotStartIsKeptOnIgnoreAndThenReportedOnF6) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpLanguage = kOn; });
    s.Keys({AltF6, F4, Right, Enter});
    TypeText(s, "/no/such/prog");
    s.Keys({Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, " Warning ")) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, "File not found")) << c.Screen();
    });
    // The box opens on the button the properties left selected (Path, so
    // Edit): Ignore is one to the left.
    s.Keys({Left, Enter});
    s.Keys({Esc, F6}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, "Cannot start the program")) << c.Screen();
        EXPECT_TRUE(ScreenHas(c, "/no/such/prog"));
    });
    s.Keys({Space, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(s.system().programsRun.empty());
    EXPECT_EQ(StoredField(s.dir().Read(kIni), kOpenInPathAt, 14), Padded("/no/such/prog", 14));
}

TEST(OpenIn, EditOnTheWarningBringsTheDialogBackWithTheText) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.Keys({AltF6, F4, Right, Enter});
    TypeText(s, "/no/such/prog");
    s.Keys({Enter, Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, " Edit PATH ")) << c.Screen();
        EXPECT_EQ(c.Text(5, 7, 13), "/no/such/prog");
    });
    s.Keys({Esc, Esc, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(StoredField(s.dir().Read(kIni), kOpenInPathAt, 14), Padded("/usr/bin/nano", 14));
}

TEST(OpenIn, APathTooLongForItsFieldIsRefusedNotCut) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.Check([&s](VirtualConsole&) { s.viewer().settings.helpLanguage = kOn; });
    s.Keys({AltF6, F4, Right, Enter});
    // A slash and 41 Cyrillic letters: 42 characters, 83 bytes in UTF-8.
    std::string letters;
    for (int i = 0; i < 41; ++i) letters += "ж";
    TypeText(s, "/" + Utf8ToCp866(letters));
    s.Keys({Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, "The path is longer than 80 bytes")) << c.Screen();
    });
    s.Keys({Space}).Check([](VirtualConsole& c) { EXPECT_TRUE(ScreenHas(c, " Edit PATH ")) << c.Screen(); });
    s.Keys({Esc, Esc, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(StoredField(s.dir().Read(kIni), kOpenInPathAt, 14), Padded("/usr/bin/nano", 14));
}

TEST(OpenIn, AStoredPathCp866CannotShowIsKeptWhenAcceptedUnchanged) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    const std::string program = MakeProgram(s, "bin/编辑");
    SetPathAtStart(s, 1, program);
    s.Keys({AltF6, Down, F4, Right, Enter}).Check([&](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, Cp866ToUtf8(Utf8ToCp866(program), false))) << c.Screen();
    });
    s.Keys({Enter, Esc, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(StoredField(s.dir().Read(kIni), kOpenInPathAt + kOpenInPathSize, kOpenInPathSize),
              Padded(program, kOpenInPathSize));
}

TEST(OpenIn, AssignForF6OnItemThreeThenF6StartsItemThree) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    const std::string program = MakeProgram(s, "bin/browser");
    SetPathAtStart(s, 3, program);
    s.Keys({AltF6, Down, Down, Down, F4, Right, Right, Enter}).Check([](VirtualConsole& c) {
        // Shown again, with "Assign for F6" still selected.
        EXPECT_TRUE(ScreenHas(c, " Open In: Item properties ")) << c.Screen();
    });
    s.Check([&s](VirtualConsole&) {
        EXPECT_EQ(s.viewer().settings.openInDefault, 3);
        EXPECT_EQ(s.viewer().dialog.selectedButton, 2);
    });
    s.Keys({Esc, Esc, F6});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(s.system().programsRun.size(), 1u);
    EXPECT_EQ(s.system().programsRun[0].path, program);
    // The assignment was saved before the program started.
    EXPECT_EQ(s.dir().Read(kIni)[kOpenInDefaultAt], 3);
}

TEST(OpenIn, F6AfterARightClickStillStartsTheProgram) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    const std::string program = MakeProgram(s, "bin/editor");
    SetPathAtStart(s, 0, program);
    // A right click on the top line's bookmark field opens the highlight menu.
    s.console().Click(1, 0, kMouseRight);
    s.Keys({Esc, F6});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(s.system().programsRun.size(), 1u);
    EXPECT_EQ(s.system().programsRun[0].path, program);
}

TEST(OpenIn, TheTitleDialogStoresATitleWithItsCaseAndTheMenuShowsIt) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    s.Keys({AltF6, F4, Enter}).Check([](VirtualConsole& c) {
        EXPECT_TRUE(ScreenHas(c, " Edit TITLE ")) << c.Screen();
        EXPECT_EQ(c.Text(5, 13, 27), "Text Editor (/usr/bin/nano)");
    });
    const std::string title = Utf8ToCp866("Мой Editor (vi)");
    TypeText(s, title);
    s.Keys({Enter}).Check([](VirtualConsole& c) { EXPECT_EQ(c.Text(3, 2, 15), "Мой Editor (vi)") << c.Screen(); });
    s.Keys({Esc, F10});
    RunResult r = s.Run();
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(StoredField(s.dir().Read(kIni), kOpenInTitleAt, kOpenInTitleSize), Padded(title, kOpenInTitleSize));
}

TEST(OpenIn, ALongTitleShowsItsFirst51Characters) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "x\n");
    const std::string longTitle(55, 'T');
    s.Check([&s, longTitle](VirtualConsole&) {
        std::memcpy(s.viewer().settings.openInTitle[0], longTitle.data(), longTitle.size());
    });
    s.Keys({AltF6, F4, Enter}).Check([](VirtualConsole& c) {
        EXPECT_EQ(c.Text(5, 13, 52), std::string(51, 'T') + " ") << c.Screen();
    });
    s.Keys({Esc, Esc, F10});
    EXPECT_EQ(s.Run().exitCode, 0);
}

}  // namespace
}  // namespace morlanta::test
