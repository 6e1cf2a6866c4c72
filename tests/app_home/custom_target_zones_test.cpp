/*
 * Walks the shooter's way from the stage builder to a stored target type with custom zones, using
 * clicks, keys and mouse events on the shown widgets. A picture type is put into the home's list,
 * chosen in the builder and opened in the zone editor; saving appends a new type, whose traces are
 * then followed through the home, the notification and the stored JSON. The builder must be opened
 * first, since its buttons are reached through the section window's single card. The second test
 * calls the home's edit entry directly and expects no dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "app/main/projection_panel_overlay.h"
#include "app/main/projection_section_window.h"
#include "app/main/stage_builder_config.h"
#include "app/main/training_center_screen.h"
#include "app/main/training_center_top_bar.h"
#include "app/stage/core/target_alpha_mask.h"
#include "app/training/custom_target_editor.h"
#include "app/training/custom_target_picture_area.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/ui/segmented_buttons.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tests/app_home/home_fixture.h"

namespace tarvona {
namespace {

// A settled home that also lists a picture target of the shooter's.
class CustomTargetZonesTest : public testing::SettledHomeTest {
protected:
    // Index of the type SetUp appends: with 5 types listed before, the picture is type 5 of 6.
    std::int64_t pictureTypeIndex = 0;

    void SetUp() override {
        testing::SettledHomeTest::SetUp();
        TargetAlphaMask::forgetCachedMasks();
        QImage picture(64, 48, QImage::Format_ARGB32);
        picture.fill(QColor(40, 120, 200));
        // The counter gives each test in this process its own file, zones1.png, then zones2.png,
        // so a picture cannot be mistaken for an earlier one by its path.
        const std::string path = (std::filesystem::current_path() / ("zones" + std::to_string(++_pictures) + ".png")).string();
        ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
        TargetTypeDefinition type;
        type.name = "Sylwetka";
        type.imageSource = path;
        home._targetTypes.push_back(type);
        pictureTypeIndex = std::int64_t(home._targetTypes.size()) - 1;
        // The push went straight into the home's list, so the views learn of the new type only
        // through this signal.
        Q_EMIT home.changed();
        testing::drainEvents();
    }

    void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        // A failed assertion leaves only this helper, not the calling test, which therefore checks
        // the outcome of its clicks again.
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    // Null without a section window, with any number of cards but one, or when the card is of
    // another class. It is looked up at each call, so no test holds a builder that has since been
    // replaced.
    StageBuilderConfig* builder() const {
        ProjectionSectionWindow* window = screen->panel().sectionWindow();
        if (!window || window->cards().size() != 1) return nullptr;
        return qobject_cast<StageBuilderConfig*>(window->cards().front());
    }
    // BUDOWANIE in the centre, then the target type at index from its list.
    void openBuilderWithType(std::int64_t index) {
        click(screen->centre().topBar()->button(1));
        ASSERT_NE(builder(), nullptr);
        QComboBox* types = builder()->targetType()->choice();
        types->setFocus();
        types->showPopup();
        testing::drainEvents();
        types->view()->setCurrentIndex(types->model()->index(int(index), 0));
        // Return in the open list makes the choice as a user does; setting the combo box's index
        // from code would not emit its activated signal.
        QTest::keyClick(types->view(), Qt::Key_Return);
        testing::drainEvents();
        ASSERT_EQ(home._targetTypeIndex, index);
    }
    CustomTargetEditorDialog* editor() const {
        return qobject_cast<CustomTargetEditorDialog*>(root->dialogs()->top());
    }
    // Sends the event at once, at a point in the widget's own coordinates. A release reports no
    // button held, while press and move report the left one, so a drag looks unbroken to the
    // widget.
    static void mouse(QWidget* widget, QEvent::Type type, QPointF at) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

private:
    // Static because the test framework builds a new fixture for each test; a plain member would
    // start at 0 again and repeat the file name.
    static inline int _pictures = 0;
};

TEST_F(CustomTargetZonesTest, ARectangleDrawnFromTheBuilderBecomesTheStageTargetsNewTypeAndIsStored) {
    openBuilderWithType(pictureTypeIndex);
    // The count before saving is also the index the appended type will get: 6 types before mean
    // index 6 and 7 types after.
    const std::size_t types = home._targetTypes.size();
    click(builder()->customZonesButton());
    CustomTargetEditorDialog* dialog = editor();
    ASSERT_NE(dialog, nullptr);
    // The dialog can be open before it has loaded, so drawing waits for that.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return dialog->isLoaded(); }));
    testing::drainEvents();

    click(dialog->shapeChoice()->segment("rectangle"));
    click(dialog->addZoneButton());
    CustomTargetPictureArea* area = dialog->pictureArea();
    const QPointF from = area->widgetPoint({0.2, 0.2}), to = area->widgetPoint({0.6, 0.7});
    mouse(area, QEvent::MouseButtonPress, from);
    mouse(area, QEvent::MouseMove, to);
    mouse(area, QEvent::MouseButtonRelease, to);
    testing::drainEvents();
    ASSERT_EQ(dialog->state().zones.size(), 1u);
    click(dialog->saveButton());
    EXPECT_EQ(root->dialogs()->count(), 0);

    ASSERT_EQ(home._targetTypes.size(), types + 1);
    // A reference into the vector, taken after the save has appended; adding another type before
    // its last use could leave it dangling.
    const TargetTypeDefinition& made = home._targetTypes.back();
    EXPECT_EQ(made.name, "Sylwetka — własna");
    ASSERT_TRUE(made.customRules);
    EXPECT_EQ(made.customRules->zones.size(), 1u);
    EXPECT_EQ(home._targetTypeIndex, std::int64_t(types));
    EXPECT_EQ(home._selectedStageTarget().targetTypeIndex, std::int64_t(types));
    // The edited type is left as it was.
    EXPECT_FALSE(home._targetTypes[std::size_t(pictureTypeIndex)].customRules);

    const QString notice = QString::fromUtf8(TrainerHome::customTargetSavedText);
    // The file is read right after this wait, so the test relies on the notice appearing only once
    // the write is done.
    ASSERT_TRUE(testing::pumpEventsUntil([&] { return root->notifications()->text() == notice; }));
    const auto stored = readWholeFile(storedFile("stage_configurations.json"));
    ASSERT_TRUE(stored);
    const auto json = parseJson(*stored);
    ASSERT_TRUE(json);
    bool found = false;
    for (const Json& type : (*json)["targets"]) found = found || type.value("name", "") == made.name;
    EXPECT_TRUE(found) << *stored;
    // The builder keeps offering the zones of the new picture type.
    EXPECT_TRUE(builder()->customZonesButton()->isVisible());
}

TEST_F(CustomTargetZonesTest, NothingOpensDuringARunOrForATypeThatIsNoPictureOfTheShooters) {
    openBuilderWithType(0);
    EXPECT_FALSE(builder()->customZonesButton()->isVisible());
    // With the button hidden, the call goes past the builder and shows that the home itself
    // refuses the type.
    home._editSelectedCustomTarget();
    testing::drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 0);

    // Now the type would be editable, which leaves the run as the one reason to refuse.
    home._targetTypeIndex = pictureTypeIndex;
    home._running = true;
    home._editSelectedCustomTarget();
    testing::drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 0);
    home._running = false;
}

}  // namespace
}  // namespace tarvona
