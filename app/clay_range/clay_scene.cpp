/*
 * Puts the clay range together as a scene definition: texts, painters, counter panel and settings
 * dialog around one ClayModel. The model is owned by the definition until createModel gives it
 * away, while the settings opener keeps a plain pointer to it. The opener must therefore not run
 * after the model's new owner has destroyed it, and the store must outlive the opener too.
 */
#include "app/clay_range/clay_scene.h"

#include <QPainter>
#include <optional>

#include "app/clay_range/clay_model.h"
#include "app/clay_range/clay_painter.h"
#include "app/clay_range/clay_settings_dialog.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/l10n/app_language.h"
#include "app/scene/reactive_scene_definition.h"
#include "app/scene/scene_text_panel.h"

namespace tarvona {

namespace {

const char* settingsTitle = "Rzutki — ustawienia sesji";

// The clay settings dialog over the screen; saved settings become the model's,
// and a random direction turns random trajectories on.
auto settingsOpener(ClayModel* model, ClaySettingsStore& store) {
    // The caller gets an answer through done on each path: an empty one when the dialog is closed
    // without settings or does not open, otherwise a function that applies them.
    return [model, &store](QWidget* screen, std::function<void(SceneSettingsApply)> done) {
        const auto closed = [model, done](std::optional<ClaySettings> settings) {
            if (!settings) return done({});
            // Nothing changes in the model until the caller runs this function. It carries its own
            // copy of the settings because the dialog's result is gone by then.
            done([model, settings = *settings] {
                model->settings = settings;
                // A fixed direction such as left also switches random trajectories off.
                model->motion = settings.direction == ClayDirection::random;
            });
        };
        if (!ClaySettingsDialog::open(screen, QString::fromUtf8(settingsTitle), model->settings, store, screen, closed)) {
            done({});
        }
    };
}

QWidget* counterPanel(ArenaModel& model) {
    const auto& clays = static_cast<const ClayModel&>(model);
    // The language is read once, when the panel is made; the text function keeps that choice while
    // it reads the counts anew at each call.
    const bool english = AppLanguage::selected().languageCode() == QLatin1String("en");
    return new SceneTextPanel(model, [&clays, english] { return clayCounterText(clays, english); },
                              {.fontSize = 11, .lineHeight = 1.6, .pointerPasses = true});
}

}  // namespace

QString clayCounterText(const ClayModel& model, bool english) {
    const QString launched = english ? QStringLiteral("LAUNCHED") : QStringLiteral("WYRZUCONE");
    const QString hit = english ? QStringLiteral("HIT") : QStringLiteral("TRAFIONE");
    const QString escaped = english ? QStringLiteral("ESCAPED") : QStringLiteral("ODLECIAŁY");
    // Each arg call fills the lowest marker left, so the calls must keep this order. With 5
    // launched, 3 hit and 1 escaped, the Polish text is "WYRZUCONE 5   •   TRAFIONE 3" over
    // "ODLECIAŁY 1".
    return QStringLiteral("%1 %2   •   %3 %4\n%5 %6")
        .arg(launched)
        .arg(model.launched())
        .arg(hit)
        .arg(model.cleared())
        .arg(escaped)
        .arg(model.escaped());
}

std::shared_ptr<const ReactiveSceneDefinition> clayScene(QImage image, std::unique_ptr<ClayModel> model,
                                                         ClaySettingsStore& store) {
    // Taken before the move below, which leaves model null.
    ClayModel* shown = model.get();
    // A lambda that captured the unique_ptr itself could not be copied. Through the shared_ptr the
    // copies share one slot, so the first createModel call empties it and later calls return null.
    auto handed = std::make_shared<std::unique_ptr<ClayModel>>(std::move(model));
    auto environment = std::make_shared<const ClayEnvironmentPainter>(std::move(image));
    return std::make_shared<const ReactiveSceneDefinition>(ReactiveSceneDefinition::Fields{
        .openSettings = settingsOpener(shown, store),
        .overlay = [](ArenaModel& scene, std::function<void()>) { return counterPanel(scene); },
        .impactSound = false,
        .modeToggle = true,
        .staticLabel = "STAŁY TOR",
        .title = "RZUTKI — CLAY RANGE",
        .subtitle = "Otwarta przestrzeń. Pomarańczowe cele w locie.",
        .sceneLabel = "RZUTKI / SPORT",
        .category = "SPORT",
        .storageKey = "clay_range_sessions",
        .motionLabel = "LOSOWY TOR",
        .hitSound = "paperHit",
        .help = "Trafiaj pomarańczowe rzutki w locie. Trafiona rozpada się, a drugi strzał w jej odłamki jest "
                "pudłem. Maszyna i teren nie punktują. W Ustawieniach sesji wybierz limit rzutek, strzałów lub "
                "czasu, stałe albo losowe odstępy, kierunek, prędkość i dublety. Sesja na liczbę rzutek czeka na "
                "zakończenie ostatniego lotu. START dopiero, gdy jesteś gotowy.",
        // Handed over once: the controller that asks owns it.
        .createModel = [handed]() -> std::unique_ptr<ArenaModel> { return std::move(*handed); },
        .environment = [environment](QPainter& canvas, QSizeF size) { environment->paint(canvas, size); },
        .targetsPainter =
            [](ArenaModel& scene) -> SceneTargetsPaint {
            // The cast holds because createModel hands out nothing but a ClayModel. The painter is
            // copied into the returned function but refers to the scene, which must outlive that
            // function.
            const ClayTargetsPainter painter(static_cast<const ClayModel&>(scene), true);
            return {[painter](QPainter& canvas, QSizeF size) { painter.paint(canvas, size); }};
        },
    });
}

}  // namespace tarvona
