// The help pages, in English and in Russian: CP 866 texts with the one-byte
// mark-up of help_markup.h, each table ended by an empty entry.
#pragma once

namespace morlanta {

extern const char* const kEnglishHelpPages[];
extern const char* const kRussianHelpPages[];

// The pages before the empty entry.
int CountHelpPages(const char* const* pages);

// A page holds at most this many rows of at most this many columns.
constexpr int kHelpPageRows = 14;
constexpr int kHelpPageCols = 69;

}  // namespace morlanta
