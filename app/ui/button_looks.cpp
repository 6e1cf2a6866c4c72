/*
 * Builds push buttons with one of four style-sheet looks and a translated, capitalised label.
 * makeButton stores the Polish source text in the button's "polish" property, and
 * showTranslatedLabels later reads it back to compute the label again. The looks take their main
 * colours from the theme, while hover and disabled shades are partly written out as numbers in the
 * sheets.
 */
#include "app/ui/button_looks.h"

#include <QColor>
#include <QPushButton>

#include "app/ui/app_theme.h"
#include "app/ui/button_label.h"

namespace tarvona {

namespace {

constexpr QRgb goGreen = 0xFF4CCB82;

}  // namespace

// Each call replaces the button's whole style sheet, so a look can be changed later by calling
// this again. The literal rgba(213, 162, 65, ...) repeats the theme's seed and rgba(236, 228, 216,
// ...) its onSurface; a change to either constant has to be carried over here by hand.
void applyButtonLook(QPushButton* button, ButtonLook look) {
    const QString seed = QColor::fromRgba(app_theme::seed).name();
    const QString muted = QColor::fromRgba(app_theme::onSurfaceMuted).name();
    QString sheet;
    switch (look) {
        case ButtonLook::filled:
            sheet = QStringLiteral(
                        "QPushButton { background: %1; color: %2; border: none; border-radius: 16px;"
                        " padding: 9px 20px; font-weight: 600; }"
                        "QPushButton:hover { background: %3; }"
                        "QPushButton:disabled { background: rgba(236, 228, 216, 31); color: rgba(236, 228, 216, 97); }")
                        .arg(seed, QColor::fromRgba(app_theme::onPrimary).name(),
                             QColor::fromRgba(app_theme::seed).lighter(112).name());
            break;
        case ButtonLook::outlined:
            // The padding of 8px plus the 1px border equals the 9px vertical padding of the filled
            // look, so both come out equally tall.
            sheet = QStringLiteral(
                        "QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                        " border-radius: 16px; padding: 8px 18px; font-weight: 600; }"
                        "QPushButton:hover { background: rgba(213, 162, 65, 26); }"
                        "QPushButton:disabled { color: rgba(236, 228, 216, 97); border-color: rgba(236, 228, 216, 31); }")
                        .arg(seed, muted);
            break;
        case ButtonLook::text:
            sheet = QStringLiteral(
                        "QPushButton { background: transparent; color: %1; border: none; border-radius: 16px;"
                        " padding: 8px 12px; font-weight: 600; }"
                        "QPushButton:hover { background: rgba(213, 162, 65, 26); }"
                        "QPushButton:disabled { color: rgba(236, 228, 216, 97); }")
                        .arg(seed);
            break;
        case ButtonLook::go:
            sheet = QStringLiteral(
                        "QPushButton { background: %1; color: %2; border: none; border-radius: 16px;"
                        " padding: 9px 20px; font-weight: 600; }"
                        "QPushButton:hover { background: %3; }"
                        "QPushButton:disabled { background: rgba(236, 228, 216, 31); color: rgba(236, 228, 216, 97); }")
                        .arg(QColor::fromRgba(goGreen).name(), QColor::fromRgba(app_theme::background).name(),
                             QColor::fromRgba(goGreen).lighter(112).name());
            break;
    }
    button->setStyleSheet(sheet);
    button->setCursor(Qt::PointingHandCursor);
}

QPushButton* makeButton(const QString& polish, ButtonLook look, QWidget* parent) {
    auto* button = new QPushButton(buttonLabel(parent, polish), parent);
    // The visible text is already translated and in capitals, so it cannot serve as the source for
    // another language.
    button->setProperty("polish", polish);
    applyButtonLook(button, look);
    return button;
}

void showTranslatedLabels(std::initializer_list<QPushButton*> buttons) {
    // The button itself is the context here, not its parent as in makeButton. Buttons passed in
    // need the "polish" property; without it the label is computed from an empty string.
    for (QPushButton* button : buttons) button->setText(buttonLabel(button, button->property("polish").toString()));
}

}  // namespace tarvona
