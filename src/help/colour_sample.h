// The sample page that the colour dialog shows in the colours being edited.
#pragma once

#include <cstdint>

namespace morlanta {

const uint8_t* ColourSampleText();
uint16_t ColourSampleLength();

// Where the sample's found text and long-line stopper stand on the screen.
constexpr int kSampleFoundRow = 4, kSampleFoundCol = 54, kSampleFoundCells = 15;
constexpr int kSampleStopperRow = 5, kSampleStopperCol = 77, kSampleStopperCells = 2;

}  // namespace morlanta
