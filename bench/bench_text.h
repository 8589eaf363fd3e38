// The generated 1 GiB text the benchmarks read (lines of English and KOI8-R
// Russian words, made in /tmp or $MORLANTA_BENCH_DIR the first time), and
// the clock of the runs beside other programs on it.
#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace morlanta::bench {

inline const std::string& BigFile() {
    static std::string path = [] {
        const char* dir = std::getenv("MORLANTA_BENCH_DIR");
        std::string p = std::string(dir != nullptr ? dir : "/tmp") + "/morlanta-bench-1g.txt";
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && st.st_size >= (1ll << 30)) return p;
        // Lines of English and KOI8-R Russian words, 1 GiB in all.
        std::string line = "The quick brown fox jumps over the lazy dog 0123456789; ";
        const char koi[] = "\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2! \xe2\xd9\xd3\xd4\xd2\xc1\xd1 \xcc\xc9\xd3\xc1.";
        line += koi;
        line += "\n";
        std::string chunk;
        while (chunk.size() < (1u << 20)) chunk += line;
        chunk.resize(1u << 20);
        std::ofstream out(p, std::ios::binary);
        for (int i = 0; i < 1024; ++i) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        return p;
    }();
    return path;
}

// The same lines with the Russian words in UTF-8, 1 GiB in all
// (morlanta-bench-1g-utf8.txt beside the other).
inline const std::string& BigUtf8File() {
    static std::string path = [] {
        const char* dir = std::getenv("MORLANTA_BENCH_DIR");
        std::string p = std::string(dir != nullptr ? dir : "/tmp") + "/morlanta-bench-1g-utf8.txt";
        struct stat st;
        if (stat(p.c_str(), &st) == 0 && st.st_size >= (1ll << 30)) return p;
        const std::string line = "The quick brown fox jumps over the lazy dog 0123456789; "
                                 "\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82, \xd0\xbc\xd0\xb8\xd1\x80! "
                                 "\xd0\x91\xd1\x8b\xd1\x81\xd1\x82\xd1\x80\xd0\xb0\xd1\x8f "
                                 "\xd0\xbb\xd0\xb8\xd1\x81\xd0\xb0.\n";
        std::string chunk;
        while (chunk.size() < (1u << 20)) chunk += line;
        // Whole lines only, so that no character is cut.
        chunk.resize(chunk.rfind('\n', (1u << 20) - 1) + 1);
        std::ofstream out(p, std::ios::binary);
        for (size_t written = 0; written < (1u << 30); written += chunk.size())
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        return p;
    }();
    return path;
}

// The seconds a piece of work takes, by the steady clock.
inline double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace morlanta::bench
