/*
 * Drives the real dialog with mouse and key events and compares its widgets with the state behind
 * them. The fixture opens the editor on a test screen, waits until the picture has been dealt
 * with, and keeps what the closing callback delivers. Helpers turn picture fractions into widget
 * positions, so the tests do not depend on the layout. Events are drained after an action because
 * widgets may only then show the new state.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "app/l10n/tr_text.h"
#include "app/stage/core/target_alpha_mask.h"
#include "app/training/custom_target_editor.h"
#include "app/training/custom_target_picture_area.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/segmented_buttons.h"
#include "app/ui/switch_row.h"
#include "tests/app_target_fields/root_fixture.h"

namespace tarvona {
namespace {

// A 40 × 30 picture whose left quarter is transparent.
std::string pictureFile(const std::string& name) {
    // The format has an alpha channel, which the transparent quarter needs; PNG preserves it in
    // the file.
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(QColor(200, 60, 40));
    // Columns 0 to 9 of 40 are cleared, so positions with x below 0.25 are transparent.
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 10; ++x) picture.setPixelColor(x, y, Qt::transparent);
    }
    const std::string path = (std::filesystem::current_path() / name).string();
    EXPECT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    return path;
}

class CustomTargetEditorTest : public testing::RootTest {
protected:
    // Two levels tell three outcomes apart: the outer is empty while the dialog is open, the inner
    // is empty after cancelling, and both are filled after saving.
    std::optional<std::optional<TargetTypeDefinition>> result;  // set once the dialog has ended

    void SetUp() override {
        testing::RootTest::SetUp();
        // Masks are cached between loads, so a test starts without those of earlier tests and
        // reads its own file.
        TargetAlphaMask::forgetCachedMasks();
        ++_pictures;
    }

    // A given source is used as it stands and no file is written, which allows a path with no
    // picture behind it.
    TargetTypeDefinition pictureType(std::optional<std::string> source = std::nullopt) {
        TargetTypeDefinition type;
        type.name = "Sylwetka";
        type.imageSource = source ? *source : pictureFile("editor" + std::to_string(_pictures) + ".png");
        return type;
    }
    // Opens the editor and waits for its picture.
    CustomTargetEditorDialog* open(const TargetTypeDefinition& type) {
        CustomTargetEditorDialog* editor = CustomTargetEditorDialog::open(
            screen, type, screen, [this](std::optional<TargetTypeDefinition> value) { result = std::move(value); });
        EXPECT_NE(editor, nullptr);
        // Loading finishes through the event loop. It also counts as loaded when the picture could
        // not be read, so this wait ends in both cases.
        EXPECT_TRUE(testing::pumpEventsUntil([&] { return editor->isLoaded(); }));
        testing::drainEvents();
        return editor;
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
    // after a missing or hidden widget.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton);
        testing::drainEvents();
    }
    static void mouse(QWidget* widget, QEvent::Type type, QPointF at) {
        // The event carries the buttons held after it: none once the left one is released, the
        // left one during a press or move.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }
    // A drag on the picture between two of its points.
    static void drag(CustomTargetEditorDialog* editor, Point from, Point to) {
        CustomTargetPictureArea* area = editor->pictureArea();
        // Both positions are worked out before the first event, so a layout change during the drag
        // cannot shift its end.
        const QPointF start = area->widgetPoint(from), end = area->widgetPoint(to);
        mouse(area, QEvent::MouseButtonPress, start);
        // A stop halfway makes the area handle a provisional size before the final one.
        mouse(area, QEvent::MouseMove, (start + end) / 2);
        mouse(area, QEvent::MouseMove, end);
        mouse(area, QEvent::MouseButtonRelease, end);
        testing::drainEvents();
    }
    static void tap(CustomTargetEditorDialog* editor, Point at) {
        CustomTargetPictureArea* area = editor->pictureArea();
        // Press and release share one point with no move between them, so this is a click and not
        // a drag.
        mouse(area, QEvent::MouseButtonPress, area->widgetPoint(at));
        mouse(area, QEvent::MouseButtonRelease, area->widgetPoint(at));
        testing::drainEvents();
    }
    // "Prostokąt", "DODAJ STREFĘ" and a drag from one corner to the other.
    void drawRectangle(CustomTargetEditorDialog* editor, Rect r) {
        // The shape comes first, then the button that opens the drawing; only after that does the
        // drag make a zone.
        click(editor->shapeChoice()->segment("rectangle"));
        click(editor->addZoneButton());
        drag(editor, {r.left, r.top}, {r.right, r.bottom});
    }

private:
    // Static because the fixture is built anew for each test: the count must outlive it to give
    // every test its own file name.
    static inline int _pictures = 0;
};

TEST_F(CustomTargetEditorTest, AClickBesideItOrEscapeKeepsTheDialogAndItsZones) {
    CustomTargetEditorDialog* editor = open(pictureType());
    // 1120 wide and 90 % of the window high.
    EXPECT_EQ(editor->size(), QSize(1120, 648));
    drawRectangle(editor, {0.4, 0.2, 0.8, 0.6});
    ASSERT_EQ(editor->state().zones.size(), 1u);

    // The point (4, 4) lies near the corner of the widget around the dialog, so the click lands
    // beside it.
    QTest::mouseClick(root->dialogs()->top()->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(editor->nameField(), Qt::Key_Escape);
    testing::drainEvents();
    EXPECT_EQ(root->dialogs()->count(), 1);
    EXPECT_EQ(editor->state().zones.size(), 1u);
    EXPECT_FALSE(result);

    click(editor->cancelButton());
    EXPECT_EQ(root->dialogs()->count(), 0);
    // The callback has run, but with no target in it: that is how cancelling is told from a dialog
    // still open.
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
}

TEST_F(CustomTargetEditorTest, ToolsAndHintsFollowTheDrawingAndSavingWaitsForIt) {
    CustomTargetEditorDialog* editor = open(pictureType());
    EXPECT_TRUE(editor->addZoneButton()->isEnabled());
    EXPECT_FALSE(editor->redrawButton()->isVisible());
    EXPECT_FALSE(editor->cancelDrawingButton()->isVisible());
    EXPECT_EQ(editor->hint()->text().left(17), "Kliknij obraz, ab");

    click(editor->shapeChoice()->segment("polygon"));
    click(editor->addZoneButton());
    EXPECT_EQ(editor->hint()->text(), "Klikaj kolejne wierzchołki, potem zamknij wielokąt.");
    EXPECT_TRUE(editor->cancelDrawingButton()->isVisible());
    EXPECT_TRUE(editor->closePolygonButton()->isVisible());
    EXPECT_FALSE(editor->closePolygonButton()->isEnabled());
    // An open drawing blocks saving, so a half-finished polygon cannot be lost by it.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    // Each tap adds a vertex while the drawing is open, and the third makes closing possible.
    for (const Point p : {Point{0.4, 0.2}, Point{0.9, 0.3}, Point{0.6, 0.8}}) tap(editor, p);
    EXPECT_TRUE(editor->closePolygonButton()->isEnabled());
    click(editor->closePolygonButton());
    ASSERT_EQ(editor->state().zones.size(), 1u);
    EXPECT_EQ(editor->state().zones[0].shape, CustomZoneShape::polygon);
    EXPECT_TRUE(editor->saveButton()->isEnabled());
    EXPECT_TRUE(editor->redrawButton()->isVisible());

    // A tap now tells what a shot there scores.
    tap(editor, {0.6, 0.4});
    EXPECT_EQ(editor->previewLine()->text(), "Strefa 1: 5 pkt");
    // x = 0.1 is column 4 of 40, within the transparent quarter.
    tap(editor, {0.1, 0.4});
    EXPECT_EQ(editor->previewLine()->text(), "MISS — przezroczyste otoczenie");

    click(editor->saveButton());
    ASSERT_TRUE(result && *result);
    EXPECT_EQ((*result)->name, "Sylwetka — własna");
    EXPECT_EQ((*result)->hitboxes.size(), 1u);
}

TEST_F(CustomTargetEditorTest, TheZoneFieldsShowTheSelectedZoneAndStayWhileTyping) {
    CustomTargetEditorDialog* editor = open(pictureType());
    drawRectangle(editor, {0.3, 0.1, 0.6, 0.4});
    drawRectangle(editor, {0.5, 0.5, 0.9, 0.9});
    ASSERT_EQ(editor->zoneRows().size(), 2);
    // The pointer is kept to compare later: typing must update the state without replacing the
    // field, or the cursor and focus would be lost.
    QLineEdit* name = editor->zoneNameField();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), "Strefa 2");

    name->selectAll();
    QTest::keyClicks(name, "Tors");
    testing::drainEvents();
    EXPECT_EQ(editor->zoneNameField(), name);
    EXPECT_EQ(editor->state().zones[1].name, "Tors");
    // The row follows each key typed, and its number counts from 1, so index 1 reads "2.".
    EXPECT_EQ(editor->zoneRows()[1]->findChild<QLabel*>()->text(), "2. Tors");

    // The role brings its points; an obstacle has no points field.
    editor->roleChoice()->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which Qt sends only for a user's choice,
    // so the test sends it itself.
    Q_EMIT editor->roleChoice()->activated(1);
    testing::drainEvents();
    EXPECT_EQ(editor->zonePointsField()->text(), "-10");
    editor->roleChoice()->setCurrentIndex(2);
    Q_EMIT editor->roleChoice()->activated(2);
    testing::drainEvents();
    // The field is gone, not merely hidden, so callers must expect null here.
    EXPECT_EQ(editor->zonePointsField(), nullptr);

    // The priority arrows move the row; the first row's up arrow is off.
    EXPECT_FALSE(editor->upButton(0)->isEnabled());
    EXPECT_EQ(editor->upButton(1)->toolTip(), "Wyższy priorytet");
    click(editor->upButton(1));
    EXPECT_EQ(editor->state().zones[0].name, "Tors");
    EXPECT_EQ(editor->state().selectedZone, 0);

    // "Tors" moved to the top, so this row is now the first zone drawn, whose 5 points the role
    // changes did not touch.
    click(editor->zoneRows()[1]);
    EXPECT_EQ(editor->zoneNameField()->text(), "Strefa 1");
    EXPECT_EQ(editor->zonePointsField()->text(), "5");
    click(editor->deleteZoneButton());
    EXPECT_EQ(editor->zoneRows().size(), 1);
    // After the deletion no zone is selected although one row is left, so there is no name field
    // either.
    EXPECT_EQ(editor->zoneNameField(), nullptr);
}

TEST_F(CustomTargetEditorTest, TheChecksOfTheFieldsShowUnderThemAtSave) {
    CustomTargetEditorDialog* editor = open(pictureType());
    drawRectangle(editor, {0.3, 0.1, 0.6, 0.4});
    click(editor->missOutsideSwitch());
    EXPECT_FALSE(editor->outsidePointsField()->isVisible());
    // The second click turns the switch back off and brings the field back.
    click(editor->missOutsideSwitch());
    ASSERT_TRUE(editor->outsidePointsField()->isVisible());
    editor->outsidePointsField()->selectAll();
    QTest::keyClicks(editor->outsidePointsField(), "x-");  // the letter is not taken
    editor->zonePointsField()->selectAll();
    QTest::keyClicks(editor->zonePointsField(), "2000");
    testing::drainEvents();
    EXPECT_EQ(editor->outsidePointsField()->text(), "-");
    // A lone "-" may be the start of a negative number, so no error appears until the save.
    EXPECT_TRUE(editor->fieldError(editor->outsidePointsField()).isEmpty());

    click(editor->saveButton());
    EXPECT_FALSE(result);
    // The text uses the typographic minus sign, not the hyphen that the user types.
    EXPECT_EQ(editor->fieldError(editor->outsidePointsField()), QString::fromUtf8("Wpisz liczbę od −1000 do 1000"));
    // Both fields report at the same save, so the first error does not hide the second.
    EXPECT_EQ(editor->fieldError(editor->zonePointsField()),
              "Wpisz poprawne punkty; no-shoot wymaga kary ujemnej");

    // "Pozostaw tarczę" shows its note in place of the hit count.
    editor->actionChoice()->setCurrentIndex(2);
    // Emitted by hand for the same reason as for the role: the dialog reacts to a user's choice.
    Q_EMIT editor->actionChoice()->activated(2);
    testing::drainEvents();
    EXPECT_TRUE(editor->keepNote()->isVisible());
    EXPECT_FALSE(editor->hitsChoice()->isVisible());
}

TEST_F(CustomTargetEditorTest, APictureThatCannotBeReadTakesNoZonesAndRefusesTheSave) {
    // Nothing writes a file with this name, so loading fails, yet the dialog still opens.
    CustomTargetEditorDialog* editor = open(pictureType((std::filesystem::current_path() / "missing.png").string()));
    EXPECT_EQ(editor->state().message, CustomTargetEditorState::pictureUnreadable);
    EXPECT_EQ(editor->errorLine()->text(), "Nie można wczytać obrazu tarczy.");
    EXPECT_FALSE(editor->addZoneButton()->isEnabled());
    // The save button stays usable without a picture; the refusal replaces the loading message
    // with the one about name and picture.
    click(editor->saveButton());
    EXPECT_EQ(editor->errorLine()->text(), CustomTargetEditorState::nameOrPictureMissing);
    EXPECT_FALSE(result);
}

TEST_F(CustomTargetEditorTest, ItsTextsFollowTheLanguage) {
    CustomTargetEditorDialog* editor = open(pictureType());
    // The language changes while the dialog is open, so its existing widgets must take the new
    // texts without being reopened.
    AppLanguage::choose("en");
    testing::drainEvents();
    EXPECT_EQ(editor->saveButton()->text(), "SAVE AS CUSTOM TARGET");
    EXPECT_EQ(editor->addZoneButton()->text(), "ADD ZONE");
    EXPECT_EQ(editor->actionChoice()->itemText(0), "By scene rules");
}

}  // namespace
}  // namespace tarvona
