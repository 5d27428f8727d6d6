/*
 * Feeds a log filter with hand-made time points, so nothing here sleeps. Pass returns the text to
 * write, or nothing while the same text went out less than one interval ago, and the next copy let
 * through carries the count of those held back.
 */
#include "engine/LogRepeatFilter.h"

#include <gtest/gtest.h>

namespace {

using Engine::LogRepeatFilter;
using namespace std::chrono_literals;

TEST(LogRepeatFilterTest, ARepeatedLineGoesOutOncePerIntervalWithItsCount) {
    LogRepeatFilter filter(5s);
    const LogRepeatFilter::TimePoint start{};
    const std::string error = "[HttpRemoteConfigService] fetch of http://x failed: refused";
    EXPECT_EQ(filter.Pass(error, start), error);
    // A retry loop at 120 attempts a second for ten seconds.
    int written = 0;
    std::optional<std::string> last;
    for (int i = 1; i < 1200; ++i) {
        // The division works on whole seconds: i = 599 gives 4 s and is held, i = 600 gives 5 s
        // and goes out reporting 599 repeats.
        if (auto line = filter.Pass(error, start + i * 1s / 120)) {
            ++written;
            last = line;
        }
    }
    EXPECT_EQ(written, 1) << "one more line after five seconds, not 1199";
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, error + " (repeated 599 more times)");
    // Attempts 601 to 1199 were held back after that line, which makes 599 again.
    EXPECT_EQ(filter.Pass(error, start + 20s), error + " (repeated 599 more times)");
    EXPECT_EQ(filter.Pass(error, start + 30s), error) << "nothing was held back since";
}

TEST(LogRepeatFilterTest, DifferentLinesAreNeverHeldBackByEachOther) {
    LogRepeatFilter filter(5s);
    const LogRepeatFilter::TimePoint start{};
    EXPECT_EQ(filter.Pass("a", start), "a");
    EXPECT_EQ(filter.Pass("b", start), "b");
    EXPECT_FALSE(filter.Pass("a", start + 1s));
    EXPECT_EQ(filter.Pass("c", start + 1s), "c");
    // Only the copy at 1 s was held back, hence the singular "time".
    EXPECT_EQ(filter.Pass("a", start + 6s), "a (repeated 1 more time)");
}

TEST(LogRepeatFilterTest, ManyDistinctLinesKeepTheMemoryBounded) {
    LogRepeatFilter filter(5s);
    const LogRepeatFilter::TimePoint start{};
    for (size_t i = 0; i < 10 * LogRepeatFilter::MAX_REMEMBERED; ++i)
        EXPECT_TRUE(filter.Pass("line " + std::to_string(i), start)) << "a new text always goes out";
    EXPECT_FALSE(filter.Pass("line " + std::to_string(10 * LogRepeatFilter::MAX_REMEMBERED - 1), start + 1s));
}

}  // namespace
