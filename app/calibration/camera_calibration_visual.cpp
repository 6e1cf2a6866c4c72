// Picture settings per scene: brightness, laser-filter strength and the colour-filter switch.
#include <algorithm>
#include <cmath>

#include "app/calibration/camera_calibration.h"
#include "engine/file_tasks.h"

namespace tarvona {
namespace {

// How the profile's picture-settings write ended.
enum class ProfileWrite { written, gaveWay, failed };

}  // namespace

// The braces fill SceneVisualSettings by position: filter strength, then brightness, then the
// colour-filter switch. The fallback in activateSceneVisual relies on the same order, so
// reordering the struct's members would swap two numbers in both places.
SceneVisualSettings CameraCalibration::_visualSettingsInForce() const {
    return {_filterStrength, _sceneBrightness, _neutralProjection};
}

// Takes the values as they come, without the clamping of the setters, and neither saves them nor
// sends them to the camera; activateSceneVisual sends the strength afterwards. The switch signal
// fires on a real change, the general one on every call.
void CameraCalibration::_applyVisualSettings(const SceneVisualSettings& settings) {
    _sceneBrightness = settings.brightness;
    _filterStrength = settings.filterStrength;
    if (_neutralProjection != settings.paletteEnabled) {
        _neutralProjection = settings.paletteEnabled;
        Q_EMIT neutralProjectionChanged();
    }
    Q_EMIT changed();
}

// The key changes at once, the values when the load answers. The generation number sorts out
// overlapping calls: if scene A takes 1 and scene B takes 2 before A has loaded, A's late answer
// finds 2, applies nothing and just calls its done.
void CameraCalibration::activateSceneVisual(std::optional<QString> key, std::function<void()> done) {
    const std::uint64_t generation = ++_visualGeneration;
    _activeVisualSceneKey = key;
    auto apply = _guarded([this, generation, done](std::optional<SceneVisualSettings> scene) {
        if (_visualGeneration != generation) {
            if (done) done();
            return;
        }
        // An empty optional selects the profile's three values together; a scene's settings are
        // not mixed with the profile's.
        _applyVisualSettings(scene.value_or(
            SceneVisualSettings{_profileFilterStrength, _profileBrightness, _profileNeutralProjection}));
        // done is handed on and so waits for the camera's reply, not just for the load.
        _sendFilterStrength(_filterStrength, done);
    });
    if (key) {
        _visualSettingsStore->load(*key, std::move(apply));
    } else {
        // With no scene there is nothing to load, so the same callback runs with an empty optional
        // and lands on the profile's values.
        apply(std::nullopt);
    }
}

// The key need not be the active scene's: the values now in force are stored under whichever key
// is given. The outcome goes to the caller and no status text is set here.
void CameraCalibration::saveVisualSettingsForScene(const QString& key, std::function<void(WriteOutcome)> done) {
    _visualSettingsStore->update(key, _visualSettingsInForce(), std::move(done));
}

// NaN has to be turned away first, because std::clamp would let it through. Otherwise 0.05 becomes
// 0.2 and 1.4 becomes 1.0. This changes memory and notifies; saveSceneBrightness does the storing.
void CameraCalibration::setSceneBrightness(double value) {
    if (std::isnan(value)) return;
    _sceneBrightness = std::clamp(value, 0.2, 1.0);
    Q_EMIT changed();
}

void CameraCalibration::setFilterStrength(double value) {
    if (std::isnan(value)) return;
    _filterStrength = std::clamp(value, 0.0, 1.0);
    Q_EMIT changed();
}

// Values and key are copied before the request, so if the user moves to another scene while the
// reply is pending, the strength is still saved for the scene it was set in. The save follows a
// refused request too, since _sendFilterStrength calls back after either reply.
void CameraCalibration::applyFilterStrength(std::function<void()> done) {
    const SceneVisualSettings values = _visualSettingsInForce();
    const std::optional<QString> key = _activeVisualSceneKey;
    _sendFilterStrength(values.filterStrength, _guarded([this, values, key, done] {
        if (!key) return saveSceneBrightness(done);
        _saveSceneVisualSettings(*key, values, done);
    }));
}

// Stores all three settings, not brightness alone. An active scene takes them; otherwise they go
// into the profile, unless there is none or a calibration is running, in which case done runs with
// nothing saved.
void CameraCalibration::saveSceneBrightness(std::function<void()> done) {
    if (_activeVisualSceneKey) return _saveSceneVisualSettings(*_activeVisualSceneKey, _visualSettingsInForce(), done);
    if (!_storedProfile || _calibrating) {
        if (done) done();
        return;
    }
    _saveIntoProfile(std::move(done));
}

// The field is set before the signals, so listeners that read it back get the new value. A call
// that changes nothing or comes during calibration still runs done.
void CameraCalibration::setNeutralProjection(bool enabled, std::function<void()> done) {
    if (_calibrating || enabled == _neutralProjection) {
        if (done) done();
        return;
    }
    _neutralProjection = enabled;
    Q_EMIT neutralProjectionChanged();
    Q_EMIT changed();
    saveSceneBrightness(std::move(done));
}

void CameraCalibration::_sendFilterStrength(double value, std::function<void()> done) {
    _channel.invokeMethod("setLaserFilterStrength", ChannelValue::map({{"strength", value}}),
                          _guarded([this, done](CameraChannelReply reply) {
                              // A host without the method has no filter to set.
                              if (reply.failed() && reply.failure->kind != CameraChannelFailure::Kind::notImplemented) {
                                  _setStatus(QStringLiteral("Nie udało się ustawić mocy filtra kamery."));
                              }
                              if (done) done();
                          }));
}

// done reports that the write has ended, not that it succeeded; a failure shows up in the status
// text.
void CameraCalibration::_saveSceneVisualSettings(const QString& key, const SceneVisualSettings& settings,
                                                 std::function<void()> done) {
    _visualSettingsStore->update(key, settings, _guarded([this, done](WriteOutcome written) {
                                     if (!written) _setStatus(QStringLiteral("Nie udało się zapisać ustawień sceny."));
                                     if (done) done();
                                 }));
}

// _storedProfile must hold a value here; saveSceneBrightness checks that. The profile fields
// change before the write ends, so a scene without its own settings falls back to the new values
// even if the write fails.
void CameraCalibration::_saveIntoProfile(std::function<void()> done) {
    _profileBrightness = _sceneBrightness;
    _profileFilterStrength = _filterStrength;
    _profileNeutralProjection = _neutralProjection;
    Json profile = *_storedProfile;
    profile["sceneBrightness"] = _sceneBrightness;
    profile["filterStrength"] = _filterStrength;
    profile["neutralProjection"] = _neutralProjection;
    profile.erase("stationTuning");

    // Staged, checked and renamed on the file queue, one save after another. The
    // rename gives way to any calibration started since this save began: that
    // calibration writes its own profile, and this copy must not replace it.
    const std::uint64_t starts = _calibrationStarts->load();
    // The first function captures the path, the text and the counter but not this, so the file
    // work does not touch the object's members.
    runFileTask<ProfileWrite>(
        this,
        [path = profileFile(), text = compactJson(profile), starts, counter = _calibrationStarts] {
            auto staged = StagedWrite::stage(path, text, ".brightness.tmp");
            if (!staged) return ProfileWrite::failed;
            // If the count was 4 at the start and is now 5, a calibration has begun and the staged
            // text is not committed. The check comes after staging to keep the gap before the
            // rename short.
            if (counter->load() != starts) return ProfileWrite::gaveWay;
            return staged->commit() ? ProfileWrite::written : ProfileWrite::failed;
        },
        [this, profile, starts, done](ProfileWrite outcome) {
            // Giving way is not an error: it sets no status text, leaves _storedProfile as it was
            // and still runs done.
            if (outcome == ProfileWrite::failed) _setStatus(QStringLiteral("Nie udało się zapisać jasności sceny."));
            // A calibration started after the rename writes and records its own profile.
            if (outcome == ProfileWrite::written && _calibrationStarts->load() == starts) _storedProfile = profile;
            if (done) done();
        });
}

}  // namespace tarvona
