/*
 * Shows a camera's status, permission, device and format choices, preview and action buttons on
 * one card. The constructor builds the widgets without data and then passes the first values
 * through setValues, the same path later updates take. User choices leave through the callbacks in
 * _actions. Lines that depend on the language or on the measured frame rate are composed in
 * showLiveLines, which reads the stored values and therefore has to run after they are replaced.
 * The preview pane is kept while its key stays the same and rebuilt when the key changes.
 */
#include "app/calibration/camera_config_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/calibration/camera_card_parts.h"
#include "app/calibration/camera_lighting_indicator.h"
#include "app/calibration/camera_preview_pane.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/l10n/status_translators.h"
#include "app/l10n/tr_text.h"
#include "app/l10n/translated_literals.h"
#include "app/ui/app_theme.h"
#include "app/ui/elided_label.h"
#include "app/ui/panel_menu_card.h"
#include "app/ui/window_width.h"

namespace tarvona {

namespace {

constexpr int widthMargin = 144;
constexpr int contentMargin = 16;
constexpr double cornerRadius = 12;
// Serves both as the test for a running-mode report and as the length to cut off, so it must match
// the start of the status text exactly, colon included. If the two drift apart, the second status
// line disappears.
const QString runningPrefix = QStringLiteral("Kamera uruchomiona:");
const QString actualModePrefix = QStringLiteral("Rzeczywisty tryb:");

// Plain text keeps angle brackets in a host message from being read as markup, and word wrap lets
// a long mode description run over several lines.
QLabel* smallPlainLine(QWidget* parent) {
    auto* line = new QLabel(parent);
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setFont(app_theme::pixelFont(11));
    line->setContentsMargins(0, 0, 0, 6);
    app_theme::setTextColour(line, app_theme::onSurfaceMuted);
    return line;
}

}  // namespace

// The comparison is exact and case-sensitive. A known code such as "denied" becomes "odmowa"; an
// unknown one is shown unchanged, so a new state stays visible instead of leaving the row blank.
QString CameraConfigCard::_permissionLabel(const QString& permission) {
    if (permission == QLatin1String("authorized")) return QStringLiteral("przyznane");
    if (permission == QLatin1String("notDetermined")) return QStringLiteral("nieustalone");
    if (permission == QLatin1String("denied")) return QStringLiteral("odmowa");
    if (permission == QLatin1String("restricted")) return QStringLiteral("ograniczone");
    if (permission == QLatin1String("unavailable")) return QStringLiteral("niedostępne w teście");
    return permission;
}

// Built from the camera's id alone: id "cam0" gives "camera-preview-cam0" whatever format or
// permission applies. setValues uses this to decide whether the pane can stay, so anything added
// to the key would rebuild the preview more often.
QString CameraConfigCard::previewKey(const CameraDeviceInfo* camera) {
    return camera ? QStringLiteral("camera-preview-") + QString::fromStdString(camera->id)
                  : QStringLiteral("camera-preview-empty");
}

// C++ initialises members in the order the class declares them, not in the order written here.
// _actions must therefore be declared before the selector and buttons that copy callbacks from it,
// and _details before the rows created as its children.
CameraConfigCard::CameraConfigCard(CameraConfigValues values, CameraConfigActions actions, QWidget* parent)
    : QFrame(parent),
      _actions(std::move(actions)),
      _statusRow(new MenuCardInfoRow(QStringLiteral("Status"), {}, this)),
      _actualMode(smallPlainLine(this)),
      _permissionRow(new MenuCardInfoRow(QStringLiteral("Uprawnienie"), {}, this)),
      _cameraList(new CameraChoiceBox(QStringLiteral("Brak wykrytej kamery"), this)),
      _details(new QWidget(this)),
      _typeRow(new MenuCardInfoRow(QStringLiteral("Typ"), {}, _details)),
      _modelRow(new MenuCardInfoRow(QStringLiteral("Model"), {}, _details)),
      _positionRow(new MenuCardInfoRow(QStringLiteral("Pozycja"), {}, _details)),
      _formats(new CameraFormatSelector({}, 0, _actions.onSelectFormat, _details)),
      _frameRate(new ElidedLabel({}, _details)),
      _column(new QVBoxLayout(this)),
      _refresh(new SmallConfigButton(QStringLiteral("ODŚWIEŻ"), PaintedIcon::refresh, _actions.onRefresh, this)),
      _allow(new SmallConfigButton(QStringLiteral("ZEZWÓL"), PaintedIcon::videoCamera, _actions.onRequestPermission,
                                   this)) {
    auto* title = new TrText(QStringLiteral("Konfigurator kamery"), this);
    title->setFont(app_theme::pixelFont(title->font(), 15, QFont::Bold));
    title->setTextColor(QColor::fromRgba(app_theme::onSurface));
    title->setOverflow(TextOverflow::Ellipsis);
    title->setMaxLines(1);
    // Status lines carry counts and host messages; they are shown as the status translators render them.
    _statusRow->setValueRendering(displayedNativeStatus);
    // This looks the callback up in _actions at each pick, while the format selector and the
    // buttons hold copies made at construction. The position matches the devices vector, because
    // setValues lists the names in that order.
    connect(_cameraList, &CameraChoiceBox::chosen, this, [this](std::int64_t position) {
        if (_actions.onSelectDevice) _actions.onSelectDevice(position);
    });
    _frameRate->setFont(app_theme::pixelFont(12));
    _frameRate->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));
    // The measured rate comes from the detection runtime and is not part of the card's values, so
    // it needs its own trigger. With this as the receiver, Qt drops the connection when the card
    // is destroyed.
    connect(&LaserDetectionRuntime::instance(), &LaserDetectionRuntime::cameraFrameRateChanged, this,
            &CameraConfigCard::showLiveLines);

    // Everything that makes sense only with a camera sits in this one container, so setValues can
    // hide it in a single call.
    auto* details = new QVBoxLayout(_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(0);
    details->addWidget(_typeRow);
    details->addWidget(_modelRow);
    details->addWidget(_positionRow);
    details->addSpacing(4);
    details->addWidget(_formats);
    details->addSpacing(8);
    details->addWidget(_frameRate);

    auto* hint = new TrText(QStringLiteral("Detekcję ustawisz przyciskiem LASER na górnym pasku."), this);
    hint->setFont(app_theme::pixelFont(hint->font(), 12));
    hint->setTextColor(QColor::fromRgba(app_theme::onSurfaceMuted));

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->addWidget(_refresh, 1);
    buttons->addWidget(_allow, 1);

    _column->setContentsMargins(contentMargin, contentMargin, contentMargin, contentMargin);
    _column->setSpacing(10);
    // Title, status lines, camera list and details take positions 0 to 3; the nested status layout
    // counts as one. The preview's fixed index depends on this, so an item added before the hint
    // means changing the index in setValues too.
    _column->addWidget(title);
    auto* statusLines = new QVBoxLayout();
    statusLines->setSpacing(0);
    statusLines->addWidget(_statusRow);
    statusLines->addWidget(_actualMode);
    statusLines->addWidget(_permissionRow);
    _column->addLayout(statusLines);
    _column->addWidget(_cameraList);
    _column->addWidget(_details);
    // The preview pane goes here (index 4), made by setValues.
    _column->addWidget(hint);
    _column->addWidget(new CameraLightingIndicator(this));
    _column->addLayout(buttons);

    // Comes after the column is filled, because setValues inserts the preview between items that
    // must already be there.
    setValues(std::move(values));
    followWindowWidth(this, widthMargin, width_px);
}

