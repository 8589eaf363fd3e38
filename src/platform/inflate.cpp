// The decoders of the five compressed formats, behind one piecewise step.
#include "platform/inflate.h"

#include <bzlib.h>
#include <lz4frame.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <climits>
#include <cstring>

namespace morlanta {

namespace {

// The length is tested first, so memcmp does not read past a short head.
bool Starts(const uint8_t* head, size_t length, const uint8_t* magic, size_t magicLength) {
    return length >= magicLength && std::memcmp(head, magic, magicLength) == 0;
}

// The most memory an xz file may ask of its decoder: more than any preset
// needs (xz -9e takes 65 MiB), less than a hostile header could demand.
constexpr uint64_t kXzMemoryLimit = uint64_t{1} << 30;

// One library call: what it took and gave, and whether the member ended or the
// data failed.
enum class RunEvent : uint8_t { Progress, MemberEnd, Failed };
// failure counts only when event is Failed. A Progress result with used and made both 0 means the
// decoder is stuck for want of input, which Step relies on to leave its loop.
struct RunResult {
    size_t used = 0;
    size_t made = 0;
    RunEvent event = RunEvent::Progress;
    InflateStatus failure = InflateStatus::Damaged;
};

// zlib's and libbz2's counts are unsigned int.
constexpr size_t kMostPerCall = UINT_MAX;
// A larger buffer is passed in part; Step calls Run again for the rest.
unsigned int Clamp(size_t n) { return static_cast<unsigned int>(n < kMostPerCall ? n : kMostPerCall); }

// used and made stay 0, so a failing call adds nothing to the totals of the step, whatever the
// library had already consumed or written.
RunResult Failed(InflateStatus status) {
    RunResult r;
    r.event = RunEvent::Failed;
    r.failure = status;
    return r;
}

}  // namespace

// What Step needs of a library: Run is called until it reports MemberEnd, and Reset must succeed
// before Run is called for a further member. The buffers belong to the caller, and each Run sets
// the pointers afresh, so they may move between calls.
struct Inflater::Decoder {
    virtual ~Decoder() = default;
    virtual bool Ready() const = 0;
    // Sets the decoder up for the next member; false when it cannot be.
    virtual bool Reset() = 0;
    virtual RunResult Run(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity) = 0;
};

namespace {

class GzipDecoder final : public Inflater::Decoder {
public:
    // 15 + 16: the gzip wrapper only, with the largest window.
    GzipDecoder() { ready_ = inflateInit2(&z_, 15 + 16) == Z_OK; }
    // inflateEnd is due only for a stream that inflateInit2 set up.
    ~GzipDecoder() override {
        if (ready_) inflateEnd(&z_);
    }
    bool Ready() const override { return ready_; }
    // inflateReset keeps the allocated state, so a further member costs no new allocation.
    bool Reset() override { return ready_ && inflateReset(&z_) == Z_OK; }
    RunResult Run(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity) override {
        // The clamped counts are kept because zlib counts avail_in and avail_out down: used and
        // made are the differences. With 100 bytes offered and 30 left over, used is 70.
        const unsigned int inCount = Clamp(inLength), outCount = Clamp(outCapacity);
        z_.next_in = const_cast<Bytef*>(in);
        z_.avail_in = inCount;
        z_.next_out = out;
        z_.avail_out = outCount;
        const int code = inflate(&z_, Z_NO_FLUSH);
        RunResult r;
        if (code == Z_MEM_ERROR) return Failed(InflateStatus::OutOfMemory);
        // Z_BUF_ERROR only says that no progress was possible. It passes as a result with both
        // counts 0, and Step decides whether that means waiting or a truncated file.
        if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR) return Failed(InflateStatus::Damaged);
        r.used = inCount - z_.avail_in;
        r.made = outCount - z_.avail_out;
        if (code == Z_STREAM_END) r.event = RunEvent::MemberEnd;
        return r;
    }

private:
    z_stream z_{};
    bool ready_ = false;
};

// libbz2 has no call to rewind a stream, so Reset ends it and starts a new one. ready_ follows the
// outcome, so that after a failed restart the destructor does not end the stream a second time.
class Bzip2Decoder final : public Inflater::Decoder {
public:
    Bzip2Decoder() { ready_ = BZ2_bzDecompressInit(&b_, 0, 0) == BZ_OK; }
    ~Bzip2Decoder() override {
        if (ready_) BZ2_bzDecompressEnd(&b_);
    }
    bool Ready() const override { return ready_; }
    bool Reset() override {
        if (ready_) BZ2_bzDecompressEnd(&b_);
        // The struct is cleared before it is set up again: null allocator pointers make libbz2 use
        // malloc and free.
        b_ = bz_stream{};
        ready_ = BZ2_bzDecompressInit(&b_, 0, 0) == BZ_OK;
        return ready_;
    }
    RunResult Run(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity) override {
        const unsigned int inCount = Clamp(inLength), outCount = Clamp(outCapacity);
        b_.next_in = const_cast<char*>(reinterpret_cast<const char*>(in));
        b_.avail_in = inCount;
        b_.next_out = reinterpret_cast<char*>(out);
        b_.avail_out = outCount;
        const int code = BZ2_bzDecompress(&b_);
        if (code == BZ_MEM_ERROR) return Failed(InflateStatus::OutOfMemory);
        // Unlike zlib, a call that can make no progress for want of input returns BZ_OK here, with
        // both counts 0.
        if (code != BZ_OK && code != BZ_STREAM_END) return Failed(InflateStatus::Damaged);
        RunResult r;
        r.used = inCount - b_.avail_in;
        r.made = outCount - b_.avail_out;
        if (code == BZ_STREAM_END) r.event = RunEvent::MemberEnd;
        return r;
    }

private:
    bz_stream b_{};
    bool ready_ = false;
};

class XzDecoder final : public Inflater::Decoder {
public:
    // Without LZMA_CONCATENATED in the flags the decoder stops at the end of each stream, so that
    // Step looks for the next member as it does for the other formats.
    XzDecoder() { ready_ = lzma_stream_decoder(&s_, kXzMemoryLimit, 0) == LZMA_OK; }
    // No ready_ test is needed: lzma_end accepts a stream that holds only LZMA_STREAM_INIT.
    ~XzDecoder() override { lzma_end(&s_); }
    bool Ready() const override { return ready_; }
    bool Reset() override {
        lzma_end(&s_);
        s_ = LZMA_STREAM_INIT;
        ready_ = lzma_stream_decoder(&s_, kXzMemoryLimit, 0) == LZMA_OK;
        return ready_;
    }
    RunResult Run(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity) override {
        s_.next_in = in;
        s_.avail_in = inLength;
        s_.next_out = out;
        s_.avail_out = outCapacity;
        const lzma_ret code = lzma_code(&s_, LZMA_RUN);
        // A file that needs more than kXzMemoryLimit is reported as lack of memory, not as damage,
        // since its data may be sound.
        if (code == LZMA_MEM_ERROR || code == LZMA_MEMLIMIT_ERROR) return Failed(InflateStatus::OutOfMemory);
        if (code != LZMA_OK && code != LZMA_STREAM_END && code != LZMA_BUF_ERROR)
            return Failed(InflateStatus::Damaged);
        RunResult r;
        r.used = inLength - s_.avail_in;
        r.made = outCapacity - s_.avail_out;
        if (code == LZMA_STREAM_END) r.event = RunEvent::MemberEnd;
        return r;
    }

private:
    lzma_stream s_ = LZMA_STREAM_INIT;
    bool ready_ = false;
};

class ZstdDecoder final : public Inflater::Decoder {
public:
    ZstdDecoder() : d_(ZSTD_createDStream()) {}
    // ZSTD_freeDStream accepts null, so a failed creation needs no test.
    ~ZstdDecoder() override { ZSTD_freeDStream(d_); }
    bool Ready() const override { return d_ != nullptr; }
    // Only the session is reset; the context with its parameters is kept for the next frame.
    bool Reset() override { return d_ && !ZSTD_isError(ZSTD_DCtx_reset(d_, ZSTD_reset_session_only)); }
    RunResult Run(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity) override {
        ZSTD_inBuffer input{in, inLength, 0};
        ZSTD_outBuffer output{out, outCapacity, 0};
        const size_t code = ZSTD_decompressStream(d_, &output, &input);
        if (ZSTD_isError(code)) {
            const ZSTD_ErrorCode e = ZSTD_getErrorCode(code);
            // A frame whose window exceeds the decoder's limit is refused for its memory needs, so
            // it counts as OutOfMemory like the xz limit.
            const bool memory = e == ZSTD_error_memory_allocation || e == ZSTD_error_frameParameter_windowTooLarge;
            return Failed(memory ? InflateStatus::OutOfMemory : InflateStatus::Damaged);
        }
        RunResult r;
        // Both positions started at 0, so they are the counts themselves.
        r.used = input.pos;
        r.made = output.pos;
        // 0: the frame is decoded and every byte of it given out.
        if (code == 0) r.event = RunEvent::MemberEnd;
        return r;
    }

private:
    ZSTD_DStream* d_;
};

class Lz4Decoder final : public Inflater::Decoder {
public:
    Lz4Decoder() { ready_ = !LZ4F_isError(LZ4F_createDecompressionContext(&d_, LZ4F_VERSION)); }
    ~Lz4Decoder() override { LZ4F_freeDecompressionContext(d_); }
    bool Ready() const override { return ready_; }
    bool Reset() override {
        if (!ready_) return false;
        LZ4F_resetDecompressionContext(d_);
        return true;
    }
    RunResult Run(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity) override {
        // LZ4F_decompress reads these as the sizes offered and overwrites them with the bytes
        // consumed and produced.
        size_t taken = inLength, given = outCapacity;
        const size_t code = LZ4F_decompress(d_, out, &given, in, &taken, nullptr);
        if (LZ4F_isError(code)) return Failed(InflateStatus::Damaged);
        RunResult r;
        r.used = taken;
        r.made = given;
        // 0: the frame is decoded whole.
        if (code == 0) r.event = RunEvent::MemberEnd;
        return r;
    }

private:
    LZ4F_dctx* d_ = nullptr;
    bool ready_ = false;
};

std::unique_ptr<Inflater::Decoder> DecoderFor(Compression kind) {
    switch (kind) {
        case Compression::Gzip: return std::make_unique<GzipDecoder>();
        case Compression::Bzip2: return std::make_unique<Bzip2Decoder>();
        case Compression::Xz: return std::make_unique<XzDecoder>();
        case Compression::Zstd: return std::make_unique<ZstdDecoder>();
        case Compression::Lz4: return std::make_unique<Lz4Decoder>();
        case Compression::None: break;
    }
    return nullptr;
}

}  // namespace

