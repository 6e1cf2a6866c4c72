/*
 * Drives the dialog layer and the screen stack of a real root window with simulated clicks and
 * keys. Most tests build a RootWithScreen, open dialogs over its screen and then look at the
 * results, the focus, the counts of presses and one pixel near the corner that shows the dim.
 * Events are drained before results are judged wherever a dialog may leave through the event loop.
 * The last test leaves dialogs aside and deletes screens behind the stack's back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/support/test_support.h"

namespace tarvona {
namespace {

using Dismiss = DialogOverlay::Dismiss;
constexpr QRgb screenColour = 0xFF4080C0;

// A root with a plainly coloured screen holding one button and a Ctrl+S shortcut.
struct RootWithScreen {
    // Held by a pointer so that a test can destroy the whole window early; the screen and its
    // button are plain pointers and must not be used after that.
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>();
    QWidget* screen = new QWidget();
    QPushButton* screenButton = new QPushButton("Start", screen);
    int screenPresses = 0;
    int screenShortcuts = 0;

    RootWithScreen() {
        QPalette palette = screen->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(screenColour));
        screen->setPalette(palette);
        screen->setAutoFillBackground(true);
        // Lies well away from the point (4, 4), where the tests read the bare screen colour and
        // click outside a dialog.
        screenButton->setGeometry(20, 600, 120, 40);
        // The handlers capture this, so a RootWithScreen has to stay where it was built and must
        // not be copied or moved.
        QObject::connect(screenButton, &QPushButton::clicked, [this] { ++screenPresses; });
        auto* shortcut = new QShortcut(QKeySequence("Ctrl+S"), screen);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++screenShortcuts; });
        root->resize(1280, 720);
        root->routes()->push(screen);
        root->show();
        root->activateWindow();
        // Focus and shortcuts work only in an active window, so the wait comes before the button
        // is given the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(root.get()));
        screenButton->setFocus();
    }
    DialogOverlay* dialogs() const { return root->dialogs(); }
    // Grabs the root with all its child layers, so a dim drawn over the screen changes this pixel.
    QRgb pixelOutsideDialogs() const { return root->grab().toImage().pixel(4, 4); }
};

// A dialog of two buttons; "OK" finishes it with the value 7.
QWidget* twoButtonDialog() {
    auto* dialog = new QWidget();
    dialog->setObjectName("dialog");
    auto* layout = new QVBoxLayout(dialog);
    auto* cancel = new QPushButton("Anuluj", dialog);
    auto* ok = new QPushButton("OK", dialog);
    cancel->setObjectName("cancel");
    ok->setObjectName("ok");
    layout->addWidget(cancel);
    layout->addWidget(ok);
    // The dialog is also the connection's context, so the handler goes when the dialog does. The
    // layer is looked up at the click, which lets the dialog be built before it is opened.
    QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialogOverlayOf(dialog)->finish(dialog, 7); });
    return dialog;
}

// ---- How a dialog leaves × how it may be dismissed -------------------------

enum class Leaving { closedByLayer, deletesItself, closesWithDeleteOnClose, rootDestroyed };

struct LeavingCase {
    Leaving leaving;
    Dismiss dismiss;
};

// Both arrays are indexed by enum value, so their order must match the enumerators of Leaving and
// Dismiss. The joined words stay unique for each pair, for example "EscapeOnly" after
// "DeletesItself", as the test framework requires.
std::string leavingName(const ::testing::TestParamInfo<LeavingCase>& info) {
    static const char* leavings[] = {"ClosedByLayer", "DeletesItself", "ClosesWithDeleteOnClose", "RootDestroyed"};
    static const char* dismissals[] = {"ByBackgroundOrEscape", "EscapeOnly", "OnlyByDialog"};
    return std::string(leavings[int(info.param.leaving)]) + dismissals[int(info.param.dismiss)];
}

class DialogLeaving : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(DialogLeaving, LeavesTheLayerOnceAndLiftsTheDim) {
    RootWithScreen window;
    const QRgb undimmed = window.pixelOutsideDialogs();
    QWidget* dialog = twoButtonDialog();
    int results = 0;
    // Starts with a value so that an empty result at the end proves the callback has written it.
    std::optional<int> lastResult = 1;
    window.dialogs()->open<int>(
        dialog, nullptr,
        [&](std::optional<int> result) {
            ++results;
            lastResult = result;
        },
        {.dismiss = GetParam().dismiss});
    EXPECT_EQ(window.dialogs()->count(), 1);
    EXPECT_NE(window.pixelOutsideDialogs(), undimmed);

    switch (GetParam().leaving) {
    case Leaving::closedByLayer:
        window.dialogs()->close(dialog);
        break;
    case Leaving::deletesItself:
        // Takes effect only when the event loop runs, which is why the events are drained before
        // the checks.
        dialog->deleteLater();
        break;
    case Leaving::closesWithDeleteOnClose:
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->close();
        break;
    case Leaving::rootDestroyed:
        // Destroys the layer and the screen along with the window while the dialog is still open;
        // the opener must still hear once that there is no result.
        window.root.reset();
        break;
    }
    testing::drainEvents();

    EXPECT_EQ(results, 1);
    EXPECT_EQ(lastResult, std::nullopt);
    // With the root destroyed there is no layer or button left to ask, so those cases end with the
    // result checks.
    if (window.root) {
        EXPECT_EQ(window.dialogs()->count(), 0);
        EXPECT_EQ(window.dialogs()->top(), nullptr);
        EXPECT_FALSE(window.dialogs()->isVisible());
        EXPECT_EQ(window.pixelOutsideDialogs(), undimmed);
        // The window answers again.
        QTest::mouseClick(window.screenButton, Qt::LeftButton);
        EXPECT_EQ(window.screenPresses, 1);
    }
}

// Pairs each of the four ways of leaving with each of the three dismiss options, giving twelve
// cases; how a dialog may be dismissed must not change how it leaves.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, DialogLeaving,
    ::testing::ValuesIn([] {
        std::vector<LeavingCase> cases;
        for (Leaving leaving : {Leaving::closedByLayer, Leaving::deletesItself, Leaving::closesWithDeleteOnClose,
                                Leaving::rootDestroyed}) {
            for (Dismiss dismiss : {Dismiss::byBackgroundOrEscape, Dismiss::escapeOnly, Dismiss::onlyByDialog}) {
                cases.push_back({leaving, dismiss});
            }
        }
        return cases;
    }()),
    leavingName);

// ---- What dismisses a dialog -----------------------------------------------

struct DismissCase {
    const char* name;
    Dismiss dismiss;
    bool closedByOutsideClick;
    bool closedByEscape;
};

class DialogDismissal : public ::testing::TestWithParam<DismissCase> {};

TEST_P(DialogDismissal, OutsideClickAndEscapeFollowTheDialogsOption) {
    RootWithScreen window;
    int closed = 0;
    window.dialogs()->open(twoButtonDialog(), [&] { ++closed; }, {.dismiss = GetParam().dismiss});
    // The dialog's parent covers the area around it, so a click on that parent at (4, 4) is a
    // click outside the dialog.
    QTest::mouseClick(window.dialogs()->top()->parentWidget(), Qt::LeftButton, {}, QPoint(4, 4));
    testing::drainEvents();
    EXPECT_EQ(closed, GetParam().closedByOutsideClick ? 1 : 0);
    // Escape can be tried only on a dialog that is still open. With escapeOnly the click leaves
    // the count at 0 and the key then raises it to 1; with byBackgroundOrEscape the click has
    // already closed it.
    if (closed == 0) {
        QTest::keyClick(window.dialogs()->top()->findChild<QPushButton*>("ok"), Qt::Key_Escape);
        testing::drainEvents();
        EXPECT_EQ(closed, GetParam().closedByEscape ? 1 : 0);
    }
    // A click that dismisses a dialog, or is refused, must not also press the screen's button.
    EXPECT_EQ(window.screenPresses, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, DialogDismissal,
                         ::testing::Values(DismissCase{"ByBackgroundOrEscape", Dismiss::byBackgroundOrEscape, true, true},
                                           DismissCase{"EscapeOnly", Dismiss::escapeOnly, false, true},
                                           DismissCase{"OnlyByDialog", Dismiss::onlyByDialog, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DialogDismissal, AnOptionChangedWhileOpenHolds) {
    RootWithScreen window;
    int closed = 0;
    QWidget* dialog = twoButtonDialog();
    window.dialogs()->open(dialog, [&] { ++closed; });
    // The same key on the same dialog is tried under both options, so only the changed option can
    // explain the different outcome.
    window.dialogs()->setDismiss(dialog, Dismiss::onlyByDialog);
    QTest::keyClick(dialog->findChild<QPushButton*>("ok"), Qt::Key_Escape);
    testing::drainEvents();
    EXPECT_EQ(closed, 0);
    window.dialogs()->setDismiss(dialog, Dismiss::byBackgroundOrEscape);
    QTest::keyClick(dialog->findChild<QPushButton*>("ok"), Qt::Key_Escape);
    testing::drainEvents();
    EXPECT_EQ(closed, 1);
}

// ---- Keyboard and pointer stay inside the dialog ----------------------------

TEST(DialogModality, TabCyclesInsideTheDialogAndNothingBelowAnswers) {
    RootWithScreen window;
    // Without a dialog the screen's shortcut and button work.
    QTest::keyClick(window.screenButton, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(window.screenShortcuts, 1);

    QWidget* dialog = twoButtonDialog();
    // This option keeps stray keys from closing the dialog while the focus is being followed.
    window.dialogs()->open(dialog, {}, {.dismiss = Dismiss::onlyByDialog});
    auto* cancel = dialog->findChild<QPushButton*>("cancel");
    auto* ok = dialog->findChild<QPushButton*>("ok");
    cancel->setFocus();
    // With two buttons, Tab from the second must wrap to the first, and Backtab from the first
    // must wrap to the second, never reaching the screen's button.
    QTest::keyClick(cancel, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
    QTest::keyClick(ok, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    QTest::keyClick(cancel, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), ok);

    QTest::keyClick(ok, Qt::Key_S, Qt::ControlModifier);
    // The key and the click are sent straight to the covered button, so keeping the focus in the
    // dialog is not enough: the screen itself has to stop answering.
    QTest::keyClick(window.screenButton, Qt::Key_Space);
    QTest::mouseClick(window.screenButton, Qt::LeftButton);
    testing::drainEvents();
    EXPECT_EQ(window.screenShortcuts, 1);
    EXPECT_EQ(window.screenPresses, 0);

    window.dialogs()->close(dialog);
    testing::drainEvents();
    // The focus returns to the widget that had it before the dialog opened, and Space then presses
    // it.
    EXPECT_EQ(QApplication::focusWidget(), window.screenButton);
    QTest::keyClick(window.screenButton, Qt::Key_Space);
    EXPECT_EQ(window.screenPresses, 1);
}

TEST(DialogModality, StackedDialogsAnswerOnlyTheNewestAndHandFocusBack) {
    RootWithScreen window;
    QWidget* first = twoButtonDialog();
    QWidget* second = twoButtonDialog();
    int firstClosed = 0;
    int secondClosed = 0;
    window.dialogs()->open(first, [&] { ++firstClosed; });
    auto* firstOk = first->findChild<QPushButton*>("ok");
    // Set before the second dialog opens, because this is the focus that must come back when the
    // second one closes.
    firstOk->setFocus();
    window.dialogs()->open(second, [&] { ++secondClosed; }, {.dismiss = Dismiss::escapeOnly});

    // Were this click to get through, the handler of "OK" would finish the first dialog and raise
    // its count.
    QTest::mouseClick(firstOk, Qt::LeftButton);
    EXPECT_EQ(firstClosed, 0);
    QTest::keyClick(second->findChild<QPushButton*>("ok"), Qt::Key_Escape);
    testing::drainEvents();
    EXPECT_EQ(secondClosed, 1);
    EXPECT_EQ(window.dialogs()->top(), first);
    EXPECT_EQ(QApplication::focusWidget(), firstOk);
    window.dialogs()->closeTop();
    testing::drainEvents();
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(QApplication::focusWidget(), window.screenButton);
}

TEST(DialogModality, ClosingALowerDialogKeepsTheNewestAndItsWayBack) {
    RootWithScreen window;
    QWidget* first = twoButtonDialog();
    QWidget* second = twoButtonDialog();
    window.dialogs()->open(first);
    window.dialogs()->open(second);
    // Once the first dialog is gone the second cannot hand the focus back to it, so closing the
    // second must lead to the screen's button.
    window.dialogs()->close(first);
    testing::drainEvents();
    EXPECT_EQ(window.dialogs()->count(), 1);
    EXPECT_EQ(window.dialogs()->top(), second);
    window.dialogs()->close(second);
    testing::drainEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.screenButton);
}

// ---- Typed results -----------------------------------------------------------

TEST(DialogResult, AValueOrNothingReachesTheOpenerOnce) {
    RootWithScreen window;
    std::vector<std::optional<int>> results;
    auto record = [&](std::optional<int> result) { results.push_back(result); };

    QWidget* finished = twoButtonDialog();
    window.dialogs()->open<int>(finished, window.screen, record);
    // The click finishes the dialog with 7, so the close that follows must not add a second, empty
    // result.
    QTest::mouseClick(finished->findChild<QPushButton*>("ok"), Qt::LeftButton);
    window.dialogs()->close(finished);  // already gone: nothing more
    window.dialogs()->open<int>(twoButtonDialog(), window.screen, record);
    window.dialogs()->closeTop();
    QWidget* wrongType = twoButtonDialog();
    window.dialogs()->open<int>(wrongType, window.screen, record);
    // The opener expects an int, so a string counts as no result. The three dialogs thus record 7,
    // nothing and nothing, in that order.
    window.dialogs()->finish(wrongType, std::string("siedem"));
    testing::drainEvents();

    EXPECT_EQ(results, (std::vector<std::optional<int>>{7, std::nullopt, std::nullopt}));
}

TEST(DialogResult, AnOpenerThatIsGoneGetsNothing) {
    RootWithScreen window;
    auto opener = std::make_unique<QObject>();
    int results = 0;
    QWidget* dialog = twoButtonDialog();
    window.dialogs()->open<int>(dialog, opener.get(), [&](std::optional<int>) { ++results; });
    // The opener dies while its dialog is open: the callback must be dropped, yet the dialog still
    // has to leave the layer.
    opener.reset();
    window.dialogs()->finish(dialog, 3);
    testing::drainEvents();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(window.dialogs()->count(), 0);
}

// ---- Surround ----------------------------------------------------------------

TEST(DialogSurround, DimOrTransparentAroundADialogKeptWithinItsInset) {
    RootWithScreen window;
    const QRgb undimmed = window.pixelOutsideDialogs();
    // Asks for far more room than the window has, so its final size is set by the inset alone.
    struct LargeDialog : QWidget {
        QSize sizeHint() const override { return {4000, 4000}; }
    };
    auto* wide = new LargeDialog();
    window.dialogs()->open(wide, {}, {.surround = DialogOverlay::Surround::transparent, .inset_px = 28});
    EXPECT_EQ(window.pixelOutsideDialogs(), undimmed);
    // An inset of 28 px on both sides takes 56 px from each dimension, leaving 1224 × 664.
    EXPECT_EQ(wide->geometry(), QRect(28, 28, 1280 - 56, 720 - 56));
    window.dialogs()->open(twoButtonDialog(), {}, {.surround = DialogOverlay::Surround::dim});
    // The dim keeps 105 of 255 parts of the light: the screen's red of 64 becomes about 26.4, and
    // the tolerance allows for rounding.
    EXPECT_NEAR(qRed(window.pixelOutsideDialogs()), qRed(undimmed) * 105.0 / 255.0, 1.5);

    // The open dialog must be fitted again on the resize itself, here to 744 × 424; no events are
    // drained in between.
    window.root->resize(800, 480);
    EXPECT_EQ(wide->geometry(), QRect(28, 28, 800 - 56, 480 - 56));
}

// ---- Screens -----------------------------------------------------------------

TEST(RouteStackOwnership, AScreenDeletedFromOutsideLeavesTheStack) {
    TarvonaSystemApp root;
    root.resize(1280, 720);
    root.show();
    QWidget* first = root.routes()->top();
    auto* middle = new QWidget();
    auto* last = new QWidget();
    root.routes()->push(middle);
    root.routes()->push(last);

    // Deleted directly, not popped: the stack has to notice, drop to a depth of 2 and show the
    // screen beneath.
    delete last;
    EXPECT_EQ(root.routes()->depth(), 2);
    EXPECT_EQ(root.routes()->top(), middle);
    EXPECT_TRUE(middle->isVisible());
    root.resize(800, 480);
    EXPECT_EQ(middle->size(), QSize(800, 480));

    root.routes()->push(new QWidget());
    // This screen is covered when it goes, so the depth falls from 3 to 2 and the pop has to
    // uncover the first screen instead.
    delete middle;
    root.routes()->pop();
    testing::drainEvents();
    EXPECT_EQ(root.routes()->depth(), 1);
    EXPECT_EQ(root.routes()->top(), first);
    EXPECT_TRUE(first->isVisible());
}

}  // namespace
}  // namespace tarvona