// The new values are stored first because devices, camera and format below all point into _values.
// Those pointers hold only until the next call replaces it.
void CameraConfigCard::setValues(CameraConfigValues values) {
    _values = std::move(values);
    const std::vector<CameraDeviceInfo>& devices = _values.devices;
    // An empty list gives null, which later hides the details and selects the empty preview key.
    // Otherwise the index is brought into range: 5 with two devices means the second one.
    const CameraDeviceInfo* camera =
        devices.empty() ? nullptr : &devices[clampedSelection(_values.selectedDeviceIndex, devices.size())];
    // Null either without a camera or when the camera lists no formats; the preview then receives
    // an empty optional.
    const CameraFormatInfo* format =
        camera && !camera->formats.empty()
            ? &camera->formats[clampedSelection(_values.selectedFormatIndex, camera->formats.size())]
            : nullptr;

    _statusRow->setValue(_values.status);
    // Only the host's report of the running mode, at the very start of the status, gets the second line.
    _actualMode->setVisible(_values.status.startsWith(runningPrefix));
    _permissionRow->setValue(_permissionLabel(_values.permission));

    QStringList names;
    for (const CameraDeviceInfo& device : devices) names.append(QString::fromStdString(device.name));
    _cameraList->setChoices(names, clampedSelection(_values.selectedDeviceIndex, devices.size()));
    _details->setVisible(camera != nullptr);
    // Without a camera the rows keep their old text, which is not seen because their container is
    // hidden; they are filled again when a camera returns.
    if (camera) {
        _typeRow->setValue(QString::fromStdString(camera->deviceType));
        _modelRow->setValue(QString::fromStdString(camera->modelId));
        _positionRow->setValue(QString::fromStdString(camera->position));
        _formats->setFormats(camera->formats, _values.selectedFormatIndex);
    }

    // The pane gets its own copies, since it outlives this call and pointers into _values would
    // dangle after the next update.
    std::optional<CameraDeviceInfo> shownCamera = camera ? std::optional(*camera) : std::nullopt;
    std::optional<CameraFormatInfo> shownFormat = format ? std::optional(*format) : std::nullopt;
    const QString key = previewKey(camera);
    // A change of format or permission alone leaves the key equal, so the running pane is updated
    // in place and its native view survives.
    if (_preview && _preview->key() == key) {
        _preview->setSelection(std::move(shownCamera), std::move(shownFormat), _values.permission);
    } else {
        // Another camera: a new pane, and with it a new native view.
        delete _preview;
        // Deleting the old pane also took it out of the layout, so position 4 is free again and
        // the new pane lands between the details and the hint.
        _preview = new CameraPreviewPane(key, std::move(shownCamera), std::move(shownFormat), _values.permission, this);
        _column->insertWidget(4, _preview);
    }
    // Needed even if only the status changed, because the second status line is cut from it here
    // and not in the code above.
    showLiveLines();
}

