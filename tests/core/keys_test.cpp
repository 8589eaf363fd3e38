// The named key words of keys:: that stand for a letter or digit key are the
// words the terminal's decoder makes for that key (its tables are checked
// against the bytes real terminals send), so that each name says what it holds.
#include "core/keys.h"

#include <gtest/gtest.h>

#include "platform/terminal/key_words.h"

namespace morlanta {
namespace {

struct NamedKey {
    const char* name;
    KeyWord named;
    uint8_t ch;
    uint8_t mods;
};

const NamedKey kNamedKeys[] = {
    {"LowerB", keys::LowerB, 'b', 0},      {"LowerG", keys::LowerG, 'g', 0},
    {"UpperG", keys::UpperG, 'G', 0},      {"LowerJ", keys::LowerJ, 'j', 0},
    {"LowerK", keys::LowerK, 'k', 0},      {"LowerN", keys::LowerN, 'n', 0},
    {"UpperN", keys::UpperN, 'N', 0},
    {"LowerL", keys::LowerL, 'l', 0},      {"LowerX", keys::LowerX, 'x', 0},
    {"Digit1", keys::Digit1, '1', 0},      {"Digit0", keys::Digit0, '0', 0},
    {"Comma", keys::Comma, ',', 0},        {"Period", keys::Period, '.', 0},
    {"CtrlA", keys::CtrlA, 'a', kModCtrl}, {"CtrlH", keys::CtrlH, 'h', kModCtrl},
    {"CtrlZ", keys::CtrlZ, 'z', kModCtrl}, {"AltD", keys::AltD, 'd', kModAlt},
    {"AltX", keys::AltX, 'x', kModAlt},    {"Alt1", keys::Alt1, '1', kModAlt},
};

TEST(NamedKeys, EachIsTheWordOfTheKeyItNames) {
    for (const NamedKey& k : kNamedKeys) EXPECT_EQ(k.named, CharKey(k.ch, k.mods)) << k.name;
}

}  // namespace
}  // namespace morlanta
