/*
 * Mirrors the calibration engine's state in child widgets and a painted background. Each changed
 * signal runs rebuild, which sets texts, visibility and enabled states, decodes the board's
 * markers, places the parts and asks for a repaint; paintEvent then draws either the cached
 * surface or the darkening. The controls change nothing here themselves: they call the engine, and
 * its next signal shows the result. In the other direction the layer reports its size and pixel
 * ratio to the engine on show, on resize and when its window changes screen.
 */
#include "app/calibration/calibration_app_layer.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/calibration_board.h"
#include "app/calibration/core/calibration_layer_geometry.h"
#include "app/calibration/core/scene_light_guard.h"
#include "app/calibration/scene_reference_layer.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/painted_icons.h"
#include "engine/qt_scheduler.h"

namespace tarvona {

namespace geometry = calibration_layer;
using app_theme::pixelFont;

namespace {

constexpr QRgb surfaceColour = 0xFF20252B;
constexpr QRgb crossGrey = 0xFF9E9E9E;
constexpr QRgb crossRim = 0xFF303030;
constexpr QRgb ringGreen = 0xFF4CAF50;
constexpr QRgb endButtonGrey = 0xFF424242;
constexpr int instructionPixels = 20;
constexpr int controlPixels = 16;
constexpr int statusBoxPixels = 15;
constexpr int counterGap = 24;
constexpr double instructionAlignment = -0.86;
constexpr double endButtonAlignment = 0.4;

QLabel* plainLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* button(QWidget* parent, const char* name) {
    auto* result = new QPushButton(parent);
    result->setObjectName(name);
    result->setCursor(Qt::PointingHandCursor);
    return result;
}

// Sizes a word-wrapping label to its text: one line when it fits in maxWidth,
// else maxWidth wide and as high as its wrapped lines.
void fitLabel(QLabel* label, int maxWidth) {
    // Lifts the limits of an earlier pass: layoutParts fixes the status line's size, and without
    // this the resize below would be held to the old text's size.
    label->setMinimumSize(0, 0);
    label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Wrapping is off while measuring, so that the size hint gives the width of the longest
    // unwrapped line.
    label->setWordWrap(false);
    const int natural = label->sizeHint().width();
    label->setWordWrap(true);
    // With a maxWidth of 592, a natural width of 300 stays 300 and one of 900 becomes 592. The
    // inner max keeps the upper bound at 1 or more, since callers pass w - 48, which is negative
    // in a very narrow window, and clamp needs ordered bounds.
    const int width = std::clamp(natural, 1, std::max(1, maxWidth));
    label->resize(width, label->heightForWidth(width));
}

}  // namespace

// The aiming crosses and the hit ring: they lie above the test's texts and
// buttons, below the top line and the end button, and take no pointer input.
class CalibrationAppLayer::Marks : public QWidget {
public:
    Marks(CameraCalibration& engine, QWidget* parent) : QWidget(parent), _engine(engine) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    // The engine is read afresh on each repaint, so an update() is enough to show a new hit or to
    // hide the ring; rebuild asks for it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const double w = width(), h = height();
        for (const NormalisedPoint position : checkBoardLayout()) {
            const auto box = geometry::crossBox(position, w, h);
            // A dark rim keeps the grey cross visible on the bright contrast half.
            painter.setRenderHint(QPainter::Antialiasing);
            painter.strokePath(paintedIconPath(PaintedIcon::add, box.width).translated(box.left, box.top),
                               QPen(QColor::fromRgba(crossRim), 2));
            drawPaintedIcon(painter, PaintedIcon::add, box.left, box.top, box.width, QColor::fromRgba(crossGrey));
        }
        const auto& hit = _engine.lastTestHit();
        // The hit is optional and is read only after this check; before the first hit, or with the
        // ring switched off, the crosses stand alone.
        if (_engine.testMarkerVisible() && hit) {
            const auto box = geometry::ringBox(*hit, w, h);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgba(ringGreen), geometry::ringStroke));
            painter.setBrush(Qt::NoBrush);
            // The stroke lies inside the ring's 16-px box.
            const double half = geometry::ringStroke / 2;
            painter.drawEllipse(QRectF(box.left + half, box.top + half, box.width - 2 * half, box.height - 2 * half));
        }
    }