// The running prefix is swapped for the mode prefix before translation: "Kamera uruchomiona:
// 1280x720" becomes "Rzeczywisty tryb: 1280x720", the space coming from the remainder. Any other
// status empties the line, which setValues also hides.
void CameraConfigCard::showLiveLines() {
    const bool reportsRunningMode = _values.status.startsWith(runningPrefix);
    _actualMode->setText(reportsRunningMode ? displayedNativeStatus(this, actualModePrefix +
                                                                              _values.status.mid(runningPrefix.size()))
                                            : QString());
    // The label and the rate are translated separately and then joined, so the changing number
    // does not have to be part of a translated phrase.
    _frameRate->setText(localizedLiteral(this, QStringLiteral("Faktycznie")) + QStringLiteral(": ") +
                        displayedNativeStatus(this, LaserDetectionRuntime::instance().cameraFrameRate()));
}

// The texts are composed for the card's current place, so a new parent or a first showing can call
// for another language. The lines are updated before the base class handles the event.
bool CameraConfigCard::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) showLiveLines();
    return QFrame::event(event);
}

// The composed lines are finished strings that cannot translate themselves, so a language switch
// has to build them again.
void CameraConfigCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) showLiveLines();
    QFrame::changeEvent(event);
}

// Draws the card background in place of QFrame's own painting; the child widgets are painted on
// top afterwards.
void CameraConfigCard::paintEvent(QPaintEvent*) {
    app_theme::paintCard(this, QColor::fromRgba(app_theme::surface), cornerRadius);
}

}  // namespace tarvona
