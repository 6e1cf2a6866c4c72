// The zone editor over the home, on a picture target of the caller's with its rules.

#include <QCoreApplication>
#include <QMouseEvent>
#include <cmath>
#include <filesystem>

#include "app/main/trainer_home_screen.h"
#include "app/stage/core/custom_target_format_error.h"
#include "app/training/custom_target_editor.h"
#include "app/training/custom_target_picture_area.h"
#include "app/ui/tarvona_system_app.h"
#include "engine/core/file_store.h"
#include "engine/core/json.h"
#include "tools/qt/screenshot/screenshot_registry.h"

namespace tarvona {
namespace {

const ScreenshotOptionRegistrar pictureOption =
    ScreenshotOptionRegistrar::callerPath("picture", "zone-editor: the target's picture file");
const ScreenshotOptionRegistrar rulesOption = ScreenshotOptionRegistrar::callerPath(
    "rules", "zone-editor: the target's rules, a JSON file as tvs-score --rules reads it");
const ScreenshotOptionRegistrar selectOption("select", true, "zone-editor: the zone row N (from 0) clicked");

CustomTargetRules rulesFromFile(const std::string& path) {
    const auto text = readWholeFile(path);
    // Reading, parsing and interpreting fail separately, and each failure becomes a
    // ScreenshotFailure that names the path.
    if (!text) throw ScreenshotFailure("cannot read " + path);
    const auto json = parseJson(*text);
    if (!json) throw ScreenshotFailure(path + " is not JSON");
    // Valid JSON can still break the format of the rules. The format error is rethrown with the
    // path in front of its text; exceptions of other types pass through unchanged.
    try {
        return CustomTargetRules::fromJson(*json);
    } catch (const CustomTargetFormatError& error) {
        throw ScreenshotFailure(path + ": " + error.what());
    }
}

const ScreenshotRegistrar zoneEditor(
    ScreenshotKind::dialog, "zone-editor",
    "the zone editor of a picture target: --picture FILE, its zones from --rules FILE, the row --select N clicked",
    [](ScreenshotContext& context) {
        // The picture is required, and both it and the rules are dealt with before the editor
        // opens, so a bad rules file ends the run early.
        const std::optional<std::string> picture = context.option("picture");
        if (!picture) throw ScreenshotFailure("zone-editor needs --picture FILE");
        TargetTypeDefinition type;
        // The name is the file name without folder and last extension: "shots/plate.png" gives
        // "plate".
        type.name = std::filesystem::path(*picture).stem().string();
        type.imageSource = *picture;
        // Without --rules the definition keeps the customRules it was constructed with.
        if (const auto rules = context.option("rules")) type.customRules = rulesFromFile(*rules);

        auto* screen = context.root.findChild<TrainerHomeScreen*>();
        if (!screen) throw ScreenshotFailure("the trainer home was not found");
        CustomTargetEditorDialog* editor = CustomTargetEditorDialog::open(screen, type, nullptr, {});
        if (!editor) throw ScreenshotFailure("the dialog layer was not found");
        // The rows are read and clicked after this wait, so they belong to an editor that has
        // loaded its picture.
        if (!context.pumpUntil([&] { return editor->isLoaded() && editor->pictureArea()->isVisible(); })) {
            throw ScreenshotFailure("the editor did not load its picture");
        }
        // The default -1 stands for "no row"; other negative numbers are treated alike and leave
        // the editor unclicked, without an error.
        const double row = context.numberOption("select", -1);
        if (row < 0) return;
        const QList<QWidget*> rows = editor->zoneRows();
        // Checked before the cast to int: with three zones 0, 1 and 2 pass, while 1.5 and 3 are
        // refused.
        if (row != std::floor(row) || row >= rows.size()) {
            throw ScreenshotFailure("--select is not a row of the " + std::to_string(rows.size()) + " zones");
        }
        QWidget* clicked = rows[int(row)];
        // The point lies 12 pixels from the row's left edge at half its height, so a row 40 pixels
        // high is clicked at (12, 20).
        const QPointF at(12, clicked->height() / 2.0);
        // A full click is a press followed by a release at the same point. Qt's buttons argument
        // is the state after the event, hence the left button for the press and none for the
        // release.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, clicked->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(clicked, &event);
        }
    });

}  // namespace
}  // namespace tarvona
