#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/ui/toggle_switch.h"
#include "app/training/game_settings_dialog.h"
#include "app/ui/stepped_slider.h"
#include "tests/app_game_settings/settings_files.h"
#include "tests/app_training_views/training_root.h"

namespace tarvona::testing {

// A dialog as a game opens it, and what it completed with.
template <typename Dialog, typename Settings>
struct OpenedDialog {
    Dialog* dialog = nullptr;
    int results = 0;
    std::optional<Settings> result;

    // The completion to give the dialog's open().
    std::function<void(std::optional<Settings>)> done() {
        return [this](std::optional<Settings> value) {
            ++results;
            result = std::move(value);
        };
    }
};

// The application root with one screen, a temporary folder for the settings
// files, and the controls of an open dialog by name.
class SettingsDialogFixture : public TrainingRoot {
protected:
    std::string file(const char* name) const { return (folder / name).string(); }
    // A path under a file that stands where a folder should be: writes there fail.
    std::string blockedFile(const char* name) const {
        writeText(folder / "blocker", "a file where a folder should be");
        return (folder / "blocker" / name).string();
    }

    template <typename T = QWidget>
    static T* control(QWidget* dialog, const char* name) {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    // Whether the dialog has the control and shows it.
    static bool shows(QWidget* dialog, const char* name) {
        QWidget* widget = control(dialog, name);
        return widget && widget->isVisibleTo(dialog);
    }
    // Moves a slider to a position as the shooter's pointer would.
    static void moveSlider(QWidget* dialog, const char* name, int position) {
        auto* slider = control<SteppedSlider>(dialog, name);
        ASSERT_NE(slider, nullptr) << name;
        slider->setValue(position);
    }
    static QString caption(QWidget* dialog, const char* sliderName) {
        auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(sliderName) + QStringLiteral("-caption"));
        return label ? label->text() : QStringLiteral("(no caption)");
    }
    static void pressEscape(QWidget* dialog) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(dialog, &escape);
        drainEvents();
    }
    // Presses "ZAPISZ" and waits until the save has ended either way.
    template <typename Opened>
    static void saveAndWait(Opened& opened) {
        opened.dialog->saveButton()->click();
        EXPECT_TRUE(pumpEventsUntil([&] { return opened.results > 0 || !opened.dialog->isSaving(); }));
    }

    QTemporaryDir temporary;
    std::filesystem::path folder{temporary.path().toStdString()};
};

}  // namespace tarvona::testing
