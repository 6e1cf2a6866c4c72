#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/file_store.h"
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

// Runs the tool, which lies beside this test program, and parses what it prints.
Json runTool(const std::string& arguments) {
    const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string command = (bin / "tvs-calib-fit").string() + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (pipe) pclose(pipe);
    auto json = parseJson(output);
    EXPECT_TRUE(json.has_value()) << command << " printed: " << output;
    return json.value_or(Json());
}

TEST(TvsCalibFit, FitsAGeneratedBoardAndMeasuresItOnTheCheckBoard) {
    const ScreenMapping truth = trueMapping(0.05);
    const std::string board = writePairs("board.json", fittingPairs(truth));
    const std::string check = writePairs("check.json", checkPairs(truth));

    const Json lens = runTool("--pairs " + board + " --check " + check + " --lens --viewport 1920x1080");
    ASSERT_TRUE(lens.contains("mapping")) << lens.dump();
    EXPECT_EQ(lens["mapping"]["radial"].get<double>(), 0.05);
    EXPECT_LT(lens["meanPixels"].get<double>(), 1e-6);
    EXPECT_LT(lens["maxPixels"].get<double>(), 1e-6);

    const Json plain = runTool("--pairs " + board + " --check " + check);
    ASSERT_TRUE(plain.contains("mapping")) << plain.dump();
    EXPECT_EQ(plain["mapping"]["radial"].get<double>(), 0.0);
    EXPECT_GT(plain["meanPixels"].get<double>(), lens["meanPixels"].get<double>());
}

TEST(TvsCalibFit, PrintsTheMappingAloneWhenTooFewPairsToMeasure) {
    const auto board = fittingPairs(trueMapping());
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

}  // namespace
}  // namespace tarvona
