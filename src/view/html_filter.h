// The HTML filter of the page builder: tags are hidden (each stands for one
// space) and character entities become CP 866 characters, byte by byte on the
// current block, with nothing parsed ahead beyond the tag or entity at hand.
#pragma once

#include <cstdint>

#include "core/bytes.h"

namespace morlanta {

// An entity: its name (ASCII, 1..6 bytes, without "&", "#" or ";") and the
// CP 866 character it stands for.
struct Entity {
    const char* name;
    uint8_t length;
    uint8_t replacement;
};

// The two tables in the order they are searched; the first entry whose name
// begins the text after "&" (or "&#") wins.
const Entity* NamedEntities();
int NamedEntityCount();
const Entity* NumericEntities();
int NumericEntityCount();

// The block the filter reads, and where the builder stands in it: pos is the
// block offset after the current byte, bytePos the file position of the byte
// the current cell will show.
struct HtmlCursor {
    const uint8_t* data;
    uint32_t length;
    FilePos windowStart;
    bool endsFile;  // the block reaches the end of the file
    uint32_t pos;
    FilePos bytePos;
    // UTF-8: a numeric entity that neither table knows ("&#8212;", "&#x2014;")
    // gives the CP 866 look of its code point, where it has one.
    bool anyCodePoint = false;
};

enum class TagStep {
    NotTag,       // b is not "<", or a "<" that no ">" follows on its line or the next
    Hidden,       // the tag was skipped: b is now the space that stands for it
    BlockRanOut,  // the block ended inside the tag: the build suspends with tagPending
};

// The tag step for the current byte b. Hidden: pos is past the ">" and
// bytePos is the position of the ">". BlockRanOut: pos is the block's end.
TagStep SkipTag(HtmlCursor& c, uint8_t& b);

// Goes on skipping a tag that ran out of the previous block, from pos. True
// when its ">" was found (pos past it, bytePos on it); false when this block
// ran out too.
bool ContinueTag(HtmlCursor& c);

// The entity step for the current byte b. True when an entity was decoded: b
// is its character, pos is past it and bytePos is the position of its last
// byte. Otherwise nothing changes.
bool DecodeEntity(HtmlCursor& c, uint8_t& b);

// Both steps in their order: the character of an entity is not tested as a
// tag. False when the block ran out inside a tag.
bool HtmlFilterStep(HtmlCursor& c, uint8_t& b);

// What is not text. Unless the filter is set to hide tags only, it hides
// comments whole, the content of script and style elements, and the content
// of the head apart from its title. A page shows as the plain filter would
// show it with those elements empty and every comment a tag of its own. The
// functions below read the bytes of a block from an offset `at` up to
// `length`; names are matched in either case.

// Content hidden up to its end: a comment up to "-->", a script or a style up
// to its end tag.
enum class HiddenContent : uint8_t { None, Comment, Script, Style };

// What a tag means to those elements: the head ends at its end tag or at the
// body's start tag (and at the first text that is not white space).
enum class TagRole : uint8_t { Other, ScriptStart, StyleStart, HeadStart, HeadEnd, TitleStart, TitleEnd };

constexpr uint32_t kNotFound = 0xFFFFFFFFu;
// An end tag that the end of a block cuts begins within its last bytes: "</script".
constexpr uint32_t kEndTagTail = 8;
// Likewise the "-->" of a comment.
constexpr uint32_t kCommentEndTail = 2;

// "!--" at `at` (the byte after the "<").
bool CommentStartsAt(const uint8_t* data, uint32_t at, uint32_t length);
// The role of the tag whose name begins at `at` (the byte after the "<").
TagRole RoleOfTag(const uint8_t* data, uint32_t at, uint32_t length);
// True when the bytes from `at` to `length` are too few to tell the tag's
// role or a comment's start, and could begin one of them.
bool ElementNameCut(const uint8_t* data, uint32_t at, uint32_t length);
// The offset of the ">" of the first "-->" that begins at `from` or later,
// or kNotFound.
uint32_t FindCommentEnd(const uint8_t* data, uint32_t from, uint32_t length);
// The offset of the "<" of the first end tag of a script or a style (as
// `content` says) from `from` on, or kNotFound.
uint32_t FindEndTag(const uint8_t* data, uint32_t from, uint32_t length, HiddenContent content);

}  // namespace morlanta
