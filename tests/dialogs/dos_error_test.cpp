/*
 * Checks how an error code becomes a message, a window and a console line, in English and in
 * Russian. The table tests hand codes straight to DosErrorMessage and compare the bytes it returns
 * with UTF-8 text that InCharset turns into CP 866. The report tests first make an open fail, or
 * pass a code themselves, and then look at what the viewer shows or prints. There helpLanguage
 * picks the language: kOn gives English and kOff Russian. A window waits for a key inside the
 * call, so its keys are queued beforehand.
 */
#include "dialogs/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/posix_system.h"

#include "support/iconv_text.h"
#include "support/viewer_harness.h"
#include "ui/window.h"

namespace morlanta::test {
namespace {

using namespace keys;

// The two tables as they are to read, the Russian column in UTF-8 to be
// turned into CP 866 by iconv.
struct Message {
    // Blanks at the ends belong to the text: " Data invalid " is compared with both of them.
    const char* english;
    const char* russian;
};
// The index is the error code, so the order of the entries matters: entry 2 is "File not found"
// and entry 23 the CRC error that a window test below uses for its long text.
const Message kMessages[32] = {
    {"Unknown error.", "Неизвестная ошибка"},
    {"Function number invalid.", "Неверный номер функции"},
    {"File not found", "Файл не найден"},
    {"Path not found", "Маршрут не найден."},
    {"Too many open files.", "Нет доступного дескриптора файла"},
    {"Access denied.", "Доступ запрещен."},
    {"Handle invalid", "Неверный дескриптор файла."},
    {"Memory control blocks destroyed.", "Разрушены блоки управления памятью"},
    {"Insufficient memory.", "Недостаточный объем памяти"},
    {"Memory block address invalid", "Неверный адрес блока памяти."},
    {"Environment invalid.", "Неверное окружение"},
    {"Format invalid", "Неверный формат."},
    {"Access code invalid.", "Неверный код доступа"},
    {" Data invalid ", "Неверные данные."},
    {" Unknown unit ", "Неизвестное устройство"},
    {"Disk drive invalid", "Неверное описание дисковода."},
    {"Attempted to remove current directory.", "Попытка удаления текущей директории."},
    {"Not same device.", "Не то устройство"},
    {"No more files.", "Нет больше файлов."},
    {"Write-protected disk", "Диск защищен от записи"},
    {"Unknown unit ID.", "Неизвестное устройство"},
    {"Drive not ready.", "Дисковод не готов."},
    {"Unknown command.", "Неизвестная команда."},
    {"Disk data error (CRC error).", "Ошибка в данных на диске по CRC (контроль четности)."},
    {"Bad request-structure length", "Неверная длина запроса"},
    {"  Seek error  ", "Ошибка при поиске дорожки."},
    {"Unknown media type", "Неизвестный тип дисковода."},
    {"Sector not found", "Сектор не найден"},
    {"Printer out of paper", "Нет бумаги в принтере."},
    {" Write fault. ", "Ошибка при записи."},
    {"  Read fault  ", "Ошибка при чтении."},
    {"General failure.", "  Общий сбой  "},
};

TEST(DosErrorMessages, BothTablesAsTheyStand) {
    for (uint16_t code = 0; code < 32; ++code) {
        EXPECT_STREQ(DosErrorMessage(code, true), kMessages[code].english) << code;
        // Wrapped in std::string, the comparison is of the CP 866 bytes and not of pointers.
        EXPECT_EQ(std::string(DosErrorMessage(code, false)), InCharset(kMessages[code].russian, "CP866")) << code;
    }
}

TEST(DosErrorMessages, CodesWithoutAnEntryGiveEntryZero) {
    // 32 is the first code past the table and 0xFFFF the largest a uint16_t holds. 0x10D has 13 as
    // its low byte, so a lookup that dropped the high byte would give " Data invalid " instead of
    // entry 0.
    for (uint16_t code : {32, 38, 40, 83, 0xFF, 0x10D, 0xFFFF}) {
        EXPECT_STREQ(DosErrorMessage(code, true), "Unknown error.") << code;
        EXPECT_EQ(std::string(DosErrorMessage(code, false)), InCharset("Неизвестная ошибка", "CP866")) << code;
    }
}

TEST(DosErrorMessages, AFullDiskOrQuotaIsNamed) {
    for (int err : {ENOSPC, EDQUOT}) {
        SCOPED_TRACE(err);
        // The errno value goes through the system layer's own mapping first, so the test covers
        // both steps: errno to code, and code to text.
        const uint16_t code = PosixSystem::DosErrorOf(err);
        EXPECT_STREQ(DosErrorMessage(code, true), "Disk full");
        EXPECT_EQ(std::string(DosErrorMessage(code, false)), InCharset("Диск заполнен", "CP866"));
    }
}

TEST(DosErrorMessages, TheReasonsOfThisSystem) {
    // These codes have texts of their own, outside the 32 entries above, and must not fall back to
    // "Unknown error.".
    EXPECT_STREQ(DosErrorMessage(kErrCodeNotRegularFile, true), "Not a regular file");
    EXPECT_STREQ(DosErrorMessage(kErrCodeNoWriter, true), "No writer came to the pipe");
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeNotRegularFile, false)), InCharset("Это не обычный файл", "CP866"));
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeNoWriter, false)), InCharset("В канал никто не пишет", "CP866"));
    EXPECT_STREQ(DosErrorMessage(kErrCodeIsDirectory, true), "Is a directory");
    EXPECT_STREQ(DosErrorMessage(kErrCodeFileTooLarge, true), "File too large");
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeIsDirectory, false)), InCharset("Это каталог, а не файл", "CP866"));
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeFileTooLarge, false)),
              InCharset("Файл слишком велик", "CP866"));
    EXPECT_STREQ(DosErrorMessage(kErrCodeNameTooLong, true), "Path too long");
    EXPECT_STREQ(DosErrorMessage(kErrCodeNotPrivate, true), "Others can change it");
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeNameTooLong, false)), InCharset("Слишком длинный путь", "CP866"));
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeNotPrivate, false)), InCharset("Его могут изменить другие", "CP866"));
    EXPECT_STREQ(DosErrorMessage(kErrCodeOtherLinks, true), "The file has other hard links");
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeOtherLinks, false)),
              InCharset("У файла есть другие жёсткие ссылки", "CP866"));
    // Where the copy of a stream stopped, and a limit that is no size.
    EXPECT_STREQ(DosErrorMessage(kErrCodeStreamLimit, true), "Stream size limit reached (MORLANTA_STREAM_LIMIT)");
    EXPECT_STREQ(DosErrorMessage(kErrCodeLowSpace, true), "Disk nearly full: stream no longer read");
    EXPECT_STREQ(DosErrorMessage(kErrCodeBadStreamLimit, true), "MORLANTA_STREAM_LIMIT is not a size");
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeLowSpace, false)),
              InCharset("Диск почти заполнен: поток больше не читается", "CP866"));
    EXPECT_STREQ(DosErrorMessage(kErrCodeArchiveTruncated, true), "The compressed file ends early");
    EXPECT_STREQ(DosErrorMessage(kErrCodeArchiveDamaged, true), "The compressed file is damaged");
    EXPECT_EQ(std::string(DosErrorMessage(kErrCodeArchiveMemory, false)),
              InCharset("Сжатому файлу нужно слишком много памяти", "CP866"));
    // The codes the system layer sets are the ones these entries are for.
    static_assert(kErrCodeNameTooLong == kErrNameTooLong && kErrCodeNotPrivate == kErrNotPrivate &&
                  kErrCodeOtherLinks == kErrOtherLinks && kErrCodeStreamLimit == kErrStreamLimit &&
                  kErrCodeLowSpace == kErrLowSpace && kErrCodeBadStreamLimit == kErrBadStreamLimit &&
                  kErrCodeArchiveTruncated == kErrArchiveTruncated && kErrCodeArchiveDamaged == kErrArchiveDamaged &&
                  kErrCodeArchiveMemory == kErrArchiveMemory);
}

