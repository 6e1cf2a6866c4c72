#pragma once

#include <QString>
#include <functional>

#include "app/main/builder_fields.h"
#include "app/stage/core/gong_definition.h"
#include "app/stage/core/stage_background.h"
#include "app/stage/core/stage_configuration.h"
#include "app/stage/core/target_type_definition.h"

class QLabel;
class QPushButton;

namespace tarvona {

class ChromeButton;
class ElidedLabel;
class StageBackgroundImage;

// The two views of a stage in the saved-stages panel. Each shows the stage it
// was built from, with the catalogue entries the panel looked up for it, and a
// control calls the action it was given, bound to the stage's place in the
// home's list. The stage's name and description are shown as the home shows
// them; a built-in (isAsset) background or type name is translated, a user's
// as stored. Each text line is cut with an ellipsis. Main thread only.

// A quick start: the background's thumbnail, the name, the category with the
// target count and type, the limit with the timed, moving and random flags,
// and "OTWÓRZ SCENĘ".
class QuickStartScenarioCard : public PlacedTextsView {
    Q_OBJECT
public:
    static constexpr int thumbnailWidth = 112;
    static constexpr int thumbnailHeight = 62;

    QuickStartScenarioCard(StageConfiguration stage, StageBackground background, TargetTypeDefinition targetType,
                           std::function<void()> onOpen, QWidget* parent = nullptr);

    const StageConfiguration& stage() const { return _stage; }
    StageBackgroundImage* thumbnail() const { return _thumbnail; }
    ElidedLabel* name() const { return _name; }
    ElidedLabel* summary() const { return _summary; }
    ElidedLabel* limits() const { return _limits; }
    QPushButton* openButton() const { return _open; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts() override;

    StageConfiguration _stage;
    TargetTypeDefinition _targetType;
    StageBackgroundImage* _thumbnail;
    ElidedLabel* _name;
    ElidedLabel* _summary;
    ElidedLabel* _limits;
    QPushButton* _open;
};

// What a tile's controls call; a missing onDelete leaves the bin disabled.
struct SavedStageTileActions {
    std::function<void()> onApply;
    std::function<void()> onToggleFavourite;
    std::function<void()> onDelete;
};

// A stage of the list: the background's thumbnail, the name, the description,
// a category badge with the background, distance, type (and gong for a steel
// type), then the favourite star, "UŻYJ" and the red bin.
class SavedStageTile : public PlacedTextsView {
    Q_OBJECT
public:
    static constexpr int thumbnailWidth = 124;
    static constexpr int thumbnailHeight = 68;
    static constexpr QRgb binRed = 0xFFE5534B;

    SavedStageTile(StageConfiguration stage, StageBackground background, double distanceMeters,
                   TargetTypeDefinition targetType, GongDefinition gong, SavedStageTileActions actions,
                   QWidget* parent = nullptr);

    const StageConfiguration& stage() const { return _stage; }
    StageBackgroundImage* thumbnail() const { return _thumbnail; }
    ElidedLabel* name() const { return _name; }
    ElidedLabel* description() const { return _description; }
    QLabel* categoryBadge() const { return _badge; }
    ElidedLabel* details() const { return _details; }
    ChromeButton* favouriteButton() const { return _favourite; }
    QPushButton* applyButton() const { return _apply; }
    ChromeButton* deleteButton() const { return _delete; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showTexts() override;

    StageConfiguration _stage;
    StageBackground _background;
    double _distanceMeters;
    TargetTypeDefinition _targetType;
    GongDefinition _gong;
    StageBackgroundImage* _thumbnail;
    ElidedLabel* _name;
    ElidedLabel* _description;
    QLabel* _badge;
    ElidedLabel* _details;
    ChromeButton* _favourite;
    QPushButton* _apply;
    ChromeButton* _delete;
};

}  // namespace tarvona
