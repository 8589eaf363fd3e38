// The user's editor as the first Open In program of a first start: $VISUAL,
// else $EDITOR, found as a shell would find the program but read by no
// shell, else the default; a settings file that was read keeps its programs
// byte for byte.
#include "openin/user_editor.h"

#include <sys/stat.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/session.h"

namespace morlanta::test {
namespace {

using namespace keys;

constexpr const char* kDefaultProgram = "/usr/bin/nano";
constexpr size_t kOpenInPathAt = 243 + 300;
constexpr size_t kOpenInTitleAt = 243 + 712;

std::string Field(const uint8_t* bytes, size_t size) {
    std::string s(reinterpret_cast<const char*>(bytes), size);
    return s.substr(0, s.find('\0'));
}

// "$D" in a case's text stands for the session's directory.
std::string InDir(const std::string& text, const std::string& dir) {
    std::string s = text;
    for (size_t at = s.find("$D"); at != std::string::npos; at = s.find("$D", at + dir.size()))
        s.replace(at, 2, dir);
    return s;
}

// Programs in two directories of the search path, one in the current
// directory, and things on the path that are no programs.
void MakePrograms(Session& s) {
    for (const char* name : {"p1/ed1", "p2/ed2", "p2/ed1", "ed3", "p1/plain"}) {
        const std::string path = s.dir().Write(name, "#!/bin/sh\nexit 0\n");
        ::chmod(path.c_str(), std::string(name) == "p1/plain" ? 0644 : 0755);
    }
    std::filesystem::create_directories(s.dir().path() + "/p1/sub");
    const std::string deep = s.dir().Write(std::string(64, 'd') + "/ed4", "#!/bin/sh\nexit 0\n");
    ::chmod(deep.c_str(), 0755);
}

struct EditorCase {
    const char* label;
    const char* visual;  // nullptr: unset
    const char* editor;
    const char* path;    // nullptr: unset
    const char* program;  // the first Open In program
};

const char* const kPath = "$D/p1:$D/p2";

const EditorCase kEditorCases[] = {
    {"VisualFirst", "ed1", "ed2", kPath, "$D/p1/ed1"},
    {"OnlyEditor", nullptr, "ed2", kPath, "$D/p2/ed2"},
    {"NeitherGivesTheDefault", nullptr, nullptr, kPath, kDefaultProgram},
    {"ArgumentsAfterTheProgram", nullptr, "ed2 -u NONE", kPath, "$D/p2/ed2"},
    {"BlanksAroundTheName", " \ted2\n", nullptr, kPath, "$D/p2/ed2"},
    {"TheFirstDirectoryOfThePathWins", "ed1", nullptr, "$D/p2:$D/p1", "$D/p2/ed1"},
    {"NotOnThePathGivesEditor", "nothere", "ed2", kPath, "$D/p2/ed2"},
    {"NotOnThePathGivesTheDefault", "nothere", nullptr, kPath, kDefaultProgram},
    {"EmptyVisualGivesEditor", "", "ed2", kPath, "$D/p2/ed2"},
    {"Absolute", "$D/p1/ed1 --wait", "ed2", kPath, "$D/p1/ed1"},
    {"AbsoluteButMissing", "$D/p1/none", nullptr, kPath, kDefaultProgram},
    {"RelativeWithASlash", "p1/ed1", nullptr, kPath, kDefaultProgram},
    {"NotExecutable", "plain", nullptr, kPath, kDefaultProgram},
    {"ADirectory", "sub", nullptr, kPath, kDefaultProgram},
    // An empty or relative entry of the path would be whatever directory
    // the run starts in.
    {"EmptyEntriesAreNotTheCurrentDirectory", "ed3", nullptr, ":$D/p1::.", kDefaultProgram},
    {"ShellSyntaxIsNoShellSyntax", "$(ed1)", "ed1;ed2", kPath, kDefaultProgram},
    {"APathLongerThanAnItemHoldsIsPassedOver", "$D/dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd/ed4",
     nullptr, kPath, kDefaultProgram},
    {"UnsetPathSearchesTheSystemDirectories", "sh", nullptr, nullptr, "/bin/sh"},
};

class UserEditor : public ::testing::TestWithParam<EditorCase> {};

TEST_P(UserEditor, IsTheFirstProgramOfAFirstStart) {
    const EditorCase& c = GetParam();
    Session s({"a.txt"});
    s.dir().Write("a.txt", "text\n");
    MakePrograms(s);
    const std::string dir = s.dir().path();
    if (c.visual != nullptr) s.system().environment["VISUAL"] = InDir(c.visual, dir);
    if (c.editor != nullptr) s.system().environment["EDITOR"] = InDir(c.editor, dir);
    if (c.path != nullptr) s.system().environment["PATH"] = InDir(c.path, dir);
    RunResult r = s.Run();
    ASSERT_TRUE(r.scriptEnded) << r.output;
    const std::string program = InDir(c.program, dir);
    const SettingsBlock& settings = s.viewer().settings;
    EXPECT_EQ(Field(settings.openInPath[0], kOpenInPathSize), program);
    // Titled as the default is, by the path or, where that is too long for
    // the title, by the program's name.
    const std::string title = Field(settings.openInTitle[0], kOpenInTitleSize);
    const std::string name = program.substr(program.rfind('/'));
    EXPECT_EQ(title.rfind("Text Editor (", 0), 0u) << title;
    EXPECT_EQ(title.substr(title.size() - name.size() - 1), name + ")") << title;
    EXPECT_TRUE(title == "Text Editor (" + program + ")" || program.size() > 37) << title;
    // The other four stay as they are.
    EXPECT_EQ(Field(settings.openInPath[1], kOpenInPathSize), "/usr/bin/gedit");
    // No word of the value was run by a shell.
    EXPECT_TRUE(s.system().programsRun.empty());
}

INSTANTIATE_TEST_SUITE_P(OpenIn, UserEditor, ::testing::ValuesIn(kEditorCases),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(UserEditorWords, SplitAtBlanksWithoutAShell) {
    using Words = std::vector<std::string>;
    EXPECT_EQ(EditorWords("vim -u NONE"), (Words{"vim", "-u", "NONE"}));
    EXPECT_EQ(EditorWords("  emacs\t-nw\n"), (Words{"emacs", "-nw"}));
    EXPECT_EQ(EditorWords("\"my editor\" 'a b'"), (Words{"\"my", "editor\"", "'a", "b'"}));
    EXPECT_EQ(EditorWords(" \t\n"), Words{});
}

// F6 then starts the program itself, with the file as its one argument.
TEST(UserEditorStart, F6StartsTheEditorWithTheFileAsItsOneArgument) {
    Session s({"a.txt"});
    s.dir().Write("a.txt", "text\n");
    MakePrograms(s);
    const std::string dir = s.dir().path();
    s.system().environment["VISUAL"] = "ed1 -x";
    s.system().environment["PATH"] = InDir(kPath, dir);
    s.Keys({F6});
    RunResult r = s.Run();
    ASSERT_TRUE(r.exited) << r.output;
    ASSERT_EQ(s.system().programsRun.size(), 1u);
    const std::vector<std::string> expected = {dir + "/p1/ed1", RealDir(dir) + "/a.txt"};
    EXPECT_EQ(s.system().programsRun[0].path, dir + "/p1/ed1");
    EXPECT_EQ(s.system().programsRun[0].args, expected);
}

// The first start keeps the editor in the settings file as it keeps every
// default; with /d nothing is kept, but the editor is offered all the same.
TEST(UserEditorStart, AFirstStartStoresTheEditorAndSlashDOffersItWithoutStoring) {
    for (bool noIniFiles : {false, true}) {
        SCOPED_TRACE(noIniFiles);
        Session s(noIniFiles ? std::vector<std::string>{"/d", "a.txt"} : std::vector<std::string>{"a.txt"});
        s.dir().Write("a.txt", "text\n");
        MakePrograms(s);
        const std::string dir = s.dir().path();
        s.system().environment["EDITOR"] = "ed2";
        s.system().environment["PATH"] = InDir(kPath, dir);
        s.Keys({Esc});
        RunResult r = s.Run();
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(Field(s.viewer().settings.openInPath[0], kOpenInPathSize), dir + "/p2/ed2");
        EXPECT_EQ(s.dir().Exists("bin/Morlanta.INI"), !noIniFiles);
        if (noIniFiles) continue;
        const std::string ini = s.dir().Read("bin/Morlanta.INI");
        std::string path = dir + "/p2/ed2";
        path.resize(kOpenInPathSize, '\0');
        EXPECT_EQ(ini.substr(kOpenInPathAt, kOpenInPathSize), path);
        EXPECT_EQ(ini.substr(kOpenInTitleAt, 13), "Text Editor (");
    }
}

// A user whose settings file was written before (with the default program)
// keeps it byte for byte, whatever the variables say now.
TEST(UserEditorStart, ASettingsFileThatWasReadKeepsItsProgramsByteForByte) {
    Session first({"a.txt"});
    first.dir().Write("a.txt", "text\n");
    first.Keys({Esc});
    ASSERT_EQ(first.Run().exitCode, 0);
    const std::string ini = first.dir().Read("bin/Morlanta.INI");
    ASSERT_EQ(ini.substr(kOpenInPathAt, 14), std::string(kDefaultProgram) + '\0');

    Session s({"a.txt"});
    s.dir().Write("a.txt", "text\n");
    MakePrograms(s);
    s.system().exePath = first.system().exePath;
    s.system().environment["VISUAL"] = "ed1";
    s.system().environment["PATH"] = InDir(kPath, s.dir().path());
    s.Keys({Esc});
    ASSERT_EQ(s.Run().exitCode, 0);
    EXPECT_EQ(Field(s.viewer().settings.openInPath[0], kOpenInPathSize), kDefaultProgram);
    EXPECT_TRUE(first.dir().Read("bin/Morlanta.INI") == ini);
}

}  // namespace
}  // namespace morlanta::test
