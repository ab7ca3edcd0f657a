#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "puzzle/content/TargetGroups.h"
#include "puzzle/queue/QueueRules.h"

// The queue rules on colour strings, without an engine: "RBBG" is Red, Blue, Blue, Green, head
// first; a lower-case letter is a target of that colour.

namespace {

using Veltrasko::StickmanColor;
namespace Rules = Veltrasko::QueueRules;

struct Queue {
    std::vector<StickmanColor> colors;
    std::vector<bool> targets;
};

StickmanColor ColorOf(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'R': return StickmanColor::Red;
        case 'G': return StickmanColor::Green;
        case 'B': return StickmanColor::Blue;
        case 'P': return StickmanColor::Purple;
        case 'K': return StickmanColor::Pink;
        case 'Y': return StickmanColor::Yellow;
        case 'O': return StickmanColor::Orange;
        case 'W': return StickmanColor::White;
    }
    ADD_FAILURE() << "no colour is written " << letter;
    return StickmanColor::Red;
}

char LetterOf(StickmanColor color, bool target) {
    const char letters[] = {'R', 'G', 'B', 'P', 'K', 'Y', 'O', 'W'};
    const char letter = letters[static_cast<int>(color)];
    return target ? static_cast<char>(std::tolower(letter)) : letter;
}

Queue Parse(const std::string& text) {
    Queue queue;
    for (char letter : text) {
        queue.colors.push_back(ColorOf(letter));
        queue.targets.push_back(std::islower(static_cast<unsigned char>(letter)) != 0);
    }
    return queue;
}

std::string Text(const Queue& queue) {
    std::string text;
    for (size_t i = 0; i < queue.colors.size(); ++i) text += LetterOf(queue.colors[i], queue.targets[i]);
    return text;
}

// What the queue does with one drop once everything has walked, in the order the LevelController
// asks the rules: the drop goes in (or is refused), the run around it pops, the gap closes and
// chains while its two sides match, then target heads leave.
struct Outcome {
    std::string queue;
    bool inserted = false;
    int pops = 0;
    int headIndex = 0;  // where the sides of the last removed run met
};

Outcome Play(const std::string& start, char dropped, std::vector<int32_t> neighbours) {
    Queue queue = Parse(start);
    Outcome outcome;
    const int32_t at = Rules::DropIndex(neighbours, static_cast<int32_t>(queue.colors.size()));
    if (at != Rules::kRefused) {
        outcome.inserted = true;
        queue.colors.insert(queue.colors.begin() + at, ColorOf(dropped));
        queue.targets.insert(queue.targets.begin() + at, false);  // a dropped stickman is never a target
        int32_t look = at;
        while (true) {
            const Rules::Run run = Rules::RunAround(queue.colors, look);
            if (!Rules::Pops(run)) break;
            ++outcome.pops;
            queue.colors.erase(queue.colors.begin() + run.first, queue.colors.begin() + run.last + 1);
            queue.targets.erase(queue.targets.begin() + run.first, queue.targets.begin() + run.last + 1);
            const int32_t meet = Rules::HeadAfterRemoval(run.first, static_cast<int32_t>(queue.colors.size()));
            outcome.headIndex = meet;
            const bool meetIsTarget = meet < static_cast<int32_t>(queue.targets.size()) && queue.targets[meet];
            if (!Rules::ChainsAt(queue.colors, meet, meetIsTarget)) break;
            look = meet;
        }
    }
    while (Rules::HeadLeaves(static_cast<int32_t>(queue.colors.size()), !queue.targets.empty() && queue.targets[0])) {
        queue.colors.erase(queue.colors.begin());
        queue.targets.erase(queue.targets.begin());
    }
    outcome.queue = Text(queue);
    return outcome;
}