private:
    CameraCalibration& _engine;
};

// The scene reference is the first child made and so lies lowest. The engine is kept by reference
// and must outlive the layer.
CalibrationAppLayer::CalibrationAppLayer(QWidget* source, CameraCalibration& engine, SceneLightGuard& guard,
                                         Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), _engine(engine), _sceneReference(new SceneReferenceLayer(source, guard, scheduler, this)) {
    setObjectName("CalibrationAppLayer");
    setAttribute(Qt::WA_NoSystemBackground);
    // The selectors go by the object names given below and, for the end button, by the "testing"
    // property set in rebuild. A changed name or property silently loses its style.
    setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: transparent; }"
        "QLabel#recordingLabel { background: black; padding: 4px 8px; }"
        "QLabel#instruction, QLabel#statusBox { background: #20252B; padding: 8px 14px; }"
        "QPushButton#recordButton, QPushButton#contrastButton, QPushButton#resetButton {"
        " color: white; background: transparent; border: none; padding: 6px 12px; font-weight: 600; }"
        "QPushButton#resetButton { color: rgba(255, 255, 255, 179); }"
        "QPushButton#recordButton:hover, QPushButton#contrastButton:hover, QPushButton#resetButton:hover {"
        " background: rgba(255, 255, 255, 20); border-radius: 18px; }"
        "QPushButton#recordButton:disabled, QPushButton#contrastButton:disabled, QPushButton#resetButton:disabled {"
        " color: rgba(255, 255, 255, 97); }"
        "QPushButton#endButton { border: none; border-radius: 20px; padding: 10px 26px; font-weight: 600; }"
        "QPushButton#endButton[testing=\"true\"] { background: #424242; color: white; }"
        "QPushButton#endButton[testing=\"false\"] { background: #D5A241; color: #2A1C00; }"
        "QCheckBox { color: white; spacing: 10px; }"));

    _recordingLabel = plainLabel(this, "recordingLabel");
    _instruction = plainLabel(this, "instruction");
    _instruction->setFont(pixelFont(font(), instructionPixels));

    _column = new QWidget(this);
    auto* column = new QVBoxLayout(_column);
    column->setContentsMargins(0, 0, 0, 0);
    // Tight enough that the column with a three-line recording result stays
    // between the first and the second row of crosses at 1280 × 720.
    column->setSpacing(4);
    _column->setFont(pixelFont(font(), controlPixels));
    _recordButton = button(_column, "recordButton");
    _diagnosticsResult = plainLabel(_column, "diagnosticsResult");
    _contrastButton = button(_column, "contrastButton");
    _brightnessLine = plainLabel(_column, "brightnessLine");
    _ringCheckBox = new QCheckBox(_column);
    _ringCheckBox->setObjectName("ringCheckBox");
    _ringCheckBox->setCursor(Qt::PointingHandCursor);
    for (QWidget* entry : std::initializer_list<QWidget*>{_recordButton, _diagnosticsResult, _contrastButton,
                                                          _brightnessLine, _ringCheckBox}) {
        column->addWidget(entry, 0, Qt::AlignHCenter);
    }

    _statusBox = plainLabel(this, "statusBox");
    _statusBox->setFont(pixelFont(font(), statusBoxPixels));
    // Siblings stack in the order they are created, so this line has to stay after the column and
    // the status box and before the top line and the end button.
    _marks = new Marks(engine, this);

    _topLine = new QWidget(this);
    auto* top = new QHBoxLayout(_topLine);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(counterGap);
    _statusLine = plainLabel(_topLine, "statusLine");
    _counter = plainLabel(_topLine, "counter");
    _resetButton = button(_topLine, "resetButton");
    _resetButton->setFont(pixelFont(font(), controlPixels, QFont::DemiBold));
    top->addWidget(_statusLine);
    top->addWidget(_counter);
    top->addWidget(_resetButton);

    _endButton = button(this, "endButton");
    _endButton->setFont(pixelFont(font(), 16, QFont::DemiBold));
    engine.testEndButtonKey().attach(_endButton);

    connect(_recordButton, &QPushButton::clicked, this, [this] { _engine.recordCameraDiagnostics(); });
    connect(_contrastButton, &QPushButton::clicked, this, [this] { _engine.toggleContrastTest(); });
    connect(_resetButton, &QPushButton::clicked, this, [this] { _engine.resetTestHits(); });
    // The clicked signal, unlike toggled, is not sent by setChecked. The setChecked in rebuild
    // therefore doesn't call back into the engine.
    connect(_ringCheckBox, &QCheckBox::clicked, this, [this](bool checked) { _engine.setTestMarkerVisible(checked); });
    connect(_endButton, &QPushButton::clicked, this, [this] {
        // The mode is asked at the moment of the click, since the one button serves both screens:
        // it ends a running hit test, or else cancels the calibration.
        if (_engine.testMode()) {
            _engine.toggleTest();
        } else {
            _engine.cancel();
        }
    });

    _sceneReference->setOnRecordDiagnostics([this] { _engine.recordCameraDiagnostics(); });
    connect(&engine, &CameraCalibration::changed, this, &CalibrationAppLayer::rebuild);
    // The engine may already be in some state when the layer is made, so the first display doesn't
    // wait for a signal.
    rebuild();
}

