/*
 * Turns the host's experiment map into one finished text, English or Polish. Each value is first
 * read from the map as a string with its default already in place, so the two templates hold
 * nothing but wording and numbered slots. The host's two reasons go through the status translators
 * for English and stay as sent for Polish. Both templates must give the nine slots the same
 * meaning, because one list of arguments fills whichever is chosen.
 */
#include "app/calibration/laser_experiment_figures.h"

#include <cmath>

#include "app/calibration/channel_text.h"
#include "app/l10n/status_translators.h"

namespace tarvona {

namespace {

// A value shown as the host sent it, or fallback when absent or null.
QString asSent(const ChannelValue& map, const char* key, const QString& fallback) {
    // The pointer is tested before isNull because an absent key gives no value to ask. An empty
    // string is neither absent nor null, so it does not take the fallback.
    const ChannelValue* value = map.find(key);
    return value && !value->isNull() ? channelText(value) : fallback;
}

// A number with one decimal; fallback when absent, not a number or not finite.
QString oneDecimal(const ChannelValue& map, const char* key, double fallback) {
    const ChannelValue* value = map.find(key);
    const auto number = value ? value->asNumber() : std::nullopt;
    // NaN and infinity would be printed as words, so they take the fallback as well. A value of
    // 12.34 gives "12.3", and a fallback of -1 gives "-1.0".
    return QString::number(number && std::isfinite(*number) ? *number : fallback, 'f', 1);
}

}  // namespace

QString experimentFiguresText(const ChannelValue& experiment, bool english, const QWidget* context) {
    const QString zero = QStringLiteral("0");
    const QString dash = QStringLiteral("—");
    const QString referencePulses = asSent(experiment, "referencePulses", zero);
    const QString localPulses = asSent(experiment, "localPulses", zero);
    const QString area = asSent(experiment, "candidateArea", zero);
    const QString age = oneDecimal(experiment, "candidateAgeSeconds", -1);
    QString localReason = asSent(experiment, "localReason", dash);
    QString referenceReason = asSent(experiment, "referenceReason", dash);
    const QString p95 = oneDecimal(experiment, "p95Ms", 0);
    const QString max = oneDecimal(experiment, "maxMs", 0);
    const ChannelValue* exposure = experiment.find("exposureControl");
    const bool lockable = exposure && exposure->asBool() == true;
    if (english) {
        localReason = displayedNativeStatus(context, localReason);
        referenceReason = displayedNativeStatus(context, referenceReason);
    }
    const QString lines =
        english ? QStringLiteral("Candidate pulses since mode change: previous %1, new %2. These are not hit counts.\n"
                                 "Last new candidate: %3 px; age %4 s.\n"
                                 "New: %5; previous: %6.\n"
                                 "Frame analysis time: usually up to %7 ms, at most %8 ms.\n"
                                 "Exposure time and ISO: not provided by the system. Exposure lock: %9.")
                : QStringLiteral("Impulsy kandydatów od zmiany trybu: poprzedni %1, nowy %2. To nie liczba trafień.\n"
                                 "Ostatni kandydat nowego: %3 px; wiek %4 s.\n"
                                 "Nowy: %5; poprzedni: %6.\n"
                                 "Czas analizy klatki: zwykle do %7 ms, najdłużej %8 ms.\n"
                                 "Czas ekspozycji i ISO: nieudostępnione przez system. Blokada ekspozycji: %9.");
    const QString lock = lockable ? (english ? QStringLiteral("supported") : QStringLiteral("obsługiwana"))
                                  : (english ? QStringLiteral("unsupported") : QStringLiteral("nieobsługiwana"));
    // One call with all nine strings fills the slots in a single pass. Chained calls would search
    // the text already put in, so a reason that contains "%7" would swallow a later value.
    return lines.arg(referencePulses, localPulses, area, age, localReason, referenceReason, p95, max, lock);
}

}  // namespace tarvona
