/*
 * Pins down the random service: single draws with inclusive bounds, lists, lists without repeats,
 * and draws by weight. Tests on the fixture use the real service, whose numbers come from the
 * scene's seeded source, while ScriptedRandom overrides GetRandom so that the list and weight
 * methods built on it can be followed draw by draw. Invalid requests are checked both by their
 * return value and by the error text caught in LogCapture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/model/RandomGenerateService.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace {

using App::Service::RandomGenerateService;
using Engine::LogCapture;
using Engine::LogLevel;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Answers GetRandom from a fixed script and records the bounds it was asked for.
class ScriptedRandom : public RandomGenerateService {
public:
    explicit ScriptedRandom(std::vector<int32_t> script) : script(std::move(script)) {}
    int32_t GetRandom(int32_t _min, int32_t _max) override {
        requests.emplace_back(_min, _max);
        // at() throws when the script runs out, so a method that draws more often than the test
        // planned fails there instead of reading past the end.
        return script.at(next++);
    }
    // Public so that a test can check which bounds were asked for and how many draws were made.
    std::vector<std::pair<int32_t, int32_t>> requests;

private:
    std::vector<int32_t> script;
    size_t next = 0;
};

class RandomGenerateServiceTest : public ::testing::Test {
protected:
    // A fixed seed makes the draws repeat from run to run. The service isn't handed the scene: it
    // picks up the scene's source by itself, as DrawsFollowTheSceneSource shows.
    RandomGenerateServiceTest() { scene.random().Seed(20240501); }
    Engine::Scene scene;
    RandomGenerateService service;
};

// A count holds when it is at most max - min + 1: 1..6 allows 6 but not 7. For 4..3 that width is
// 0, so a count of 0 holds although the range itself is invalid. From kMin to kMax the width is
// 2^32, which doesn't fit in 32 bits, so the sum has to be done in a wider type.
TEST(RandomGenerateServiceChecks, IsValidTreatsBothBoundsAsInclusive) {
    struct Case {
        int32_t min, max, count;
        bool range, holds;
    } cases[] = {
        {3, 3, 1, true, true},         {4, 3, 0, false, true},      {1, 6, 6, true, true},
        {1, 6, 7, true, false},        {kMax, kMax, 1, true, true}, {kMin, kMax, kMax, true, true},
        {kMax, kMin, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " count " +
                     std::to_string(c.count));
        EXPECT_EQ(RandomGenerateService::isValid(c.min, c.max), c.range);
        EXPECT_EQ(RandomGenerateService::isValid(c.min, c.max, c.count), c.holds);
    }
}

TEST_F(RandomGenerateServiceTest, GetRandomStaysInsideInclusiveBounds) {
    // The extreme pairs are there for the arithmetic: kMax + 1 and the width of kMin..kMax both
    // overflow int32_t, so a draw using an exclusive upper bound in 32 bits would break on them.
    struct Case {
        int32_t min, max;
    } cases[] = {{3, 3}, {1, 6}, {-5, -2}, {kMax, kMax}, {kMax - 1, kMax}, {kMin, kMin}, {kMin, kMax}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        LogCapture log;
        for (int i = 0; i < 200; ++i) {
            const int32_t value = service.GetRandom(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LE(value, c.max);
        }
        EXPECT_TRUE(log.Texts(LogLevel::ERROR).empty());
    }
}

TEST_F(RandomGenerateServiceTest, GetRandomReachesBothEnds) {
    std::vector<int> seen(6, 0);
    // Subtracting 1 maps faces 1..6 to slots 0..5, and at() throws for a draw outside them. The
    // chance of one given face staying away for 600 draws is (5/6)^600, around 10^-47.
    for (int i = 0; i < 600; ++i) ++seen.at(service.GetRandom(1, 6) - 1);
    for (int face = 0; face < 6; ++face) EXPECT_GT(seen[face], 0) << "face " << face + 1;
}

TEST_F(RandomGenerateServiceTest, InvalidRangeLogsAndGivesMinusOne) {
    LogCapture log;
    // -1 can also be an ordinary draw from a range that contains it, so the log entry is what
    // tells an error apart from a value.
    EXPECT_EQ(service.GetRandom(4, 3), -1);
    EXPECT_EQ(log.Texts(LogLevel::ERROR),
              std::vector<std::string>{"[RandomGenerateService] Invalid parameter (4 ~ 3)"});

    log.Clear();
    // The list doesn't stop at the first failure: three draws are tried, each gives -1 and each
    // logs, hence three entries. The log is cleared first so that the single draw above isn't
    // counted.
    EXPECT_EQ(service.GetRandomList(6, 1, 3), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(log.Texts(LogLevel::ERROR).size(), 3u);
}

TEST_F(RandomGenerateServiceTest, GetRandomListDrawsTheCountAsked) {
    EXPECT_TRUE(service.GetRandomList(1, 6, 0).empty());
    // A negative count behaves like zero and gives an empty list.
    EXPECT_TRUE(service.GetRandomList(1, 6, -3).empty());
    const auto list = service.GetRandomList(1, 6, 5);
    ASSERT_EQ(list.size(), 5u);
    for (int32_t value : list) EXPECT_TRUE(value >= 1 && value <= 6) << value;
}

TEST_F(RandomGenerateServiceTest, DrawsFollowTheSceneSource) {
    // Reseeding rewinds the source, and a second service instance then repeats the same 20 values.
    // The state of the sequence therefore lives in the scene, not in the service.
    scene.random().Seed(7);
    const auto first = service.GetRandomList(1, 100, 20);
    scene.random().Seed(7);
    RandomGenerateService another;
    EXPECT_EQ(another.GetRandomList(1, 100, 20), first);
}

TEST_F(RandomGenerateServiceTest, UniqueListIsAPermutationOfTheRange) {
    // Asking for 6 out of 6 values leaves no freedom but the order, so after sorting the result
    // must be exactly 1 to 6.
    auto list = service.GetRandomUniqeList(1, 6, 6);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    const auto some = service.GetRandomUniqeList(10, 19, 4);
    ASSERT_EQ(some.size(), 4u);
    for (size_t i = 0; i < some.size(); ++i) {
        EXPECT_TRUE(some[i] >= 10 && some[i] <= 19);
        // Each value is compared with all those before it, which covers every pair once.
        for (size_t j = 0; j < i; ++j) EXPECT_NE(some[i], some[j]);
    }
    EXPECT_TRUE(service.GetRandomUniqeList(1, 6, 0).empty());
}

TEST_F(RandomGenerateServiceTest, UniqueListKeepsFirstDrawingOrder) {
    // Traced: 3 is kept, 3 is a repeat and dropped, 1 is kept, 3 is dropped, 2 is kept. That gives
    // 3, 1, 2 after five draws; the result is neither sorted nor shuffled.
    ScriptedRandom scripted({3, 3, 1, 3, 2});
    EXPECT_EQ(scripted.GetRandomUniqeList(1, 3, 3), (std::vector<int32_t>{3, 1, 2}));
}

TEST_F(RandomGenerateServiceTest, UniqueListLargerThanTheRangeIsEmptyAndLogged) {
    LogCapture log;
    // Six values can't fill seven places without repeats, and redrawing until they did would never
    // end, so the request is turned down before drawing.
    EXPECT_TRUE(service.GetRandomUniqeList(1, 6, 7).empty());
    EXPECT_EQ(log.Texts(LogLevel::ERROR),
              std::vector<std::string>{"[RandomGenerateService] Invalid parameter (1 ~ 6) but count 7"});
}

// The result is the first index whose running sum exceeds r, or the last index if none does.
// Weights 3, 0, 1 have the sums 3, 3, 4: r = 2 gives 0; r = 3 passes both 3s and gives 2; r = 4
// exceeds nothing and falls to the last, again 2.
TEST(RandomGenerateServiceWeights, WeightedIndexWalksTheRunningSum) {
    struct Case {
        std::vector<int32_t> weights;
        int32_t r;
        int32_t expected;
    } cases[] = {
        {{1, 1}, 0, 0},    {{1, 1}, 1, 1},    {{1, 1}, 2, 1},     // r = total takes the last
        {{0, 5, 0}, 0, 1}, {{0, 5, 0}, 4, 1}, {{0, 5, 0}, 5, 2},  // zero weights only as last
        {{3, 0, 1}, 2, 0}, {{3, 0, 1}, 3, 2}, {{3, 0, 1}, 4, 2}, {{7}, 0, 0}, {{7}, 7, 0}, {{0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
        ScriptedRandom scripted({c.r});
        EXPECT_EQ(scripted.GetWeightedRnadomIndex(c.weights), c.expected);
        int32_t total = 0;
        for (int32_t w : c.weights) total += w;
        ASSERT_EQ(scripted.requests.size(), 1u);
        // The draw runs from 0 to the total with both ends included, which is why r = total can
        // occur and needs a rule. Exactly one draw is made per index.
        EXPECT_EQ(scripted.requests[0], std::make_pair(0, total));
    }
}

TEST_F(RandomGenerateServiceTest, WeightedIndexOfNoWeightsIsMinusOne) {
    // With no weights there is no last index to fall back on, so -1 stands for no choice.
    EXPECT_EQ(service.GetWeightedRnadomIndex({}), -1);
}

TEST_F(RandomGenerateServiceTest, WeightedListsDrawTheCountAsked) {
    // With weights 1, 1 the sums are 1 and 2: r = 0 gives 0, r = 2 is the total and gives the last
    // index 1, and r = 1 gives 1.
    ScriptedRandom scripted({0, 2, 1});
    EXPECT_EQ(scripted.GetWeightedRandomIndexList({1, 1}, 3), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_TRUE(service.GetWeightedRandomIndexList({1, 1}, 0).empty());
    // The total is 4: r from 0 to 3 gives index 1, and r = 4 falls to the last index, 3. Indexes 0
    // and 2 can't come out.
    for (int32_t index : service.GetWeightedRandomIndexList({0, 4, 0, 0}, 50))
        EXPECT_TRUE(index == 1 || index == 3);
}

TEST_F(RandomGenerateServiceTest, WeightedUniqueListKeepsFirstDrawingOrder) {
    ScriptedRandom scripted({1, 0, 1, 2});  // weights 1,1,1: r = 1 -> 1, 0 -> 0, 1 -> 1 again, 2 -> 2
    EXPECT_EQ(scripted.GetWeightedRndomUniqueIndexList({1, 1, 1}, 3), (std::vector<int32_t>{1, 0, 2}));

    // Here r from 0 to 4 gives 1 and r = 5 gives 2, so exactly two different indexes exist and
    // asking for both must end. Sorting removes the drawing order, which depends on the seed.
    auto all = service.GetWeightedRndomUniqueIndexList({0, 5, 0}, 2);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int32_t>{1, 2}));
}

// The limit is the number of indexes that can come out: those with a weight above zero, plus the
// last one even when its weight is zero. Hence {0, 5, 0} above allows two, while {0, 0, 5} allows
// one.
TEST_F(RandomGenerateServiceTest, WeightedUniqueListBeyondWhatCanBeDrawnIsEmptyAndLogged) {
    struct Case {
        std::vector<int32_t> weights;
        int32_t count;
        std::string error;
    } cases[] = {
        {{1, 1, 1}, 4, "[RandomGenerateService] Invalid parameter (ProbCount is 3), but count is 4"},
        // Only index 2 (the last) can ever come out: asking for two would never finish.
        {{0, 0, 5}, 2, "[RandomGenerateService] Invalid parameter (ProbCount is 1), but count is 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        LogCapture log;
        EXPECT_TRUE(service.GetWeightedRndomUniqueIndexList(c.weights, c.count).empty());
        EXPECT_EQ(log.Texts(LogLevel::ERROR), std::vector<std::string>{c.error});
    }
}

}  // namespace
