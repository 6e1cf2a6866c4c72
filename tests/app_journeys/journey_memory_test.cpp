#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/journeys/journey_memory.h"
#include "tests/support/file_queue_hold.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

void writeText(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A draw that gives the values in turn, over and over.
VariantDraw cycling(std::vector<int> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values, next](int) { return values[(*next)++ % values.size()]; };
}

class JourneyMemoryTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "memory" / "journey_event_memory.json";

    JourneyReservation reserve(JourneyMemory& memory, JourneyKind kind) {
        std::optional<JourneyReservation> result;
        memory.reserve(kind, [&](JourneyReservation r) { result = std::move(r); });
        EXPECT_TRUE(testing::pumpEventsUntil([&] { return result.has_value(); }));
        return result.value_or(JourneyReservation::failed("no answer"));
    }

    // The variants that repeated reservations of the port give, each from the
    // stored text: a few with a draw that cycles, many with the real generator
    // (missing one of three answers in 60 draws has odds of about 1 in 10^10).
    std::set<int> variantsFrom(const std::string& stored, VariantDraw draw, int reservations = 6) {
        JourneyMemory memory(file.string(), std::move(draw));
        std::set<int> seen;
        for (int i = 0; i < reservations; ++i) {
            writeText(file, stored);
            const JourneyReservation r = reserve(memory, JourneyKind::port);
            if (!r.variant) {
                ADD_FAILURE() << r.error;
                break;
            }
            seen.insert(*r.variant);
        }
        return seen;
    }
};

// A stored integer v gives (v + 1 + r) mod 3, never v itself for v in 0..2;
// the mapping is checked with both values of r, then the real generator must
// give both answers.
TEST_F(JourneyMemoryTest, AStoredVariantIsNeverRepeated) {
    struct Case {
        const char* stored;
        std::set<int> expected;
    };
    for (const Case& c : std::vector<Case>{{R"({"port":1})", {2, 0}},
                                           {R"({"port":7})", {2, 0}},
                                           {R"({"port":0})", {1, 2}},
                                           {R"({"port":-4})", {0, 1}},
                                           {R"({"port":18446744073709551615})", {1, 2}}}) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(variantsFrom(c.stored, cycling({0, 1})), c.expected);
    }
    EXPECT_EQ(variantsFrom(R"({"port":1})", unseededDraw, 60), (std::set<int>{2, 0}));
}

TEST_F(JourneyMemoryTest, AnythingButAnIntegerGivesAnyVariant) {
    for (const char* stored : {R"({"port":"x"})", R"({"port":1.5})", R"({"port":null})", R"({"night":1})", "{}"}) {
        SCOPED_TRACE(stored);
        EXPECT_EQ(variantsFrom(stored, cycling({0, 1, 2})), (std::set<int>{0, 1, 2}));
    }
    EXPECT_EQ(variantsFrom(R"({"night":1})", unseededDraw, 60), (std::set<int>{0, 1, 2}));
}

TEST_F(JourneyMemoryTest, KeepsOtherKeysInOrderAndAddsANewKeyLast) {
    writeText(file, R"({"zeta": [1, {"b": 2, "a": 1}], "factory": 0, "alpha": "text"})");
    JourneyMemory memory(file.string(), cycling({1}));
    EXPECT_EQ(reserve(memory, JourneyKind::factory).variant, 2);
    EXPECT_EQ(readText(file), R"({"zeta":[1,{"b":2,"a":1}],"factory":2,"alpha":"text"})");
    EXPECT_EQ(reserve(memory, JourneyKind::night).variant, 1);
    EXPECT_EQ(readText(file), R"({"zeta":[1,{"b":2,"a":1}],"factory":2,"alpha":"text","night":1})");
}

TEST_F(JourneyMemoryTest, AMissingFileIsCreatedWithItsFolder) {
    ASSERT_FALSE(std::filesystem::exists(file.parent_path()));
    JourneyMemory memory(file.string(), cycling({2}));
    EXPECT_EQ(reserve(memory, JourneyKind::storm).variant, 2);
    EXPECT_EQ(readText(file), R"({"storm":2})");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
}

// A file that is not a JSON object is never overwritten: every reservation
// fails until it is mended, and each failure leaves the next one to run.
TEST_F(JourneyMemoryTest, AFileThatIsNotAnObjectFailsEveryReservationAndStaysAsItIs) {
    for (const char* text : {"[1, 2]", "{\"port\": ", "7"}) {
        SCOPED_TRACE(text);
        writeText(file, text);
        JourneyMemory memory(file.string());
        for (const JourneyKind kind : journeyKinds) {
            const JourneyReservation r = reserve(memory, kind);
            EXPECT_FALSE(r.variant);
            EXPECT_FALSE(r.error.empty());
        }
        EXPECT_EQ(readText(file), text);
        writeText(file, R"({"port":1})");
        EXPECT_NE(reserve(memory, JourneyKind::port).variant, 1) << "mended";
    }
}

TEST_F(JourneyMemoryTest, AFolderInTheWayFailsAndTheNextReservationRuns) {
    std::filesystem::create_directories(file);
    JourneyMemory memory(file.string());
    EXPECT_FALSE(reserve(memory, JourneyKind::garage).variant);
    std::filesystem::remove(file);
    EXPECT_TRUE(reserve(memory, JourneyKind::garage).variant);
}

// Two screens opening at once: the second reservation reads what the first
// wrote, so neither write is lost and the second kind's stored value is used.
TEST_F(JourneyMemoryTest, ReservationsStartedTogetherRunOneAfterAnother) {
    writeText(file, R"({"range":0})");
    JourneyMemory first(file.string(), cycling({0}));
    JourneyMemory second(file.string(), cycling({0}));
    std::vector<int> answers;
    {
        testing::FileQueueHold hold;
        first.reserve(JourneyKind::range, [&](JourneyReservation r) { answers.push_back(r.variant.value_or(-1)); });
        second.reserve(JourneyKind::range, [&](JourneyReservation r) { answers.push_back(r.variant.value_or(-1)); });
        first.reserve(JourneyKind::port, [&](JourneyReservation r) { answers.push_back(r.variant.value_or(-1)); });
    }
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[0], 1);
    EXPECT_EQ(answers[1], 2) << "the second read the first's 1";
    EXPECT_EQ(readText(file), R"({"range":2,"port":0})");
}

TEST_F(JourneyMemoryTest, NoAnswerReachesAMemoryThatIsGone) {
    bool answered = false;
    {
        testing::FileQueueHold hold;
        JourneyMemory memory(file.string());
        memory.reserve(JourneyKind::port, [&](JourneyReservation) { answered = true; });
    }
    // A later reservation is answered after the earlier one's answer was due.
    JourneyMemory later(file.string(), cycling({0}));
    EXPECT_TRUE(reserve(later, JourneyKind::port).variant);
    testing::drainEvents();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(readText(file).find("port") != std::string::npos) << "the reservation itself still ran";
}

}  // namespace
}  // namespace tarvona
