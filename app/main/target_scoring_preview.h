#pragma once

#include <QString>
#include <optional>

#include "app/stage/core/gong_definition.h"
#include "app/stage/core/plane_geometry.h"
#include "app/stage/core/target_type_definition.h"
#include "app/ui/frosted_panel.h"

class QToolButton;

namespace tarvona {

class ActiveTarget;
class ElidedLabel;
class TrText;

// The click-to-score check of a target type, as a dialog 720 wide and 88 % of
// the window high: the type's name and a close button, a hint, the target drawn
// as a stage draws it (not on a stand) in an area of its kind's natural
// proportions, a marker on the last click, and the result of a shot there,
// scored by the engine that scores laser shots ("A  •  5 pkt"). Nothing is
// recorded. A picture target's hit mask is loaded first: until it is there the
// result reads "Wczytywanie…" and clicks are ignored; a picture that cannot be
// read leaves "Nie można odczytać grafiki" and takes no clicks. A load that ends
// after the dialog has gone is dropped. Main thread only.
class TargetScoringPreview : public FrostedPanel {
    Q_OBJECT
public:
    static constexpr int width = 720;
    static constexpr double heightShare = 0.88;  // of the window's height

    TargetScoringPreview(TargetTypeDefinition type, GongDefinition gong, QWidget* parent = nullptr);

    // Opens the preview over the window of opener; nullptr when opener lies in no window with a dialog layer.
    static TargetScoringPreview* open(QWidget* opener, const TargetTypeDefinition& type, const GongDefinition& gong);

    const TargetTypeDefinition& targetType() const { return _type; }
    // The last accepted click, in 0..1 of the target's natural box.
    const std::optional<Point>& clickedPoint() const { return _clicked; }
    bool isLoading() const { return _loading; }
    // The Polish text of the result line, scored from the clicked point now.
    QString resultText() const;

    QString headerText() const;
    QToolButton* closeButton() const { return _close; }
    // The area the clicks land on: the target's natural proportions, filled by the target.
    QWidget* targetArea() const { return _area; }
    ActiveTarget* target() const { return _target; }
    TrText* resultLine() const { return _result; }

    // As high as its share of the window, whatever its contents would want.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TargetPreviewArea;

    void startLoading();
    // A click at a point of the area, given in 0..1 of its width and height.
    void clickAt(Point point);
    void showTexts();

    TargetTypeDefinition _type;
    GongDefinition _gong;
    std::optional<Point> _clicked;
    std::optional<QString> _error;
    bool _loading = false;

    ElidedLabel* _header;
    QToolButton* _close;
    QWidget* _area;
    ActiveTarget* _target;
    QWidget* _marker;
    TrText* _result;
};

}  // namespace tarvona