CalibrationAppLayer::CalibrationAppLayer(QWidget* source, QWidget* parent)
    : CalibrationAppLayer(source, CameraCalibration::instance(), SceneLightGuard::instance(),
                          QtScheduler::mainThread(), parent) {}

CalibrationAppLayer::~CalibrationAppLayer() = default;

bool CalibrationAppLayer::surfaceShown() const { return _engine.activeBoard().has_value() || _engine.testMode(); }

// An active board is not asked about here. paintEvent tests surfaceShown first, so a board on show
// is drawn without darkening even when this returns true.
bool CalibrationAppLayer::darkeningShown() const {
    return _engine.mapping().has_value() && !_engine.calibrating() && !_engine.testMode();
}

double CalibrationAppLayer::darkeningOpacity() const {
    return darkeningShown() ? geometry::darkeningOpacity(_engine.sceneBrightness()) : 0;
}

double CalibrationAppLayer::counterPixelSize() const { return geometry::counterPixelSize(height()); }

QString CalibrationAppLayer::translated(const QString& polish) const { return localizedLiteral(this, polish); }

void CalibrationAppLayer::rebuild() {
    const bool surface = surfaceShown();
    const bool testing = _engine.testMode();
    const bool recording = _engine.diagnosticsRecording();
    // The engine's contrast flag counts here only during the hit test, so the instruction and the
    // brightness line stay hidden outside it even if the flag is set.
    const bool contrast = testing && _engine.contrastTest();
    // The attribute covers the children as well, so the small recording label lets clicks through
    // while no surface is shown.
    setAttribute(Qt::WA_TransparentForMouseEvents, !surface);
    // Unlike the darkening, the capture stays enabled during the hit test: a mapping and no
    // running calibration are enough.
    _sceneReference->setCaptureEnabled(_engine.mapping().has_value() && !_engine.calibrating());
    decodeMarkers();

    _recordingLabel->setText(translated(QStringLiteral("Zapis diagnostyczny kamery — 8 s")));
    // During the hit test the label is left out, because the record button itself then says that a
    // recording is running.
    _recordingLabel->setVisible(recording && !testing);

    _instruction->setVisible(contrast);
    _instruction->setText(translated(QStringLiteral("3 pojedyncze strzały w czarne, potem 3 w białe.")) +
                          QStringLiteral(" ") + translated(QStringLiteral("Lewa strona")) + QStringLiteral(": ") +
                          QString::number(_engine.contrastLeftHits()) + QStringLiteral(" • ") +
                          translated(QStringLiteral("prawa")) + QStringLiteral(": ") +
                          QString::number(_engine.contrastRightHits()));

    _column->setVisible(testing);
    _recordButton->setText(translated(recording ? QStringLiteral("ZAPIS TRWA…")
                                                : QStringLiteral("ZAPISZ 8 S OBRAZU DO DIAGNOSTYKI")));
    _recordButton->setEnabled(!recording);
    _diagnosticsResult->setText(displayedNativeStatus(this, _engine.diagnosticsResult()));
    _contrastButton->setText(translated(_engine.contrastTest() ? QStringLiteral("ZWYKŁA PLANSZA TESTOWA")
                                                               : QStringLiteral("PRÓBA: CZARNE I BIAŁE TŁO")));
    _contrastButton->setEnabled(!recording);
    const QString percent = QString::number(geometry::brightnessPercent(_engine.sceneBrightness()));
    // This sentence has a number in its middle and is put together here instead of being looked up
    // whole. The language code "en" gives the English one; any other language, or no localizations
    // at all, gives the Polish one.
    const AppLocalizations* localizations = AppLocalizations::maybeOf(this);
    const bool english = localizations && localizations->languageCode() == QLatin1String("en");
    _brightnessLine->setText(english ? QStringLiteral("Brightness of the bright half: ") + percent +
                                           QStringLiteral("%. Change it in Settings and repeat the shared tuning.")
                                     : QStringLiteral("Jasność jasnej połowy: ") + percent +
                                           QStringLiteral("%. Zmieniaj ją w Ustawieniach i ponów wspólne strojenie."));
    _brightnessLine->setVisible(contrast);
    _ringCheckBox->setText(translated(QStringLiteral("Pokaż kółko trafienia rysowane przez aplikację")));
    _ringCheckBox->setChecked(_engine.testMarkerVisible());

    _statusBox->setVisible(testing);
    _statusBox->setText(displayedNativeStatus(this, _engine.analysisStatus()) + QStringLiteral("\n") +
                        displayedNativeStatus(this, _engine.lastRejection()));
    _marks->setVisible(testing);

    _topLine->setVisible(surface);
    // The status line shares the top line with the counter and the reset button: outside the test
    // the first is shown, during it the other two. The layout closes up over hidden entries, so
    // what remains can be centred.
    _statusLine->setVisible(!testing);
    _statusLine->setText(displayedNativeStatus(this, _engine.statusText()));
    _counter->setVisible(testing);
    _counter->setText(translated(QStringLiteral("ZALICZONE TRAFIENIA")) + QStringLiteral(": ") +
                      QString::number(_engine.testHits()));
    _resetButton->setVisible(testing);
    _resetButton->setText(translated(QStringLiteral("WYZERUJ LICZNIK\nNOWA SERIA")));
    _resetButton->setEnabled(!recording);

    _endButton->setVisible(surface);
    _endButton->setText(translated(testing ? QStringLiteral("ZAKOŃCZ TEST") : QStringLiteral("ANULUJ")));
    _endButton->setProperty("testing", testing);
    // Qt does not evaluate property selectors again when a dynamic property changes. Taking the
    // style off and putting it back makes the new "testing" value choose the colours, and it is
    // done before layoutParts measures the button.
    _endButton->style()->unpolish(_endButton);
    _endButton->style()->polish(_endButton);

    // Placing comes after all texts and visibilities are set, because the sizes are worked out
    // from them.
    layoutParts();
    _marks->update();
    update();
}

