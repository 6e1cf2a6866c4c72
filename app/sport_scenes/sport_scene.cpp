/*
 * Assembles the scene definition of a sport kind from its texts, a model, a backdrop and the
 * settings stores. sportScene keeps a plain pointer to the model for the settings dialog and
 * passes the ownership on through createModel, so both work on one object. The counter, the
 * targets painter and the dialog each choose between SportingModel, for sporting clays, and
 * SportModel, for the other kinds. Kind and model therefore have to match: sportCounterText casts
 * by the kind alone, without a check.
 */
#include "app/sport_scenes/sport_scene.h"

#include <QPainter>
#include <QStringList>
#include <array>
#include <optional>

#include "app/clay_range/clay_settings_dialog.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/scene_text_panel.h"
#include "app/sport_scenes/sport_model.h"
#include "app/sport_scenes/sport_painter.h"
#include "app/sport_scenes/sport_settings_dialog.h"
#include "app/sport_scenes/sport_settings_store.h"
#include "app/sport_scenes/sporting_model.h"
#include "app/sport_scenes/sporting_painter.h"
#include "app/stage/core/enum_names.h"
#include "engine/core/letter_case.h"

namespace tarvona {

namespace {

const char* sportingSettingsTitle = "Sporting Clays — ustawienia";

// What the sport kinds' scenes differ in.
struct SportSceneTexts {
    const char* subtitle;
    const char* staticLabel;
    const char* motionLabel;
    bool impactSound;
    // False only for the duel, whose static and motion labels read the same.
    bool modeToggle;
    const char* help;
};

// The rows are found by the numeric value of the kind, so they have to stand in the order of the
// enum; a row in another place would give one kind the texts of another. The table is static,
// which keeps the returned reference valid after the call.
const SportSceneTexts& textsOf(SportKind kind) {
    static const std::array<SportSceneTexts, 5> rows{{
        {"Pięć talerzy / grawitacja / utrata równowagi", "STATYCZNE", "RUCH", true, true,
         "Strąć pięć stalowych talerzy. Gwiazda zaczyna w równowadze; po trafieniu grawitacja obraca pozostałe "
         "ramiona. Konstrukcja i spadające talerze nie punktują. W ustawieniach zmienisz tempo, rozmiar celów i "
         "limit czasu."},
        {"Popper uruchamia wahadło za przesłoną", "STATYCZNE", "RUCH", true, true,
         "Trzy pary: popper i wahadło. Traf najpierw małego poppera obok przesłony. Po jego upadku i opóźnieniu "
         "zostanie zwolnione wahadło. Traf je w odsłoniętej części lotu. Drewniane przesłony blokują trafienia. "
         "Ruch stopniowo wyhamowuje."},
        {"Jezioro / loty poprzeczne / zając", "STAŁY PROGRAM", "LOSOWE TORY", false, true,
         "Trzy wyrzutnie nad jeziorem. Losowy tor obejmuje loty z lewej i prawej, wysoki łuk oraz „zająca” "
         "toczącego się po ziemi. Tryb stały z kierunkiem losowym powtarza cztery rodzaje; wybrany kierunek "
         "ogranicza lot. Ustaw liczbę rzutek, strzałów lub czas, odstępy, dublety, prędkość i rozmiar. To trening "
         "punktowego trafienia laserem."},
        {"Szyny / obrotnice / własna kolejność", "STATYCZNE", "RUCH", true, true,
         "Sześć ponumerowanych celów na szynach, obrotnicach i podnośnikach. Aktywne cele mają jasną powierzchnię "
         "i zieloną lampkę. Wpisz własną kolejność 1–6 lub wybierz losowanie. Cykl powtarza się aż trafisz "
         "wszystkie cele albo skończy się czas. Osłony i mechanizmy nie punktują."},
        {"Dwa tory / wirtualny rywal / wyścig", "POJEDYNEK", "POJEDYNEK", true, false,
         "Twój tor jest po lewej, rywala po prawej. Strąć pięć białych talerzy, a potem złoty cel końcowy. "
         "Wcześniejszy strzał w złoty cel jest pudłem. Trafienia w tor rywala nie naliczają punktów. Wygrywa ten, "
         "kto pierwszy ukończy swój zestaw. Tempo adaptacyjne wykorzystuje ostatnie ukończone pojedynki; przy "
         "braku historii zaczyna od średniego poziomu."},
    }};
    // A kind added to the enum without a row makes at() throw std::out_of_range instead of reading
    // past the table.
    return rows.at(static_cast<std::size_t>(kind));
}

QString duelState(const SportModel& duel) {
    // outcome is an optional and, while empty, equals neither string, so a duel still running
    // falls through to the last text.
    if (duel.outcome == "duel_win") return QStringLiteral("WYGRANA");
    if (duel.outcome == "duel_loss") return QStringLiteral("RYWAL PIERWSZY");
    return QStringLiteral("ZŁOTY CEL NA KOŃCU");
}

// The dialog of the model's settings over the screen; saved settings become the
// model's. A random direction of the clays turns random trajectories on.
auto settingsOpener(SportKind kind, ArenaModel* model, ClaySettingsStore& clayStore, SportSettingsStore& store) {
    // The returned function is called long after this one has ended. It holds the model by pointer
    // and the stores by reference, so all of them must still exist whenever the dialog is opened.
    return [kind, model, &clayStore, &store](QWidget* screen, std::function<void(SceneSettingsApply)> done) {
        if (auto* clays = qobject_cast<SportingModel*>(model)) {
            const auto closed = [clays, done](std::optional<ClaySettings> settings) {
                // Without settings there is nothing to apply, and done is answered with an empty
                // function.
                if (!settings) return done({});
                // The new settings are copied into the function given to done. The model changes
                // when that function is called, not when the dialog closes, so the receiver
                // decides the moment.
                done([clays, settings = *settings] {
                    clays->settings = settings;
                    // This works both ways: a chosen direction sets motion to false even if it was
                    // true before.
                    clays->motion = settings.direction == ClayDirection::random;
                });
            };
            // A null result means that no dialog came up; done is then answered here, so that the
            // caller still gets its reply.
            if (!ClaySettingsDialog::open(screen, QString::fromUtf8(sportingSettingsTitle), clays->settings, clayStore,
                                          screen, closed)) {
                done({});
            }
            return;
        }
        // Sport scenes run on one of two model classes, so after the failed cast above this one
        // has to be a SportModel.
        auto* sport = static_cast<SportModel*>(model);
        const auto closed = [sport, done](std::optional<SportSettings> settings) {
            if (!settings) return done({});
            done([sport, settings = *settings] { sport->settings = settings; });
        };
        if (!SportSettingsDialog::open(screen, kind, sport->settings, store, screen, closed)) done({});
    };
}

SceneTargetsPaint targetsOf(ArenaModel& model) {
    // No kind is passed in here, so the model itself is asked for its class. The painter is copied
    // into the closure because the local one ends with this function.
    if (const auto* clays = qobject_cast<const SportingModel*>(&model)) {
        const SportingPainter painter(*clays);
        return {[painter](QPainter& canvas, QSizeF size) { painter.paint(canvas, size); }};
    }
    const SportTargetsPainter painter(static_cast<const SportModel&>(model));
    return {[painter](QPainter& canvas, QSizeF size) { painter.paint(canvas, size); }};
}

}  // namespace

QString sportCounterText(SportKind kind, const ArenaModel& model) {
    if (kind == SportKind::sporting) {
        const auto& clays = static_cast<const SportingModel&>(model);
        // Each arg() fills the lowest numbered marker still left, so the calls must keep the order
        // of the text: launched, hit, escaped.
        return QStringLiteral("WYRZUCONE %1  •  TRAFIONE %2  •  ODLECIAŁY %3")
            .arg(clays.launched())
            .arg(clays.cleared())
            .arg(clays.escaped());
    }
    const auto& sport = static_cast<const SportModel&>(model);
    if (kind == SportKind::duel) {
        return QStringLiteral("TY %1 : %2 RYWAL  •  %3").arg(sport.cleared()).arg(sport.rivalHits()).arg(duelState(sport));
    }
    if (kind == SportKind::mechanical) {
        QStringList order;
        // A cycleOrder of {2, 0, 4, 1, 5, 3} reads "3 → 1 → 5 → 2 → 6 → 4".
        for (int target : sport.cycleOrder) order.append(QString::number(target + 1));
        return QStringLiteral("KOLEJNOŚĆ ") + order.join(QStringLiteral(" → "));
    }
    return QStringLiteral("%1/%2 CELÓW").arg(sport.cleared()).arg(sport.goalCount());
}

std::shared_ptr<const ReactiveSceneDefinition> sportScene(SportKind kind, QImage image, ClaySettingsStore& clayStore,
                                                          std::unique_ptr<ArenaModel> model, SportSettingsStore& store) {
    const SportInfo info = SportInfo::of(kind);
    const SportSceneTexts& texts = textsOf(kind);
    // Taken before the move below empties model. The object stays where it is when its owner
    // changes, so the pointer holds until the final owner deletes it.
    ArenaModel* shown = model.get();
    // A unique_ptr captured directly would make the createModel lambda move-only, which
    // std::function does not accept. Through the shared holder all copies of the lambda give out
    // the same model: the first call takes it and a later call returns null.
    auto handed = std::make_shared<std::unique_ptr<ArenaModel>>(std::move(model));
    auto environment = std::make_shared<const SportEnvironmentPainter>(std::move(image));
    return std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
        .openSettings = settingsOpener(kind, shown, clayStore, store),
        .overlay =
            [kind](ArenaModel& scene, std::function<void()>) -> QWidget* {
            // The text is passed as a function over the live model, so it gives the counts of the
            // moment it is called, not those of the panel's creation.
            return new SceneTextPanel(scene, [kind, &scene] { return sportCounterText(kind, scene); },
                                      {.fontSize = 11, .pointerPasses = true});
        },
        .impactSound = texts.impactSound,
        .modeToggle = texts.modeToggle,
        .staticLabel = texts.staticLabel,
        .title = upperCaseText(info.displayName),
        .subtitle = texts.subtitle,
        .sceneLabel = "SPORT / " + upperCaseText(enumName(sportKindNames, kind)),
        .category = "SPORT",
        .storageKey = info.storageKey,
        .motionLabel = texts.motionLabel,
        .hitSound = "steelHit",
        .help = texts.help,
        // Handed over once: the controller that asks owns it.
        .createModel = [handed]() -> std::unique_ptr<ArenaModel> { return std::move(*handed); },
        .environment = [environment](QPainter& canvas, QSizeF size) { environment->paint(canvas, size); },
        .targetsPainter = targetsOf,
    });
}

}  // namespace tarvona
