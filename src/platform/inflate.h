// Compressed files opened as their text: the kind is told from the file's
// first bytes (never from its name), and the distribution's libraries (zlib,
// libbz2, liblzma, libzstd, liblz4) decode it piece by piece, so that the
// first page can stand while the rest is still decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace morlanta {

enum class Compression : uint8_t { None, Gzip, Bzip2, Xz, Zstd, Lz4 };

// The bytes CompressionOf needs to tell every kind.
constexpr size_t kCompressionMagicBytes = 6;

// The kind whose signature the file's first bytes carry; None when they carry
// none (or are too few to tell).
Compression CompressionOf(const uint8_t* head, size_t length);

// The kind's usual name: "gzip", "bzip2", "xz", "zstd", "lz4"; "" for None.
const char* CompressionName(Compression kind);

enum class InflateStatus : uint8_t {
    More,         // more input is wanted (or more room for output)
    End,          // the last member ended with the input: the text is whole
    Truncated,    // the input ended inside a member
    Damaged,      // the data are not what the format allows (a check failed)
    OutOfMemory,  // the decoder could not get the memory the data ask for
};

struct InflateStep {
    size_t used = 0;  // input bytes taken
    size_t made = 0;  // output bytes written
    InflateStatus status = InflateStatus::More;
};

// One decoder for one compressed file. Members that follow each other (files
// joined with cat, as rotation tools and pigz make them) are decoded one after
// the other; bytes after the last member that start no member of the kind end
// the text there.
class Inflater {
public:
    explicit Inflater(Compression kind);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // False when the library could not set its decoder up (no memory).
    bool Ready() const;

    // Decodes from in[0, inLength) into out[0, outCapacity). `inputEnded`:
    // nothing follows `in`, so a member left open is Truncated. Input not
    // taken (`used` < inLength with More) must be given again at the start of
    // the next call. A status other than More is final: later calls return it
    // again and take nothing.
    InflateStep Step(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity, bool inputEnded);

    struct Decoder;

private:
    std::unique_ptr<Decoder> decoder_;
    Compression kind_;
    bool betweenMembers_ = false;  // a member ended: another may follow
    InflateStatus final_ = InflateStatus::More;
};

}  // namespace morlanta
