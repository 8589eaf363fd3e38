// Tags and entities as the page builder meets them. The tables were made for
// Russian pages: besides the common named entities, the Latin-1 letter names
// stand for the Windows Cyrillic letters at the same code positions, and the
// decimal entities of the Cyrillic letters and of the CP 866 box-drawing
// characters are decoded.
#include "view/html_filter.h"

#include <cstddef>
#include <cstring>

#include "files/charsets.h"

namespace morlanta {

namespace {

constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kSpace = 0x20;

template <size_t N>
constexpr Entity E(const char (&name)[N], uint8_t replacement) {
    static_assert(N >= 2 && N <= 7, "an entity name has 1 to 6 bytes");
    return Entity{name, static_cast<uint8_t>(N - 1), replacement};
}

// The named entities: the common ones in small letters and in capitals, the
// Latin-1 letter names read as the Windows Cyrillic letters at the same code
// positions (Agrave is the byte C0h of code page 1251, that is А), and cedil.
constexpr Entity kNamed[] = {
    E("nbsp", 0x20), E("quot", 0x22), E("amp", 0x26), E("lt", 0x3C),
    E("gt", 0x3E), E("copy", 0x63), E("reg", 0x52), E("acute", 0x60),
    E("laquo", 0x3C), E("raquo", 0x3E), E("iexcl", 0x69), E("iquest", 0x69),
    E("sect", 0x24), E("rvbar", 0x7C), E("middot", 0xFA),
    E("NBSP", 0x20), E("QUOT", 0x22), E("AMP", 0x26), E("LT", 0x3C),
    E("GT", 0x3E), E("COPY", 0x63), E("REG", 0x52), E("ACUTE", 0x60),
    E("LAQUO", 0x3C), E("RAQUO", 0x3E), E("IEXCL", 0x69), E("IQUEST", 0x69),
    E("SECT", 0x24), E("RVBAR", 0x7C), E("MIDDOT", 0xFA),
    E("Agrave", 0x80), E("Aacute", 0x81), E("Acirc", 0x82), E("Atilde", 0x83),
    E("Auml", 0x84), E("Aring", 0x85), E("AElig", 0x86), E("Ccedil", 0x87),
    E("Egrave", 0x88), E("Eacute", 0x89), E("Ecirc", 0x8A), E("Euml", 0x8B),
    E("Igrave", 0x8C), E("Iacute", 0x8D), E("Icirc", 0x8E), E("Iuml", 0x8F),
    E("ETH", 0x90), E("Ntilde", 0x91), E("Ograve", 0x92), E("Oacute", 0x93),
    E("Ocirc", 0x94), E("Otilde", 0x95), E("Ouml", 0x96), E("times", 0x97),
    E("Oslash", 0x98), E("Ugrave", 0x99), E("Uacute", 0x9A), E("Ucirc", 0x9B),
    E("Uuml", 0x9C), E("Yacute", 0x9D), E("THORN", 0x9E), E("szlig", 0x9F),
    E("agrave", 0xA0), E("aacute", 0xA1), E("acirc", 0xA2), E("atilde", 0xA3),
    E("auml", 0xA4), E("aring", 0xA5), E("aelig", 0xA6), E("ccedil", 0xA7),
    E("egrave", 0xA8), E("eacute", 0xA9), E("ecirc", 0xAA), E("euml", 0xAB),
    E("igrave", 0xAC), E("iacute", 0xAD), E("icirc", 0xAE), E("iuml", 0xAF),
    E("eth", 0xE0), E("ntilde", 0xE1), E("ograve", 0xE2), E("oacute", 0xE3),
    E("ocirc", 0xE4), E("otilde", 0xE5), E("ouml", 0xE6), E("divide", 0xE7),
    E("oslash", 0xE8), E("ugrave", 0xE9), E("uacute", 0xEA), E("ucirc", 0xEB),
    E("uuml", 0xEC), E("yacute", 0xED), E("thorn", 0xEE), E("yuml", 0xEF),
    E("cedil", 0xF1),
};

// The numeric entities: a few common ones, the Cyrillic letters, the shades
// and box-drawing characters of CP 866 in its order (B0h..DFh), and a few
// more characters of CP 866.
constexpr Entity kNumeric[] = {
    E("160", 0x20), E("34", 0x22), E("38", 0x26), E("60", 0x3C),
    E("62", 0x3E), E("169", 0x63), E("174", 0x52),
    E("1025", 0xF0), E("1040", 0x80), E("1041", 0x81), E("1042", 0x82),
    E("1043", 0x83), E("1044", 0x84), E("1045", 0x85), E("1046", 0x86),
    E("1047", 0x87), E("1048", 0x88), E("1049", 0x89), E("1050", 0x8A),
    E("1051", 0x8B), E("1052", 0x8C), E("1053", 0x8D), E("1054", 0x8E),
    E("1055", 0x8F), E("1056", 0x90), E("1057", 0x91), E("1058", 0x92),
    E("1059", 0x93), E("1060", 0x94), E("1061", 0x95), E("1062", 0x96),
    E("1063", 0x97), E("1064", 0x98), E("1065", 0x99), E("1066", 0x9A),
    E("1067", 0x9B), E("1068", 0x9C), E("1069", 0x9D), E("1070", 0x9E),
    E("1071", 0x9F), E("1072", 0xA0), E("1073", 0xA1), E("1074", 0xA2),
    E("1075", 0xA3), E("1076", 0xA4), E("1077", 0xA5), E("1078", 0xA6),
    E("1079", 0xA7), E("1080", 0xA8), E("1081", 0xA9), E("1082", 0xAA),
    E("1083", 0xAB), E("1084", 0xAC), E("1085", 0xAD), E("1086", 0xAE),
    E("1087", 0xAF), E("1088", 0xE0), E("1089", 0xE1), E("1090", 0xE2),
    E("1091", 0xE3), E("1092", 0xE4), E("1093", 0xE5), E("1094", 0xE6),
    E("1095", 0xE7), E("1096", 0xE8), E("1097", 0xE9), E("1098", 0xEA),
    E("1099", 0xEB), E("1100", 0xEC), E("1101", 0xED), E("1102", 0xEE),
    E("1103", 0xEF), E("1105", 0xF1),
    E("9617", 0xB0), E("9618", 0xB1), E("9619", 0xB2), E("9474", 0xB3),
    E("9508", 0xB4), E("9569", 0xB5), E("9570", 0xB6), E("9558", 0xB7),
    E("9557", 0xB8), E("9571", 0xB9), E("9553", 0xBA), E("9559", 0xBB),
    E("9565", 0xBC), E("9564", 0xBD), E("9563", 0xBE), E("9488", 0xBF),
    E("9492", 0xC0), E("9524", 0xC1), E("9516", 0xC2), E("9500", 0xC3),
    E("9472", 0xC4), E("9532", 0xC5), E("9566", 0xC6), E("9567", 0xC7),
    E("9562", 0xC8), E("9556", 0xC9), E("9577", 0xCA), E("9574", 0xCB),
    E("9568", 0xCC), E("9552", 0xCD), E("9580", 0xCE), E("9575", 0xCF),
    E("9576", 0xD0), E("9572", 0xD1), E("9573", 0xD2), E("9561", 0xD3),
    E("9560", 0xD4), E("9554", 0xD5), E("9555", 0xD6), E("9579", 0xD7),
    E("9578", 0xD8), E("9496", 0xD9), E("9484", 0xDA), E("9608", 0xDB),
    E("9604", 0xDC), E("9612", 0xDD), E("9616", 0xDE), E("9600", 0xDF),
    E("1028", 0xF2), E("1108", 0xF3), E("1031", 0xF4), E("1111", 0xF5),
    E("1038", 0xF6), E("1118", 0xF7), E("8729", 0xF9), E("8730", 0xFB),
    E("8470", 0xFC), E("9632", 0xFE),
};

constexpr int kNamedCount = static_cast<int>(sizeof(kNamed) / sizeof(kNamed[0]));
constexpr int kNumericCount = static_cast<int>(sizeof(kNumeric) / sizeof(kNumeric[0]));
static_assert(kNamedCount == 95);
static_assert(kNumericCount == 131);

// The first entry whose name stands at `at`, entirely inside the block.
const Entity* FindEntity(const Entity* table, int count, const uint8_t* data, uint32_t at, uint32_t length) {
    for (int i = 0; i < count; ++i) {
        const Entity& e = table[i];
        if (at + e.length <= length && std::memcmp(data + at, e.name, e.length) == 0) return &e;
    }
    return nullptr;
}

// Skips from pos up to and including the ">"; true when it was found.
bool SkipToTagEnd(HtmlCursor& c) {
    const void* hit = c.pos < c.length ? std::memchr(c.data + c.pos, '>', c.length - c.pos) : nullptr;
    if (hit == nullptr) {
        c.pos = c.length;
        return false;
    }
    const uint32_t close = static_cast<uint32_t>(static_cast<const uint8_t*>(hit) - c.data);
    c.pos = close + 1;
    c.bytePos = c.windowStart + close;
    return true;
}

}  // namespace

const Entity* NamedEntities() { return kNamed; }
int NamedEntityCount() { return kNamedCount; }
const Entity* NumericEntities() { return kNumeric; }
int NumericEntityCount() { return kNumericCount; }

TagStep SkipTag(HtmlCursor& c, uint8_t& b) {
    if (b != '<') return TagStep::NotTag;
    // A tag is a "<" that a ">" follows before the second line end. When the
    // block ends first the rest is unknown and the tag is taken as present,
    // except at the end of the file, where no ">" can follow.
    int lineEnds = 0;
    uint32_t i = c.pos;
    for (; i < c.length; ++i) {
        const uint8_t x = c.data[i];
        if (x == '>') break;
        if (x == kLf && ++lineEnds == 2) return TagStep::NotTag;
    }
    if (i == c.length && c.endsFile) return TagStep::NotTag;
    if (!SkipToTagEnd(c)) return TagStep::BlockRanOut;
    b = kSpace;
    return TagStep::Hidden;
}

bool ContinueTag(HtmlCursor& c) {
    return SkipToTagEnd(c);
}

// "&#" at pos - 1 and pos, then decimal digits or "x" and hex digits, and
// ";" (required here): the code point's CP 866 look. False when the entity
// is not of that form, has no look, or reaches the block's end.
bool DecodeAnyCodePoint(HtmlCursor& c, uint8_t& b) {
    uint32_t q = c.pos + 1;
    const bool hex = q < c.length && (c.data[q] == 'x' || c.data[q] == 'X');
    if (hex) ++q;
    char32_t cp = 0;
    int digits = 0;
    for (; q < c.length && digits < 7; ++q, ++digits) {
        const uint8_t d = c.data[q];
        int value = -1;
        if (d >= '0' && d <= '9') value = d - '0';
        else if (hex && d >= 'a' && d <= 'f') value = d - 'a' + 10;
        else if (hex && d >= 'A' && d <= 'F') value = d - 'A' + 10;
        if (value < 0) break;
        cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(value);
    }
    if (digits == 0 || q + 1 >= c.length || c.data[q] != ';') return false;
    uint8_t look = 0;
    if (cp < 0x20 || cp == 0x7F) return false;
    if (cp < 0x80) look = static_cast<uint8_t>(cp);
    else if (!CodePointToCp866(cp, look)) return false;
    b = look;
    c.pos = q + 1;
    c.bytePos = c.windowStart + q;
    return true;
}

bool DecodeEntity(HtmlCursor& c, uint8_t& b) {
    if (b != '&') return false;
    uint32_t p = c.pos;
    const Entity* table = kNamed;
    int count = kNamedCount;
    if (p < c.length && c.data[p] == '#') {
        if (p + 1 >= c.length) return false;
        ++p;
        table = kNumeric;
        count = kNumericCount;
    }
    const Entity* e = FindEntity(table, count, c.data, p, c.length);
    if (e == nullptr) return table == kNumeric && c.anyCodePoint && DecodeAnyCodePoint(c, b);
    uint32_t q = p + e->length;
    if (q < c.length && c.data[q] == ';') ++q;
    // An entity that reaches the block's end shows as text: what follows it
    // cannot be seen.
    if (q >= c.length) return false;
    b = e->replacement;
    c.pos = q;
    c.bytePos = c.windowStart + (q - 1);
    return true;
}

namespace {

// A byte that ends a tag's name.
bool EndsTagName(uint8_t x) {
    return x == ' ' || x == '\t' || x == '\n' || x == '\f' || x == '\r' || x == '/' || x == '>';
}

// The letters of `name` (small ASCII letters, "/", "!" or "-") at `at`, in
// either case; `available` of them at most are compared.
bool NameMatches(const uint8_t* data, uint32_t at, const char* name, uint32_t available) {
    for (uint32_t i = 0; name[i] != '\0' && i < available; ++i) {
        const uint8_t want = static_cast<uint8_t>(name[i]);
        const uint8_t x = data[at + i];
        const bool letter = want >= 'a' && want <= 'z';
        if ((letter ? static_cast<uint8_t>(x | 0x20) : x) != want) return false;
    }
    return true;
}

// `name` (n bytes) at `at` followed by a byte that ends it, all before `length`.
bool TagNameAt(const uint8_t* data, uint32_t at, uint32_t length, const char* name, uint32_t n) {
    return at + n < length && NameMatches(data, at, name, n) && EndsTagName(data[at + n]);
}

struct RoleName {
    const char* name;  // after the "<"
    uint32_t length;
    TagRole role;
};
template <size_t N>
constexpr RoleName R(const char (&name)[N], TagRole role) {
    return RoleName{name, static_cast<uint32_t>(N - 1), role};
}
constexpr RoleName kRoleNames[] = {
    R("script", TagRole::ScriptStart), R("style", TagRole::StyleStart), R("head", TagRole::HeadStart),
    R("/head", TagRole::HeadEnd),      R("body", TagRole::HeadEnd),     R("title", TagRole::TitleStart),
    R("/title", TagRole::TitleEnd),
};

}  // namespace

bool CommentStartsAt(const uint8_t* data, uint32_t at, uint32_t length) {
    return at + 3 <= length && NameMatches(data, at, "!--", 3);
}

TagRole RoleOfTag(const uint8_t* data, uint32_t at, uint32_t length) {
    if (at >= length) return TagRole::Other;
    // Every name's first byte is a small letter or "/", which "| 20h" leaves alone.
    const uint8_t first = static_cast<uint8_t>(data[at] | 0x20);
    for (const RoleName& r : kRoleNames) {
        if (static_cast<uint8_t>(r.name[0]) == first && TagNameAt(data, at, length, r.name, r.length)) return r.role;
    }
    return TagRole::Other;
}

bool ElementNameCut(const uint8_t* data, uint32_t at, uint32_t length) {
    const uint32_t available = at < length ? length - at : 0;
    if (available < 3 && NameMatches(data, at, "!--", available)) return true;
    for (const RoleName& r : kRoleNames) {
        if (available <= r.length && NameMatches(data, at, r.name, available)) return true;
    }
    return false;
}

uint32_t FindCommentEnd(const uint8_t* data, uint32_t from, uint32_t length) {
    for (uint32_t at = from + 2; at < length;) {
        const void* hit = std::memchr(data + at, '>', length - at);
        if (hit == nullptr) return kNotFound;
        const uint32_t close = static_cast<uint32_t>(static_cast<const uint8_t*>(hit) - data);
        if (data[close - 1] == '-' && data[close - 2] == '-') return close;
        at = close + 1;
    }
    return kNotFound;
}

uint32_t FindEndTag(const uint8_t* data, uint32_t from, uint32_t length, HiddenContent content) {
    const bool script = content == HiddenContent::Script;
    const char* name = script ? "/script" : "/style";
    const uint32_t n = script ? 7 : 6;
    for (uint32_t at = from; at < length;) {
        const void* hit = std::memchr(data + at, '<', length - at);
        if (hit == nullptr) return kNotFound;
        const uint32_t open = static_cast<uint32_t>(static_cast<const uint8_t*>(hit) - data);
        if (TagNameAt(data, open + 1, length, name, n)) return open;
        at = open + 1;
    }
    return kNotFound;
}

bool HtmlFilterStep(HtmlCursor& c, uint8_t& b) {
    switch (SkipTag(c, b)) {
        case TagStep::Hidden:
            return true;
        case TagStep::BlockRanOut:
            return false;
        case TagStep::NotTag:
            break;
    }
    DecodeEntity(c, b);
    return true;
}

}  // namespace morlanta
