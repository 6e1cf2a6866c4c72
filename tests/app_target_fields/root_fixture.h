#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "app/l10n/app_language.h"
#include "app/ui/tarvona_system_app.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// A shown application root over an empty screen, in Polish unless a case
// switches to English; the language is Polish again after every case.
class RootTest : public ::testing::Test {
protected:
    QWidget* screen = new QWidget();
    std::unique_ptr<TarvonaSystemApp> root = std::make_unique<TarvonaSystemApp>(screen);

    void SetUp() override {
        AppLanguage::choose("pl");
        root->resize(1280, 720);
        root->show();
        ASSERT_TRUE(pumpEventsUntil([&] { return screen->isVisible(); }));
    }
    void TearDown() override {
        root.reset();
        AppLanguage::choose("pl");
        drainEvents();
    }
    // Shows widget on the screen, at its size hint unless a size is given.
    template <typename W>
    W* shown(W* widget, QSize size = {}) {
        widget->setParent(screen);
        widget->resize(size.isValid() ? size : widget->sizeHint());
        widget->show();
        drainEvents();
        return widget;
    }
};

}  // namespace tarvona::testing
