/*
 * Checks how stored sessions and scenes are described in the language of the widget that shows
 * them. The translators read their data through small interfaces, which the two structs here fill
 * with plain values. In Polish the stored texts are used as they are; in English the summary is
 * built anew from the numbers, while mode, source and hint go through rules, the string table or a
 * text of their own. Outside a scope the Polish form is kept whatever language is selected.
 */
#include "app/l10n/session_translators.h"

#include <gtest/gtest.h>

#include "app/l10n/app_localizations_en.h"
#include "app/l10n/app_localizations_pl.h"
#include "app/l10n/translated_literals.h"
#include "tests/app_l10n/language_fixture.h"

namespace tarvona {
namespace {

// A stored session as the translators see it; the values are set by each test.
struct SessionFields : l10n::ArenaSessionFields {
    std::string mode = "challenge";
    // The summaries below rely on this value: it is the 9 in "7/9 targets", and 31/45 pts fits
    // five points for each of nine targets.
    int goal = 9;
    int shots = 0;
    int hitCount = 0;
    int noShoot = 0;
    int points = 0;
    // Empty means that the session has no settings at all, which the translators tell apart from
    // an empty object.
    std::optional<Json> settings;
    std::string modeText;
    std::optional<std::string> outcome;
    std::string summary = "podsumowanie po polsku";
    std::string source = "laser";

