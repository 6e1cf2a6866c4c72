/*
 * Reads, changes and restores the selected camera's hardware controls through asynchronous host
 * calls, one request at a time. connect, activateScene, refresh and setValue put a Request in the
 * queue; runNext starts the next one, and each path through it ends by calling done and moving the
 * queue on. A generation counter, raised when the camera or scene changes or a re-read is asked
 * for, makes older requests stale, so their late replies cannot touch newer state. Restoring
 * applies the stored values for the camera and scene one by one, and a user's write is followed by
 * a save.
 */
#include "app/calibration/camera_hardware_controller.h"

#include <QPointer>
#include <algorithm>

#include "app/calibration/camera_calibration.h"
#include "engine/main_thread.h"

namespace tarvona {

namespace {
const QString unavailableText = "Sterowanie ustawieniami tej kamery jest niedostępne.";
const QString genericFailure = "Nie udało się odczytać lub zapisać ustawień kamery.";
}  // namespace

// Holds what one queued operation needs, copied when it is enqueued, so that a later change of
// camera or scene cannot redirect it. A request without a write reads the controls, and with
// restore set it then applies the stored values.
struct CameraHardwareController::Request {
    std::int64_t generation;
    bool restore;
    std::optional<std::pair<QString, std::int64_t>> write;
    QString deviceId;
    // Empty when no scene is active; a write is then sent to the camera but not saved.
    std::optional<QString> sceneKey;
    std::function<void()> done;
    // Noted before a write.
    std::optional<std::int64_t> valueBefore;
    bool geometry = false;
};

CameraHardwareController& CameraHardwareController::instance() {
    // Allocated once and never deleted, so its destructor does not run during program exit, when
    // other static objects may already be gone.
    static CameraHardwareController* controller = new CameraHardwareController(
        CameraHardwareSettingsStore::localFile(),
        [] { CameraCalibration::instance().invalidate("Zmieniono zbliżenie kamery. Powtórz kalibrację QR."); });
    return *controller;
}

CameraHardwareController::CameraHardwareController(std::string settingsFile, std::function<void()> geometryChanged,
                                                   QObject* parent)
    : QObject(parent), _store(new CameraHardwareSettingsStore(std::move(settingsFile), this)),
      _geometryChanged(std::move(geometryChanged)) {}

CameraHardwareController::~CameraHardwareController() = default;

// Raising _generation once makes every request created before it stale, whether it is queued or
// waiting for a reply.
bool CameraHardwareController::current(const std::shared_ptr<Request>& request) const {
    return request->generation == _generation;
}

// The pointer goes into _controls and dangles once accept replaces the list or another method
// clears it, so it must not be kept across a host call.
const CameraHardwareControl* CameraHardwareController::find(const QString& id) const {
    const CameraHardwareControl* found = nullptr;
    for (const auto& control : _controls) {
        if (control.id == id) found = &control;  // a later duplicate wins
    }
    return found;
}

// Assigning through the key lets a later duplicate win, the same choice as in find.
std::map<QString, CameraHardwareControl> CameraHardwareController::byId() const {
    std::map<QString, CameraHardwareControl> map;
    for (const auto& control : _controls) map[control.id] = control;
    return map;
}

// The host's writable flag is necessary but not enough: a manual control is also locked while its
// automatic counterpart has the value 1. For example, focus is refused while focusAuto is 1.
bool CameraHardwareController::canWrite(const CameraHardwareControl& control) const {
    if (!control.writable) return false;
    auto automatic = [&](const char* id) {
        const CameraHardwareControl* other = find(id);
        return other && other->value == 1;
    };
    if (control.id == "whiteBalance" && automatic("whiteBalanceAuto")) return false;
    if (control.id == "focus" && automatic("focusAuto")) return false;
    if (control.id == "exposure") {
        const CameraHardwareControl* mode = find("exposureMode");
        // Without an exposureMode control the writable flag alone decides; with one, only modes 1
        // and 4 leave the exposure open.
        return !mode || mode->value == 1 || mode->value == 4;
    }
    return true;
}

// Leaves out geometry controls and those that cannot be written now, so a focus value chosen by
// the camera under focusAuto is not recorded as the user's.
CameraControlValues CameraHardwareController::remembered() const {
    CameraControlValues values;
    for (const auto& control : _controls) {
        if (!control.geometry && canWrite(control)) values.emplace_back(control.id.toStdString(), control.value);
    }
    return values;
}

void CameraHardwareController::preparingCamera(const QString& deviceId, const QString& label) {
    // Repeating the call for the same camera must not clear its controls or make its running
    // requests stale.
    if (_deviceId == deviceId) return;
    ++_generation;
    _deviceId = deviceId;
    _connectedDeviceId.reset();
    _deviceLabel = label;
    _controls.clear();
    // Busy is set although nothing is queued yet, so setValue is refused until a current request
    // finishes or the camera is disconnected.
    _busy = true;
    _status = "Odczyt ustawień kamery…";
    Q_EMIT changed();
}

void CameraHardwareController::connect(const QString& deviceId, const QString& label, bool force,
                                       std::function<void()> done) {
    preparingCamera(deviceId, label);
    // For a new camera preparingCamera has just reset _connectedDeviceId, so this matches only on
    // a repeated connect. In that case done runs at once, even if the first read is still under
    // way.
    if (_connectedDeviceId == deviceId && !force) {
        if (done) done();
        return;
    }
    _connectedDeviceId = deviceId;
    // Raised again so that anything queued for this camera before the connect is dropped in favour
    // of the full read and restore.
    ++_generation;
    enqueue(true, std::nullopt, std::move(done));
}

void CameraHardwareController::disconnect(const std::optional<QString>& expectedDevice,
                                          const std::optional<QString>& reason) {
    // A caller that names a camera can disconnect only that one, so a late call for the previous
    // camera leaves the new one alone.
    if (expectedDevice && expectedDevice != _deviceId) return;
    ++_generation;
    _deviceId.reset();
    _connectedDeviceId.reset();
    _deviceLabel.clear();
    _controls.clear();
    // Requests still in the queue are now stale and finish will not clear the flag for them, so it
    // is cleared here.
    _busy = false;
    _status = reason.value_or("Wybierz działającą kamerę.");
    Q_EMIT changed();
}

void CameraHardwareController::activateScene(const std::optional<QString>& key, std::function<void()> done) {
    if (key == _sceneKey) {
        if (done) done();
        return;
    }
    // The key is stored even without a camera, because enqueue copies it into the request made by
    // a later connect.
    _sceneKey = key;
    ++_generation;
    if (!_deviceId) {
        if (done) done();
        return;
    }
    enqueue(true, std::nullopt, std::move(done));
}

void CameraHardwareController::refresh(std::function<void()> done) {
    // Queued writes that have not started are dropped by this, not sent first. The request only
    // reads, so no stored values are written back.
    ++_generation;
    enqueue(false, std::nullopt, std::move(done));
}

void CameraHardwareController::setValue(const QString& controlId, std::int64_t value, std::function<void()> done) {
    const CameraHardwareControl* control = find(controlId);
    // The busy test admits one write at a time, and a refused write still calls done; done
    // therefore means the call is over, not that the value was set.
    if (_busy || !control || !canWrite(*control) || !control->accepts(value)) {
        if (done) done();
        return;
    }
    // The generation stays the same, since a write follows on from the current state and replaces
    // nothing.
    enqueue(false, std::make_pair(controlId, value), std::move(done));
}

void CameraHardwareController::enqueue(bool restore, std::optional<std::pair<QString, std::int64_t>> write,
                                       std::function<void()> done) {
    if (!_deviceId) {
        if (done) done();
        return;
    }
    auto request = std::make_shared<Request>(Request{_generation, restore, std::move(write), *_deviceId, _sceneKey,
                                                     std::move(done), std::nullopt, false});
    _busy = true;
    Q_EMIT changed();
    _queue.push_back(std::move(request));
    // A chain already in progress reaches the new request by itself, because finish calls runNext.
    if (_running) return;
    // The request starts on a later turn of the event loop, like any chained work,
    // so a re-read asked for in the same turn still drops it.
    _running = true;
    // The controller may be destroyed before the posted call runs; the QPointer is then null and
    // the call does nothing.
    QPointer<CameraHardwareController> self(this);
    postToMainThread([self] {
        if (self) self->runNext();
    });
}

void CameraHardwareController::runNext() {
    if (_queue.empty()) {
        // The flag is cleared only here, once the queue is empty, so the next enqueue knows it has
        // to start a new chain.
        _running = false;
        return;
    }
    _running = true;
    auto request = _queue.front();
    // Removed before it runs, because run can lead back into runNext directly when the request is
    // stale.
    _queue.pop_front();
    run(request);
}

void CameraHardwareController::finish(const std::shared_ptr<Request>& request) {
    // A stale request must leave _busy alone, since the flag may now belong to a newer request.
    // Its done is still called and the queue still moves on.
    if (current(request)) {
        _busy = false;
        Q_EMIT changed();
    }
    // _running is still true here, so a request made inside done is only appended, and the runNext
    // below picks it up.
    if (request->done) request->done();
    runNext();
}

void CameraHardwareController::fail(const std::shared_ptr<Request>& request, const std::optional<QString>& reason,
                                    bool unavailable) {
    if (current(request)) {
        if (unavailable) {
            _controls.clear();
            _status = unavailableText;
        } else {
            // After a failed user write the last list read is still worth showing. After a failed
            // read or restore it is cleared, as restore requests carry no write of their own.
            if (!request->write) _controls.clear();
            _status = reason.value_or(genericFailure);
        }
        Q_EMIT changed();
    }
    // finish repeats the check for staleness, clears the busy flag and moves the queue on, so
    // callers of fail must not call it as well.
    finish(request);
}

void CameraHardwareController::run(const std::shared_ptr<Request>& request) {
    // A request that became stale while waiting is dropped before it costs a host call.
    if (!current(request)) {
        if (request->done) request->done();
        return runNext();
    }
    if (request->write) {
        // Noted now because accept replaces _controls with the host's reply, after which the old
        // value could no longer be compared.
        if (const CameraHardwareControl* control = find(request->write->first)) {
            request->valueBefore = control->value;
            request->geometry = control->geometry;
        }
        callHost(request, "setControl",
                 ChannelValue::map({{"deviceId", request->deviceId.toStdString()},
                                    {"controlId", request->write->first.toStdString()},
                                    {"value", request->write->second}}),
                 [this, request] { afterWrite(request); });
        return;
    }
    callHost(request, "getControls", ChannelValue::map({{"deviceId", request->deviceId.toStdString()}}),
             [this, request] {
                 // A plain refresh ends here, and so does a restore for a camera that reported no
                 // usable controls.
                 if (!request->restore || _controls.empty()) return finish(request);
                 restore(request);
             });
}

// All host calls go through here, so each reply passes the same checks before next runs: the
// controller still exists, the request is current, the call succeeded and accept took the reply.
// In every other case but a destroyed controller, the request is ended here.
void CameraHardwareController::callHost(const std::shared_ptr<Request>& request, const std::string& method,
                                        const ChannelValue& arguments, Step next) {
    QPointer<CameraHardwareController> self(this);
    _channel.invokeMethod(method, arguments, [self, request, next = std::move(next)](MethodResponse response) {
        if (!self) return;
        // This must come before accept, or a late reply for the previous camera would overwrite
        // the controls of the new one.
        if (!self->current(request)) return self->finish(request);
        if (std::holds_alternative<Unavailable>(response)) return self->fail(request, std::nullopt, true);
        if (!std::holds_alternative<ChannelValue>(response)) return self->fail(request, std::nullopt, false);
        if (auto failure = self->accept(request, std::get<ChannelValue>(response))) {
            return self->fail(request, failure, false);
        }
        next();
    });
}

// Returns the text of a failure, or nothing on success. _controls and _status are changed only
// after all the checks, so a rejected reply leaves the last state as it was.
std::optional<QString> CameraHardwareController::accept(const std::shared_ptr<Request>& request,
                                                        const ChannelValue& reply) {
    if (!reply.isMap()) return QString("Brak odpowiedzi kamery.");
    const ChannelValue* ok = reply.find("ok");
    if (!ok || ok->asBool() != true) {
        const ChannelValue* status = reply.find("status");
        if (status && status->isText()) return QString::fromStdString(*status->asText());
        return QString("Kamera odrzuciła ustawienie.");
    }
    const ChannelValue* device = reply.find("deviceId");
    if (!device || !device->isText() || QString::fromStdString(*device->asText()) != request->deviceId) {
        return QString("Zmieniła się wybrana kamera.");
    }
    const ChannelValue* status = reply.find("status");
    if (status && !status->isNull() && !status->isText()) return genericFailure;
    std::vector<CameraHardwareControl> controls;
    if (const ChannelValue* list = reply.find("controls"); list && list->isList()) {
        for (const auto& entry : *list->asList()) {
            // An entry that cannot be parsed is left out without failing the reply, and a reply
            // without a list gives no controls.
            if (auto control = CameraHardwareControl::parse(entry)) controls.push_back(std::move(*control));
        }
    }
    _controls = std::move(controls);
    _status = status && status->isText() ? QString::fromStdString(*status->asText()) : QString();
    // Listeners see the new values while _busy is still set; finish emits again when the request
    // is over.
    Q_EMIT changed();
    return std::nullopt;
}

void CameraHardwareController::restore(const std::shared_ptr<Request>& request) {
    const std::optional<std::string> scene =
        request->sceneKey ? std::optional<std::string>(request->sceneKey->toStdString()) : std::nullopt;
    QPointer<CameraHardwareController> self(this);
    _store->settings(request->deviceId.toStdString(), scene, remembered(),
                     [self, request](CameraHardwareSettingsStore::Result result) {
                         if (!self) return;
                         if (!self->current(request)) return self->finish(request);
                         if (std::holds_alternative<std::string>(result)) {
                             return self->fail(request, std::nullopt, false);
                         }
                         // Automatic modes first: they make the manual controls writable.
                         auto values = std::get<CameraControlValues>(std::move(result));
                         // The partition is stable, so the stored order survives within each
                         // group: focus, gain, focusAuto becomes focusAuto, focus, gain. Otherwise
                         // focus would be skipped by canWrite while focusAuto still had the value
                         // 1.
                         std::stable_partition(values.begin(), values.end(), [](const auto& entry) {
                             const std::string& id = entry.first;
                             return id == "exposureMode" ||
                                    (id.size() >= 4 && id.compare(id.size() - 4, 4, "Auto") == 0);
                         });
                         self->restoreNext(request, std::make_shared<CameraControlValues>(std::move(values)));
                     });
}

// Sends at most one write per call and goes on from its reply. The controls are therefore looked
// up afresh for each value, and an automatic mode just switched off already counts in canWrite.
// The shared pointer keeps the remaining values alive between replies.
void CameraHardwareController::restoreNext(const std::shared_ptr<Request>& request,
                                           std::shared_ptr<CameraControlValues> pending) {
    while (!pending->empty()) {
        if (!current(request)) return finish(request);
        // The pair is copied, because the erase on the next line destroys the element it came
        // from.
        const auto [id, value] = pending->front();
        pending->erase(pending->begin());
        const CameraHardwareControl* control = find(QString::fromStdString(id));
        // Geometry controls are never restored, and a value the camera already has is skipped to
        // save a host call.
        if (!control || control->geometry || !canWrite(*control) || !control->accepts(value) ||
            control->value == value) {
            continue;
        }
        callHost(request, "setControl",
                 ChannelValue::map({{"deviceId", request->deviceId.toStdString()}, {"controlId", id}, {"value", value}}),
                 [this, request, pending] { restoreNext(request, pending); });
        return;
    }
    finish(request);
}

void CameraHardwareController::afterWrite(const std::shared_ptr<Request>& request) {
    const CameraHardwareControl* control = find(request->write->first);
    if (request->geometry) {
        // The comparison uses the value the host reported back, so a write that left the control
        // where it was does not trigger the callback. Geometry values are not saved either.
        if (control && control->value != request->valueBefore && _geometryChanged) _geometryChanged();
        return finish(request);
    }
    if (!request->sceneKey) return finish(request);
    QPointer<CameraHardwareController> self(this);
    // Saves the whole set of writable values and not just the changed one. If saving fails, the
    // status shows the general failure text, but the controls stay because the request has a
    // write.
    _store->save(request->deviceId.toStdString(), request->sceneKey->toStdString(), remembered(),
                 [self, request](CameraHardwareSettingsStore::Result result) {
                     if (!self) return;
                     if (std::holds_alternative<std::string>(result)) return self->fail(request, std::nullopt, false);
                     self->finish(request);
                 });
}

}  // namespace tarvona
