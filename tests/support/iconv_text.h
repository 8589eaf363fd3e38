// Text in the Cyrillic character sets as glibc's iconv writes it: the
// independent truth the character-set tables are checked against.
#pragma once

#include <string>

namespace morlanta::test {

// `text` (UTF-8) converted into `charset` (an iconv name such as "CP1251").
// Characters the set lacks make the conversion fail: then false.
bool IconvFromUtf8(const std::string& text, const char* charset, std::string& out);
// Bytes of `charset` converted to UTF-8; false when a byte is not valid there.
bool IconvToUtf8(const std::string& bytes, const char* charset, std::string& out);
// Like IconvFromUtf8, for text that is known to convert; aborts the test run otherwise.
std::string InCharset(const std::string& text, const char* charset);

// The 66 Russian letters, capitals then small letters: А..Я Ё а..я ё.
std::string RussianCapitals();
std::string RussianSmallLetters();

}  // namespace morlanta::test
