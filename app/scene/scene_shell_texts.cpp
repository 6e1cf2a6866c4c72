/*
 * Turns the state of a scene's controller into display texts: status block, start line, START
 * button, round label and shot cards. Nothing is kept between calls, so a caller asks again after
 * a change of the model or of the start sequence. The functions test states in a fixed order and
 * return at the first match, so moving a test changes which text wins when two states hold
 * together. Headline and detail are built separately, and an edit to one order should be checked
 * against the other to keep the two lines in agreement. Polish texts serve as keys that the
 * translators look up for the language of context.
 */
#include "app/scene/scene_shell_texts.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/scene/reactive_scene_controller.h"

namespace tarvona {

namespace {

// False as well when context has no localizations, so the texts composed here then come out in
// Polish.
bool english(const QWidget* context) {
    const AppLocalizations* texts = AppLocalizations::maybeOf(context);
    return texts && texts->languageCode() == QStringLiteral("en");
}

// Covers the same three phases as startSequenceArming; its callers ask that first. A phase added
// there but not here would give a blank headline while arming.
QString phaseWord(const QWidget* context, TimerStartPhase phase) {
    switch (phase) {
        case TimerStartPhase::voice: return displayedTrainingStatus(context, QStringLiteral("STRZELEC GOTÓW?"));
        case TimerStartPhase::waiting: return displayedTrainingStatus(context, QStringLiteral("OCZEKIWANIE NA SYGNAŁ"));
        case TimerStartPhase::signaling: return displayedTrainingStatus(context, QStringLiteral("START"));
        default: return {};
    }
}

// Gives the Polish key, not yet translated; sceneStatusHeadline passes it through
// localizedLiteral. A mode not named here gets the last line.
QString goalLine(const std::string& scoringMode) {
    if (scoringMode == "rings") return QStringLiteral("ODDAJ 10 STRZAŁÓW");
    if (scoringMode == "clays") return QStringLiteral("TRAFIAJ RZUTKI W LOCIE");
    if (scoringMode == "decision" || scoringMode == "survival") return QStringLiteral("PRZECIWNIK +5 • PIESI −10");
    return QStringLiteral("TRAF WSZYSTKIE CELE");
}

}  // namespace

// QString::number ignores the locale, so the separator is a point: 1.5 gives "1.50".
QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

bool startSequenceArming(const ReactiveSceneController& controller) {
    const TimerStartPhase phase = controller.startController().phase();
    return phase == TimerStartPhase::voice || phase == TimerStartPhase::waiting ||
           phase == TimerStartPhase::signaling;
}

SceneStatusHeadline sceneStatusHeadline(const QWidget* context, const ReactiveSceneController& controller) {
    const ArenaModel& model = controller.model();
    const TimerStartController& start = controller.startController();
    // A message from the start controller outranks the rest; sceneStatusDetail shows its wording
    // below this line.
    if (start.message()) return {localizedLiteral(context, QStringLiteral("SPRAWDŹ DŹWIĘK"))};
    if (startSequenceArming(controller)) return {phaseWord(context, start.phase())};
    // fromUtf8 is needed because the literals hold Polish letters beyond ASCII.
    const auto literal = [context](const char* polish) {
        return SceneStatusHeadline{localizedLiteral(context, QString::fromUtf8(polish))};
    };
    if (model.awaitSignal) return literal("GOTOWY DO STARTU");
    if (model.paused) return literal("PAUZA");
    // The ready time counts on the model's clock from the start of the run: with runStart 10 and
    // readyDelay 3 this shows until the clock reaches 13, when the later tests take over.
    if (model.clock - model.runStart < model.readyDelay) return literal("PRZYGOTUJ SIĘ");
    // The one result with finished set, which gives the line its large teal look.
    if (model.finishedAt) return {localizedLiteral(context, QStringLiteral("SERIA UKOŃCZONA")), true};
    if (model.demonstration) return literal("POKAZ AUTOMATYCZNY");
    // The function itself may be absent; the goal of the scoring mode then fills the line.
    if (const auto& statusText = controller.definition().statusText()) {
        return {displayedReactiveStatus(context, QString::fromStdString(statusText(model)))};
    }
    return {localizedLiteral(context, goalLine(model.scoringMode()))};
}

QString sceneStatusDetail(const QWidget* context, const ReactiveSceneController& controller) {
    const ArenaModel& model = controller.model();
    if (const auto& message = controller.startController().message()) {
        return localizedLiteral(context, QString::fromStdString(*message));
    }
    // Arming has no test of its own here, so during the start sequence the detail follows from the
    // model's state.
    if (model.awaitSignal) return localizedLiteral(context, QStringLiteral("Czas serii ruszy wraz z sygnałem timera"));
    if (model.finishedAt) {
        // accuracy() is printed as a percentage without scaling: 12.5 s at 87.4 reads "12.50 s  •
        // 87% celności".
        return twoDecimals(model.elapsed()) + QStringLiteral(" s  •  ") + QString::number(model.accuracy(), 'f', 0) +
               QStringLiteral("% ") + (english(context) ? QStringLiteral("accuracy") : QStringLiteral("celności"));
    }
    if (model.demonstration) {
        return localizedLiteral(context, QStringLiteral("Obserwuj ruch celów lub rozpocznij własną serię"));
    }
    // Two things may be missing, the hint function or the hint it returns; either way the general
    // click hint below is used.
    if (const auto& hintText = controller.definition().hintText()) {
        if (const auto hint = hintText(model)) return displayedReactiveStatus(context, QString::fromStdString(*hint));
    }
    // Both languages are spelled out here instead of going through the string table, so a change
    // of wording has to be made in both branches.
    if (english(context)) {
        return QStringLiteral("Click targets") +
               (controller.calibrationReady() ? QStringLiteral(" or use the calibrated laser") : QString());
    }
    return QStringLiteral("Klikaj w cele") +
           (controller.calibrationReady() ? QStringLiteral(" lub użyj skalibrowanego lasera") : QString());
}

// The phase word wins when the model awaits the signal at the same time.
QString sceneStartLine(const QWidget* context, const ReactiveSceneController& controller) {
    if (startSequenceArming(controller)) return phaseWord(context, controller.startController().phase());
    if (controller.model().awaitSignal) return localizedLiteral(context, QStringLiteral("GOTOWY DO STARTU"));
    return {};
}

// The label is returned in Polish whatever the language, so translating it is left to the caller.
QString startButtonLabel(const ReactiveSceneController& controller) {
    if (startSequenceArming(controller)) return QStringLiteral("PONÓW START");
    const ArenaModel& model = controller.model();
    if (model.demonstration || model.awaitSignal) return QStringLiteral("START SERII");
    return QStringLiteral("NOWA SERIA");
}

QString sceneRoundLabel(const QWidget* context, const ReactiveSceneController& controller) {
    const int rounds = controller.rounds();
    if (controller.model().demonstration || rounds <= 1) return {};
    // round() is printed as it comes, with no 1 added, unlike the target index on a shot card.
    return (english(context) ? QStringLiteral("ROUND ") : QStringLiteral("RUNDA ")) +
           QString::number(controller.round()) + QLatin1Char('/') + QString::number(rounds);
}

ShotCardTexts shotCardTexts(const QWidget* context, const ArenaShot& shot) {
    ShotCardTexts texts;
    texts.number = QLatin1Char('#') + QString::number(shot.number);
    // Tested before the target, so a no-shoot hit keeps its own word and is not marked as a miss
    // even if it carries no target.
    if (shot.noShoot) {
        texts.result = QStringLiteral("NO-SHOOT −10");
    } else if (!shot.target) {
        texts.result = QStringLiteral("MISS");
        texts.miss = true;
    } else {
        // Targets count from 0 in the model and from 1 on the card: target 0 reads "CEL 1".
        texts.result = localizedLiteral(context, QStringLiteral("CEL")) + QLatin1Char(' ') +
                       QString::number(*shot.target + 1);
    }
    // A shot without a split shows START in its place: "1.25 s  /  START", then for a shot at 2.00
    // "2.00 s  /  +0.75".
    texts.timing = twoDecimals(shot.time) + QStringLiteral(" s  /  ") +
                   (shot.split ? QLatin1Char('+') + twoDecimals(*shot.split) : QStringLiteral("START"));
    return texts;
}

}  // namespace tarvona