// Runs after each rebuild and each resize. Each part gets its font and size first and its position
// second, since centring needs the final width.
void CalibrationAppLayer::layoutParts() {
    const int w = width(), h = height();
    _sceneReference->setGeometry(rect());
    _marks->setGeometry(rect());
    _recordingLabel->adjustSize();
    _recordingLabel->move(12, 12);

    _counter->setFont(pixelFont(font(), int(std::lround(counterPixelSize())), QFont::Bold));
    // Small enough on any screen to stay clear of the top markers' white squares (0.04·H from the top).
    _statusLine->setFont(pixelFont(font(), std::clamp(int(0.025 * h), 12, 18), QFont::DemiBold));
    // isVisibleTo tells whether the line would show if the layer did. A plain isVisible is false
    // until the layer is on screen and would skip the fitting in the constructor's first pass.
    if (_statusLine->isVisibleTo(this)) {
        fitLabel(_statusLine, w * 9 / 10);
        // The fixed size makes the top line's layout keep the wrapped width and height; otherwise
        // adjustSize below would go by the label's own size hint.
        _statusLine->setFixedSize(_statusLine->size());
    }
    _topLine->adjustSize();
    _topLine->move((w - _topLine->width()) / 2, 0);

    // Leaves at least 24 free on each side: in a window 1280 wide the text wraps at 1232.
    fitLabel(_instruction, w - 48);
    _instruction->move((w - _instruction->width()) / 2,
                       int(std::lround(geometry::alignedTop(instructionAlignment, h, _instruction->height()))));

    _column->adjustSize();
    _column->move((w - _column->width()) / 2,
                  int(std::lround(geometry::controlColumnTop(h, _column->height()))));

    fitLabel(_statusBox, w - 48);
    // Sits flush with the bottom edge; more lines make the box grow upwards.
    _statusBox->move((w - _statusBox->width()) / 2, h - _statusBox->height());

    _endButton->adjustSize();
    _endButton->move((w - _endButton->width()) / 2,
                     int(std::lround(geometry::alignedTop(endButtonAlignment, h, _endButton->height()))));
}

