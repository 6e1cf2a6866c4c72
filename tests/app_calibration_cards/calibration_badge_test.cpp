/*
 * Follows the calibration badge's text, state and tooltip as the fixture's engine calibrates,
 * succeeds or fails. The badge reacts to the engine's signals, and BadgeTexts listens to the same
 * signals to log what it showed. That makes short-lived texts visible to the test, which would
 * otherwise see only the last one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/l10n/core/number_form.h"
#include "app/calibration/calibration_status_badge.h"
#include "app/l10n/status_translators.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

using BadgeTest = PanelFixture;

// The badge's texts in the order they were shown, repeats merged, from now on.
class BadgeTexts {
public:
    // The text at construction is recorded first, so the log starts with the state before any
    // signal. The badge is the context object, so both connections end with it.
    explicit BadgeTexts(CalibrationStatusBadge& badge, CameraCalibration& engine) : _badge(badge) {
        record();
        // Connected after the badge, so each text is read once the badge has rebuilt.
        QObject::connect(&engine, &CameraCalibration::changed, &badge, [this] { record(); });
        QObject::connect(&engine, &CameraCalibration::stationStatusChanged, &badge, [this] { record(); });
    }
    const std::vector<QString>& texts() const { return _texts; }

private:
    void record() {
        // Only neighbouring repeats are merged. A text that returns after another one is logged
        // again, which is why two calibrations give six entries and not three.
        if (_texts.empty() || _texts.back() != _badge.text()) _texts.push_back(_badge.text());
    }
    CalibrationStatusBadge& _badge;
    std::vector<QString> _texts;
};

TEST_F(BadgeTest, FollowsEveryCalibrationFromMissingThroughRunningToReady) {
    auto* badge = new CalibrationStatusBadge(root.get());
    EXPECT_EQ(badge->text(), "BRAK KALIBRACJI");
    EXPECT_EQ(badge->state(), CalibrationStatusBadge::State::missing);
    BadgeTexts shown(*badge, *engine);

    // The second run starts from a ready badge and passes through the missing state again before
    // running, because the old mapping is dropped first.
    calibrateSuccessfully();
    calibrateSuccessfully();

    const std::vector<QString> expected{"BRAK KALIBRACJI", "KALIBRACJA TRWA", "KALIBRACJA OK",
                                        "BRAK KALIBRACJI", "KALIBRACJA TRWA", "KALIBRACJA OK"};
    EXPECT_EQ(shown.texts(), expected);
    EXPECT_EQ(badge->state(), CalibrationStatusBadge::State::ready);
    EXPECT_EQ(badge->toolTip(), "Odczyt ograniczony do obrysu ekranu. Aktywny filtr czerwonego impulsu.");
    EXPECT_EQ(badge->height(), 42);
}

TEST_F(BadgeTest, FailedCalibrationEndsWithoutMapping) {
    calibrateSuccessfully();
    // Created after the calibration, so the badge has to read the engine's present state without
    // waiting for a signal.
    auto* badge = new CalibrationStatusBadge(root.get());
    EXPECT_EQ(badge->text(), "KALIBRACJA OK");

    // Set only now, so that the first calibration succeeds and there is a mapping to lose. The
    // failed run does not bring the earlier mapping back.
    host.detectionOverride = misreadCheckBoard;
    engine->calibrate();
    ASSERT_TRUE(finishCalibration());

    EXPECT_FALSE(engine->mapping().has_value());
    EXPECT_EQ(badge->text(), "BRAK KALIBRACJI");
    // The status in the Polish number form.
    EXPECT_EQ(badge->toolTip(), QString::fromStdString(l10n::withDecimalCommas(engine->statusText().toStdString())));
}

TEST_F(BadgeTest, EnglishTranslatesTheTextAndRendersTheStatusTooltip) {
    auto* badge = new CalibrationStatusBadge(root.get());
    badge->show();
    AppLanguage::choose("en");
    drainEvents();

    EXPECT_EQ(badge->text(), "CALIBRATION MISSING");
    EXPECT_EQ(badge->toolTip(), displayedNativeStatus(badge, engine->statusText()));
}

}  // namespace
}  // namespace tarvona::testing
