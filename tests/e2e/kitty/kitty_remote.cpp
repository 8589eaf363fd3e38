/*
 * Sends one JSON command to kitty over a Unix socket and pulls the "data" string out of the reply.
 * KittyCommand opens a fresh non-blocking socket for each call, and one deadline covers
 * connecting, SendAll and ReceiveReply, which wait through Ready. Request and reply are framed by
 * the same introducer and terminator. The JSON is searched as text, not parsed, and
 * JsonStringValue decodes the escapes of the one value wanted.
 */
#include "e2e/kitty/kitty_remote.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "e2e/kitty/kitty_processes.h"

namespace morlanta::test {

namespace {

constexpr char kIntroducer[] = "\x1bP@kitty-cmd";
constexpr char kTerminator[] = "\x1b\\";

// Code point 0x416 takes the two-byte branch: 0xC0 | 0x10 gives 0xD0, and 0x80 | 0x16 gives 0x96.
void AppendUtf8(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs exactly four hex digits from `at`, in either case. On a bad digit `v` is left half built,
// so it counts only when the result is true.
bool Hex4(const std::string& s, size_t at, uint32_t& v) {
    if (at + 4 > s.size()) return false;
    v = 0;
    for (size_t i = at; i < at + 4; ++i) {
        char c = s[i];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<uint32_t>(c - 'A' + 10);
        else return false;
    }
    return true;
}

// Waits until `fd` is ready for `events` or the deadline passes.
bool Ready(int fd, short events, long long deadline) {
    for (;;) {
        long long left = deadline - NowMs();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        // An error or hang-up also makes poll return above 0; the send or recv that follows then
        // reports it.
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

bool SendAll(int fd, const std::string& bytes, long long deadline) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (!Ready(fd, POLLOUT, deadline)) return false;
        // send may take only part of the bytes, so the loop goes on from `sent`. MSG_NOSIGNAL
        // turns a closed peer into an error return instead of a SIGPIPE that would end the test
        // process.
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool ReceiveReply(int fd, long long deadline, std::string& reply) {
    reply.clear();
    char buf[65536];
    for (;;) {
        // The text inside the reply has its escape bytes as \u001b, so the
        // first terminator after the introducer ends it.
        size_t intro = reply.find(kIntroducer);
        // The whole buffer is searched again after each read, because either marker may be split
        // between two reads.
        if (intro != std::string::npos && reply.find(kTerminator, intro + sizeof kIntroducer - 1) != std::string::npos)
            return true;
        if (!Ready(fd, POLLIN, deadline)) return false;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // The peer closing before the terminator has come is a failure, even if part of a reply
        // was read.
        if (n <= 0) return false;
        reply.append(buf, static_cast<size_t>(n));
    }
}

}  // namespace

bool JsonStringValue(const std::string& json, const std::string& key, std::string& out) {
    out.clear();
    // The first place where the quoted key is directly followed by a colon is taken, at whatever
    // depth it stands in the JSON.
    std::string pattern = "\"" + key + "\":";
    size_t at = json.find(pattern);
    if (at == std::string::npos) return false;
    at += pattern.size();
    while (at < json.size() && json[at] == ' ') ++at;
    // A number, null or object is refused here; only a quoted string is decoded.
    if (at >= json.size() || json[at] != '"') return false;
    for (size_t i = at + 1; i < json.size(); ++i) {
        char c = json[i];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash, and fails if the text ends there.
        if (++i >= json.size()) return false;
        switch (json[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                uint32_t cp = 0;
                if (!Hex4(json, i + 1, cp)) return false;
                // `i` now stands on the last hex digit, and the loop's own ++i moves past it.
                i += 4;
                uint32_t low = 0;
                if (cp >= 0xD800 && cp < 0xDC00 && i + 6 < json.size() && json[i + 1] == '\\' && json[i + 2] == 'u' &&
                    Hex4(json, i + 3, low) && low >= 0xDC00 && low < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    i += 6;
                }
                AppendUtf8(cp, out);
                break;
            }
            default: return false;
        }
    }
    // The text ran out before the closing quote; `out` holds what was decoded so far.
    return false;
}

bool KittyCommand(const std::string& socketPath, const std::string& cmd, const std::string& payload, int timeoutMs,
                  std::string& data) {
    data.clear();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path needs room for its NUL, so one that would fill sun_path completely is refused
    // rather than cut short.
    if (socketPath.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, socketPath.c_str(), socketPath.size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    const long long deadline = NowMs() + timeoutMs;
    // A non-blocking connect may still be under way when it returns; the socket turns writable
    // once that is settled.
    bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 ||
              (errno == EINPROGRESS && Ready(fd, POLLOUT, deadline));
    // `cmd` and `payload` go in as they are: `cmd` must need no JSON escaping, and `payload` must
    // be complete JSON.
    std::string request = std::string(kIntroducer) + "{\"cmd\":\"" + cmd +
                          "\",\"version\":[0,26,5],\"no_response\":false,\"payload\":" + payload + "}" + kTerminator;
    std::string reply;
    ok = ok && SendAll(fd, request, deadline) && ReceiveReply(fd, deadline, reply);
    close(fd);
    if (!ok) return false;
    size_t start = reply.find(kIntroducer);
    size_t end = reply.rfind(kTerminator);
    if (start == std::string::npos || end == std::string::npos || end < start) return false;
    std::string json = reply.substr(start + sizeof kIntroducer - 1, end - start - (sizeof kIntroducer - 1));
    // Both spellings are accepted, with and without a blank after the colon. A reply without
    // either counts as an error, and `data` stays empty.
    if (json.find("\"ok\": true") == std::string::npos && json.find("\"ok\":true") == std::string::npos) return false;
    return JsonStringValue(json, "data", data);
}

}  // namespace morlanta::test