// Decodes the board's PNG pictures once per board and keeps them for surfacePicture. With no board
// it returns at once and leaves the old pictures in place, so the same board coming back needs no
// new decoding.
void CalibrationAppLayer::decodeMarkers() {
    const auto& board = _engine.activeBoard();
    if (!board) return;
    // An equal tag with an equal number of pictures is taken as the same board. A board with
    // changed pictures therefore needs a new tag, or the old markers stay on show.
    if (board->tag == _markerTag && _markers.size() == board->images.size()) return;
    _markerTag = board->tag;
    _markers.clear();
    for (const auto& png : board->images) {
        // A picture that fails to decode is stored as a null image, not dropped, so index i still
        // belongs to position i. surfacePicture then leaves that square plain white.
        _markers.push_back(QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG"));
    }
    // The key holds the tag but not the number of pictures, so it is cleared to force a new
    // drawing even when the tag is the same. A built key contains separators and can't equal the
    // empty one.
    _surfaceCacheKey.clear();
}

// Returns the cached picture, drawn again when its key differs. The reference is to a member that
// the next call may replace, so it is for immediate drawing, as in paintEvent.
const QPixmap& CalibrationAppLayer::surfacePicture() {
    const auto& board = _engine.activeBoard();
    const bool contrast = _engine.testMode() && _engine.contrastTest();
    const int grey = geometry::contrastGreyLevel(_engine.sceneBrightness());
    const double ratio = devicePixelRatioF();
    const QString key = QStringLiteral("%1|%2x%3@%4|%5|%6")
                            .arg(board ? QString::fromStdString(board->tag) : QString())
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(contrast ? grey : -1)
                            .arg(board ? 1 : 0);
    if (key == _surfaceCacheKey && !_surfaceCache.isNull()) return _surfaceCache;
    _surfaceCacheKey = key;
    // Rounding up covers the last partial device pixel: 1281 wide at a ratio of 1.25 is 1601.25
    // and becomes 1602. With the ratio set on the pixmap, the painter below works in logical
    // units.
    _surfaceCache = QPixmap(QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio))));
    _surfaceCache.setDevicePixelRatio(ratio);
    _surfaceCache.fill(QColor::fromRgba(surfaceColour));
    QPainter painter(&_surfaceCache);
    const double w = width(), h = height();
    if (contrast) {
        painter.fillRect(QRectF(0, 0, w / 2, h), Qt::black);
        painter.fillRect(QRectF(w / 2, 0, w - w / 2, h), QColor(grey, grey, grey));
    }
    if (board) {
        // Codes are drawn pixel for pixel, never smoothed, so that every module stays black or white.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        const double inset = geometry::markerInset(h);
        painter.setFont(pixelFont(font(), geometry::markerNumberPixels));
        painter.setPen(Qt::white);
        for (std::size_t i = 0; i < board->positions.size(); ++i) {
            const auto square = geometry::markerSquare(board->positions[i], w, h);
            const QRectF box(square.left, square.top, square.width, square.height);
            painter.fillRect(box, Qt::white);
            // The loop runs over the positions, so a position without a decoded picture still gets
            // its white square and its number.
            if (i < _markers.size() && !_markers[i].isNull()) {
                // The inset on all four sides leaves a white border between the code and the edge
                // of its square.
                painter.drawImage(box.adjusted(inset, inset, -inset, -inset), _markers[i]);
            }
            const auto number = geometry::markerNumberOrigin(board->positions[i], w, h);
            // Numbers start at 1: the marker at index 0 is labelled "1".
            painter.drawText(QRectF(number.x, number.y, 60, 30), Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
        }
    }
    return _surfaceCache;
}

void CalibrationAppLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (surfaceShown()) {
        painter.drawPixmap(0, 0, surfacePicture());
        return;
    }
    if (const double opacity = darkeningOpacity(); opacity > 0) {
        // An opacity of 0.4 becomes an alpha of 102.
        painter.fillRect(rect(), QColor(0, 0, 0, std::lround(opacity * 255)));
    }
}

void CalibrationAppLayer::resizeEvent(QResizeEvent*) {
    reportViewport();
    layoutParts();
}

void CalibrationAppLayer::showEvent(QShowEvent*) {
    // A show event comes each time the layer appears, but the profile is loaded at the first one.
    // The flag is set before the call, so a show event arriving during load() doesn't start it a
    // second time.
    if (!_loadStarted) {
        _loadStarted = true;
        _engine.load();
    }
    // Asked again at each show, because the layer may have been moved into another window in the
    // meantime.
    followScreenOf(window()->windowHandle());
    reportViewport();
}

void CalibrationAppLayer::followScreenOf(QWindow* window) {
    // Without this check each show would add one more connection to the same window, and a screen
    // change would be reported several times.
    if (window == _followedWindow) return;
    // The QPointer turns null when the window is destroyed, so there is no disconnecting from a
    // dead object. The disconnect removes all of that window's connections to this layer.
    if (_followedWindow) disconnect(_followedWindow, nullptr, this, nullptr);
    _followedWindow = window;
    if (window) connect(window, &QWindow::screenChanged, this, &CalibrationAppLayer::reportViewport);
}

void CalibrationAppLayer::reportViewport() {
    // Resizes before the first show are not reported, as the size and screen may still change;
    // showEvent sends the values in force once the layer is visible.
    if (!isVisible()) return;
    _engine.setViewport(QSizeF(size()), devicePixelRatioF());
}

void CalibrationAppLayer::changeEvent(QEvent* event) {
    // The translated texts are set in rebuild and differ in length, so a new language needs the
    // whole pass, placing included.
    if (event->type() == QEvent::LanguageChange) rebuild();
    QWidget::changeEvent(event);
}

void CalibrationAppLayer::mousePressEvent(QMouseEvent* event) {
    // Only reached while the surface shows: it takes every press.
    event->accept();
}

}  // namespace tarvona
