/*
 * Lets the user pick marker centres on a scaled camera snapshot. A left press on the picture
 * becomes a point in 0..1 of the snapshot and is emitted as a signal; the dialog appends it to its
 * list, and refresh brings the instruction, the buttons and the crosses into line with that list.
 * The picture reads the dialog's own vector through a pointer, so a change to the list has to be
 * followed by refresh. Confirming hands the list to the enclosing overlay, which is looked up at
 * the moment of the click.
 */
#include "app/calibration/manual_points_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "app/l10n/status_translators.h"
#include "app/ui/app_theme.h"
#include "app/ui/button_looks.h"
#include "app/ui/dialog_overlay.h"

namespace tarvona {

namespace {

constexpr QRgb crossGreen = 0xFF3CF06E;
constexpr QRgb crossRim = 0xFF000000;
constexpr double crossPixels = 12;  // in snapshot pixels, scaled with the snapshot
constexpr int dialogWidth = 1000;
constexpr int windowMargin = 60;
constexpr int highestDialog = 760;

}  // namespace

ManualPointsPicture::ManualPointsPicture(QImage snapshot, QSize snapshotSize, QWidget* parent)
    : QWidget(parent), _snapshot(std::move(snapshot)), _snapshotSize(snapshotSize) {
    setCursor(Qt::CrossCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 90);
}

QRectF ManualPointsPicture::pictureRect() const {
    // Guards the divisions below; painting and pointAt both take the empty rectangle as nothing to
    // draw or hit.
    if (_snapshotSize.width() <= 0 || _snapshotSize.height() <= 0) return {};
    // The smaller ratio lets the whole snapshot fit, and the space left over is split evenly. A
    // 1280x720 snapshot in a 1000x600 widget gets min(0.78125, 0.833) = 0.78125, is drawn
    // 1000x562.5 and starts at y = 18.75.
    const double scale =
        std::min(double(width()) / _snapshotSize.width(), double(height()) / _snapshotSize.height());
    const QSizeF drawn(_snapshotSize.width() * scale, _snapshotSize.height() * scale);
    return QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn);
}

std::optional<NormalisedPoint> ManualPointsPicture::pointAt(QPointF position) const {
    const QRectF drawn = pictureRect();
    // The edges count as inside, so a coordinate can be exactly 0 or 1.
    if (drawn.isEmpty() || !drawn.contains(position)) return std::nullopt;
    // Back into snapshot pixels, then divided by the snapshot's size.
    const double scale = drawn.width() / _snapshotSize.width();
    // In the 1000x600 example a press at (500, 300) lies (500, 281.25) into the picture, which is
    // snapshot pixel (640, 360) and so the point (0.5, 0.5).
    const QPointF pixels = (position - drawn.topLeft()) / scale;
    return NormalisedPoint{pixels.x() / _snapshotSize.width(), pixels.y() / _snapshotSize.height()};
}

void ManualPointsPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF drawn = pictureRect();
    if (drawn.isEmpty()) return;
    painter.fillRect(drawn, Qt::black);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Bytes that did not decode give a null image: the area stays black, yet points can still be
    // picked, because the geometry comes from the given size and not from the image.
    if (!_snapshot.isNull()) painter.drawImage(drawn, _snapshot);
    if (!_points) return;
    const double scale = drawn.width() / _snapshotSize.width();
    const double side = crossPixels * scale;
    // The bar is a quarter of the cross but at least 2 wide; the minimum takes over below a scale
    // of 2/3, where the cross is less than 8 across.
    const double bar = std::max(2.0, side / 4);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const NormalisedPoint& point : *_points) {
        // Half a cross is subtracted in snapshot pixels, before scaling, so that the middle of the
        // plus and not its corner lands on the picked point.
        const QPointF corner = drawn.topLeft() + QPointF(point.x * _snapshotSize.width() - crossPixels / 2,
                                                         point.y * _snapshotSize.height() - crossPixels / 2) *
                                                     scale;
        // A plus across the whole box, with a dark rim that keeps it visible on a bright snapshot.
        QPainterPath plus;
        // The two bars overlap in the middle; the default odd-even rule would leave a hole there.
        plus.setFillRule(Qt::WindingFill);
        plus.addRect(QRectF(corner.x(), corner.y() + (side - bar) / 2, side, bar));
        plus.addRect(QRectF(corner.x() + (side - bar) / 2, corner.y(), bar, side));
        // Merging the bars first keeps rim lines out of the middle. The rim goes down before the
        // fill, which then covers its inner half and leaves about 1 of its 2 units showing
        // outside.
        painter.strokePath(plus.simplified(), QPen(QColor::fromRgba(crossRim), 2));
        painter.fillPath(plus, QColor::fromRgba(crossGreen));
    }
}

