/*
 * Builds the definition through which the scene shell runs a drill: its texts, settings dialog,
 * panel and painters, all tied to one DrillModel. drillScene receives the model, keeps its address
 * for the callbacks and passes ownership on through createModel. The callbacks that are given an
 * ArenaModel cast it down to DrillModel without a check, so the definition fits only the model it
 * hands out. The panel and hint texts are worked out from the model's state at each call and store
 * nothing themselves.
 */
#include "app/animated_drills/drill_scene.h"

#include <QPainter>

#include "app/animated_drills/drill_model.h"
#include "app/animated_drills/drill_painter.h"
#include "app/animated_drills/drill_settings_dialog.h"
#include "app/animated_drills/drill_store.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/scene_text_panel.h"
#include "app/stage/core/enum_names.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

// The texts repeat rules that are kept elsewhere, such as five shots a round and 5 points a hit,
// so a change of those rules has to be carried over here by hand. The empty string at the end is
// reached only by a value without a case.
std::string helpOf(DrillKind kind) {
    switch (kind) {
        case DrillKind::biathlon:
            return "W każdej rundzie masz pięć strzałów do pięciu czarnych pól. Trafienie zamyka białą przesłonę; "
                   "kolejne trafienie zamkniętego pola jest pudłem. Runda kończy się po pięciu strzałach albo po "
                   "upływie czasu. Po krótkim resecie rozpoczyna się następna. Ustaw liczbę rund, czas, rozmiar oraz "
                   "śnieg. Trafienie: 5 pkt. To trening inspirowany biathlonem, bez części biegowej.";
        case DrillKind::tunnel:
            return "Tarcza podjeżdża z głębi hali, zatrzymuje się i wraca. Możesz trafić ją w czasie dojazdu lub "
                   "postoju. Pierwsze trafienie kończy próbę i uruchamia powrót. Podczas powrotu strzały są "
                   "ignorowane. Punktacja IPSC: 5/3/1. Ustaw liczbę rund, czas przejazdu, postoju i wielkość. "
                   "Perspektywa symuluje zmianę odległości; nie jest kalibracją w metrach.";
        case DrillKind::command:
            return "Po sygnale Dorvi wypowie kolor albo symbol. Czas na odpowiedź zacznie się po zakończeniu "
                   "komendy. Traf właściwy panel: 5 pkt. Błędny panel lub pudło zapisują się jako nietrafiony strzał "
                   "i nie kończą rundy. Po trafieniu albo upływie czasu panele obracają się i następuje nowa runda. "
                   "Komenda jest też widoczna na ekranie. Ustaw liczbę rund, limit odpowiedzi, losowanie, rodzaj "
                   "komendy i jej głośność.";
    }
    return {};
}

// The drill settings dialog over the screen; saved settings become the model's
// and take effect at the shell's reset.
auto settingsOpener(DrillModel* model, DrillStore& store) {
    // The opener keeps the model's address and a reference to the store, so both must still be
    // alive whenever the shell calls it.
    return [model, &store](QWidget* screen, std::function<void(SceneSettingsApply)> done) {
        const auto closed = [model, done](std::optional<DrillSettings> settings) {
            if (!settings) return done({});
            // The settings travel by value inside the function, so it can run after the dialog is
            // gone. The model stays untouched until then.
            done([model, settings = *settings] { model->settings = settings; });
        };
        // A null result means that no dialog came up; done is called here so that the shell gets
        // its answer on this path too.
        if (!DrillSettingsDialog::open(screen, model->kind, model->settings, store, screen, closed)) done({});
    };
}

// The drill panel: its first line, and the command's failure with its retry.
QWidget* drillPanel(ArenaModel& scene) {
    auto& model = static_cast<DrillModel&>(scene);
    auto* panel = new SceneTextPanel(
        model, [&model] { return QString::fromStdString(drillPanelText(model)); },
        {.fontSize = 12, .lineHeight = 1.6, .rightInset = 260, .pointerPasses = false, .bold = true,
         .statusLines = true});
    // The text is nullopt while the model has no commandError, so the alert has something to say
    // only after a failed command. The button goes straight to the model's retryCommand.
    panel->setAlert({.text = [&model]() -> std::optional<QString> {
                         if (!model.commandError) return std::nullopt;
                         return QString::fromStdString(*model.commandError);
                     },
                     .button = QStringLiteral("PONÓW KOMENDĘ"),
                     .press = [&model] { model.retryCommand(); }});
    return panel;
}

}  // namespace

// The order of the tests counts: waiting for the signal comes before everything else, and the
// result is given only once finishedAt is set.
std::string drillPanelText(const DrillModel& model) {
    if (model.awaitSignal) return "START, GDY JESTEŚ GOTOWY";
    if (!model.finishedAt) return model.stageLabel();
    // A biathlon round has fieldCount targets, a round of the other kinds has one. A tunnel run of
    // 10 rounds with 7 cleared therefore reads "KONIEC • 7/10 CELÓW".
    const int targets = model.settings.rounds * (model.kind == DrillKind::biathlon ? DrillModel::fieldCount : 1);
    return "KONIEC • " + std::to_string(model.cleared()) + "/" + std::to_string(targets) + " CELÓW";
}

std::string drillHint(const DrillModel& model) {
    switch (model.phase) {
        case DrillPhase::cue:
            return "Poczekaj na zakończenie komendy";
        case DrillPhase::between:
        case DrillPhase::returning:
            return "Zaczekaj na kolejną rundę";
        case DrillPhase::live:
            // Leaves the switch for the shared last line, which is the only hint that asks for
            // shots.
            break;
    }
    return "Trafiaj aktywne cele";
}

std::shared_ptr<const ReactiveSceneDefinition> drillScene(DrillKind kind, QImage image,
                                                          std::unique_ptr<DrillModel> model, DrillStore& store) {
    const DrillInfo info = DrillInfo::of(kind);
    // Taken before the model is moved into createModel. Moving the unique_ptr does not move the
    // object, so the address stays right for the painter and the settings opener.
    DrillModel* shown = model.get();
    // Shared with the environment callback, which keeps the painter alive. The painter itself only
    // refers to the model, so it must not paint once the model is destroyed.
    auto environment = std::make_shared<const DrillEnvironmentPainter>(*shown, std::move(image));
    return std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
        .openSettings = settingsOpener(shown, store),
        .overlay = [](ArenaModel& scene, std::function<void()>) { return drillPanel(scene); },
        .impactSound = kind == DrillKind::biathlon,
        .modeToggle = false,
        .statusText = [](const ArenaModel& scene) { return static_cast<const DrillModel&>(scene).stageLabel(); },
        .hintText = [](const ArenaModel& scene) -> std::optional<std::string> {
            return drillHint(static_cast<const DrillModel&>(scene));
        },
        .staticLabel = "STATYCZNE",
        .title = upperCaseText(info.title),
        .subtitle = info.subtitle,
        .sceneLabel = "SPORT / " + upperCaseText(enumName(drillKindNames, kind)),
        .category = "SPORT",
        .storageKey = info.storageKey,
        .motionLabel = "WAHADŁO",
        .hitSound = "steelHit",
        .help = helpOf(kind),
        .createModel = handOverOnce(std::move(model)),
        .environment = [environment](QPainter& canvas, QSizeF size) { environment->paint(canvas, size); },
        .targetsPainter = targetsPainterOf<DrillTargetsPainter, DrillModel>(),
    });
}

}  // namespace tarvona
