// The help pages. Each page begins with its title row, a rule of "─" with the
// title set into it, and a blank row; every other row begins with "!" or "#"
// and ends with "$". The texts are written here in UTF-8 and turned into
// CP 866 while compiling.
#include "help/help_pages.h"

#include "platform/cp866.h"

namespace morlanta {

namespace {

// English 0: Text Scrolling
constexpr Cp866Text kEnglish0{
    "!@───────────` Text Scrolling @─────────────────────────────────────────$$"
    "!~Up&, ~Down&, @k&, @j#^Line up/down$"
    "!~Left&, ~Right#^Character left/right$"
    "!~Ctrl&-~Left&, ~Ctrl&-~Right#^40 characters left/right$"
    "!~PgUp&, *Ctrl-Up&, @b#^Page up  --- (@Ctrl-PgUp^ - 10 pg.)$"
    "!~PgDown&, *Ctrl-Down#^Page down -- (@Ctrl-PgDn^ - 10 pg.)$"
    "!~Home&, ~End&, @g&, @G#^Start/End of file (@F^ - follow the end)$"
    "!~Ctrl&-~Home&, *Alt-Left#^Start of line$"
    "!~Ctrl&-~End&, *Alt-Right#^End of line$"
    "!~<& , ~>#^Screen left/right$"
    "!@───────────` Tabulation @─────────────────────────────────────────────$$"
    "!*Gray@Plus&, *Gray@Minus#^Change TabSize$"
};

// English 1: Main Functional Key
constexpr Cp866Text kEnglish1{
    "!@───────────` Main Functional Key @────────────────────────────────────$$"
    "!~       F1#^Help$"
    "!~       F2#^Strings wrap/unwrap (@Ctrl-W, Alt-W ^- words)$"
    "!~       F3&, @n#^Continue search (@N^ - the other way)$"
    "!~       F4#^Text/Hex mode$"
    "!~       F5#^Go to Position (@L1200^ - line 1200)$"
    "!~       F6#^Open In (Default Editor. See @Alt-F6^)$"
    "!~       F7&, @/#^Search (@?^ - towards the start)$"
    "!~       F8#^Toggle DOS/Windows/KOI8 mode$"
    "!~       F9#^Favorites$"
    "!~       F10&, @q#^Close Viewer$"
    "!~       F11&, @Ctrl-P#^Full Path$"
    "!~       F12&, @Ctrl-O#^UserScr$"
};

// English 2: Alt Functional Key
constexpr Cp866Text kEnglish2{
    "!@───────────` Alt Functional Key @─────────────────────────────────────$$"
    "!~    Alt&-~F1#^HTML Tag Filter - On/Off - (@rightMouse-F1^)$"
    "!~    Alt&-~F2#^Text Filter - On/Off - (@rightMouse-F3^)$"
    "!~    Alt&-~F3#^Visible spaces in @TextFilter-OFF^ mode (@rM-F4^)$"
    "!~    Alt&-~F4#^Highlight - On/Off   - (@rightMouse-F5^)$"
    "!~    Alt&-~F5#^Color Setting        - (@rightMouse-F8^)$"
    "!~    Alt&-~F6#^Open In (in menu @F4/rightMouse^ for edit Item)^ $"
    "!~    Alt&-~F7#^Word wrap - On/Off$"
    "!~    Alt&-~F9#^Remote. Mouse in this mode:$"
    "#{Click^ - Page scrolling,$"
    "#{Hold^ -- Line scrolling;$"
    "#~ Left button^ - @Down, ~ Right button^ - @Up$"
    "#@Ctrl-A - ^Full screen$"
};

// English 3: Ctrl Functional Key
constexpr Cp866Text kEnglish3{
    "!@───────────` Ctrl Functional Key @────────────────────────────────────$$"
    "!~    Ctrl&-~F1#^Help language - Eng/Rus$"
    "!~    Ctrl&-~F2#^HTML Tag Filter - On/Off - (@rightMouse-F1^)$"
    "!~    Ctrl&-~F3#^Line number on the top line (wide screens)$"
    "!~    Ctrl&-~F4#^Tabulation - On/Off$"
    "!~    Ctrl&-~F5#^Select new Palette$"
    "!~    Ctrl&-~F6#^Settings - (@rightMouse-F7^)$"
    "#^and whether the HTML filter hides tags only$"
    "!~    Ctrl&-~F7#^Paste word on Mouse pointer to Search string.$"
    "#^For next word or symbol use @Ins^.$"
    "$"
    "!~    Ctrl&-~F8#^Toggle DOS/Win/KOI8/Mac/ISO$"
};

// English 4: Shift Functional Key
constexpr Cp866Text kEnglish4{
    "!@───────────` Shift Functional Key @───────────────────────────────────$$"
    "!^       Selected  Highlight$"
    "$"
    "!~    Shift&-~F1#{Numbers$"
    "!@      Ctrl-H#@Hexadecimal @(if `Numbers ^- @ON)$"
    "$"
    "!~    Shift&-~F2#{Symbols$"
    "!~    Shift&-~F3#{Strings$"
    "!~    Shift&-~F4#{Comment$"
    "!~    Shift&-~F5#{PseudoGraphic$"
    "!~    Shift&-~F6#{BoxLine$"
    "!~    Shift&-~F7#{ControlSymbols$"
};

// English 5: Mouse click in text window
constexpr Cp866Text kEnglish5{
    "!@───────────` Mouse click in text window @─────────────────────────────$$"
    "!~Left button#^Line up/down$"
    "#^Character left/right - for UnWrap mode$"
    "!~Left button$"
    "!  *with {Ctrl#^10 page up/down$"
    "#^Start/End of line - for UnWrap mode$"
    "$"
    "!~Right button#^Page up/down$"
    "#^40 characters left/right - for UnWrap mode$"
    "!~Right button$"
    "!  *with {Ctrl#^Start/End of file$"
    "#^Start/End of line - for UnWrap mode$"
};

// English 6: Mouse click on main Top Line
constexpr Cp866Text kEnglish6{
    "!@───────────` Mouse click on main Top Line @───────────────────────────$$"
    "!{Bkm ^│ {FileName ^│ {FileSize ^│ {CharSet ^│ {Column ^│ {TabSize ^8 {+ ^/ {- ^│{ Prc$"
    "$"
    "!@└┬┘  └───┬────┘ └───┬────┘ └───┬───┘                    └┬┘ └┬┘  └┬┘$"
    "!@ │       │          │          │                         │   │    │$"
    "!@ │ ~left  `Full Path  @│          │      ^Inc/^Dec `TabSize @───┴───┘    │$"
    "!@ │ ~right `Favorites  @│          │                                  │$"
    "!@ │                  @│       ^Toggle `DOS^/`Win^/`KOI8 ^mode              @│$"
    "!@ └ ~right `Hilight    @│                                             @│$"
    "!@                    │                                             │$"
    "!@   ~left  ^New position (Decimal)           New position (Percent)@──┘$"
    "!@   ~right ^New position (Dec, Hex, Prc)$"
};

// English 7: Bookmarks
constexpr Cp866Text kEnglish7{
    "!@───────────` Bookmarks @──────────────────────────────────────────────$$"
    "!~Ins&, ~Left~Alt&-{0...9^#^Toggle Bookmark$"
    "!~Delete#^Delete Bookmark$"
    "!~Left~Alt&-~Delete#^Delete all Bookmarks$"
    "!~Plus&, ~Minus#^Next/Previous Bookmark$"
    "$"
    "!{0...9&,$"
    "!~LeftCtrl&-*Gray{0...9#^Go to Bookmark$"
    "$"
    "!~Ctrl&-~F6#^Sorting Bookmarks$"
    "#^You can use ~Ins ^only in @Bookmarks sort ^mode.$"
};

// English 8: Favorites
constexpr Cp866Text kEnglish8{
    "!@───────────` Favorites @──────────────────────────────────────────────$$"
    "!~    Ins#^Add to Favorites current opened file$"
    "!~    Del#^Remove file from Favorites$"
    "!~    F4#^Change Favorites full path$"
    "!~    F5#^Change Favorites description$"
    "!~    F8#^Remove all files from Favorites$"
    "$"
    "!~    Enter&,$"
    "!~     Left mouse#^Open Favorite file$"
    "!~    Up&, ~Down&,$"
    "!~     Right mouse#^Select$"
    "$"
    "!@    /f#^Switch for start from Favorites$"
};

// English 9: Other
constexpr Cp866Text kEnglish9{
    "!@───────────` Other @──────────────────────────────────────────────────$$"
    "!~    Backspace#^Back to last position - (@rightMouse-F10^)$"
    "!~    Ctrl-N#^Open new file$"
    "!~    Ctrl-S#^Visible spaces in @TextFilter-OFF^ mode (@rM-F4^)$"
    "!~    Ctrl-W, Alt-W#^Word wrap$"
    "$"
    "!~    Alt - Mouse#^Quick search for words$"
    "!@ left Alt - right But#^ - One$"
    "!@right Alt -  left But#^ - Two$"
    "!@right Alt - right But#^ - Three$"
    "$"
    "!~left Shift - Mouse#^Hex to Dec convert (@right Shift ^- real value)$"
    "!@right/left Button#^Add/Sub value$"
};

// Russian 0: Прокрутка текста
constexpr Cp866Text kRussian0{
    "!@───────────` Прокрутка текста @───────────────────────────────────────$$"
    "!~Up&, ~Down&, @k&, @j#^Строка вверх/вниз$"
    "!~Left&, ~Right#^Символ влево/вправо$"
    "!~Ctrl&-~Left&, ~Ctrl&-~Right#^40 символов влево/вправо$"
    "!~PgUp&, *Ctrl-Up&, @b#^Страница вверх - (@Ctrl-PgUp^ - 10 стр.)$"
    "!~PgDown&, *Ctrl-Down#^Страница вниз -- (@Ctrl-PgDn^ - 10 стр.)$"
    "!~Home&, ~End&, @g&, @G#^Начало/конец файла (@F^ - следить за концом)$"
    "!~Ctrl&-~Home&, *Alt-Left#^В начало строки$"
    "!~Ctrl&-~End&, *Alt-Right#^В конец строки$"
    "!~<& , ~>#^Сдвинуть текст влево/вправо$"
    "!@───────────` Табуляция @──────────────────────────────────────────────$"
    "$"
    "!*Gray@Plus&, *Gray@Minus#^Изменить размер табуляции$"
};

// Russian 1: Функциональные клавиши
constexpr Cp866Text kRussian1{
    "!@───────────` Функциональные клавиши @─────────────────────────────────$$"
    "!~       F1#^Помощь$"
    "!~       F2#^Свертка строк (@Ctrl-W, Alt-W ^- слов)$"
    "!~       F3&, @n#^Продолжить поиск (@N^ - в другую сторону)$"
    "!~       F4#^Переключение режимов: текстовый/16-ричный$"
    "!~       F5#^Перейти на новую позицию (@L1200^ - строка 1200)$"
    "!~       F6#^Открыть файл в редакторе (см. @Alt-F6^)$"
    "!~       F7&, @/#^Поиск (@?^ - к началу файла)$"
    "!~       F8#^Переключение между: DOS/Windows/KOI8 режимами$"
    "!~       F9#^Favorites - Избранное$"
    "!~       F10&, @q#^Выход$"
    "!~       F11&, @Ctrl-P#^Полный путь к файлу$"
    "!~       F12&, @Ctrl-O#^Экран перед стартом - UserScr$"
};

// Russian 2: Функциональные клавиши с Alt
constexpr Cp866Text kRussian2{
    "!@───────────` Функциональные клавиши с Alt  @──────────────────────────$$"
    "!~    Alt&-~F1#^HTML фильтр - Вкл/Выкл - (@прКн-F1^)$"
    "!~    Alt&-~F2#^Фильтрация текста - Вкл/Выкл - (@прКн-F3^)$"
    "!~    Alt&-~F3#^Показывать пробелы в @TextFilter-OFF^ - (@прКн-F4^)$"
    "!~    Alt&-~F4#^Подсветка - Вкл/Выкл         - (@прКн-F5^)$"
    "!~    Alt&-~F5#^Настроить цвета              - (@прКн-F8^)$"
    "!~    Alt&-~F6#^Открыть в: (в меню - @F4/прКн^ для редакт парам)$"
    "!~    Alt&-~F7#^Перенос слов - Вкл/Выкл$"
    "!~    Alt&-~F9#^Переключить мышака в след. режим:$"
    "#{Кликанье^ -- постраничный скроллинг,$"
    "#{Удерживание^ - построчный скроллинг;$"
    "# ~Левая кнопка ^- вниз, ~Правая кнопка^ - вверх.$"
    "#@Ctrl-A - ^Полноэкранный режим$"
};

// Russian 3: Функциональные клавиши с Ctrl
constexpr Cp866Text kRussian3{
    "!@───────────` Функциональные клавиши с Ctrl @──────────────────────────$$"
    "!~    Ctrl&-~F2#^HTML фильтр - Вкл/Выкл - (@прКн-F1^)$"
    "!~    Ctrl&-~F3#^Номер строки в верхней строке (широкий экран)$"
    "!~    Ctrl&-~F4#^Табуляция - Вкл/Выкл$"
    "!~    Ctrl&-~F5#^Выбрать цветовую палитру$"
    "!~    Ctrl&-~F6#^Настройки - (@прКн-F7^)$"
    "#^и скрывает ли HTML фильтр только теги$"
    "!~    Ctrl&-~F7#^Подстановка слова в строку поиска,$"
    "#^начиная с указателя мышки.$"
    "# @Ins^ - Следующее слово или символ$"
    "$"
    "!~    Ctrl&-~F8#^Переключение между: DOS/Win/KOI8/Mac/ISO$"
};

// Russian 4: Функциональные клавиши с Shift
constexpr Cp866Text kRussian4{
    "!@───────────` Функциональные клавиши с Shift @─────────────────────────$$"
    "!^       Выборочная подсветка$"
    "$"
    "!~    Shift&-~F1#{Числа$"
    "!@      Ctrl-H#@Шестнадцатеричные числа$"
    "$"
    "!~    Shift&-~F2#{Символы$"
    "!~    Shift&-~F3#{Строки в кавычках$"
    "!~    Shift&-~F4#{Комментарии ^- после `\" ;\" ^и до конца строки$"
    "!~    Shift&-~F5#{DOS псевдографика$"
    "!~    Shift&-~F6#{Рамки, линии$"
    "!~    Shift&-~F7#{Управляющие символы$"
};

// Russian 5: Прокрутка текста с помощью {"Мышки"
constexpr Cp866Text kRussian5{
    "!@───────────` Прокрутка текста с помощью {\"Мышки\"@──────────────────────$$"
    "!~Левая кнопка#^Строка вверх/вниз$"
    "#^Символ влево/вправо - для UnWrap$"
    "!~Левая кнопка *с {Ctrl#^10 страниц вверх/вниз$"
    "#^Начало/конец строки - для UnWrap$"
    "$"
    "!~Правая кнопка #^Страница вверх/вниз$"
    "#^40 символов влево/вправо - только для UnWrap$"
    "!~Правая кнопка *с {Ctrl#^Начало/конец файла$"
    "#^Начало/конец строки - для UnWrap$"
};

// Russian 6: Нажатие мышки на Информационной строке
constexpr Cp866Text kRussian6{
    "!@───────────` Нажатие мышки на Информационной строке @─────────────────$$"
    "!{Закл^│ {ИмяФайла ^│{Длина(Dec)^│{Кодировка^│{Колонка ^│ {ТабРазм ^8 {+ ^/ {- ^│ {75%$"
    "$"
    "!@└┬─┘ └───┬────┘ └───┬────┘ └───┬───┘ └───┬───┘ └───┬───┘└┬┘ └┬┘  └┬┘$"
    "!@ │       └───┐      │       ┌──┘         │         │     │   │    │  $"
    "!@ │ ~Левая ` Маршрут   @│  ^Переключить   ^увел/^умен  ^вкл/выкл,размер   @│$"
    "!@ │ ~Правая` Избранное @│ `DOS^/`Win^/`KOI8     `Отступ      `Табуляция      @│$"
    "!@ │                  │   ^кодировку                                 @│$"
    "!@ ├ ~Левая ` Открыть в @│              ~Левая ^Новая `Позиция ^(в проц)@ ──┤$"
    "!@ └ ~Правая` Подсветка @└───────┐       ~Прав ^Шагаем по `5 %^, Нач/Кон@ ──┘$"
    "!@           ~Левая ^  Новая `Позиция ^(10-ное смещение)$"
    "!@           ~Правая^  Новая `Позиция ^(10-ное смещение по умолчанию,$"
    "!@                   ^16-ное с &h ^на конце, проценты - с &% ^)$"
};

// Russian 7: Закладки
constexpr Cp866Text kRussian7{
    "!@───────────` Закладки @───────────────────────────────────────────────$$"
    "!~Ins&, ~Left~Alt&-{0...9^#^Сохранить текущую позицию (закладка)$"
    "!~Delete#^Удалить текущую закладку$"
    "!~Left~Alt&-~Delete#^Удалить все закладки$"
    "!~Plus&, ~Minus#^Следующая/предыдущая закладка$"
    "$"
    "!{0...9&,$"
    "!~LeftCtrl&-*Gray{0...9#^Перейти на соответствующую закладку$"
    "$"
    "!~Ctrl&-~F6#^Сортировка закладок по позиции в файле.$"
    "#Если сортировки нет - ~Ins ^не работает$"
};

// Russian 8: Favorites - Избранное
constexpr Cp866Text kRussian8{
    "!@───────────` Favorites - Избранное @──────────────────────────────────$$"
    "!~    Ins#^Добавить в Favorites текущий файл$"
    "!~    Del#^Удалить файл из Favorites$"
    "!~    F4#^Изменить путь к файлу$"
    "!~    F5#^Изменить описание$"
    "!~    F8#^Удалить все файлы из Favorites$"
    "$"
    "!~    Enter&,$"
    "!~     Левая кнопка#^Открыть файл$"
    "!~    Up&, ~Down&,$"
    "!~     Правая кнопка#^для выбора$"
    "$"
    "!@    /f#^Открыть Favorites при запуске$"
};

// Russian 9: Ещё кое-что
constexpr Cp866Text kRussian9{
    "!@───────────` Ещё кое-что @────────────────────────────────────────────$$"
    "!~    Backspace#^Вернуться к последней позиции - (@прКн-F10^)$"
    "!~    Ctrl-N#^Открыть файл$"
    "!~    Ctrl-S#^Показывать пробелы в @TextFilter-OFF^ - (@прКн-F4^)$"
    "!~    Ctrl-W, Alt-W#^Перенос слов$"
    "$"
    "!~    Alt - Мышка#^Поиск слов$"
    "!  @лв Alt - пр Кн#^ - Одно$"
    "!  @пр Alt - лв Кн#^ - Два$"
    "!  @пр Alt - пр Кн#^ - Три$"
    "$"
    "!~ лев Shift - Мышка#^Перевод 16-ного в 10-ное (@пр Shift ^- реал знач)$"
    "!@ прав/лев Кнопка#^Прибавить/Отнять$"
};
}  // namespace

// The index here is the page number: DrawHelpPage takes the entry at CurrentPage, and that number
// is kept in settings.helpPage from one opening of the help to the next. Putting a page in the
// middle or changing the order therefore makes a stored number open another page. A new page goes
// before the empty entry, since CountHelpPages stops there and nothing behind it can be reached.
// DrawHelpText drops characters outside the page area, so a text with more than kHelpPageRows rows
// loses its last ones without any error.
const char* const kEnglishHelpPages[] = {
    kEnglish0.c_str(), kEnglish1.c_str(), kEnglish2.c_str(), kEnglish3.c_str(), kEnglish4.c_str(),
    kEnglish5.c_str(), kEnglish6.c_str(), kEnglish7.c_str(), kEnglish8.c_str(), kEnglish9.c_str(),
    "",
};

// Shown while settings.helpLanguage is off. Entry n has to treat the same subject as entry n of
// the English table, because both are indexed by the one settings.helpPage: Alt-F1 flips the
// language and pushes F1, and the help opens again on the same number. From English page 3, the
// Ctrl keys, it comes back on kRussian3, also the Ctrl keys. If one table were shorter, a number
// past its end would make CurrentPage fall back to page 0. Both tables have external linkage
// although they are const, thanks to the extern declarations in help_pages.h; without that include
// they would be private to this source.
const char* const kRussianHelpPages[] = {
    kRussian0.c_str(), kRussian1.c_str(), kRussian2.c_str(), kRussian3.c_str(), kRussian4.c_str(),
    kRussian5.c_str(), kRussian6.c_str(), kRussian7.c_str(), kRussian8.c_str(), kRussian9.c_str(),
    "",
};

// The header declares the tables without a size, so callers cannot use sizeof and the length has
// to be found by walking to the empty entry. Both tables give 10, which makes 0 to 9 the valid
// page numbers: TurnPage stays on page 9 when asked for page 10, and the End key shows page 10 - 1
// = 9. The count is taken anew at each call, so it fits whichever language is in force at that
// moment. The argument must be a table that has the empty entry and holds no null pointer before
// it, since the first byte of each entry is read.
int CountHelpPages(const char* const* pages) {
    // n serves as index and count at once. Looking at the first byte is enough to tell a page from
    // the end mark, because a page begins with a mark-up byte, here "!", and only an empty string
    // begins with NUL. With the English table the test sees "!" at entries 0 to 9 and NUL at entry
    // 10. An empty string left in the middle as a placeholder would end the count there and hide
    // the pages after it; without any empty entry the loop would read past the end of the array.
    int n = 0;
    while (pages[n][0] != '\0') ++n;
    // n is now the index of the empty entry, which equals the number of pages before it, so
    // nothing is added or taken off. A table that starts with the empty entry gives 0.
    return n;
}

}  // namespace morlanta
