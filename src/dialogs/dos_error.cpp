// The DOS error messages in two languages and the three ways of showing them.
#include "dialogs/dos_error.h"

#include <array>
#include <string>

#include "platform/cp866.h"
#include "ui/cell_output.h"
#include "ui/open_windows.h"
#include "ui/window.h"
#include "viewer.h"

namespace morlanta {

namespace {

// Turns an error code into a message in English or Russian and reports it in a window or on the
// console. One index, computed from the code, serves both language tables, so a code has the same
// meaning in either. The code and text last looked up through the viewer stay in
// v.dialog.dosError. The plain window and the console line ask the system for the code first,
// while the window for a cut-short copy takes its code from the caller. Both windows go through
// one drawing routine and wait for a key or the mouse.
constexpr int kDosMessages = 32;
// disk full, file too large, is a directory, not a regular file, no writer,
// path too long, not private, other links, stream limit, low space, bad
// stream limit, compressed file cut, damaged, asking too much memory
constexpr int kExtraMessages = 14;
// Sizes both tables. A surplus text fails to compile, but a missing one compiles and leaves a null
// pointer at the end, so a new message goes into both tables and EntryOf together.
constexpr int kMessages = kDosMessages + kExtraMessages;

// The texts as they stand, blanks included.
constexpr const char* kEnglish[kMessages] = {
    "Unknown error.",
    "Function number invalid.",
    "File not found",
    "Path not found",
    "Too many open files.",
    "Access denied.",
    "Handle invalid",
    "Memory control blocks destroyed.",
    "Insufficient memory.",
    "Memory block address invalid",
    "Environment invalid.",
    "Format invalid",
    "Access code invalid.",
    " Data invalid ",
    " Unknown unit ",
    "Disk drive invalid",
    "Attempted to remove current directory.",
    "Not same device.",
    "No more files.",
    "Write-protected disk",
    "Unknown unit ID.",
    "Drive not ready.",
    "Unknown command.",
    "Disk data error (CRC error).",
    "Bad request-structure length",
    "  Seek error  ",
    "Unknown media type",
    "Sector not found",
    "Printer out of paper",
    " Write fault. ",
    "  Read fault  ",
    "General failure.",
    "Disk full",
    "File too large",
    "Is a directory",
    "Not a regular file",
    "No writer came to the pipe",
    "Path too long",
    "Others can change it",
    "The file has other hard links",
    "Stream size limit reached (MORLANTA_STREAM_LIMIT)",
    "Disk nearly full: stream no longer read",
    "MORLANTA_STREAM_LIMIT is not a size",
    "The compressed file ends early",
    "The compressed file is damaged",
    "The compressed file needs too much memory",
};

// UTF-8 here, turned into CP 866 once.
constexpr const char* kRussianUtf8[kMessages] = {
    "Неизвестная ошибка",
    "Неверный номер функции",
    "Файл не найден",
    "Маршрут не найден.",
    "Нет доступного дескриптора файла",
    "Доступ запрещен.",
    "Неверный дескриптор файла.",
    "Разрушены блоки управления памятью",
    "Недостаточный объем памяти",
    "Неверный адрес блока памяти.",
    "Неверное окружение",
    "Неверный формат.",
    "Неверный код доступа",
    "Неверные данные.",
    "Неизвестное устройство",
    "Неверное описание дисковода.",
    "Попытка удаления текущей директории.",
    "Не то устройство",
    "Нет больше файлов.",
    "Диск защищен от записи",
    "Неизвестное устройство",
    "Дисковод не готов.",
    "Неизвестная команда.",
    "Ошибка в данных на диске по CRC (контроль четности).",
    "Неверная длина запроса",
    "Ошибка при поиске дорожки.",
    "Неизвестный тип дисковода.",
    "Сектор не найден",
    "Нет бумаги в принтере.",
    "Ошибка при записи.",
    "Ошибка при чтении.",
    "  Общий сбой  ",
    "Диск заполнен",
    "Файл слишком велик",
    "Это каталог, а не файл",
    "Это не обычный файл",
    "В канал никто не пишет",
    "Слишком длинный путь",
    "Его могут изменить другие",
    "У файла есть другие жёсткие ссылки",
    "Достигнут предел размера потока (MORLANTA_STREAM_LIMIT)",
    "Диск почти заполнен: поток больше не читается",
    "MORLANTA_STREAM_LIMIT - не размер",
    "Сжатый файл обрывается",
    "Сжатый файл повреждён",
    "Сжатому файлу нужно слишком много памяти",
};

// The conversion runs once, on the first call. The static table keeps its strings until the
// program ends, so the c_str() pointers handed out by DosErrorMessage stay valid.
const std::array<std::string, kMessages>& RussianTable() {
    static const std::array<std::string, kMessages> table = [] {
        std::array<std::string, kMessages> t;
        for (size_t i = 0; i < t.size(); ++i) t[i] = Utf8ToCp866(kRussianUtf8[i]);
        return t;
    }();
    return table;
}

// Codes 0 to 31 are their own index; the others follow in the order of the texts.
// kErrCodeStreamLimit (0107h), for example, gives 32 + 8 = 40, "Stream size limit reached". A code
// between the two ranges, such as 32, falls through to entry 0.
int EntryOf(uint16_t code) {
    if (code < kDosMessages) return code;
    if (code == kErrCodeDiskFull) return kDosMessages;
    if (code == kErrCodeFileTooLarge) return kDosMessages + 1;
    if (code == kErrCodeIsDirectory) return kDosMessages + 2;
    if (code == kErrCodeNotRegularFile) return kDosMessages + 3;
    if (code == kErrCodeNoWriter) return kDosMessages + 4;
    if (code == kErrCodeNameTooLong) return kDosMessages + 5;
    if (code == kErrCodeNotPrivate) return kDosMessages + 6;
    if (code == kErrCodeOtherLinks) return kDosMessages + 7;
    if (code == kErrCodeStreamLimit) return kDosMessages + 8;
    if (code == kErrCodeLowSpace) return kDosMessages + 9;
    if (code == kErrCodeBadStreamLimit) return kDosMessages + 10;
    if (code == kErrCodeArchiveTruncated) return kDosMessages + 11;
    if (code == kErrCodeArchiveDamaged) return kDosMessages + 12;
    if (code == kErrCodeArchiveMemory) return kDosMessages + 13;
    return 0;
}

constexpr char kInfoCaption[] = " DOS Error Info ";
constexpr char kLineHeader[] = ">> ** DOS Error Info ** >> ";

}  // namespace

const char* DosErrorMessage(uint16_t code, bool english) {
    int entry = EntryOf(code);
    return english ? kEnglish[entry] : RussianTable()[static_cast<size_t>(entry)].c_str();
}

// Keeping the bare text pointer is sound because both tables have static storage. Language value 1
// selects English, any other value Russian.
uint16_t GetExtendedError(Viewer& v) {
    DosErrorReport& r = v.dialog.dosError;
    r.code = v.system.ExtendedError();
    r.text = DosErrorMessage(r.code, v.settings.helpLanguage == 1);
    return r.code;
}

// Each call asks the system again and overwrites the stored code and text.
const char* DosErrorText(Viewer& v) {
    GetExtendedError(v);
    return v.dialog.dosError.text;
}

namespace {

// The text of the error and, under it, what became of the work (may be empty).
struct ErrorLines {
    // Both pointers are borrowed: the strings must outlive the window.
    const char* text;
    const char* outcome;
};

// Has the shape of a drawing callback, hence the untyped context, which must point to an
// ErrorLines. The width is the longer line plus 4, at least 20: "Disk full" has 9 characters, 13
// with the margin, so it gets 20, which also holds the 16-character caption.
void DrawDosErrorWindow(Viewer& v, const void* context) {
    const ErrorLines& lines = *static_cast<const ErrorLines*>(context);
    int length = TextLength(lines.text);
    const int outcomeLength = TextLength(lines.outcome);
    if (outcomeLength > length) length = outcomeLength;
    WindowSpec& w = v.dialog.window;
    w = CaptionedWindow(" Error ", length + 4 > 20 ? length + 4 : 20, 7, FrameStyle::Double);
    // CaptionedWindow replaces the whole shared spec, so these settings come after it and before
    // OpenWindow.
    w.useDefaultScheme = false;
    w.scheme = 2;
    w.captionShift = 1;
    OpenWindow(v);
    DrawCentredLineAt(v, 2, lines.text);
    // Without an outcome row 3 stays blank; the height and the rows below do not change.
    if (outcomeLength > 0) DrawCentredLineAt(v, 3, lines.outcome);
    DrawSeparatorAt(v, 4);
    DrawCentredLineAt(v, 5, kInfoCaption);
}

void ShowErrorLines(Viewer& v, const ErrorLines& lines) {
    // The named object lives until the function returns, so it covers the wait. It gets the same
    // routine and lines as the direct call below.
    WindowOnScreen shown(v, DrawDosErrorWindow, &lines, "The error");
    DrawDosErrorWindow(v, &lines);
    WaitForKeyOrMouse(v);
}

}  // namespace

void DosErrorWindow(Viewer& v) { ShowErrorLines(v, ErrorLines{DosErrorText(v), ""}); }

// Does not query the system, since the code may be one of the program's own. It is stored with its
// text, so dosError matches what the window shows.
void CopyCutShortWindow(Viewer& v, uint16_t code, uint64_t bytes) {
    const bool english = v.settings.helpLanguage == 1;
    char count[kGroupedChars];
    FormatGrouped(bytes, count);
    // Only the Russian phrase needs converting; the count is appended after it.
    const std::string outcome = english ? std::string("Viewing the ") + count + " bytes that came"
                                        : Utf8ToCp866("Показано полученное, байт: ") + count;
    v.dialog.dosError.code = code;
    v.dialog.dosError.text = DosErrorMessage(code, english);
    // outcome is a local string, which is enough because the call returns only after the wait.
    ShowErrorLines(v, ErrorLines{v.dialog.dosError.text, outcome.c_str()});
}

// The text is fetched before anything is written, so the output cannot affect which error is
// reported.
void DosErrorLine(Viewer& v) {
    const char* text = DosErrorText(v);
    // The size less 1 leaves out the terminating zero.
    v.console.ErrorWrite(kLineHeader, sizeof kLineHeader - 1);
    v.console.ErrorWrite(text, static_cast<size_t>(TextLength(text)));
    v.console.ErrorWrite("\r\n", 2);
}

}  // namespace morlanta
