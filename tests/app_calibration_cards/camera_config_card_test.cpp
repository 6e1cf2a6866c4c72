/*
 * Feeds hand-built values to the camera configuration card and checks what it shows, what it
 * reports back and which native previews it requests. Values go in through the constructor or
 * `setValues`, and user choices come out through the action callbacks, which write short entries
 * such as "camera 0" into `calls`. A view factory placed in the platform view registry stands in
 * for the native preview, noting the parameters of each view and counting those still alive. From
 * that record the tests can tell a view that was kept from one that was replaced. The registry,
 * the frame rate text and the language are shared across the application, so the fixture sets the
 * first two anew for each test.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "app/calibration/camera_card_parts.h"
#include "app/calibration/camera_config_card.h"
#include "app/calibration/camera_preview_pane.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/l10n/tr_text.h"
#include "app/ui/elided_label.h"
#include "app/ui/panel_menu_card.h"
#include "engine/platform_view_registry.h"
#include "tests/app_calibration_panel/panel_fixture.h"

namespace tarvona::testing {
namespace {

// The native previews made through the registry: their decoded parameters, and how many are alive.
struct PreviewRecord {
    std::vector<ChannelValue> created;
    int alive = 0;
};

// The label is built from the same numbers, so 1280, 720 and 60 give "1280x720 @ 60 fps".
CameraFormatInfo format(int width, int height, int fps) {
    return {width, height, fps, QStringLiteral("%1x%2 @ %3 fps").arg(width).arg(height).arg(fps).toStdString()};
}

// Only id, name and formats differ between cameras. The model text contains the id, so a test can
// tell from the model row which camera is shown.
CameraDeviceInfo camera(const std::string& id, const std::string& name, std::vector<CameraFormatInfo> formats) {
    return {id, name, "Kamera USB / zewnetrzna", "unknown", "uvcvideo " + id, std::move(formats)};
}

// The cameras have different numbers of formats, two and one, so a format index of 1 is in range
// only for the first.
std::vector<CameraDeviceInfo> twoCameras() {
    return {camera("a", "Kamera A", {format(1920, 1080, 30), format(1280, 720, 60)}),
            camera("b", "Kamera B", {format(640, 480, 30)})};
}

class CameraConfigCardTest : public PanelFixture {
protected:
    // `previews` is declared further down but is already set here, because member initialisers run
    // before the constructor body. The factory copies the shared pointer and not `this`, so it can
    // stay registered after the fixture is gone.
    CameraConfigCardTest() {
        // A fresh record per test: a factory left registered by an earlier test writes into its own.
        PlatformViewRegistry::instance().registerViewFactory(
            CameraPreviewPane::viewType, [record = previews](std::int64_t, const ChannelValue& parameters) {
                record->created.push_back(parameters);
                ++record->alive;
                auto* view = new QWidget();
                // The lambda holds its own share of the record. The root belongs to the base
                // class, whose members are destroyed after those of this class, so a view may die
                // when `previews` no longer exists.
                QObject::connect(view, &QObject::destroyed, [record] { --record->alive; });
                return view;
            });
        // The frame rate lives in a singleton, and a text left by an earlier test would otherwise
        // show up in this card.
        LaserDetectionRuntime::instance().setCameraFrameRate({});
    }

    // The root owns the card, so tests need not delete it unless they build several in a row.
    CameraConfigCard* showCard(CameraConfigValues values) {
        auto* card = new CameraConfigCard(std::move(values), actions, root.get());
        card->show();
        drainEvents();
        return card;
    }

    std::shared_ptr<PreviewRecord> previews = std::make_shared<PreviewRecord>();
    std::vector<std::string> calls;
    // The order matters, as the callbacks are matched by position: refresh, permission, camera
    // index, format index.
    CameraConfigActions actions{[this] { calls.push_back("refresh"); },
                                [this] { calls.push_back("permission"); },
                                [this](std::int64_t i) { calls.push_back("camera " + std::to_string(i)); },
                                [this](std::int64_t i) { calls.push_back("format " + std::to_string(i)); }};
};

TEST(CameraPermissionLabel, NamesEachWordTheHostGivesAndShowsOthersAsTheyStand) {
    // The last two cases are words without a label of their own. They come back unchanged, the
    // empty one included, so an unfamiliar host word stays visible.
    const std::pair<const char*, const char*> cases[] = {
        {"authorized", "przyznane"}, {"notDetermined", "nieustalone"}, {"denied", "odmowa"},
        {"restricted", "ograniczone"}, {"unavailable", "niedostępne w teście"}, {"unknown", "unknown"},
        {"", ""}};
    for (const auto& [word, label] : cases) EXPECT_EQ(CameraConfigCard::_permissionLabel(word), label) << word;
}

TEST_F(CameraConfigCardTest, WithoutCamerasTheListSaysSoAndThePaneHasNothingToShow) {
    // Camera index 3 and format index 2 point into an empty list, so the card must not use them
    // for a lookup. No native view is requested either.
    CameraConfigCard* card = showCard({{}, 3, 2, "authorized", "brak wykrytej kamery"});

    EXPECT_EQ(card->width(), 345);
    EXPECT_FALSE(card->cameraList()->dropDown()->isVisibleTo(card));
    EXPECT_TRUE(card->cameraList()->emptyNote()->isVisibleTo(card));
    EXPECT_EQ(card->cameraList()->emptyNote()->text(), "Brak wykrytej kamery");
    EXPECT_FALSE(card->cameraDetails()->isVisibleTo(card));
    EXPECT_EQ(card->previewPane()->key(), "camera-preview-empty");
    // The cast gives null if the pane shows something other than a placeholder, and the assertion
    // then stops the test before the message is read.
    auto* placeholder = qobject_cast<CameraPreviewPlaceholder*>(card->previewPane()->shownContent());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->message()->text(), "Brak kamery do podglądu");
    EXPECT_FALSE(card->previewPane()->enlargeButton()->isVisibleTo(card));
    EXPECT_TRUE(previews->created.empty());
}

TEST_F(CameraConfigCardTest, AnIndexOutOfRangeShowsTheNearestCamera) {
    // Out-of-range indices are pulled to the nearest end of a list of two: 5 becomes 1, -1 becomes
    // 0, and 1 stays. List, details and preview must all agree on the result.
    for (const auto& [index, shown] : {std::pair{5, 1}, std::pair{-1, 0}, std::pair{1, 1}}) {
        CameraConfigCard* card = showCard({twoCameras(), index, 0, "authorized", ""});
        const std::string id = shown == 0 ? "a" : "b";
        EXPECT_EQ(card->cameraList()->dropDown()->currentIndex(), shown) << index;
        EXPECT_EQ(card->modelRow()->shownValue(), QString::fromStdString("uvcvideo " + id)) << index;
        EXPECT_EQ(card->previewPane()->key(), QString::fromStdString("camera-preview-" + id)) << index;
        delete card;
    }
}

TEST_F(CameraConfigCardTest, TheSelectedCameraAndFormatReachTheNativePreview) {
    // Format index 7 is past camera A's two formats and becomes 1, which is 1280x720 at 60. Those
    // are the numbers expected in the view's parameters and in its key.
    CameraConfigCard* card = showCard({twoCameras(), 0, 7, "authorized", ""});

    EXPECT_EQ(card->typeRow()->shownValue(), "Kamera USB / zewnetrzna");
    EXPECT_EQ(card->positionRow()->shownValue(), "unknown");
    EXPECT_EQ(card->formatSelector()->dropDown()->currentIndex(), 1);
    ASSERT_EQ(previews->created.size(), 1u);
    EXPECT_EQ(previews->created[0],
              ChannelValue::map({{"deviceId", "a"}, {"deviceName", "Kamera A"}, {"width", 1280}, {"height", 720},
                                 {"fps", 60}}));
    EXPECT_EQ(card->previewPane()->viewKey(), "a-1280x720@60");
    EXPECT_TRUE(card->previewPane()->enlargeButton()->isVisibleTo(card));
}

TEST_F(CameraConfigCardTest, ACameraWithoutFormatsIsPreviewedByIdAndNameAlone) {
    CameraConfigCard* card = showCard({{camera("bare", "Bez formatów", {})}, 0, 0, "authorized", ""});

    EXPECT_FALSE(card->formatSelector()->dropDown()->isVisibleTo(card));
    EXPECT_EQ(card->formatSelector()->emptyNote()->text(), "Brak listy rozdzielczości/FPS");
    ASSERT_EQ(previews->created.size(), 1u);
    // Width, height and fps are left out of the parameters altogether and not sent as zeros. The
    // view key still has a fixed form and uses zeros in their place.
    EXPECT_EQ(previews->created[0], ChannelValue::map({{"deviceId", "bare"}, {"deviceName", "Bez formatów"}}));
    EXPECT_EQ(card->previewPane()->viewKey(), "bare-0x0@0");
}

TEST_F(CameraConfigCardTest, WithoutAccessCamerasStayListedAndThePaneAsksForAccess) {
    // Missing permission blocks only the preview. Both cameras stay in the list, and the
    // permission button has to remain usable so that access can be requested again.
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "denied", "odmowa dostępu w systemie"});

    EXPECT_EQ(card->permissionRow()->shownValue(), "odmowa");
    EXPECT_EQ(card->cameraList()->dropDown()->count(), 2);
    auto* placeholder = qobject_cast<CameraPreviewPlaceholder*>(card->previewPane()->shownContent());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->message()->text(), "Brak zgody systemu na kamerę");
    EXPECT_FALSE(card->previewPane()->enlargeButton()->isVisibleTo(card));
    EXPECT_TRUE(previews->created.empty());
    EXPECT_TRUE(card->permissionButton()->isEnabled());
    card->permissionButton()->click();
    card->refreshButton()->click();
    EXPECT_EQ(calls, (std::vector<std::string>{"permission", "refresh"}));
}

TEST_F(CameraConfigCardTest, OnlyAStatusThatStartsWithTheRunningModeGetsTheActualModeLine) {
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "authorized", "Kamera uruchomiona: 1280×720 @ 30 kl./s"});
    EXPECT_TRUE(card->actualModeLine()->isVisibleTo(card));
    EXPECT_EQ(card->actualModeLine()->text(), "Rzeczywisty tryb: 1280×720 @ 30 kl./s");

    // The same text now follows "Stan: ". The running mode must stand at the very start of the
    // status, so finding it further in does not bring up the line.
    card->setValues({twoCameras(), 0, 0, "authorized", "Stan: Kamera uruchomiona: 1280×720 @ 30 kl./s"});
    EXPECT_FALSE(card->actualModeLine()->isVisibleTo(card));
}

TEST_F(CameraConfigCardTest, ChoicesReachTheHomeOnlyFromTheUser) {
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "authorized", ""});
    // Moves the selection from camera 0 to 1 from code. If this were reported as a choice, the
    // owner's own update would come back to it as a new request.
    card->setValues({twoCameras(), 1, 0, "authorized", ""});
    EXPECT_TRUE(calls.empty());

    // `QComboBox::activated` is the signal Qt sends for a user's choice and not for changes made
    // by code, so emitting it stands in for a click on the entry.
    Q_EMIT card->cameraList()->dropDown()->activated(0);
    // Camera A is put back first because it has a second format, whereas format index 1 would not
    // exist for camera B.
    card->setValues({twoCameras(), 0, 0, "authorized", ""});
    Q_EMIT card->formatSelector()->dropDown()->activated(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"camera 0", "format 1"}));
}

TEST_F(CameraConfigCardTest, AnotherFormatReplacesTheViewAndAnotherCameraThePane) {
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "authorized", ""});
    CameraPreviewPane* pane = card->previewPane();
    QWidget* firstView = pane->shownContent();

    // Only the status differs, so the running view must be kept. Recreating it here would restart
    // the preview on each status message.
    card->setValues({twoCameras(), 0, 0, "authorized", "Kamera uruchomiona: 1920×1080 @ 30 kl./s"});
    EXPECT_EQ(previews->created.size(), 1u);
    EXPECT_EQ(pane->shownContent(), firstView);

    // A new format keeps the pane but needs a new view, since the format is part of the creation
    // parameters. One view alive means that the old one is already destroyed.
    card->setValues({twoCameras(), 0, 1, "authorized", ""});
    EXPECT_EQ(card->previewPane(), pane);
    ASSERT_EQ(previews->created.size(), 2u);
    EXPECT_EQ(*previews->created[1].find("fps"), ChannelValue(60));
    EXPECT_EQ(previews->alive, 1);

    // A new camera replaces the pane as well, and again its former view must not stay alive beside
    // the new one.
    card->setValues({twoCameras(), 1, 0, "authorized", ""});
    EXPECT_NE(card->previewPane(), pane);
    EXPECT_EQ(card->previewPane()->key(), "camera-preview-b");
    EXPECT_EQ(previews->created.size(), 3u);
    EXPECT_EQ(previews->alive, 1);
}

TEST_F(CameraConfigCardTest, TheLargePreviewShowsASecondViewUntilItIsClosed) {
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "authorized", ""});
    card->previewPane()->enlargeButton()->click();
    // The large preview may open only after events have run, so the test waits for it before using
    // the pointer.
    ASSERT_TRUE(pumpEventsUntil([&] { return card->previewPane()->largePreview() != nullptr; }));
    QWidget* large = card->previewPane()->largePreview();
    drainEvents();

    EXPECT_EQ(root->dialogs()->count(), 1);
    // The large preview is 48 smaller than the 1280 by 720 window in both directions, so 1232 by
    // 672. It gets a view of its own with equal parameters, and the small one stays alive.
    EXPECT_EQ(large->size(), QSize(1280 - 48, 720 - 48));
    EXPECT_EQ(previews->created.size(), 2u);
    EXPECT_EQ(previews->created[1], previews->created[0]);
    EXPECT_EQ(previews->alive, 2);

    auto* close = large->findChild<QPushButton*>();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "ZAMKNIJ PODGLĄD");
    close->click();
    // Closing also takes effect through events. Waiting for both the view count and the dialog
    // count makes sure that neither the second view nor its dialog is left over.
    ASSERT_TRUE(pumpEventsUntil([&] { return previews->alive == 1 && root->dialogs()->count() == 0; }));
    EXPECT_EQ(card->previewPane()->shownContent()->parentWidget(), card->previewPane());
}

TEST_F(CameraConfigCardTest, InEnglishFixedTextsAndStatusLinesTranslateAndNamesStay) {
    // Set before the card exists, so the card must pick up the current text when it is built. The
    // decimal point becomes a comma in Polish and stays a point in English.
    LaserDetectionRuntime::instance().setCameraFrameRate("Odebrane 29.9 kl./s · 1920×1080");
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "authorized", "2 kamera/y wykryte"});
    EXPECT_EQ(card->frameRateLine()->text(), "Faktycznie: Odebrane 29,9 kl./s · 1920×1080");

    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(card->statusRow()->shownValue(), "Cameras detected: 2");
    EXPECT_EQ(card->statusRow()->label()->text(), "Status");
    EXPECT_EQ(card->permissionRow()->shownValue(), "granted");
    EXPECT_EQ(card->frameRateLine()->text(), "Actual: Received 29.9 fps · 1920×1080");
    EXPECT_EQ(card->cameraList()->dropDown()->itemText(1), "Kamera B");
    EXPECT_EQ(card->refreshButton()->text(), "REFRESH");

    // The new text arrives while English is active and must replace the line at once. Only the
    // prefix is checked exactly, along with the old rate being gone.
    LaserDetectionRuntime::instance().setCameraFrameRate("Czekam na klatki kamery");
    EXPECT_NE(card->frameRateLine()->text(), "Actual: Received 29.9 fps · 1920×1080");
    EXPECT_TRUE(card->frameRateLine()->text().startsWith("Actual: "));
}

TEST_F(CameraConfigCardTest, InEnglishTheRunningModeAndTheCameraTypeAreEnglish) {
    CameraConfigCard* card = showCard(
        {twoCameras(), 0, 0, "authorized", "Kamera uruchomiona: 1280×720 @ 30 kl./s (wybrano 1920×1080 @ 30 kl./s)"});
    // The mode line takes over everything after the running prefix, including the requested mode
    // in brackets, and both parts are translated below.
    EXPECT_EQ(card->actualModeLine()->text(), "Rzeczywisty tryb: 1280×720 @ 30 kl./s (wybrano 1920×1080 @ 30 kl./s)");

    AppLanguage::choose("en");
    drainEvents();
    EXPECT_EQ(card->statusRow()->shownValue(), "Camera running: 1280×720 @ 30 fps (requested 1920×1080 @ 30 fps)");
    EXPECT_EQ(card->actualModeLine()->text(), "Actual mode: 1280×720 @ 30 fps (requested 1920×1080 @ 30 fps)");
    EXPECT_EQ(card->typeRow()->shownValue(), "USB / external camera");

    // This status arrives in Polish while English is shown. Switching back must give the Polish
    // line again, so the card has to keep the source text and not just its translation.
    card->setValues({twoCameras(), 0, 0, "authorized", "Kamera uruchomiona: 640×480 @ 15 kl./s"});
    EXPECT_EQ(card->actualModeLine()->text(), "Actual mode: 640×480 @ 15 fps");
    AppLanguage::choose("pl");
    drainEvents();
    EXPECT_EQ(card->actualModeLine()->text(), "Rzeczywisty tryb: 640×480 @ 15 kl./s");
}

TEST_F(CameraConfigCardTest, DetailValuesFitTheCardUncut) {
    CameraConfigCard* card = showCard({twoCameras(), 0, 0, "authorized", ""});
    for (MenuCardInfoRow* row : {card->typeRow(), card->modelRow(), card->permissionRow()}) {
        const auto* value = row->findChild<ElidedLabel*>();
        ASSERT_NE(value, nullptr);
        // `shownText` is what is left after shortening to the available width, so equality with
        // the full text means that nothing was cut.
        EXPECT_EQ(value->shownText(), value->text());
    }
}

}  // namespace
}  // namespace tarvona::testing
