/*
 * Runs the command-line tool tvs-calib-fit as a child process and checks the JSON lines it prints
 * and the code it exits with. The tests derive point pairs from a known mapping, write them with
 * writePairs into the working directory and hand the paths to the tool through runTool or
 * runToolLines. What comes back is compared with the known mapping, or with the printed mapping
 * evaluated here in the test. The file names differ from test to test, so no test overwrites
 * another's input.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/file_store.h"
#include "app/calibration/core/calibration_profile.h"
#include "engine/core/json.h"
#include "tests/app_calibration_math/mapping_fixture.h"

namespace tarvona {
namespace {

using testing::checkPairs;
using testing::fittingPairs;
using testing::trueMapping;

std::string writePairs(const std::string& name, const std::vector<CalibrationPair>& pairs) {
    Json list = Json::array();
    for (const auto& pair : pairs) {
        list.push_back({{"camera", {pair.camera.x, pair.camera.y}}, {"screen", {pair.screen.x, pair.screen.y}}});
    }
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(writeFileAtomically(path, compactJson(list)));
    return path;
}

// Runs the tool, which lies beside this test program, and parses each line it prints.
std::vector<Json> runToolLines(const std::string& arguments, int* exitCode = nullptr) {
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string command = (bin / "tvs-calib-fit").string() + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::vector<Json> lines;
    char buffer[4096];
    // fgets returns at most 4095 characters, so a printed line has to fit in that to be parsed
    // whole. The test on pipe is needed because EXPECT_NE above records a null pipe and carries
    // on.
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) {
        auto json = parseJson(buffer);
        EXPECT_TRUE(json.has_value()) << command << " printed: " << buffer;
        lines.push_back(json.value_or(Json()));
    }
    // pclose waits for the tool to end and gives its wait status. A status of -1 has its low seven
    // bits set, so WIFEXITED is false and the exit code also becomes -1.
    const int status = pipe ? pclose(pipe) : -1;
    if (exitCode) *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return lines;
}

// For calls that should print exactly one line. With no line it returns null JSON, so a caller's
// check for a key fails in the ordinary way instead of reading from an empty list.
Json runTool(const std::string& arguments) {
    const std::vector<Json> lines = runToolLines(arguments);
    EXPECT_EQ(lines.size(), 1u) << arguments;
    return lines.empty() ? Json() : lines.front();
}

TEST(TvsCalibFit, FitsAGeneratedBoardAndMeasuresItOnTheCheckBoard) {
    const ScreenMapping truth = trueMapping(0.05);
    const std::string board = writePairs("board.json", fittingPairs(truth));
    const std::string check = writePairs("check.json", checkPairs(truth));

    const Json lens = runTool("--pairs " + board + " --check " + check + " --lens --viewport 1920x1080");
    ASSERT_TRUE(lens.contains("mapping")) << lens.dump();
    // An exact comparison: the fit has to settle on the very double 0.05, and printing and parsing
    // must bring it back unchanged.
    EXPECT_EQ(lens["mapping"]["radial"].get<double>(), 0.05);
    EXPECT_LT(lens["meanPixels"].get<double>(), 1e-6);
    EXPECT_LT(lens["maxPixels"].get<double>(), 1e-6);

    const Json plain = runTool("--pairs " + board + " --check " + check);
    ASSERT_TRUE(plain.contains("mapping")) << plain.dump();
    EXPECT_EQ(plain["mapping"]["radial"].get<double>(), 0.0);
    // Without --lens the fit leaves out the bend of 0.05 in the data, so its error on the check
    // board must be the larger one.
    EXPECT_GT(plain["meanPixels"].get<double>(), lens["meanPixels"].get<double>());
}

TEST(TvsCalibFit, PrintsTheMappingAloneWhenTooFewPairsToMeasure) {
    const auto board = fittingPairs(trueMapping());
    // Indices 0, 2, 6 and 8 are the corners of a three by three board numbered row by row; four
    // pairs suffice for a mapping without lens correction.
    const std::vector<CalibrationPair> corners{board[0], board[2], board[6], board[8]};
    const Json result = runTool("--pairs " + writePairs("four.json", corners));
    EXPECT_TRUE(result.contains("mapping")) << result.dump();
    EXPECT_FALSE(result.contains("meanPixels"));
}

TEST(TvsCalibFit, PrintsTheCalibrationMessageOrTheInputProblem) {
    auto pairs = fittingPairs(trueMapping());
    pairs.resize(3);
    EXPECT_EQ(runTool("--pairs " + writePairs("three.json", pairs)), (Json{{"error", "Za mało zmierzonych punktów"}}));
    auto eight = fittingPairs(trueMapping());
    eight.pop_back();
    EXPECT_EQ(runTool("--lens --pairs " + writePairs("eight.json", eight)),
              (Json{{"error", "Korekcja wymaga dziewięciu punktów"}}));
    const Json missing = runTool("--pairs no-such-file.json");
    ASSERT_TRUE(missing.contains("error"));
    EXPECT_NE(missing["error"].get<std::string>().find("no-such-file.json"), std::string::npos);
}

TEST(TvsCalibFit, MapsCameraPointsThroughAFittedOrAStoredMappingAsTheEngineDoes) {
    const ScreenMapping truth = trueMapping(0.05);
    const std::vector<CalibrationPair> check = checkPairs(truth);
    std::string points;
    for (const CalibrationPair& pair : check) {
        // to_string rounds to six decimals, so the tool gets a point up to 0.0000005 off. The loop
        // below therefore maps the camera point the tool echoes, and allows 1e-4 against the true
        // screen point.
        points += " --map " + std::to_string(pair.camera.x) + "," + std::to_string(pair.camera.y);
    }
    points += " --map 0.001,0.001";  // outside the picture: refused as the live road refuses it

    CalibrationProfileValues values;
    values.mapping = truth;
    const std::string profile = (std::filesystem::current_path() / "calibration_v2.json").string();
    ASSERT_TRUE(writeFileAtomically(profile, buildCalibrationProfile(values).dump(2)));
    const std::string board = writePairs("board-map.json", fittingPairs(truth));

    for (const std::string& source : {"--profile " + profile, "--lens --pairs " + board}) {
        SCOPED_TRACE(source);
        const std::vector<Json> lines = runToolLines(source + points);
        // One line for the mapping, one for each check point and one for the refused point, in the
        // order of the arguments; hence lines[i + 1] answers check[i].
        ASSERT_EQ(lines.size(), check.size() + 2);
        const ScreenMapping mapping = ScreenMapping::fromJson(lines.front()["mapping"]);
        for (std::size_t i = 0; i < check.size(); ++i) {
            const Json& line = lines[i + 1];
            const double x = line["camera"][0].get<double>(), y = line["camera"][1].get<double>();
            const auto expected = mapping.map({x, y}, true);
            ASSERT_TRUE(expected.has_value());
            ASSERT_TRUE(line["screen"].is_array()) << line.dump();
            EXPECT_DOUBLE_EQ(line["screen"][0].get<double>(), expected->x);
            EXPECT_DOUBLE_EQ(line["screen"][1].get<double>(), expected->y);
            // The printed camera point is the one given (six decimals), and it lands on its screen point.
            EXPECT_NEAR(line["screen"][0].get<double>(), check[i].screen.x, 1e-4);
            EXPECT_NEAR(line["screen"][1].get<double>(), check[i].screen.y, 1e-4);
        }
        EXPECT_TRUE(lines.back()["screen"].is_null()) << lines.back().dump();
    }
}

TEST(TvsCalibFit, AProfileThatCannotBeReadIsAnErrorWithExitOne) {
    const std::string broken = (std::filesystem::current_path() / "broken-profile.json").string();
    ASSERT_TRUE(writeFileAtomically(broken, "{\"mapping\": 5}"));
    for (const std::string& file : {broken, std::string("no-such-profile.json")}) {
        int exitCode = 0;
        const std::vector<Json> lines = runToolLines("--profile " + file + " --map 0.5,0.5", &exitCode);
        EXPECT_EQ(exitCode, 1);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines.front()["error"].get<std::string>().find(file), std::string::npos);
    }
    int exitCode = 0;
    // One coordinate alone is a usage error. The profile is the broken one again, yet the code is
    // 2 and not 1, so the arguments are judged first.
    runToolLines("--profile " + broken + " --map 0.5", &exitCode);
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
}  // namespace tarvona
