/*
 * Writes test pictures to disk and turns the callback-style mask load into a blocking call by
 * pumping events until the completion has run.
 */
#include "tests/app_training_scoring/mask_pictures.h"

#include <gtest/gtest.h>

#include <QObject>
#include <filesystem>
#include <optional>

#include "app/stage/core/target_alpha_mask.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

std::string savePicture(const QImage& picture, const std::string& name, const char* format) {
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(picture.save(QString::fromStdString(path), format)) << path;
    return path;
}

std::string loadMaskAndWait(const std::string& source) {
    // The outer optional says the completion ran, the inner one holds its error; a wait that fails
    // also returns "", told apart by the failed expectation.
    std::optional<std::optional<std::string>> outcome;
    QObject context;
    TargetAlphaMask::load(source, &context, [&](const std::optional<std::string>& error) { outcome = error; });
    EXPECT_TRUE(pumpEventsUntil([&] { return outcome.has_value(); })) << source;
    return outcome && *outcome ? **outcome : std::string();
}

}  // namespace tarvona::testing