// GoogleTest builds a new fixture for each test, so settings, queued keys and console output do
// not pass from one to the next.
class DosErrorReportTest : public ::testing::Test {
protected:
    DosErrorReportTest() : h("text\n") {}
    // A failed open of a missing file leaves "file not found" (2).
    void FailAnOpen(const std::string& name = "missing.txt") {
        FileHandle fh;
        // ASSERT_FALSE returns from this helper only, which is why the helper is void; the calling
        // test would still go on after a failure here.
        ASSERT_FALSE(h.v().system.OpenRead(h.dir().path() + "/" + name, fh));
    }
    ViewerHarness h;
};

TEST_F(DosErrorReportTest, TextFollowsTheHelpLanguage) {
    FailAnOpen();
    h.v().settings.helpLanguage = kOn;
    EXPECT_STREQ(DosErrorText(h.v()), "File not found");
    // After the call the code also stands in the dialog state, not just in the returned text.
    EXPECT_EQ(h.v().dialog.dosError.code, 2);
    // A fresh failure sets the error again, so that the second text does not depend on what the
    // first call left behind.
    FailAnOpen();
    h.v().settings.helpLanguage = kOff;
    EXPECT_EQ(std::string(DosErrorText(h.v())), InCharset("Файл не найден", "CP866"));
}

