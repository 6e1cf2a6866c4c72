#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QScrollArea;

namespace tarvona {

// One shot in the result panel's list.
struct TrainingHudShot {
    bool hit = false;
    int number = 1;                // from 1
    std::optional<double> split;   // none for the first shot of a run
    double time = 0;               // seconds since the start
    bool operator==(const TrainingHudShot&) const = default;
};

// What the result panel shows; its owner builds it from its own run record.
struct TrainingHudFields {
    double elapsed = 0;                     // run time in seconds
    std::optional<double> availableHeight;  // none: the window's height minus 240
    std::optional<double> firstShot;
    std::optional<double> lastSplit;
    int shotCount = 0;
    QString countValue;  // what follows the shot count, as the caller words it ("12 pkt")
    QString countLabel;  // a Polish label ("Strzały / trafienia")
    double accuracy = 0;  // percent
    bool demo = false;
    bool compact = false;
    std::vector<TrainingHudShot> shotRows;  // in the caller's order, newest first
    bool operator==(const TrainingHudFields&) const = default;
};

// The texts of one row of the shot list and the colour of its split.
struct TrainingHudRowTexts {
    QString number;  // "#07"
    QString time;    // "3.25 s"
    QString split;   // "START" or "+0.42"
    QColor splitColour;
};

// The result panel over a running or finished run: the run time in large
// figures, the first shot, the count line, the last split, the accuracy and,
// when the owner passes shots, the list of every shot with its split. A plain
// view: its owner gives it new fields whenever they change. The texts carry two
// black shadows so they read over any scene. The panel is kept as a picture at
// the device's resolution, and new fields paint only what they change into it:
// the run time's line alone while only the run time moves; a repaint that the
// window asks for anyway only lays the kept picture over the scene. Numbers are
// written in the number form of the view's language. Main thread only.
class TrainingHud : public QWidget {
    Q_OBJECT
public:
    static constexpr int fullWidth = 238;
    static constexpr int compactWidth = 192;
    static constexpr int rowHeight = 23;
    static constexpr QRgb hitColour = 0xFF73C9C3;
    static constexpr QRgb missColour = 0xFFE8BB69;

    enum class Shadows { drawn, none };
    struct ValueLine {
        QString label;
        QString value;
    };

    explicit TrainingHud(TrainingHudFields fields = {}, QWidget* parent = nullptr);

    const TrainingHudFields& fields() const { return _fields; }
    void setFields(TrainingHudFields fields);

    // The four value lines as shown at this place (labels translated).
    std::vector<ValueLine> valueLines() const;
    // The header's right-hand word as shown.
    QString modeText() const;
    static TrainingHudRowTexts rowTexts(const QWidget* context, const TrainingHudShot& shot);
    // The shot list (object name "training-all-shots"); nullptr without shots.
    QScrollArea* shotList() const { return _list; }
    // The height of the list's box for a number of rows at this place.
    int listBoxHeight(int rows) const;

    // Draws the panel (not the list) with or without the text shadows.
    void paintPanel(QPainter& painter, Shadows shadows) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class RowsView;
    void relayout();
    void followWindow();
    int panelHeight() const;
    // The band of the run time's line with its shadows, across the panel.
    QRect timeLineBand() const;
    int padding() const;

    // Marks part of the kept picture to paint anew (all of it without a part) and asks the window for it.
    void repaintPicture(std::optional<QRect> part = std::nullopt);

    TrainingHudFields _fields;
    QImage _picture;       // the panel as last painted, at device pixels
    QRegion _staleInPicture;  // logical pixels of the kept picture to paint anew
    QScrollArea* _list = nullptr;
    RowsView* _rows = nullptr;
    QPointer<QWidget> _watchedWindow;
};

// A text line with the panel's two black shadows (a wide soft one and a tight
// one offset by one pixel), baseline-anchored at baseline.
void paintShadowedText(QPainter& painter, const QString& text, const QFont& font, QPointF baseline,
                       const QColor& colour, TrainingHud::Shadows shadows);

}  // namespace tarvona
