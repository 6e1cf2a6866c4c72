/*
 * Keeps the home's cameras and displays in step with the host and sets up the host's laser
 * detector for the chosen camera. Requests go through PlatformCameraChannel and are answered in
 * callbacks, which check that the home still exists and is mounted before they touch it. A camera
 * list or permission reply passes through _applyCameraResponse, which stores the cameras, keeps
 * the choice and then calls _configureLaserDetector. Picking a camera or format and changing the
 * laser settings lead there too. The hardware controls are connected only once the host reports
 * the detector as running.
 */
#include <QPointer>
#include <algorithm>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/camera_hardware_controller.h"
#include "app/calibration/channel_text.h"
#include "app/calibration/laser_detection_runtime.h"
#include "app/calibration/laser_detector_configuration.h"
#include "app/calibration/platform_camera_channel.h"
#include "app/main/trainer_home.h"

namespace tarvona {

namespace {

const QString notRunningText = QStringLiteral("Wybrana kamera nie jest uruchomiona.");
const QString waitingForFramesText = QStringLiteral("Czekam na klatki kamery");

// Tells a host without this call apart from a call that failed. The first test guards the access
// to the failure, which a successful reply does not have.
bool noHandler(const CameraChannelReply& reply) {
    return reply.failure && reply.failure->kind == CameraChannelFailure::Kind::notImplemented;
}

}  // namespace

// The pointer leads into _cameras and is valid only until that list is replaced or cleared; it is
// null when the list is empty.
const CameraDeviceInfo* TrainerHome::chosenCamera() const {
    if (_cameras.empty()) return nullptr;
    return &_cameras[clampedSelection(_selectedCameraIndex, _cameras.size())];
}

namespace {

// The host answers no camera calls at all: a restart brings its camera side back.
const QString cameraUnavailable = QStringLiteral("kamera niedostępna — uruchom program ponownie");

}  // namespace

QString TrainerHome::_cameraStatusLabel(const QString& permission, std::size_t cameraCount) {
    if (permission == QLatin1String("authorized")) {
        return cameraCount > 0 ? QString::number(cameraCount) + QStringLiteral(" kamera/y wykryte")
                               : QStringLiteral("brak wykrytej kamery");
    }
    if (permission == QLatin1String("notDetermined")) return QStringLiteral("wymagana zgoda systemu");
    if (permission == QLatin1String("denied")) return QStringLiteral("odmowa dostępu w systemie");
    if (permission == QLatin1String("restricted")) return QStringLiteral("kamera ograniczona przez system");
    if (permission == QLatin1String("unavailable")) return cameraUnavailable;
    // A permission word not handled above is shown as it came; a reply without a permission text
    // arrives here as "unknown".
    return QStringLiteral("status kamery: ") + permission;
}

// Listing and access ----------------------------------------------------------------

void TrainerHome::_refreshCameraDevices(std::function<void()> done) {
    _cameraStatus = QStringLiteral("wyszukiwanie kamer");
    Q_EMIT changed();
    QPointer<TrainerHome> self(this);
    PlatformCameraChannel::instance().invokeMapMethod("listDevices", {}, [self, done](CameraChannelReply reply) {
        if (self && self->_mounted) {
            std::optional<QString> failure;
            if (reply.failed()) {
                failure = reply.failure->description();
            } else {
                try {
                    // Runs inside the try because reading the device records can throw; the error
                    // then ends in the same failure branch as a failed call.
                    self->_applyCameraResponse(reply.value);
                } catch (const PlatformRecordError& error) {
                    failure = QString::fromStdString(error.what());
                }
            }
            // A reply without a handler also counts as a failure, so this test must come first;
            // otherwise the general camera error would hide the advice to restart.
            if (noHandler(reply)) {
                self->_cameras.clear();
                self->_cameraPermission = QStringLiteral("unavailable");
                self->_cameraStatus = cameraUnavailable;
                Q_EMIT self->changed();
            } else if (failure) {
                self->_cameras.clear();
                self->_cameraStatus = QStringLiteral("błąd kamery: ") + *failure;
                Q_EMIT self->changed();
            }
        }
        // Runs after success and failure alike, and even when the home is gone, so a caller
        // waiting for the listing is always released.
        if (done) done();
    });
}

void TrainerHome::_requestCameraPermission() {
    _cameraStatus = QStringLiteral("oczekiwanie na zgodę systemu");
    Q_EMIT changed();
    QPointer<TrainerHome> self(this);
    PlatformCameraChannel::instance().invokeMapMethod("requestPermission", {}, [self](CameraChannelReply reply) {
        if (!self || !self->_mounted) return;
        QString failure;
        if (reply.failed()) {
            failure = reply.failure->description();
        } else {
            try {
                self->_applyCameraResponse(reply.value);
                return;
            } catch (const PlatformRecordError& error) {
                failure = QString::fromStdString(error.what());
            }
        }
        // Unlike a failed listing, a failed request leaves the known cameras and the stored
        // permission as they were.
        self->_cameraStatus = QStringLiteral("brak dostępu do kamery: ") + failure;
        Q_EMIT self->changed();
    });
}

void TrainerHome::_applyCameraResponse(const ChannelValue& reply) {
    if (!_mounted) return;
    // Read everything first, so that a record the home cannot read changes nothing.
    std::vector<CameraDeviceInfo> cameras = platformRecords<CameraDeviceInfo>(reply.find("devices"), "devices");
    // A missing or non-text permission becomes "unknown", which is not "authorized" and so keeps
    // the detector from being configured.
    const ChannelValue* permissionValue = reply.find("permission");
    const std::string* permissionText = permissionValue ? permissionValue->asText() : nullptr;
    const QString permission = permissionText ? QString::fromStdString(*permissionText) : QStringLiteral("unknown");

    // The choice follows the camera, not its place in the list.
    std::optional<std::size_t> kept;
    // The lookup must come before the move below, since chosen points into the old list. If camera
    // B was second in A, B and the new list is B, C, the index goes from 1 to 0.
    if (const CameraDeviceInfo* chosen = chosenCamera()) {
        const auto found = std::find_if(cameras.begin(), cameras.end(),
                                        [&](const CameraDeviceInfo& camera) { return camera.id == chosen->id; });
        if (found != cameras.end()) kept = static_cast<std::size_t>(found - cameras.begin());
    }
    _cameras = std::move(cameras);
    _cameraPermission = permission;
    if (kept) _selectedCameraIndex = static_cast<std::int64_t>(*kept);
    // When the chosen camera has gone, the old index stays and is only brought into the new list's
    // range, so another camera may take its place.
    _selectedCameraIndex = static_cast<std::int64_t>(clampedSelection(_selectedCameraIndex, _cameras.size()));
    // Fetched again because the earlier pointer belonged to the list just replaced. The format is
    // kept by its position, not by its content.
    const CameraDeviceInfo* chosen = chosenCamera();
    _selectedFormatIndex =
        static_cast<std::int64_t>(clampedSelection(_selectedFormatIndex, chosen ? chosen->formats.size() : 0));
    _cameraStatus = _cameraStatusLabel(permission, _cameras.size());
    Q_EMIT changed();
    _configureLaserDetector(true);
}

// Choices ---------------------------------------------------------------------------

void TrainerHome::_selectCamera(std::int64_t index) {
    // The rate shown belongs to the previous choice, so it gives way to the waiting text.
    LaserDetectionRuntime::instance().setCameraFrameRate(waitingForFramesText);
    _selectedCameraIndex = static_cast<std::int64_t>(clampedSelection(index, _cameras.size()));
    // A format index has meaning only within one camera's list, so a new camera starts from its
    // first format.
    _selectedFormatIndex = 0;
    Q_EMIT changed();
    _configureLaserDetector();
}

void TrainerHome::_selectCameraFormat(std::int64_t index) {
    LaserDetectionRuntime::instance().setCameraFrameRate(waitingForFramesText);
    const CameraDeviceInfo* chosen = chosenCamera();
    _selectedFormatIndex = static_cast<std::int64_t>(clampedSelection(index, chosen ? chosen->formats.size() : 0));
    Q_EMIT changed();
    _configureLaserDetector();
}

void TrainerHome::_onLaserSettingsChanged() {
    if (_mounted) _configureLaserDetector();
}

// The host's detector -----------------------------------------------------------------

void TrainerHome::_configureLaserDetector(bool restart) {
    CameraHardwareController& controls = CameraHardwareController::instance();
    const CameraDeviceInfo* chosen = chosenCamera();
    // Without permission or without a camera there is nothing to configure, so the controls are
    // released and the host is not called.
    if (_cameraPermission != QLatin1String("authorized") || !chosen) {
        controls.disconnect();
        return;
    }
    // A copy, so that format below, which points into it, does not depend on _cameras staying
    // unchanged during the calls that follow.
    const CameraDeviceInfo camera = *chosen;
    const QString id = QString::fromStdString(camera.id);
    const QString name = QString::fromStdString(camera.name);
    // Selects the device before filterStrength() is read for the arguments, so that the
    // calibration already refers to this camera.
    CameraCalibration::instance().selectDevice(id);
    controls.preparingCamera(id, name);
    // Null when the camera lists no formats; laserDetectorConfiguration receives it in that state.
    const CameraFormatInfo* format =
        camera.formats.empty() ? nullptr : &camera.formats[clampedSelection(_selectedFormatIndex, camera.formats.size())];
    const ChannelValue arguments = laserDetectorConfiguration(
        camera, format, *LaserDetectionRuntime::instance().settings(), CameraCalibration::instance().filterStrength(),
        restart);

    QPointer<TrainerHome> self(this);
    // The callback holds id, name and restart by value, so it still knows which camera it asked
    // for if the choice changes before the reply.
    PlatformCameraChannel::instance().invokeMapMethod(
        "configureLaserDetector", arguments, [self, id, name, restart](CameraChannelReply reply) {
            CameraHardwareController& controls = CameraHardwareController::instance();
            if (noHandler(reply)) {
                controls.disconnect(id);
                return;
            }
            if (reply.failed()) {
                // The controls are shared and can outlive the home, so they are told of the
                // failure before the check on self; only the status text needs the home.
                controls.disconnect(id, notRunningText);
                if (self && self->_mounted) {
                    self->_cameraStatus = QStringLiteral("detektor nieaktywny: ") + reply.failure->description();
                    Q_EMIT self->changed();
                }
                return;
            }
            if (!self || !self->_mounted) return;
            const ChannelValue* status = reply.value.find("status");
            self->_cameraStatus =
                status && !status->isNull() ? channelText(status) : QStringLiteral("Brak statusu kamery");
            Q_EMIT self->changed();
            const ChannelValue* running = reply.value.find("running");
            // Only an explicit true counts as running. A missing value disconnects the controls,
            // while the status text set above stays visible.
            if (!running || running->asBool() != true) {
                controls.disconnect(id, notRunningText);
                return;
            }
            // A late reply for a camera no longer chosen must not switch the controls back to it.
            const CameraDeviceInfo* nowChosen = self->chosenCamera();
            if (nowChosen && QString::fromStdString(nowChosen->id) == id) controls.connect(id, name, restart);
        });
}

// Displays --------------------------------------------------------------------------

void TrainerHome::_refreshDisplayDevices() {
    QPointer<TrainerHome> self(this);
    PlatformCameraChannel::instance().invokeMapMethod("listDisplays", {}, [self](CameraChannelReply reply) {
        if (!self || !self->_mounted) return;
        // With no handler the display list is emptied, whereas the other failures below keep the
        // last known displays and change only the status.
        if (noHandler(reply)) {
            self->_displays.clear();
            self->_displayStatus = QStringLiteral("wykrywanie ekranów niedostępne");
            Q_EMIT self->changed();
            return;
        }
        QString failure;
        if (reply.failed()) {
            failure = reply.failure->description();
        } else {
            try {
                // The records are read in full before the assignment, so an unreadable one throws
                // and leaves the old list in place.
                self->_displays = platformRecords<DisplayDeviceInfo>(reply.value.find("displays"), "displays");
                self->_displayStatus = QStringLiteral("Wykryte ekrany: ") + QString::number(self->_displays.size());
                Q_EMIT self->changed();
                return;
            } catch (const PlatformRecordError& error) {
                failure = QString::fromStdString(error.what());
            }
        }
        self->_displayStatus = QStringLiteral("błąd ekranów: ") + failure;
        Q_EMIT self->changed();
    });
}

}  // namespace tarvona