TEST_F(DosErrorReportTest, ADirectoryIsReportedAsSuch) {
    // Writing a file below it makes "sub" exist as a directory, so the open fails for that reason
    // and not because the name is missing.
    h.dir().Write("sub/x", "x");
    FailAnOpen("sub");
    h.v().settings.helpLanguage = kOn;
    EXPECT_STREQ(DosErrorText(h.v()), "Is a directory");
}

TEST_F(DosErrorReportTest, WindowShowsTheTextAndWaitsForAKey) {
    FailAnOpen();
    h.v().settings.helpLanguage = kOn;
    h.console().Keys({Space, LowerX});
    DosErrorWindow(h.v());
    // 20 x 7 centred: (30, 9); red scheme, double frame, caption one right of centre.
    VirtualConsole& c = h.console();
    // The text of 14 characters would need 14 + 4 = 18 columns; the 20 columns are what the 16
    // characters of " DOS Error Info " need with the same margin. The far corner is at column 30 +
    // 20 - 1 = 49 and row 9 + 7 - 1 = 15.
    EXPECT_EQ(c.CharAt(30, 9), 0xC9);
    EXPECT_EQ(c.CharAt(49, 15), 0xBC);
    EXPECT_EQ(c.AttrAt(30, 9), 0x4F);
    // Centred, 7 characters in 20 columns would start at 30 + (20 - 7) / 2 = 36; the caption
    // starts at 37.
    EXPECT_EQ(c.Text(9, 37, 7), " Error ");
    EXPECT_EQ(c.Text(11, 33, 14), "File not found");
    EXPECT_EQ(c.AttrAt(33, 11), 0x4F);
    for (int col = 31; col <= 48; ++col) EXPECT_EQ(c.CharAt(col, 13), 0xC4) << col;  // the separator
    // The separator stops short of the frame, whose side keeps its plain double line in this row.
    EXPECT_EQ(c.CharAt(30, 13), 0xBA);
    EXPECT_EQ(c.Text(14, 32, 16), " DOS Error Info ");
    EXPECT_EQ(c.AttrAt(32, 14), 0x4F);
    EXPECT_EQ(c.AttrAt(52, 12), 0x07);  // shadow
    // The key that closed it is used up; the next one is still to come.
    EXPECT_EQ(c.ReadKey(), LowerX);
}