TEST(QueueRulesTest, OneDropWithItsConsequences) {
    struct Case {
        const char* name;
        const char* queue;
        char dropped;
        std::vector<int32_t> neighbours;  // queue indices of the neighbours it was released beside
        const char* after;
        bool inserted;
        int pops;
        int headIndex;
    };
    const std::vector<Case> cases = {
        {"run in the middle", "RBBG", 'B', {0, 1}, "RG", true, 1, 1},
        {"between two of one colour", "RBBG", 'B', {1, 2}, "RG", true, 1, 1},
        {"only two in a row", "GBBRGG", 'R', {3, 4}, "GBBRRGG", true, 0, 0},
        {"exactly three at the head", "BBRG", 'B', {0}, "RG", true, 1, 0},
        {"run at the tail", "GGBB", 'B', {3}, "GG", true, 1, 0},
        {"four in a row pop together", "RBBBG", 'B', {1, 2}, "RG", true, 1, 1},
        {"one chain", "GBBYYBG", 'Y', {3, 4}, "GG", true, 2, 1},
        {"two chains", "RGBBYYBGGR", 'Y', {4, 5}, "RR", true, 3, 1},
        {"no chain: the sides differ", "GBBYYRG", 'Y', {3, 4}, "GBBRG", true, 1, 3},
        {"the sides match but make only two", "GBYYBG", 'Y', {2, 3}, "GBBG", true, 1, 2},
        {"no chain: a target meets the gap", "GBYYbbG", 'Y', {2, 3}, "GBbbG", true, 1, 2},
        {"a target head left behind leaves", "rYYG", 'Y', {1, 2}, "G", true, 1, 1},
        {"the queue empties", "BB", 'B', {1}, "", true, 1, 0},
        {"in front of the head", "RGB", 'Y', {0}, "YRGB", true, 0, 0},
        {"behind the tail", "RGB", 'Y', {2}, "RGBY", true, 0, 0},
        {"a queue of one: in front of it", "R", 'Y', {0}, "YR", true, 0, 0},
        {"a queue of one: beside it twice", "R", 'R', {0, 0}, "RR", true, 0, 0},
        {"between two that are apart", "RGBY", 'P', {0, 2}, "RGPBY", true, 0, 0},
        {"neighbours listed tail first", "RGB", 'Y', {2, 1}, "RGYB", true, 0, 0},
        {"only the first two neighbours count", "RGB", 'Y', {0, 1, -1}, "RYGB", true, 0, 0},
        {"refused: beside a middle one only", "RGB", 'Y', {1}, "RGB", false, 0, 0},
        {"refused: a neighbour not in the queue", "RGB", 'Y', {0, -1}, "RGB", false, 0, 0},
        {"refused: a lone neighbour not in the queue", "RGB", 'Y', {-1}, "RGB", false, 0, 0},
        {"refused: no neighbour", "RGB", 'Y', {}, "RGB", false, 0, 0},
        {"refused: an empty queue", "", 'Y', {-1}, "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = Play(c.queue, c.dropped, c.neighbours);
        EXPECT_EQ(outcome.queue, c.after);
        EXPECT_EQ(outcome.inserted, c.inserted);
        EXPECT_EQ(outcome.pops, c.pops);
        EXPECT_EQ(outcome.headIndex, c.headIndex);
    }
}

TEST(QueueRulesTest, RunAroundAnIndex) {
    struct Case {
        const char* queue;
        int32_t index;
        Rules::Run run;
        bool pops;
    };
    const std::vector<Case> cases = {
        {"RBBBG", 2, {1, 3}, true}, {"RBBG", 1, {1, 2}, false}, {"BBBR", 0, {0, 2}, true}, {"RGGG", 3, {1, 3}, true},
        {"R", 0, {0, 0}, false},    {"RGB", 1, {1, 1}, false},  {"", 0, {0, -1}, false},   {"RGB", -1, {0, -1}, false},
        {"RGB", 3, {0, -1}, false}, {"bBB", 2, {0, 2}, true},  // targets pop with their colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " at " + std::to_string(c.index));
        const Rules::Run run = Rules::RunAround(Parse(c.queue).colors, c.index);
        EXPECT_EQ(run, c.run);
        EXPECT_EQ(Rules::Pops(run), c.pops);
    }
}

// The run a drop makes, counted in the queue after the insertion, at the head, in the middle and
// behind the tail; an index the queue has no place for makes none.
TEST(QueueRulesTest, RunAfterADrop) {
    struct Case {
        const char* queue;
        int32_t index;
        char dropped;
        Rules::Run run;
    };
    const std::vector<Case> cases = {
        {"BBR", 0, 'B', {0, 2}}, {"RBB", 1, 'B', {1, 3}},  {"RBB", 3, 'B', {1, 3}},   {"RBG", 2, 'B', {1, 2}},
        {"", 0, 'B', {0, 0}},    {"RBB", 4, 'B', {0, -1}}, {"RBB", -1, 'B', {0, -1}}, {"RGR", 1, 'B', {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " + " + c.dropped + " at " + std::to_string(c.index));
        EXPECT_EQ(Rules::RunAfterDrop(Parse(c.queue).colors, c.index, ColorOf(c.dropped)), c.run);
    }
}

TEST(QueueRulesTest, WhereTheGapClosesAndWhetherItChains) {
    struct Case {
        const char* after;  // the queue once the run is gone
        int32_t removedAt;
        int32_t head;
        bool chains;
    };
    const std::vector<Case> cases = {
        {"GBBG", 3, 3, false},                         // the sides differ
        {"GBBG", 2, 2, true},  {"GBbG", 2, 2, false},  // a target at the gap does not chain
        {"GbBG", 2, 2, true},                          // a target in front of the gap does
        {"GG", 0, 0, false},                           // the run was at the head
        {"GG", 2, 0, false},                           // the run was the tail
        {"", 0, 0, false},                             // nothing left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.after) + " removed at " + std::to_string(c.removedAt));
        const Queue queue = Parse(c.after);
        const int32_t head = Rules::HeadAfterRemoval(c.removedAt, static_cast<int32_t>(queue.colors.size()));
        EXPECT_EQ(head, c.head);
        const bool meetIsTarget = head < static_cast<int32_t>(queue.targets.size()) && queue.targets[head];
        EXPECT_EQ(Rules::ChainsAt(queue.colors, head, meetIsTarget), c.chains);
    }
}

TEST(QueueRulesTest, FirstOrLastAndReach) {
    EXPECT_TRUE(Rules::FirstOrLast(0, 3));
    EXPECT_FALSE(Rules::FirstOrLast(1, 3));
    EXPECT_TRUE(Rules::FirstOrLast(2, 3));
    EXPECT_TRUE(Rules::FirstOrLast(0, 1));
    EXPECT_FALSE(Rules::FirstOrLast(-1, 3)) << "a stranger of a queue";
    EXPECT_TRUE(Rules::FirstOrLast(-1, 0)) << "a stranger of an empty queue";
    EXPECT_TRUE(Rules::InReach(4, 5));
    EXPECT_FALSE(Rules::InReach(5, 5));
}

TEST(QueueRulesTest, TargetColoursComeFromTheGroups) {
    Veltrasko::TargetGroups groups;
    groups.Add("Red 2", StickmanColor::Red);
    groups.Add("Blue", StickmanColor::Blue);
    EXPECT_TRUE(Rules::IsTargetColor(groups, StickmanColor::Red));
    EXPECT_TRUE(Rules::IsTargetColor(groups, StickmanColor::Blue));
    EXPECT_FALSE(Rules::IsTargetColor(groups, StickmanColor::Green));
    EXPECT_FALSE(Rules::IsTargetColor(Veltrasko::TargetGroups(), StickmanColor::Red));
    EXPECT_TRUE(Rules::HeadLeaves(3, true));
    EXPECT_FALSE(Rules::HeadLeaves(3, false));
    EXPECT_FALSE(Rules::HeadLeaves(0, true));
}

TEST(QueueRulesTest, TutorialWindowOfThreeFromTheStepsColour) {
    struct Case {
        const char* queue;
        char color;
        std::optional<Rules::TutorialWindow> window;
    };
    const std::vector<Case> cases = {
        {"RGYGBRGY", 'B', Rules::TutorialWindow{4, 6, 5}}, {"RBGY", 'B', Rules::TutorialWindow{1, 3, 2}},
        {"RGBGB", 'Y', Rules::TutorialWindow{0, 2, 1}},  // no Yellow: from the head
        {"RGYB", 'B', Rules::TutorialWindow{3, 3, 3}},   // clamped to the tail
        {"RGBY", 'B', Rules::TutorialWindow{2, 3, 3}},   // a window of two points at its last
        {"B", 'B', Rules::TutorialWindow{0, 0, 0}},        {"", 'B', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.queue) + " " + c.color);
        EXPECT_EQ(Rules::TutorialWindowFor(Parse(c.queue).colors, ColorOf(c.color)), c.window);
    }
}

}  // namespace
