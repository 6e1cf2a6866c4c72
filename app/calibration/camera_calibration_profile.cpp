// The one load of the calibration profile.
#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/calibration_profile.h"
#include "engine/core/json_file.h"
#include "engine/file_tasks.h"

namespace tarvona {

// The callback is queued before the state is looked at, so each case answers it: a finished load
// at once, a pending one with the read already under way, and otherwise the read started here.
void CameraCalibration::load(std::function<void()> done) {
    if (done) _profileLoadWaiters.push_back(std::move(done));
    if (_profileLoad == ProfileLoad::finished) return _finishLoad();
    if (_profileLoad == ProfileLoad::pending) return;
    _profileLoad = ProfileLoad::pending;
    runFileTask<JsonFileRead>(
        this, [path = profileFile()] { return readJsonObjectFile(path); },
        [this](JsonFileRead read) {
            // A missing file is a normal first start: the present settings stay and nothing is
            // noted as unreadable.
            if (!read.present()) return _finishLoad();
            _applyLoadedProfile(std::move(read));
        });
}

void CameraCalibration::_applyLoadedProfile(JsonFileRead read) {
    auto profile = read.isObject() ? calibrationProfileFromJson(std::move(read.object)) : std::nullopt;
    if (!profile) {
        // Never reported to the user; the file is kept aside before a new profile replaces it.
        _storedProfile.reset();
        _profileKeeper.noteUnreadable(profileFile(), read.damaged() ? read.error : "not a calibration profile");
        return _finishLoad();
    }
    _storedProfile = std::move(profile->object);
    // Compared before the assignment below, which would hide the difference.
    const bool neutralChanged = _neutralProjection != profile->neutralProjection;
    _neutralProjection = profile->neutralProjection;
    if (profile->sceneBrightness) _sceneBrightness = *profile->sceneBrightness;
    if (profile->filterStrength) _filterStrength = *profile->filterStrength;
    // Keeps the profile's own values apart from the current ones, so _writeProfile can still write
    // them while a scene's settings are in force.
    _profileBrightness = _sceneBrightness;
    _profileFilterStrength = _filterStrength;
    _profileNeutralProjection = _neutralProjection;
    if (neutralChanged) Q_EMIT neutralProjectionChanged();

    // The load ends only once the host has answered. The reply is not examined, so a refusal does
    // not hold up the waiters.
    _channel.invokeMethod("setLaserFilterStrength", ChannelValue::map({{"strength", _filterStrength}}),
                          _guarded([this](CameraChannelReply) {
                              _setStatus(QStringLiteral("Zapisany profil — sprawdź go po ustawieniu kamery."));
                              _finishLoad();
                          }));
}

void CameraCalibration::_finishLoad() {
    // Set before the waiters run, and the list is moved out first: a waiter that calls load again
    // is then answered at once from a fresh list, without disturbing this loop.
    _profileLoad = ProfileLoad::finished;
    auto waiters = std::move(_profileLoadWaiters);
    _profileLoadWaiters.clear();
    for (auto& waiter : waiters) waiter();
}

}  // namespace tarvona