TEST_F(DosErrorReportTest, ALongRussianTextWidensTheWindow) {
    h.v().settings.helpLanguage = kOff;
    // CP 866 has one byte for each character, so this size is also the number of columns. The
    // UTF-8 string is longer, with two bytes for each Cyrillic letter.
    const int length = static_cast<int>(InCharset(kMessages[23].russian, "CP866").size());
    EXPECT_EQ(length, 52);
    // The fault is set for the open after those already counted, which is the one FailAnOpen makes
    // next; it fails with 23 instead of the usual 2.
    h.system().openFault = TestSystem::Fault{h.system().opens + 1, 23};  // a CRC error
    FailAnOpen();
    h.console().Key(Space);
    DosErrorWindow(h.v());
    const int width = length + 4;
    // For 52 characters the width is 56 and the left edge (80 - 56) / 2 = 12, which puts the right
    // corner at column 67.
    const int left = (80 - width) / 2;
    EXPECT_EQ(h.console().CharAt(left, 9), 0xC9);
    EXPECT_EQ(h.console().CharAt(left + width - 1, 9), 0xBB);
    // Text is compared with the UTF-8 string as it stands, while its length argument counts
    // columns.
    EXPECT_EQ(h.console().Text(11, left + 2, length), kMessages[23].russian);
}

TEST_F(DosErrorReportTest, ACopyCutShortSaysWhyAndWhatIsViewed) {
    const struct {
        uint8_t language;
        const char* text;     // UTF-8
        const char* outcome;  // UTF-8
    } cases[] = {
        {kOn, "Disk full", "Viewing the 2,093,056 bytes that came"},
        {kOff, "Диск заполнен", "Показано полученное, байт: 2,093,056"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.outcome);
        h.v().settings.helpLanguage = t.language;
        h.console().Keys({Space, LowerX});
        // No open fails in this test: the code and the byte count are passed in, and the count
        // must come out with its thousands grouped, 2093056 as 2,093,056.
        CopyCutShortWindow(h.v(), kErrCodeDiskFull, 2093056);
        VirtualConsole& c = h.console();
        // The window is as wide as the longer line + 4, each line centred in it.
        const int length = static_cast<int>(InCharset(t.outcome, "CP866").size());
        const int width = length + 4;
        // The halves round down. The English outcome has 37 characters, so the width is 41 and the
        // left edge 39 / 2 = 19; "Disk full" then starts at 19 + (41 - 9) / 2 = 35.
        const int left = (80 - width) / 2;
        EXPECT_EQ(c.CharAt(left, 9), 0xC9);
        EXPECT_EQ(c.CharAt(left + width - 1, 9), 0xBB);
        const int textLength = static_cast<int>(InCharset(t.text, "CP866").size());
        EXPECT_EQ(c.Text(11, left + (width - textLength) / 2, textLength), t.text);
        EXPECT_EQ(c.Text(12, left + 2, length), t.outcome);
        EXPECT_EQ(c.Text(14, left + (width - 16) / 2, 16), " DOS Error Info ");
        EXPECT_EQ(h.v().dialog.dosError.code, kErrCodeDiskFull);
        // Reading the spare key shows that the window took just one, and leaves the queue empty
        // for the next case.
        EXPECT_EQ(c.ReadKey(), LowerX);
    }
}

TEST_F(DosErrorReportTest, ConsoleLine) {
    FailAnOpen();
    h.v().settings.helpLanguage = kOn;
    DosErrorLine(h.v());
    EXPECT_EQ(h.console().Output(), ">> ** DOS Error Info ** >> File not found\r\n");
    FailAnOpen();
    h.v().settings.helpLanguage = kOff;
    DosErrorLine(h.v());
    // Output still holds the first line, so the second report is expected after it. Only the
    // message changes with the language; the prefix stays English.
    EXPECT_EQ(h.console().Output(), ">> ** DOS Error Info ** >> File not found\r\n>> ** DOS Error Info ** >> " +
                                        InCharset("Файл не найден", "CP866") + "\r\n");
}

}  // namespace
}  // namespace morlanta::test
