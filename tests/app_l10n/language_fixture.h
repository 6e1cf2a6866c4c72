#pragma once

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "app/l10n/app_language.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/test_support.h"

namespace tarvona::testing {

// Chooses a language and waits until the choice is stored; returns whether it was.
inline bool chooseAndWait(const QString& code) {
    bool done = false;
    bool ok = false;
    AppLanguage::choose(code, [&](bool stored) {
        done = true;
        ok = stored;
    });
    EXPECT_TRUE(pumpEventsUntil([&] { return done; }));
    return ok;
}

// A root with a localisation scope and a widget under it, in Polish until the
// test switches to English; Polish again afterwards.
class LanguageFixture : public ::testing::Test {
protected:
    LanguageFixture() : root(std::make_unique<QWidget>()) {
        chooseAndWait(QStringLiteral("pl"));
        new LocalizationScope(root.get());
        child = new QWidget(root.get());
    }
    ~LanguageFixture() override { chooseAndWait(QStringLiteral("pl")); }

    void useEnglish() { chooseAndWait(QStringLiteral("en")); }

    std::unique_ptr<QWidget> root;
    QWidget* child;
    QWidget outside;
};

}  // namespace tarvona::testing
