/*
 * Checks the application's root window as a whole: its creation through the library's entry point,
 * its theme and fonts, the stacking and size of its layers, its timed notifications and its stack
 * of screens. Apart from the first test, which loads the library, each one builds its own
 * TarvonaSystemApp and reaches the layers through it. Sizes and stacking are read straight after
 * the call that sets them, while the notification's end is awaited by running events.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <memory>

#include "app/ui/button_looks.h"
#include "app/ui/dialog_overlay.h"
#include "app/ui/notification_bar.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/binary_messenger.h"
#include "engine/library_loader.h"
#include "engine/asset_path.h"
#include "engine/platform_view_registry.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

TEST(ApplicationRoot, EntryBuildsTheThemedRoot) {
    const auto loaded = loadApplicationLibrary((binaryFolder() / "libApp.so").string());
    ASSERT_NE(loaded.entry, nullptr);
    // The engine handle and the loaded library are declared before the root, so they outlive it.
    const EngineHandle engine{&BinaryMessenger::instance(), &PlatformViewRegistry::instance()};
    std::unique_ptr<QWidget> root(loaded.entry(&engine));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->palette().color(QPalette::Window).rgba(), 0xFF070B0Du);
    EXPECT_EQ(root->font().family(), "Arial");
    // Without an engine the entry must return null and build no window.
    EXPECT_EQ(loaded.entry(nullptr), nullptr);
}

// Screens build their buttons and drop-down lists before placing them, and a
// button's look (a style sheet) fixes its font when it is polished: they must
// still be drawn in the family of the labels, the theme's installed font.
TEST(ApplicationRoot, ButtonsAndListsBuiltAwayFromTheRootShareTheLabelsFontFamily) {
    TarvonaSystemApp root;
    root.resize(800, 600);
    root.show();
    // Built with no parent and polished at once, so its font is settled before it can inherit
    // anything from the root.
    QPushButton* button = makeButton(QStringLiteral("ZAPISZ"), ButtonLook::filled, nullptr);
    button->ensurePolished();
    auto* list = new QComboBox();
    list->addItem(QStringLiteral("Pozycja"));
    list->ensurePolished();
    auto* label = new QLabel(QStringLiteral("Etykieta"));
    for (QWidget* widget : std::initializer_list<QWidget*>{button, list, label}) {
        widget->setParent(&root);
        widget->show();
    }
    const QString family = QFontInfo(label->font()).family();
    // QFontInfo tells which installed font is really used, whereas the root's font above still
    // carries the requested name, Arial.
    EXPECT_EQ(family, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(button->font()).family(), family);
    EXPECT_EQ(QFontInfo(list->font()).family(), family);
    // The drop-down list is a widget of its own, so its font is checked apart from that of the
    // box.
    EXPECT_EQ(QFontInfo(list->view()->font()).family(), family);
}

TEST(ApplicationRoot, DialogsNotificationAndCalibrationLayerStackInsideTheRoot) {
    TarvonaSystemApp root;
    root.resize(1280, 720);
    root.show();
    auto* dialog = new QLabel("Dialog");
    bool closed = false;
    root.dialogs()->open(dialog, [&] { closed = true; });
    EXPECT_TRUE(root.dialogs()->isVisible());
    EXPECT_EQ(dialogOverlayOf(dialog), root.dialogs());
    root.notifications()->show("Nie udało się zapisać", std::chrono::milliseconds(0), "PONÓW", [] {});
    auto* layer = new QWidget();
    // Set last, after the dialog and the notification are already showing, and must still come out
    // on top of both.
    root.setCalibrationLayer(layer);
    // The calibration layer is the topmost child, above dialogs and notifications.
    EXPECT_EQ(root.children().last(), layer);
    // Closing the dialog must leave the notification's text as it was.
    root.dialogs()->closeTop();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(root.dialogs()->isVisible());
    EXPECT_EQ(root.notifications()->text(), "Nie udało się zapisać");
}

TEST(ApplicationRoot, TheRootAndItsLayersFillASmallProjectorsPicture) {
    for (const QSize size : {QSize(800, 480), QSize(854, 480), QSize(1920, 1080)}) {
        TarvonaSystemApp root;
        root.resize(size);
        root.show();
        root.dialogs()->open(new QLabel("Dialog"));
        const QRect whole(QPoint(0, 0), size);
        EXPECT_EQ(root.routes()->geometry(), whole);
        EXPECT_EQ(root.routes()->top()->geometry(), whole);
        EXPECT_EQ(root.dialogs()->geometry(), whole);
        // The dialog's parent has to cover the whole window too, so that no strip of the screen
        // stays uncovered around the dialog.
        EXPECT_EQ(root.dialogs()->top()->parentWidget()->geometry(), whole);
    }
}

TEST(ApplicationRoot, NotificationDisappearsAfterItsDuration) {
    TarvonaSystemApp root;
    root.show();
    root.notifications()->show("Zapisano", std::chrono::milliseconds(30));
    EXPECT_TRUE(root.notifications()->isShowing());
    EXPECT_TRUE(testing::pumpEventsUntil([&] { return !root.notifications()->isShowing(); }));
}

TEST(ApplicationRoot, RoutesPushAndPopButKeepTheFirstScreen) {
    TarvonaSystemApp root;
    QWidget* first = root.routes()->top();
    root.routes()->push(new QWidget());
    EXPECT_EQ(root.routes()->depth(), 2);
    root.routes()->pop();
    // One pop too many: with only the first screen left it must change nothing.
    root.routes()->pop();
    EXPECT_EQ(root.routes()->depth(), 1);
    EXPECT_EQ(root.routes()->top(), first);
}

}  // namespace
}  // namespace tarvona
