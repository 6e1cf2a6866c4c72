/*
 * Assembles what the scene shell needs to run a challenge: texts, painters, the settings opener
 * and the panel, all bound to one model. The model is handed over through createModel, while the
 * opener and the backdrop painter keep only a plain pointer or reference to it, so they are usable
 * only as long as its new owner keeps it alive. Panel, status and hint texts are worked out from
 * the model's state when asked for.
 */
#include "app/challenges/challenge_scene.h"

#include <QPainter>

#include "app/challenges/challenge_model.h"
#include "app/challenges/challenge_painter.h"
#include "app/challenges/challenge_settings_dialog.h"
#include "app/challenges/challenge_store.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/scene_text_panel.h"
#include "app/stage/core/enum_names.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

std::string helpOf(ChallengeKind kind) {
    switch (kind) {
        case ChallengeKind::field:
            return "Trzy stanowiska: stal, tarcze IPSC, ruchome cele. Na każdym traf trzy cele. Zmiana stanowiska "
                   "następuje po komplecie trafień albo upływie czasu. Podczas przejścia nie strzelasz — aplikacja "
                   "ignoruje wejście. Czas ogólny obejmuje przejścia, a podsumowanie pokaże czas i wynik każdego "
                   "stanowiska oddzielnie. Trafienie w stal: 5 pkt, IPSC: strefy 5/3/1. Przejścia są animacją "
                   "widoku, nie wymagają chodzenia przed ekranem.";
        case ChallengeKind::cascade:
            return "Traf aktywny złoty talerz. Jego upadek zwalnia linkę, która po opóźnieniu podnosi następny cel. "
                   "Nieaktywne talerze i mechanizmy nie punktują. Możesz wybrać kolejność losową lub od lewej do "
                   "prawej, opóźnienie, rozmiar i limit czasu. Każdy trafiony talerz: 5 pkt.";
        case ChallengeKind::memory:
            return "Po sygnale obserwuj podświetlenia i zapamiętaj kolejność. Podczas pokazu strzały są ignorowane. "
                   "Gdy pojawi się ODTWÓRZ SEKWENCJĘ, traf cele w zapamiętanej kolejności. Błędny cel jest pudłem "
                   "i nie przesuwa sekwencji; poprawny daje 5 pkt. Ustaw długość 3–6 celów, tempo podświetlania i "
                   "czas na odpowiedź.";
    }
    return {};
}

// The challenge settings dialog over the screen; saved settings become the
// model's and take effect at the shell's reset.
auto settingsOpener(ChallengeModel* model, ChallengeStore& store) {
    // store is itself a reference, so capturing it by reference binds to the caller's object and
    // stays good after this function returns. The model is captured as a bare pointer, which does
    // not keep it alive.
    return [model, &store](QWidget* screen, std::function<void(SceneSettingsApply)> done) {
        const auto closed = [model, done](std::optional<ChallengeSettings> settings) {
            if (!settings) return done({});
            // Only a copy of the settings travels in the closure; the model keeps its old ones
            // until the receiver of done runs it.
            done([model, settings = *settings] { model->settings = settings; });
        };
        // open gives null when no dialog came up; done is then answered here with nothing to
        // apply, so that the screen is not left waiting.
        if (!ChallengeSettingsDialog::open(screen, model->kind, model->settings, store, screen, closed)) done({});
    };
}

QWidget* challengePanel(ArenaModel& scene) {
    // The cast is unchecked and holds because the same definition's createModel supplies a
    // ChallengeModel. The text closure keeps this reference, so the model must outlive the panel's
    // use of it.
    const auto& model = static_cast<const ChallengeModel&>(scene);
    return new SceneTextPanel(
        scene, [&model] { return QString::fromStdString(challengePanelText(model)); },
        {.fontSize = 12, .lineHeight = 1.6, .rightInset = 260, .pointerPasses = true, .bold = true,
         .statusLines = true});
}

int targetsOf(const ChallengeModel& model) {
    switch (model.kind) {
        case ChallengeKind::field:
            return ChallengeModel::slotCount;
        case ChallengeKind::memory:
            return model.settings.length;
        // The cascade leaves the switch for the plate count below, which also serves a value that
        // no case names.
        case ChallengeKind::cascade:
            break;
    }
    return ArenaModel::plateCount;
}

}  // namespace

// The wait for the signal is tested first, so its prompt wins over a finish time. A finished
// memory run of length 4 with 3 cleared reads "KONIEC • 3/4 CELÓW".
std::string challengePanelText(const ChallengeModel& model) {
    if (model.awaitSignal) return "START, GDY JESTEŚ GOTOWY";
    if (!model.finishedAt) return model.stageLabel();
    return "KONIEC • " + std::to_string(model.cleared()) + "/" + std::to_string(targetsOf(model)) + " CELÓW";
}

std::string challengeHint(const ChallengeModel& model) {
    if (model.travelling()) return "Zaczekaj na nowe stanowisko";
    if (model.observing()) return "Jeszcze nie strzelaj — obserwuj światła";
    return "Trafiaj aktywne cele";
}

std::shared_ptr<const ReactiveSceneDefinition> challengeScene(ChallengeKind kind, QImage image,
                                                              std::unique_ptr<ChallengeModel> model,
                                                              ChallengeStore& store) {
    const ChallengeInfo info = ChallengeInfo::of(kind);
    // Taken before the model is moved into createModel below, after which the local pointer is
    // null. The opener and the backdrop painter go on using this address.
    ChallengeModel* shown = model.get();
    // Shared so that copies of the paint closure refer to one painter and its picture, which live
    // as long as any copy does.
    auto environment = std::make_shared<const ChallengeEnvironmentPainter>(std::move(image), *shown);
    return std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
        .openSettings = settingsOpener(shown, store),
        .overlay = [](ArenaModel& scene, std::function<void()>) { return challengePanel(scene); },
        .impactSound = kind == ChallengeKind::cascade,
        .modeToggle = false,
        .statusText = [](const ArenaModel& scene) { return static_cast<const ChallengeModel&>(scene).stageLabel(); },
        .hintText = [](const ArenaModel& scene) -> std::optional<std::string> {
            return challengeHint(static_cast<const ChallengeModel&>(scene));
        },
        .staticLabel = "STATYCZNE",
        .title = upperCaseText(info.title),
        .subtitle = info.subtitle,
        .sceneLabel = "SPORT / " + upperCaseText(enumName(challengeKindNames, kind)),
        .category = "SPORT",
        .storageKey = info.storageKey,
        .motionLabel = "WAHADŁO",
        .hitSound = "steelHit",
        .help = helpOf(kind),
        .createModel = handOverOnce(std::move(model)),
        .environment = [environment](QPainter& canvas, QSizeF size) { environment->paint(canvas, size); },
        .targetsPainter = targetsPainterOf<ChallengeTargetsPainter, ChallengeModel>(),
    });
}

}  // namespace tarvona
