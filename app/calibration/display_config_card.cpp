/*
 * Builds the text rows that describe the detected displays and keeps them in the interface
 * language. displayConfigRows composes the rows from plain data, and showRows passes their values
 * through the status translation before handing them to the base card. Creation, a new parent,
 * showing and a language change lead to showRows, which rebuilds only when the language differs
 * from the last one used.
 */
#include "app/calibration/display_config_card.h"

#include <QEvent>

#include "app/l10n/english_rendering.h"
#include "app/l10n/status_translators.h"
#include "app/ui/app_theme.h"

namespace tarvona {

namespace {

constexpr int cardWidth = 520;

}  // namespace

std::vector<MenuCardRow> displayConfigRows(const std::vector<DisplayDeviceInfo>& displays, const QString& status,
                                           DisplayLabelLanguage language) {
    std::vector<MenuCardRow> rows{{QStringLiteral("Status"), status},
                                  {QStringLiteral("Wykryte"), QString::number(displays.size())}};
    if (displays.empty()) rows.push_back({QStringLiteral("Tryb"), QStringLiteral("fallback jednego ekranu")});
    const QString numbered =
        language == DisplayLabelLanguage::english ? QStringLiteral("Display %1") : QStringLiteral("Ekran %1");
    // Every display is listed: a shooter looks here for the one the projector is on.
    for (const DisplayDeviceInfo& display : displays) {
        // The index is zero-based, so a secondary display with index 1 is labelled "Ekran 2", and
        // 1920 by 1080 at scale 1.5 reads "1920x1080 @ 1.5x".
        rows.push_back({display.primary ? QStringLiteral("Główny") : numbered.arg(display.index + 1),
                        QStringLiteral("%1x%2 @ %3x")
                            .arg(display.width)
                            .arg(display.height)
                            .arg(QString::number(display.scale, 'f', 1))});
    }
    return rows;
}

DisplayConfigCard::DisplayConfigCard(std::vector<DisplayDeviceInfo> displays, QString status, QWidget* parent)
    : PanelMenuCard(cardWidth, QStringLiteral("Ekrany"), QColor::fromRgba(app_theme::seed), {}, parent),
      _displays(std::move(displays)),
      _status(std::move(status)) {
    showRows();
}

void DisplayConfigCard::showRows() {
    const bool english = englishLocalizations(this) != nullptr;
    // _shownInEnglish starts empty, and an empty optional equals neither true nor false, so the
    // first call gets past this check and builds the rows.
    if (_shownInEnglish == english) return;
    _shownInEnglish = english;
    std::vector<MenuCardRow> rows = displayConfigRows(
        _displays, _status, english ? DisplayLabelLanguage::english : DisplayLabelLanguage::polish);
    // Sizes match no status rule and stay as they are.
    for (MenuCardRow& row : rows) row.value = displayedNativeStatus(this, row.value);
    setRows(rows);
}

bool DisplayConfigCard::event(QEvent* event) {
    // The language is looked up from this widget, so it is asked for again when the widget gets a
    // new parent or is shown.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showRows();
    return PanelMenuCard::event(event);
}

void DisplayConfigCard::changeEvent(QEvent* event) {
    // The rows are laid out again before the language change reaches them.
    if (event->type() == QEvent::LanguageChange) showRows();
    PanelMenuCard::changeEvent(event);
}

}  // namespace tarvona
