// The page build and the moves made of it allocate nothing: a counting
// operator new, counting only while a test asks it to, watches PgDn, Up,
// Redraw and the other moves on a file of several blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support/view_fixtures.h"
#include "ui/view_commands.h"
#include "viewer.h"

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
int* volatile gSink = nullptr;  // keeps the test allocation from being optimised away
}  // namespace

// Out of line, so that the compiler does not pair a new-expression with free().
[[gnu::noinline]] void Release(void* p) { std::free(p); }

void* operator new(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace morlanta::test {
namespace {

long AllocationsDuring(Viewer& v, void (*command)(Viewer&)) {
    gAllocations = 0;
    gCounting = true;
    command(v);
    gCounting = false;
    return gAllocations.load();
}

TEST(ViewAllocations, MovesAndRedrawAllocateNothing) {
    for (bool wrap : {true, false}) {
        ViewerHarness h(FixedLines(6000, 70, "\r\n"));  // 432,000 bytes
        ViewOptions o;
        o.wrap = wrap;
        o.wordWrap = true;
        ApplyOptions(h.v(), o);
        Redraw(h.v());
        struct Named {
            const char* name;
            void (*command)(Viewer&);
        } commands[] = {
            {"PgDn", PageDownCommand}, {"Up", LineUpCommand},     {"Down", LineDownCommand},
            {"Redraw", Redraw},        {"PgUp", PageUpCommand},   {"Ctrl-PgDn", TenPagesDown},
            {"Ctrl-PgUp", TenPagesUp}, {"End", EndOfFile},        {"Home", StartOfFile},
            {"Backspace", BackToLast}, {"Ctrl-End", EndOfLine},
        };
        for (const Named& c : commands) {
            EXPECT_EQ(AllocationsDuring(h.v(), c.command), 0) << c.name << (wrap ? " (Wrap)" : " (UnWrap)");
        }
    }
}

TEST(ViewAllocations, TheCounterSeesAnAllocation) {
    gAllocations = 0;
    gCounting = true;
    gSink = new int(7);
    gCounting = false;
    delete gSink;
    EXPECT_EQ(gAllocations.load(), 1);
}

}  // namespace
}  // namespace morlanta::test
