// The settings dialogs of the scenario games, opened over whatever is shown, with
// the stores of the fixture home (the defaults without one).
#include <string>

#include "app/animated_drills/drill_settings_dialog.h"
#include "app/animated_drills/drill_store.h"
#include "app/challenges/challenge_settings_dialog.h"
#include "app/challenges/challenge_store.h"
#include "app/city_walk/city_settings_dialog.h"
#include "app/city_walk/city_settings_store.h"
#include "app/clay_range/clay_settings_dialog.h"
#include "app/clay_range/clay_settings_store.h"
#include "app/ui/tarvona_system_app.h"
#include "app/sport_scenes/sport_settings_dialog.h"
#include "app/sport_scenes/sport_settings_store.h"
#include "app/stage/core/enum_names.h"
#include "app/walk_route/patrol_settings_dialog.h"
#include "app/walk_route/patrol_store.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

// Opens six settings dialogs, with one option that selects the variant of each. Every setup reads
// --game-kind, makes the store that belongs to the choice and passes it to openWithStored. That
// helper loads the stored settings, waits for the result and only then calls back to open the
// dialog, which receives the settings and the store. The store therefore has to live longer than
// the setup that made it. An unknown kind, a load that fails and a dialog that does not open all
// end in a ScreenshotFailure.
const ScreenshotOptionRegistrar gameKindOption(
    "game-kind", true,
    "drill-settings, challenge-settings, sport-settings: the kind by value name (the first kind without it); "
    "clay-settings: \"sporting\" for the sporting-clays scene; patrol-settings: \"range\" for the range journey; "
    "city-settings: \"time\" for the time mode");

// The kind named by --game-kind; the first kind without the option.
template <typename Kind, std::size_t N>
Kind chosenKind(const ScreenshotContext& context, const std::array<std::string_view, N>& names) {
    const auto name = context.option("game-kind");
    // The first kind is the one with the value 0, so the enum has to have an enumerator there.
    if (!name) return static_cast<Kind>(0);
    const auto kind = enumFromName<Kind>(names, *name);
    // A misspelt name fails instead of falling back to the first kind, which would give a picture
    // of the wrong dialog.
    if (!kind) throw ScreenshotFailure("unknown --game-kind \"" + *name + "\"");
    return *kind;
}

// Loads the stored settings of store (waiting for the file queue) and opens the dialog with them.
template <typename Store, typename Open>
void openWithStored(ScreenshotContext& context, Store* store, Open open) {
    // The type comes from what store->current() returns, so one helper serves all the stores here.
    // The outer optional tells "no answer yet" from an answer that holds an error.
    std::optional<SettingsLoad<std::decay_t<decltype(store->current())>>> loaded;
    store->load([&loaded](auto result) { loaded = std::move(result); });
    // Pumping the event loop gives the callback the chance to arrive; loaded is filled only there.
    if (!context.pumpUntil([&] { return loaded.has_value(); })) throw ScreenshotFailure("the settings did not load");
    // An answer has come, but it may carry an error text in place of settings.
    if (!loaded->settings) throw ScreenshotFailure("the settings file is unreadable: " + loaded->error);
    // The result of open is only tested for truth. The settings it gets live inside loaded, which
    // ends with this function.
    if (!open(*loaded->settings)) throw ScreenshotFailure("the dialog layer was not found");
}

const ScreenshotRegistrar drillSettings(ScreenshotKind::dialog, "drill-settings",
                                        "the settings of an animated drill (--game-kind)",
                                        [](ScreenshotContext& context) {
                                            const auto kind = chosenKind<DrillKind>(context, drillKindNames);
                                            // The smart pointer gives the store up because the
                                            // dialog works with *store and stays open after this
                                            // lambda; a store destroyed here would leave it a
                                            // dangling reference.
                                            DrillStore* store = DrillStore::local(kind, &context.root).release();
                                            openWithStored(context, store, [&](const DrillSettings& settings) {
                                                // The same kind goes to the store and to the dialog,
                                                // so that the settings loaded fit the dialog that
                                                // shows them.
                                                return DrillSettingsDialog::open(&context.root, kind, settings, *store,
                                                                                 nullptr, {});
                                            });
                                        });