// A head shorter than a signature does not match it, so a caller with too few bytes gets None; an
// xz file is recognised from 6 bytes on. None thus also covers an empty head.
Compression CompressionOf(const uint8_t* head, size_t length) {
    static constexpr uint8_t kGzip[] = {0x1F, 0x8B, 0x08};
    static constexpr uint8_t kXz[] = {0xFD, '7', 'z', 'X', 'Z', 0x00};
    static constexpr uint8_t kZstd[] = {0x28, 0xB5, 0x2F, 0xFD};
    static constexpr uint8_t kLz4[] = {0x04, 0x22, 0x4D, 0x18};
    static constexpr uint8_t kBzip2[] = {'B', 'Z', 'h'};
    if (Starts(head, length, kGzip, sizeof kGzip)) return Compression::Gzip;
    if (Starts(head, length, kXz, sizeof kXz)) return Compression::Xz;
    if (Starts(head, length, kZstd, sizeof kZstd)) return Compression::Zstd;
    if (Starts(head, length, kLz4, sizeof kLz4)) return Compression::Lz4;
    // "BZh" and the block size, 1 to 9 hundred kilobytes.
    if (Starts(head, length, kBzip2, sizeof kBzip2) && length >= 4 && head[3] >= '1' && head[3] <= '9')
        return Compression::Bzip2;
    return Compression::None;
}

