/*
 * Converts whole strings between UTF-8 and a named character set, and builds the Russian alphabet
 * as UTF-8. Both directions go through Convert, which assigns its result only on success, so after
 * a failure the caller's string is unchanged. InCharset turns such a failure into an abort.
 */
#include "support/iconv_text.h"

#include <iconv.h>

#include <cstdlib>
#include <vector>

namespace morlanta::test {

namespace {

bool Convert(const std::string& in, const char* from, const char* to, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    std::vector<char> src(in.begin(), in.end());
    // Four output bytes for each input byte plus 16 spare: the single iconv call must find room
    // for the whole result, or it fails.
    std::vector<char> dst(in.size() * 4 + 16);
    char* inPtr = src.data();
    size_t inLeft = src.size();
    char* outPtr = dst.data();
    size_t outLeft = dst.size();
    size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (r == static_cast<size_t>(-1) || inLeft != 0) return false;
    out.assign(dst.data(), static_cast<size_t>(outPtr - dst.data()));
    return true;
}

// Appends the UTF-8 form of a code point below 800h.
void AppendTwoByte(std::string& s, unsigned cp) {
    // 410h becomes D0h 90h: 10h above the low six bits, 10h in them.
    s.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    s.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

}  // namespace

bool IconvFromUtf8(const std::string& text, const char* charset, std::string& out) {
    return Convert(text, "UTF-8", charset, out);
}

bool IconvToUtf8(const std::string& bytes, const char* charset, std::string& out) {
    return Convert(bytes, charset, "UTF-8", out);
}

std::string InCharset(const std::string& text, const char* charset) {
    std::string out;
    if (!IconvFromUtf8(text, charset, out)) std::abort();
    return out;
}

std::string RussianCapitals() {
    std::string s;
    for (unsigned cp = 0x410; cp <= 0x42F; ++cp) AppendTwoByte(s, cp);
    // This letter lies outside the run 410h..42Fh, so it is added last.
    AppendTwoByte(s, 0x401);
    return s;
}

std::string RussianSmallLetters() {
    std::string s;
    for (unsigned cp = 0x430; cp <= 0x44F; ++cp) AppendTwoByte(s, cp);
    AppendTwoByte(s, 0x451);
    return s;
}

}  // namespace morlanta::test
