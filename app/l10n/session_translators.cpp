/*
 * Produces the texts that describe scenes and sessions in the language at a widget. The
 * definitions and sessions supply Polish wording, which is returned as it is unless the scope is
 * English. For English there are three routes: a dedicated hint member chosen by storage key, a
 * string-table lookup of the Polish text, or a core function that builds or translates the line.
 * Nothing is cached, so callers have to ask again after a language change.
 */
#include "app/l10n/session_translators.h"

#include <QHash>

#include "app/l10n/app_localizations.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/l10n/core/session_translations.h"
#include "app/l10n/english_rendering.h"
#include "app/l10n/translated_literals.h"

namespace tarvona {

namespace {

using HintMember = QString (AppLocalizations::*)() const;

// The scene hint of each storage key.
const QHash<QString, HintMember>& hintMembers() {
    // Built once, on first use. It holds pointers to members and not texts, so it does not depend
    // on the language in force. The keys must equal what storageKey() returns, letter for letter;
    // a scene with no entry here still gets its hint through the table lookup in
    // displayedReactiveHint.
    static const QHash<QString, HintMember> members = {
        {QStringLiteral("dynamic_sport_sessions"), &AppLocalizations::reactiveHintDynamicSport},
        {QStringLiteral("precision_lab_sessions"), &AppLocalizations::reactiveHintPrecisionLab},
        {QStringLiteral("forest_motion_sessions"), &AppLocalizations::reactiveHintForestMotion},
        {QStringLiteral("rotor_challenge_sessions"), &AppLocalizations::reactiveHintRotorChallenge},
        {QStringLiteral("clay_range_sessions"), &AppLocalizations::reactiveHintClayRange},
        {QStringLiteral("forest_patrol_sessions"), &AppLocalizations::reactiveHintForestPatrol},
        {QStringLiteral("city_walk_sessions"), &AppLocalizations::reactiveHintCityWalk},
        {QStringLiteral("auto_sytuacyjne_sessions"), &AppLocalizations::reactiveHintAutoSytuacyjne},
        {QStringLiteral("vehicle_escape_sessions"), &AppLocalizations::reactiveHintVehicleEscape},
        {QStringLiteral("drill_biathlon_sessions"), &AppLocalizations::reactiveHintDrillBiathlon},
        {QStringLiteral("drill_tunnel_sessions"), &AppLocalizations::reactiveHintDrillTunnel},
        {QStringLiteral("drill_command_sessions"), &AppLocalizations::reactiveHintDrillCommand},
        {QStringLiteral("challenge_field_sessions"), &AppLocalizations::reactiveHintChallengeField},
        {QStringLiteral("challenge_cascade_sessions"), &AppLocalizations::reactiveHintChallengeCascade},
        {QStringLiteral("challenge_memory_sessions"), &AppLocalizations::reactiveHintChallengeMemory},
        {QStringLiteral("sport_texas_sessions"), &AppLocalizations::reactiveHintSportTexas},
        {QStringLiteral("sport_pendulum_sessions"), &AppLocalizations::reactiveHintSportPendulum},
        {QStringLiteral("sport_mechanical_sessions"), &AppLocalizations::reactiveHintSportMechanical},
        {QStringLiteral("sport_duel_sessions"), &AppLocalizations::reactiveHintSportDuel},
        {QStringLiteral("sport_sporting_sessions"), &AppLocalizations::reactiveHintSportSporting},
        {QStringLiteral("journey_factory_sessions"), &AppLocalizations::reactiveHintJourneyFactory},
        {QStringLiteral("journey_port_sessions"), &AppLocalizations::reactiveHintJourneyPort},
        {QStringLiteral("journey_garage_sessions"), &AppLocalizations::reactiveHintJourneyGarage},
        {QStringLiteral("journey_night_sessions"), &AppLocalizations::reactiveHintJourneyNight},
        {QStringLiteral("journey_range_sessions"), &AppLocalizations::reactiveHintJourneyRange},
        {QStringLiteral("journey_storm_sessions"), &AppLocalizations::reactiveHintJourneyStorm},
    };
    return members;
}

// The session and scene fields are std::string in UTF-8, which fromStdString expects.
QString utf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Tries the hint written for the scene first and falls back to looking up its Polish help text as
// a key. Without an English scope the help text is returned before either is tried.
QString displayedReactiveHint(const QWidget* context, const l10n::ReactiveSceneFields& definition) {
    const QString help = utf8(definition.help());
    const auto* english = englishLocalizations(context);
    if (!english) return help;
    // An unknown storage key gives a null member pointer, which fails the test and leads to the
    // fallback below.
    if (const HintMember hint = hintMembers().value(utf8(definition.storageKey()), nullptr)) return (english->*hint)();
    return localizedLiteral(*english, help);
}

// Joins prefix, hint and suffix with no separator, so any space between them has to be part of the
// prefix and suffix texts.
QString displayedReactiveGuide(const QWidget* context, const l10n::ReactiveSceneFields& definition) {
    const auto* localizations = AppLocalizations::maybeOf(context);
    if (!localizations) {
        // Outside every scope there is no text object to ask, so a Polish one is made for this
        // call; its prefix and suffix then match the Polish help text.
        const AppLocalizationsPl polish;
        return polish.reactiveGuidePrefix() + utf8(definition.help()) + polish.reactiveGuideSuffix();
    }
    // The hint is looked up through the same context as the prefix and suffix, which keeps all
    // three parts in one language.
    return localizations->reactiveGuidePrefix() + displayedReactiveHint(context, definition) +
           localizations->reactiveGuideSuffix();
}

// The English summary is not a translation of the Polish resultSummary(): the score line is built
// from the session's fields, and the outcome label, if there is one, is translated by itself and
// put in front.
QString displayedArenaSummary(const QWidget* context, const l10n::ArenaSessionFields& session) {
    const auto* english = englishLocalizations(context);
    if (!english) return utf8(session.resultSummary());
    const QString line = QString::fromStdWString(l10n::englishScoreLine(session));
    const auto outcome = session.outcomeLabel();
    // With an outcome the result reads as the label, " • " and the score line; without one the
    // score line stands alone, with no bullet.
    return outcome ? localizedLiteral(*english, utf8(*outcome)) + QStringLiteral(" • ") + line : line;
}

QString displayedArenaMode(const QWidget* context, const l10n::ArenaSessionFields& session) {
    const QString mode = utf8(session.modeLabel());
    const auto* english = englishLocalizations(context);
    if (!english) return mode;
    // The lookup refers to the scope's text object and is used up within this call, so no language
    // change can come between.
    const auto lookup = literalLookup(*english);
    return renderedWide(mode, [&](const std::wstring& wide) { return l10n::englishModeLabel(wide, lookup); });
}

QString displayedArenaSource(const QWidget* context, const l10n::ArenaSessionFields& session) {
    // Passes the context itself rather than an English text object, so the choice of language is
    // left to localizedLiteral.
    return localizedLiteral(context, utf8(session.sourceLabel()));
}

}  // namespace tarvona