const char* CompressionName(Compression kind) {
    switch (kind) {
        case Compression::Gzip: return "gzip";
        case Compression::Bzip2: return "bzip2";
        case Compression::Xz: return "xz";
        case Compression::Zstd: return "zstd";
        case Compression::Lz4: return "lz4";
        case Compression::None: break;
    }
    return "";
}

// Both a missing decoder, as for None, and one that failed to set up end here as OutOfMemory. Step
// then does no work and returns that status, so the null pointer is not followed.
Inflater::Inflater(Compression kind) : decoder_(DecoderFor(kind)), kind_(kind) {
    if (!Ready()) final_ = InflateStatus::OutOfMemory;
}

// Defined here because unique_ptr needs the complete Decoder to delete it.
Inflater::~Inflater() = default;

bool Inflater::Ready() const { return decoder_ && decoder_->Ready(); }

// Runs the decoder until the output is full, more input is needed or final_ leaves More. The
// caller must offer the bytes beyond step.used again, as none are kept aside here. final_ outlives
// the call: once it is set, later calls take and give nothing and repeat it. For two gzip members
// in one buffer, the first MemberEnd leads back to the signature test, then Reset, and the second
// member's output follows on directly.
InflateStep Inflater::Step(const uint8_t* in, size_t inLength, uint8_t* out, size_t outCapacity, bool inputEnded) {
    InflateStep step;
    while (final_ == InflateStatus::More) {
        if (betweenMembers_) {
            const size_t left = inLength - step.used;
            // Another member, or bytes after the last one: told by their
            // first bytes, once enough of them are here.
            if (left == 0 && !inputEnded) break;
            if (left < kCompressionMagicBytes && !inputEnded) break;
            // With the input ended, a rest of no bytes or too few for a signature fails this test
            // too, which makes it the normal end. Bytes that do not start another member of the
            // same kind are left out of step.used.
            if (CompressionOf(in + step.used, left) != kind_) {
                final_ = InflateStatus::End;
                break;
            }
            if (!decoder_->Reset()) {
                final_ = InflateStatus::OutOfMemory;
                break;
            }
            betweenMembers_ = false;
        }
        // Must come before Run: with no room for output a decoder could report no progress, which
        // at the end of the input would pass for truncation. It comes after the member test, so
        // that an output filled exactly by the last member can still end with End.
        if (step.made == outCapacity) break;
        const RunResult r = decoder_->Run(in + step.used, inLength - step.used, out + step.made, outCapacity - step.made);
        step.used += r.used;
        step.made += r.made;
        if (r.event == RunEvent::Failed) {
            final_ = r.failure;
        } else if (r.event == RunEvent::MemberEnd) {
            // The loop goes round again even with a full output, to judge what follows the member.
            betweenMembers_ = true;
        } else if (r.used == 0 && r.made == 0) {
            // Nothing more comes of this input: the member wants what does
            // not follow when the input has ended.
            if (inputEnded && step.used == inLength) final_ = InflateStatus::Truncated;
            break;
        }
    }
    step.status = final_;
    return step;
}

}  // namespace morlanta