    std::string scoringMode() const override { return mode; }
    int goalCount() const override { return goal; }
    int shotCount() const override { return shots; }
    int hits() const override { return hitCount; }
    int noShootCount() const override { return noShoot; }
    int totalPoints() const override { return points; }
    // Points into this object, so it is valid only while the session lives and its settings are
    // not replaced; null stands for no settings.
    const Json* sessionSettings() const override { return settings ? &*settings : nullptr; }
    std::string modeLabel() const override { return modeText; }
    std::optional<std::string> outcomeLabel() const override { return outcome; }
    std::string resultSummary() const override { return summary; }
    std::string sourceLabel() const override { return source; }
};

// The storage key can select an English hint written for the scene; otherwise the help text is
// looked up in the table.
struct SceneFields : l10n::ReactiveSceneFields {
    std::string key;
    std::string helpText;
    SceneFields(std::string k, std::string h) : key(std::move(k)), helpText(std::move(h)) {}
    std::string storageKey() const override { return key; }
    std::string help() const override { return helpText; }
};

using SessionTranslators = testing::LanguageFixture;

TEST_F(SessionTranslators, SummaryLineByScoringMode) {
    useEnglish();
    // Missing details count as zero: a duel without rivalHits shows 0/6, clays without escaped
    // show 0. Patrol shows the length of the encounters array, so [1, 2, 3] gives 3. Survival
    // without settings shows 7/9, but with an empty settings object it drops the goal and shows 7.
    // Decision and rings set the shots against the goal, hence 12/9, and an empty mode reads like
    // "hit".
    const struct {
        const char* mode;
        std::optional<Json> settings;
        const char* line;
    } cases[] = {
        {"challenge", std::nullopt, "7/9 targets • 31/45 pts"},
        {"duel", std::nullopt, "7/9 targets • opponent 0/6"},
        {"duel", Json{{"rivalHits", 4}}, "7/9 targets • opponent 4/6"},
        {"clays", Json{{"escaped", 3}}, "7/9 clays • 12 shots • escaped 3"},
        {"clays", Json::object(), "7/9 clays • 12 shots • escaped 0"},
        {"patrol", Json{{"encounters", Json::array({1, 2, 3})}}, "7 hits • 12 shots • 31 pts • 3 encounters"},
        {"patrol", std::nullopt, "7 hits • 12 shots • 31 pts • 0 encounters"},
        {"survival", std::nullopt, "7/9 opponents • 12 shots • 31 pts • NO-SHOOT 2"},
        {"survival", Json::object(), "7 opponents • 12 shots • 31 pts • NO-SHOOT 2"},
        {"decision", std::nullopt, "12/9 shots • 31 pts • NO-SHOOT 2"},
        {"rings", std::nullopt, "12/9 shots • 31 pts"},
        {"hit", std::nullopt, "7/9 targets"},
        {"", std::nullopt, "7/9 targets"},
    };
    for (const auto& c : cases) {
        SessionFields session;
        session.mode = c.mode;
        session.settings = c.settings;
        session.hitCount = 7;
        session.shots = 12;
        session.points = 31;
        session.noShoot = 2;
        EXPECT_EQ(displayedArenaSummary(child, session), QString::fromUtf8(c.line)) << c.mode;
    }
}

TEST_F(SessionTranslators, SummaryWithOutcomeAndInPolish) {
    SessionFields session;
    session.hitCount = 7;
    session.points = 31;
    session.outcome = "SESJA UKOŃCZONA — limit czasu";
    // The summary is not rebuilt in Polish, so neither the counts nor the outcome set above
    // appear.
    EXPECT_EQ(displayedArenaSummary(child, session), "podsumowanie po polsku");
    useEnglish();
    // The outcome is translated through the table and put before the line built from the numbers.
    EXPECT_EQ(displayedArenaSummary(child, session),
              localizedLiteral(child, "SESJA UKOŃCZONA — limit czasu") + " • 7/9 targets • 31/45 pts");
    EXPECT_EQ(displayedArenaSummary(&outside, session), "podsumowanie po polsku");
}

TEST_F(SessionTranslators, ModeLabelPartByPart) {
    SessionFields session;
    session.modeText = "Ekspozycja 3 s / przerwa 2 s";
    EXPECT_EQ(displayedArenaMode(child, session), "Ekspozycja 3 s / przerwa 2 s");
    useEnglish();
    // The label is split at " / " and each part is translated by itself, so an unknown part stays
    // Polish beside a translated one: "Przejście / nieznana część" gives "Walk / nieznana część".
    // Numbers are carried over, and an empty label stays empty.
    const struct {
        const char* polish;
        QString english;
    } cases[] = {
        {"Ekspozycja 3 s / przerwa 2 s", "Exposure 3 s / break 2 s"},
        {"Wahadło / rozmiar 80%", localizedLiteral(child, "Wahadło") + " / size 80%"},
        {"limit: 10 strzałów", "limit: 10 shots"},
        {"limit: 2 min", "limit: 2 min"},
        {"tempo 1.5x / 5 rund / 12 strzałów / co 3 s", "speed 1.5x / 5 rounds / 12 shots / every 3 s"},
        {"Przejście / nieznana część", "Walk / nieznana część"},
        {"", ""},
    };
    for (const auto& c : cases) {
        session.modeText = c.polish;
        EXPECT_EQ(displayedArenaMode(child, session), c.english) << c.polish;
    }
}

TEST_F(SessionTranslators, SourceThroughTheTable) {
    SessionFields session;
    session.source = "mysz";
    EXPECT_EQ(displayedArenaSource(child, session), "mysz");
    useEnglish();
    const struct {
        const char* polish;
        const char* english;
    } cases[] = {
        {"brak strzałów", "no shots"}, {"mieszane", "mixed"}, {"mysz", "mouse"}, {"laser", "laser"}, {"demo", "demo"}};
    for (const auto& c : cases) {
        session.source = c.polish;
        EXPECT_EQ(displayedArenaSource(child, session), QString::fromUtf8(c.english));
    }
}

TEST_F(SessionTranslators, HintsAndGuides) {
    // The help text is made up and in no table, so the English hint for this scene can only come
    // from its storage key.
    const SceneFields tunnel("drill_tunnel_sessions", "Dowolny polski opis tunelu.");
    const SceneFields unknown("steel_arena_sessions", "Opis, którego nie ma w tabeli.");
    // Shares its key with the scene above, which has no hint of its own, but its help text is a
    // table key and becomes "CANCEL".
    const SceneFields keyed("steel_arena_sessions", "ANULUJ");
    const AppLocalizationsPl polish;
    const AppLocalizationsEn english;

    EXPECT_EQ(displayedReactiveHint(child, tunnel), "Dowolny polski opis tunelu.");
    EXPECT_EQ(displayedReactiveGuide(child, tunnel),
              polish.reactiveGuidePrefix() + "Dowolny polski opis tunelu." + polish.reactiveGuideSuffix());
    // Without a scope the guide still gets its opening and closing words, in Polish.
    EXPECT_EQ(displayedReactiveGuide(&outside, tunnel),
              polish.reactiveGuidePrefix() + "Dowolny polski opis tunelu." + polish.reactiveGuideSuffix());

    useEnglish();
    EXPECT_EQ(displayedReactiveHint(child, tunnel), english.reactiveHintDrillTunnel());
    // The line above takes its expected value from the localisation class; this one pins the
    // wording itself.
    EXPECT_TRUE(english.reactiveHintDrillTunnel().startsWith("The target approaches from the far end"));
    EXPECT_EQ(displayedReactiveHint(child, unknown), "Opis, którego nie ma w tabeli.");
    EXPECT_EQ(displayedReactiveHint(child, keyed), "CANCEL");
    EXPECT_EQ(displayedReactiveHint(&outside, tunnel), "Dowolny polski opis tunelu.");
    EXPECT_EQ(displayedReactiveGuide(child, tunnel),
              english.reactiveGuidePrefix() + english.reactiveHintDrillTunnel() + english.reactiveGuideSuffix());
    // The frame is English even though the description inside it has no translation.
    EXPECT_EQ(displayedReactiveGuide(child, unknown),
              english.reactiveGuidePrefix() + "Opis, którego nie ma w tabeli." + english.reactiveGuideSuffix());
}

}  // namespace
}  // namespace tarvona