void ManualPointsPicture::mousePressEvent(QMouseEvent* event) {
    // Accepted before the button is checked, so presses of other buttons do not travel on to the
    // parent either.
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    if (const auto point = pointAt(event->position())) Q_EMIT pressed(*point);
}

// A negative count is treated as 0, and with 0 markers the dialog can be confirmed at once with an
// empty list.
ManualPointsDialog::ManualPointsDialog(const ChannelValue::Bytes& snapshotPng, int markerCount, QSize snapshotSize,
                                       QWidget* parent)
    : QFrame(parent), _markerCount(std::max(0, markerCount)) {
    setObjectName("ManualPointsDialog");
    const QImage snapshot =
        QImage::fromData(snapshotPng.data(), static_cast<int>(std::min<std::size_t>(snapshotPng.size(), INT_MAX)), "PNG");

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(12);
    _instruction = new QLabel(this);
    _instruction->setObjectName("pickingInstruction");
    _instruction->setTextFormat(Qt::PlainText);
    _instruction->setWordWrap(true);
    QFont instructionFont = _instruction->font();
    instructionFont.setPixelSize(16);
    instructionFont.setBold(true);
    _instruction->setFont(instructionFont);
    column->addWidget(_instruction);

    _picture = new ManualPointsPicture(snapshot, snapshotSize, this);
    _picture->setPoints(&_points);
    connect(_picture, &ManualPointsPicture::pressed, this, &ManualPointsDialog::add);
    column->addWidget(_picture, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addStretch(1);
    _cancel = makeButton(QStringLiteral("Anuluj"), ButtonLook::text, this);
    _undo = makeButton(QStringLiteral("Cofnij punkt"), ButtonLook::outlined, this);
    _confirm = makeButton(QStringLiteral("Zatwierdź"), ButtonLook::filled, this);
    for (QPushButton* button : {_cancel, _undo, _confirm}) buttons->addWidget(button);
    column->addLayout(buttons);

    connect(_cancel, &QPushButton::clicked, this, [this] {
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->close(this);
    });
    connect(_undo, &QPushButton::clicked, this, [this] {
        // pop_back on an empty vector is undefined, so this does not rely on the button being
        // disabled.
        if (_points.empty()) return;
        _points.pop_back();
        refresh();
    });
    connect(_confirm, &QPushButton::clicked, this, [this] {
        // The same condition that enables the button in refresh, so an incomplete list is never
        // handed over.
        if (static_cast<int>(_points.size()) != _markerCount) return;
        if (DialogOverlay* overlay = dialogOverlayOf(this)) overlay->finish(this, _points);
    });
    refresh();
}

QSize ManualPointsDialog::sizeHint() const {
    const QWidget* room = parentWidget() ? parentWidget() : this;
    // A parent 700 high gives 640, one 900 high gives 760 instead of 840, and one lower than the
    // margin gives 0 rather than a negative height.
    return QSize(dialogWidth, std::clamp(room->height() - windowMargin, 0, highestDialog));
}

void ManualPointsDialog::add(NormalisedPoint point) {
    // Presses after the last marker are dropped, which keeps the list from outgrowing the count
    // that confirming compares for equality.
    if (static_cast<int>(_points.size()) >= _markerCount) return;
    _points.push_back(point);
    refresh();
}

// Derives all that is shown from the number of points. With 1 of 4 picked it asks for 2/4, allows
// undo and keeps confirming disabled.
void ManualPointsDialog::refresh() {
    const int picked = static_cast<int>(_points.size());
    _instruction->setText(displayedNativeStatus(
        this, picked < _markerCount ? QStringLiteral("Kliknij środek znacznika %1/%2 w obrazie kamery (kolejno od "
                                                     "lewej, rzędami).")
                                          .arg(picked + 1)
                                          .arg(_markerCount)
                                    : QStringLiteral("Wszystkie punkty wskazane.")));
    _undo->setEnabled(picked > 0);
    _confirm->setEnabled(picked == _markerCount);
    showTranslatedLabels({_cancel, _undo, _confirm});
    // The picture is not told when the list changes, so its repaint is requested here.
    _picture->update();
}

void ManualPointsDialog::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(app_theme::surfaceHigh), 16);
}

void ManualPointsDialog::showEvent(QShowEvent* event) {
    // Shown in a place of its own, it shows its texts in that place's language.
    refresh();
    QFrame::showEvent(event);
}

void ManualPointsDialog::changeEvent(QEvent* event) {
    // The texts are set in code, so they have to be built again when the language changes.
    if (event->type() == QEvent::LanguageChange) refresh();
    QFrame::changeEvent(event);
}

}  // namespace tarvona
