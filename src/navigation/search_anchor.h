// Where the scan of the search looks first: the two positions of the pattern
// whose characters are rarest in ordinary text, judged by a fixed table of
// how often each character stands in English and Russian texts, summed over
// every file byte of the set that compares as that character.
#pragma once

#include <cstdint>

#include "navigation/search_scan.h"

namespace morlanta {

// How often the CP 866 character stands in ordinary English or Russian text,
// per 10,000 bytes (at least 1).
uint16_t TextFrequency(uint8_t cp866);

// Sets the anchors of a pattern whose key, chars, any and length are ready.
void ChooseAnchors(SearchPattern& p, uint8_t charset);

}  // namespace morlanta
