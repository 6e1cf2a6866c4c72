/*
 * Turns the home's timer settings into six lines of text and shows them above three buttons that
 * lead back to that home. The wording comes from a function that needs no widget, so it depends on
 * nothing but the settings and the language flag. The card keeps no copy of the settings:
 * showTexts finds the home above the card, reads its current settings and rewrites the labels
 * built by the constructor.
 */
#include "app/main/shared_timer_settings_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/l10n/app_language.h"
#include "app/l10n/tr_text.h"
#include "app/main/settings_card_frame.h"
#include "app/main/trainer_home.h"
#include "app/ui/app_theme.h"
#include "engine/core/decimal_text.h"

namespace tarvona {

namespace {

// A share as a whole percentage, halves away from zero.
QString percent(double share) { return QString::number(std::lround(share * 100)) + QLatin1Char('%'); }

QString oneDecimal(double value) { return QString::fromStdString(fixedDecimalText(value, 1)); }

}  // namespace

QStringList sharedTimerSummaryLines(const TrainingTimerSettings& s, bool english) {
    const auto pick = [english](const char* polish, const char* inEnglish) {
        return QString::fromUtf8(english ? inEnglish : polish);
    };
    const auto line = [&pick](const char* polish, const char* inEnglish, const QString& value) {
        return pick(polish, inEnglish) + QStringLiteral(": ") + value;
    };
    // Only the delay in use is written: both bounds when it is random, otherwise the fixed one.
    const QString delay = s.randomDelay ? pick("Losowo", "Random") + QLatin1Char(' ') + oneDecimal(s.minimumDelay) +
                                              QString::fromUtf8("–") + oneDecimal(s.maximumDelay) + QStringLiteral(" s")
                                        : pick("Stałe", "Fixed") + QLatin1Char(' ') + oneDecimal(s.fixedDelay) +
                                              QStringLiteral(" s");
    QString results;
    // A value outside these cases would leave results empty, and the line would end after its
    // colon.
    switch (s.hud) {
        case TrainingHudLayout::overlay: results = pick("nakładka", "overlay"); break;
        case TrainingHudLayout::bottom: results = pick("dół ekranu", "bottom of screen"); break;
        case TrainingHudLayout::hidden: results = pick("ukryte", "hidden"); break;
    }
    // The order here is the order on the card, and the count must match the card's six labels.
    // Shares are rounded to whole percentages: 0.125 becomes 12.5 and reads "13%".
    return {
        line("Komenda", "Voice command",
             s.voice ? pick("Dorvi • Strzelec gotów?", "Shooter ready?") : pick("wyłączona", "off")),
        line("Opóźnienie", "Delay", delay),
        line("Głośność bipu", "Beep volume", percent(s.volume)),
        line("Strzał", "Shot sound",
             s.shotSound ? pick("realistyczny", "realistic") + QString::fromUtf8(" • ") + percent(s.shotVolume)
                         : pick("wyciszony", "muted")),
        line("Splity", "Splits", s.recentShots ? pick("pełna lista", "full list") : pick("lista ukryta", "list hidden")),
        line("Wyniki", "Results", results),
    };
}

SharedTimerSettingsCard::SharedTimerSettingsCard(QWidget* parent)
    : PlacedTextsView(parent),
      _zoom(homeButton(QStringLiteral("PRZYBLIŻ / ODDAL CELE"), ButtonLook::outlined, &TrainerHome::_openTargetZoom,
                       this)),
      _timer(homeButton(QStringLiteral("USTAWIENIA TIMERA I WIDOKU"), ButtonLook::filled,
                        &TrainerHome::_openTimerSettings, this)),
      _laserTuning(homeButton(QStringLiteral("STROJENIE LASERA NA SCENIE"), ButtonLook::outlined,
                              &TrainerHome::_toggleLaserTuning, this)) {
    setObjectName("shared-timer-settings-card");
    QVBoxLayout* column = settingsCardColumn(this, QStringLiteral("Timer i widok"));
    // The array starts with unset pointers. Taking each by reference lets the loop store the new
    // label in it.
    for (QLabel*& line : _lines) {
        line = app_theme::plainTextLine(13, this);
        app_theme::setTextColour(line, app_theme::onSurface);
        column->addWidget(line);
    }
    column->addSpacing(4);
    for (QPushButton* button : {_zoom, _timer, _laserTuning}) column->addWidget(button);
    column->addWidget(app_theme::translatedText(QStringLiteral("Wspólne ustawienia dla wszystkich scen."), 12,
                                                app_theme::onSurfaceMuted, this));
    // Must follow the loop above, because showTexts writes through the pointers in _lines.
    showTexts();
}

// Read back from the labels, so it gives what the card shows at the moment, not what the settings
// may have become since.
QStringList SharedTimerSettingsCard::summary() const {
    QStringList shown;
    for (const QLabel* line : _lines) shown << line->text();
    return shown;
}

void SharedTimerSettingsCard::showTexts() {
    // Looked up on each call and not stored, so a card that has moved reads the home it now stands
    // under.
    const TrainerHome* home = homeAbove(this);
    const TrainingTimerSettings settings = home ? home->_timerSettings : TrainingTimerSettings{};
    const QStringList lines =
        sharedTimerSummaryLines(settings, AppLanguage::selected().languageCode() == QStringLiteral("en"));
    // Labels and lines are paired by position; a list shorter than _lines would be read past its
    // end.
    for (std::size_t i = 0; i < _lines.size(); ++i) _lines[i]->setText(lines[qsizetype(i)]);
}

void SharedTimerSettingsCard::paintEvent(QPaintEvent*) { paintSettingsCard(this); }

}  // namespace tarvona
