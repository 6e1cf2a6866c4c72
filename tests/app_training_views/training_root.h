#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "app/ui/dialog_overlay.h"
#include "app/ui/route_stack.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/app_l10n/language_fixture.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// The application's root, 1280 × 1080, with one plain screen, in Polish until
// the test switches to English; Polish again afterwards.
class TrainingRoot : public ::testing::Test {
protected:
    TrainingRoot() {
        chooseAndWait(QStringLiteral("pl"));
        root = std::make_unique<TarvonaSystemApp>();
        root->resize(1280, 1080);
        screen = new QWidget();
        root->routes()->push(screen);
        root->show();
    }
    ~TrainingRoot() override {
        root.reset();
        drainEvents();
        chooseAndWait(QStringLiteral("pl"));
    }

    void useEnglish() { chooseAndWait(QStringLiteral("en")); }
    DialogOverlay& dialogs() const { return *root->dialogs(); }

    std::unique_ptr<TarvonaSystemApp> root;
    QWidget* screen;
};

}  // namespace tarvona::testing