const ScreenshotRegistrar challengeSettings(
    ScreenshotKind::dialog, "challenge-settings", "the settings of a challenge (--game-kind)",
    [](ScreenshotContext& context) {
        const auto kind = chosenKind<ChallengeKind>(context, challengeKindNames);
        // Released for the same reason as the drill store: the dialog goes on using it after the
        // setup.
        ChallengeStore* store = ChallengeStore::local(kind, &context.root).release();
        openWithStored(context, store, [&](const ChallengeSettings& settings) {
            return ChallengeSettingsDialog::open(&context.root, kind, settings, *store, nullptr, {});
        });
    });

const ScreenshotRegistrar sportSettings(ScreenshotKind::dialog, "sport-settings",
                                        "the settings of a sport scene (--game-kind, not sporting)",
                                        [](ScreenshotContext& context) {
                                            const auto kind = chosenKind<SportKind>(context, sportKindNames);
                                            // Tested after the name lookup and before a store is
                                            // made: an unknown name gets the general message,
                                            // while this kind gets one that names the right
                                            // dialog.
                                            if (kind == SportKind::sporting)
                                                throw ScreenshotFailure("sporting clays use clay-settings");
                                            SportSettingsStore* store =
                                                SportSettingsStore::local(kind, &context.root).release();
                                            openWithStored(context, store, [&](const SportSettings& settings) {
                                                return SportSettingsDialog::open(&context.root, kind, settings, *store,
                                                                                 nullptr, {});
                                            });
                                        });

const ScreenshotRegistrar claySettings(
    ScreenshotKind::dialog, "clay-settings", "the clay settings of the clay range (--game-kind sporting)",
    [](ScreenshotContext& context) {
        const auto option = context.option("game-kind");
        // "sporting" is the one value let through, so below this line the mere presence of the
        // option means the sporting scene.
        if (option && *option != "sporting") throw ScreenshotFailure("unknown --game-kind \"" + *option + "\"");
        const bool sporting = option.has_value();
        // Both factories have to return the same smart pointer type to meet in one conditional
        // expression; release() then applies to whichever was called.
        ClaySettingsStore* store =
            (sporting ? ClaySettingsStore::sportingClays(&context.root) : ClaySettingsStore::local(&context.root))
                .release();
        // Follows the same flag as the store, so that the title and the loaded settings belong
        // together.
        const QString title =
            sporting ? QStringLiteral("Sporting Clays — ustawienia") : QStringLiteral("Rzutki — ustawienia sesji");
        openWithStored(context, store, [&](const ClaySettings& settings) {
            return ClaySettingsDialog::open(&context.root, title, settings, *store, nullptr, {});
        });
    });

const ScreenshotRegistrar patrolSettings(
    ScreenshotKind::dialog, "patrol-settings",
    "the settings of the forest patrol (--game-kind range: the range journey)", [](ScreenshotContext& context) {
        const auto option = context.option("game-kind");
        if (option && *option != "range") throw ScreenshotFailure("unknown --game-kind \"" + *option + "\"");
        // No option gives the forest patrol, "range" gives the range journey, and any other value
        // has already failed above.
        const bool range = option.has_value();
        // The range journey has a settings file of its own, while the patrol uses the store's
        // default. Both branches yield a raw pointer, one from new and one from release().
        PatrolStore* store = range ? new PatrolStore(gameSettingsFile("journey_range_settings.json"), &context.root)
                                   : PatrolStore::local(&context.root).release();
        const QString name = range ? QStringLiteral("Tor terenowy — spacer") : QStringLiteral("Leśny patrol");
        openWithStored(context, store, [&](const PatrolSettings& settings) {
            // The dialog is told of the range journey by the flag as well as by the name, so both
            // have to come from the same choice.
            return PatrolSettingsDialog::open(&context.root, settings, *store, range, name, nullptr, {});
        });
    });

const ScreenshotRegistrar citySettings(
    ScreenshotKind::dialog, "city-settings",
    "the session length of the crowd walk (--game-kind time: opened in the time mode)", [](ScreenshotContext& context) {
        const auto option = context.option("game-kind");
        if (option && *option != "time") throw ScreenshotFailure("unknown --game-kind \"" + *option + "\"");
        CitySettingsStore* store = CitySettingsStore::local(&context.root).release();
        // Takes its own copy of the settings, unlike the other dialogs, because the mode may be
        // changed before opening. Nothing here writes the change to the store.
        openWithStored(context, store, [&](CitySessionSettings settings) {
            // With "time" the dialog opens in the time mode whatever was stored; without the
            // option the stored mode stays.
            if (option) settings.mode = CitySessionMode::time;
            return CitySettingsDialog::open(&context.root, settings, *store, nullptr, {});
        });
    });

}  // namespace
}  // namespace tarvona
