#pragma once

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/l10n/core/reactive_scene_fields.h"

class QPainter;
class QWidget;

namespace tarvona {

class ArenaModel;

// Draws one layer of a scene into an area of the given size.
using ScenePaint = std::function<void(QPainter& canvas, QSizeF size)>;

// One part of a layer that its painter draws on: a rectangle in the layer's
// units that holds everything drawn for one thing (antialiased edges, strokes
// and blur included), and a number that differs whenever what is drawn there
// may differ.
struct ScenePaintedArea {
    QRectF rect;
    std::uint64_t look = 0;
    bool operator==(const ScenePaintedArea&) const = default;
};

// Where a layer of the given size is painted at its model's present state.
using ScenePaintedAreas = std::function<std::vector<ScenePaintedArea>(QSizeF size)>;

// The targets layer's painter. With its areas the layer repaints only the
// areas that changed from one model notification to the next; without them it
// repaints everything each time.
struct SceneTargetsPaint {
    SceneTargetsPaint(ScenePaint paint = {}, ScenePaintedAreas areas = {})
        : paint(std::move(paint)), areas(std::move(areas)) {}
    ScenePaint paint;
    ScenePaintedAreas areas;
};

// Applies a game's new scene settings; empty when its dialog was cancelled or failed.
using SceneSettingsApply = std::function<void()>;

// Everything that makes one animated scene out of the common scene shell: its
// texts, its storage key, its sounds, the factory of its model, its two painters
// and its optional settings dialog, panel and status texts. Immutable.
// Texts are UTF-8; the Polish ones pass through the string table when shown.
class ReactiveSceneDefinition : public l10n::ReactiveSceneFields {
public:
    // Every field by name, in the record's order; the optional ones may be left out.
    struct Fields {
        // The game's settings dialog, shown over the screen; done gets the apply
        // callback, or an empty one when the dialog was cancelled or failed.
        std::function<void(QWidget* screen, std::function<void(SceneSettingsApply)> done)> openSettings{};
        // A game panel laid over the scene; reset starts a new run without arming it.
        std::function<QWidget*(ArenaModel& model, std::function<void()> reset)> overlay{};
        bool impactSound = false;  // also play hitSound when the newest shot hit
        bool modeToggle = false;   // the controls bar shows the two mode buttons
        // Status line of a running training run instead of the built-in goal line.
        std::function<std::string(const ArenaModel&)> statusText{};
        // Second status line; nothing falls back to the built-in click hint.
        std::function<std::optional<std::string>(const ArenaModel&)> hintText{};
        std::string staticLabel{};  // the mode button that turns motion off
        std::string title{};        // large title, the guide's title, the laser-tuning label
        std::string subtitle{};
        std::string sceneLabel{};   // catalogue label in the header
        std::string category{};     // shown unchanged at the right of the header
        // History folder, key of the rounds, of the target scale, of the laser
        // tuning ("training:" + key) and of the English hint and guide.
        std::string storageKey{};
        std::string motionLabel{};  // the mode button that turns motion on
        std::string hitSound{};     // "steelHit" or "paperHit"
        std::string help{};         // Polish help text of the briefing and the guide
        std::function<std::unique_ptr<ArenaModel>()> createModel{};
        ScenePaint environment{};
        // The target layer's painter for the model; called again at every full rebuild.
        std::function<SceneTargetsPaint(ArenaModel&)> targetsPainter{};
    };

    explicit ReactiveSceneDefinition(Fields fields) : _fields(std::move(fields)) {}

    const auto& openSettings() const { return _fields.openSettings; }
    const auto& overlay() const { return _fields.overlay; }
    bool impactSound() const { return _fields.impactSound; }
    bool modeToggle() const { return _fields.modeToggle; }
    const auto& statusText() const { return _fields.statusText; }
    const auto& hintText() const { return _fields.hintText; }
    const std::string& staticLabel() const { return _fields.staticLabel; }
    const std::string& title() const { return _fields.title; }
    const std::string& subtitle() const { return _fields.subtitle; }
    const std::string& sceneLabel() const { return _fields.sceneLabel; }
    const std::string& category() const { return _fields.category; }
    std::string storageKey() const override { return _fields.storageKey; }
    const std::string& motionLabel() const { return _fields.motionLabel; }
    const std::string& hitSound() const { return _fields.hitSound; }
    std::string help() const override { return _fields.help; }
    const auto& createModel() const { return _fields.createModel; }
    const ScenePaint& environment() const { return _fields.environment; }
    const auto& targetsPainter() const { return _fields.targetsPainter; }

private:
    Fields _fields;
};

// A definition's createModel that hands model over once: the shell's controller
// that asks first owns it from then on.
template <typename Model>
std::function<std::unique_ptr<ArenaModel>()> handOverOnce(std::unique_ptr<Model> model) {
    auto handed = std::make_shared<std::unique_ptr<Model>>(std::move(model));
    return [handed]() -> std::unique_ptr<ArenaModel> { return std::move(*handed); };
}

// A definition's targetsPainter that draws with a Painter made from the game's Model.
template <typename Painter, typename Model>
std::function<SceneTargetsPaint(ArenaModel&)> targetsPainterOf() {
    return [](ArenaModel& scene) -> SceneTargetsPaint {
        const Painter painter(static_cast<const Model&>(scene));
        return {[painter](QPainter& canvas, QSizeF size) { painter.paint(canvas, size); }};
    };
}

}  // namespace tarvona
