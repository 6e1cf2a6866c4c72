// The calibration road of CameraCalibration: fitting board, check board,
// publishing the mapping and writing the profile.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/core/calibration_failure.h"
#include "app/calibration/core/calibration_profile.h"
#include "app/calibration/core/mapping_fit.h"
#include "engine/core/checked_convert.h"
#include "engine/core/local_date_time.h"
#include "engine/file_tasks.h"
#include "engine/json_channel_value.h"

namespace tarvona {

// What one calibration run carries from step to step. The callbacks share it through RunPointer,
// and it is current only while its generation equals the engine's.
struct CameraCalibration::Run {
    std::uint64_t generation = 0;
    ManualPointPicker picker;
    std::optional<double> widthCentimeters;
    CalibrateOptions options;
    ChannelValue camera;  // the camera the mapping was made for
    // Taken from the fit or from the stored profile, and given to the engine only after the check
    // board has confirmed it.
    ScreenMapping mapping;
};

namespace {

// The wait between showing a board and letting the next step read it.
constexpr std::chrono::milliseconds cameraSettle(700);

QString otherFailure(const QString& description) {
    return QStringLiteral("Nie udało się skalibrować: ") + description;
}

// Goes into each board's tag together with the letter, which tells one board's reports from
// another's.
std::int64_t epochMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The camera frame's width divided by its height, when the description gives both.
std::optional<double> cameraAspect(const ChannelValue& camera) {
    const ChannelValue* width = camera.find("width");
    const ChannelValue* height = camera.find("height");
    const auto w = width ? width->asNumber() : std::nullopt;
    const auto h = height ? height->asNumber() : std::nullopt;
    // Written as negations so that NaN is refused along with zero and negative sizes. A 1920 by
    // 1080 frame gives about 1.78.
    if (!w || !h || !(*w > 0) || !(*h > 0)) return std::nullopt;
    const double aspect = *w / *h;
    // Two valid sides can still divide to infinity or to 0 when they lie extremely far apart, and
    // two infinite sides give NaN.
    if (!std::isfinite(aspect) || !(aspect > 0)) return std::nullopt;
    return aspect;
}

// A copy of the reply's "meta" as a text-keyed map (empty when absent).
ChannelValue cameraMeta(const ChannelValue& reply) {
    const ChannelValue* meta = reply.find("meta");
    return meta && meta->isMap() ? *meta : ChannelValue{ChannelValue::Map{}};
}

// Two missing values are equal, one missing value is a difference. When both sides read as numbers
// they are compared as such, so the way a number was stored does not matter; this helps when one
// side comes from the saved JSON and the other from the host.
bool sameValue(const ChannelValue* a, const ChannelValue* b) {
    if (!a || !b) return !a && !b;
    const auto x = a->asNumber();
    const auto y = b->asNumber();
    if (x && y) return *x == *y;
    return *a == *b;
}

}  // namespace

// Starts a run, which then moves on through callbacks: obtain a mapping, check it on a second
// board, publish it to the host, write the profile. A failure on the way leads to _fail. A call
// during a run is ignored.
void CameraCalibration::calibrate(ManualPointPicker picker, std::optional<double> widthCentimeters,
                                  CalibrateOptions options) {
    if (_calibrating) return;
    // Checked before anything is changed, so without a projection area the present mapping and
    // results survive.
    if (!(_viewport.width() > 0) || !(_viewport.height() > 0)) {
        _setStatus(QStringLiteral("Brak powierzchni projekcji"));
        return;
    }
    auto run = std::make_shared<Run>();
    // Moving the generation on makes callbacks left over from earlier runs stale, and they return
    // without touching this run.
    run->generation = ++_generation;
    run->picker = std::move(picker);
    run->widthCentimeters = widthCentimeters;
    run->options = options;
    _calibrating = true;
    ++*_calibrationStarts;
    // The old mapping, error and advice go at once, and the test ends, so nothing is judged by a
    // calibration that is being replaced.
    _mapping.reset();
    _lastError.reset();
    _lensCorrectionAdvised = false;
    _testMode = false;
    _setStatus(QStringLiteral("Pomiar dziewięciu punktów…"));

    // The host is sent an empty map before measuring, and the first board waits for its answer.
    _channel.invokeMethod("setScreenMapping", ChannelValue::Map{}, _guarded([this, run](CameraChannelReply reply) {
        if (_stale(run)) return;
        if (reply.failed()) return _fail(run, otherFailure(reply.failure->description()));
        _obtainMapping(run);
    }));
}

void CameraCalibration::_obtainMapping(const RunPointer& run) {
    // Asking for reuse without a stored profile falls through to a full measurement.
    if (run->options.reuse && _storedProfile) {
        const Json& profile = *_storedProfile;
        const PixelSize size = pixels();
        // A key that is missing or not a number counts as different. The comparison is exact: a
        // profile saved at 1920 by 1080 is refused at 1920 by 1040, because the mapping belongs to
        // that viewport size.
        const auto equals = [&profile](const char* key, double value) {
            return profile.contains(key) && profile[key].is_number() && profile[key].get<double>() == value;
        };
        if (!equals("viewportWidth", size.width) || !equals("viewportHeight", size.height)) {
            return _fail(run, QStringLiteral("Profil ma inny rozmiar projekcji. Wykonaj pełną kalibrację."));
        }
        try {
            run->mapping = ScreenMapping::fromJson(profile.contains("mapping") ? profile["mapping"] : Json());
        } catch (...) {
            return _failWithException(run);
        }
        // The stored camera takes the place of a measured one, so _verify can tell whether the
        // camera in use now is the one the profile was made with.
        run->camera = channelValueFromJson(profile.contains("camera") ? profile["camera"] : Json());
        return _checkBoard(run);
    }
    auto fit = [this, run](ChannelValue camera, std::vector<CalibrationPair> pairs) {
        _fitCaptured(run, camera, pairs);
    };
    // The picker decides between manual and automatic capture here and again in _checkBoard. The
    // letters M and N mark the manual boards, A and B the automatic ones, so the tags of fit and
    // check differ.
    if (run->picker) {
        _manualCapture(run, 'M', fittingBoardLayout(), fit);
    } else {
        _capture(run, 'A', fittingBoardLayout(), fit);
    }
}

void CameraCalibration::_fitCaptured(const RunPointer& run, const ChannelValue& camera,
                                     const std::vector<CalibrationPair>& pairs) {
    // Kept for two later steps: _verify compares it with the check board's camera, and _publish
    // sends it along with the mapping.
    run->camera = camera;
    const auto aspect = cameraAspect(camera);
    if (!aspect) return _fail(run, otherFailure(QStringLiteral("kamera nie podała rozmiaru obrazu")));
    try {
        run->mapping = run->options.lens ? fitRadialMapping(pairs, *aspect) : fitMapping(pairs, *aspect);
    } catch (const CalibrationFormatError& error) {
        // Readings that disagree only without the lens correction are a wide lens,
        // not a shaking camera: say so, and the panel offers the correction.
        if (!run->options.lens && std::string_view(error.what()) == inconsistentReadingsMessage &&
            agreesWithLensCorrection(pairs, *aspect)) {
            // Set before _fail, whose closing notification makes the panel refresh and read this
            // flag.
            _lensCorrectionAdvised = true;
            return _fail(run, QStringLiteral("Odczyty zgadzają się dopiero z korekcją obiektywu. "
                                             "Włącz korekcję obiektywu i powtórz pomiar."));
        }
        return _failWithException(run);
    } catch (...) {
        return _failWithException(run);
    }
    _checkBoard(run);
}

// Both ways of getting a mapping meet here. The check uses its own layout, since a mapping tested
// on the very points it was fitted to would say little about the rest of the screen.
void CameraCalibration::_checkBoard(const RunPointer& run) {
    if (_stale(run)) return;
    _setStatus(QStringLiteral("Niezależna kontrola: nowe pozycje znaczników…"));
    auto verify = [this, run](ChannelValue camera, std::vector<CalibrationPair> check) {
        _verify(run, camera, check);
    };
    if (run->picker) {
        _manualCapture(run, 'N', checkBoardLayout(), verify);
    } else {
        _capture(run, 'B', checkBoardLayout(), verify);
    }
}

void CameraCalibration::_verify(const RunPointer& run, const ChannelValue& checkCamera,
                                const std::vector<CalibrationPair>& check) {
    // A mapping holds only for the camera and frame size it was fitted with, so a change between
    // the two boards makes the comparison meaningless.
    if (!_sameCamera(run->camera, checkCamera)) {
        return _fail(run, QStringLiteral("Zmieniła się kamera lub jej rozdzielczość"));
    }
    try {
        // Stored before it is judged, and _fail does not clear it, so the measured error stays on
        // display after a failed check.
        _lastError = measure(run->mapping, check, pixels(), run->widthCentimeters);
    } catch (...) {
        return _failWithException(run);
    }
    if (!_lastError->acceptable(pixels())) {
        // The lens correction is suggested only when the run was made without it; otherwise the
        // advice concerns the camera's placement.
        const QString advice = run->options.lens
                                   ? QStringLiteral("Powiększ obraz ekranu w kadrze lub zmniejsz kąt ustawienia kamery.")
                                   : QStringLiteral("Włącz korekcję obiektywu i powtórz pomiar.");
        return _fail(run, QStringLiteral("Kontrola dokładności nie przeszła: średnio %1 px, maks. %2 px. %3")
                              .arg(QString::number(_lastError->meanPixels, 'f', 1),
                                   QString::number(_lastError->maxPixels, 'f', 1), advice));
    }
    if (_stale(run)) return;
    // The board is taken down now that both measurements are done, so later progress reports find
    // none to match.
    _activeBoard.reset();
    _publish(run);
}

void CameraCalibration::_publish(const RunPointer& run) {
    ChannelValue arguments = ChannelValue::map(
        {{"mapping", channelValueFromJson(run->mapping.toJson())}, {"camera", run->camera}});
    // The profile is written only after the host has accepted the mapping; a refusal ends the run
    // with the old file untouched.
    _channel.invokeMethod("setScreenMapping", arguments, _guarded([this, run](CameraChannelReply reply) {
        if (_stale(run)) return;
        if (reply.failed()) return _fail(run, otherFailure(reply.failure->description()));
        _writeProfile(run);
    }));
}

void CameraCalibration::_writeProfile(const RunPointer& run) {
    // The mapping takes effect before the file is written. If writing fails, _fail takes it back.
    _mapping = run->mapping;
    _invalidated = false;
    _stationStatus = QStringLiteral("Położenie gotowe. Filtr czerwonego impulsu działa w kamerze.");
    Q_EMIT stationStatusChanged();
    // While a scene's own picture settings are in force the profile keeps its earlier values.
    if (!_activeVisualSceneKey) {
        _profileBrightness = _sceneBrightness;
        _profileFilterStrength = _filterStrength;
        _profileNeutralProjection = _neutralProjection;
    }
    CalibrationProfileValues values;
    values.sceneBrightness = _profileBrightness;
    values.filterStrength = _profileFilterStrength;
    values.neutralProjection = _profileNeutralProjection;
    values.mapping = run->mapping;
    values.camera = channelValueToJson(run->camera);
    values.viewport = pixels();
    values.widthCentimeters = run->widthCentimeters;
    // _verify has filled this on the way here; the empty error only stands in should there be
    // none.
    values.error = _lastError.value_or(CalibrationError{});
    values.verifiedAt =
        localDateTimeText(localDateTimeAt(std::chrono::system_clock::now()), DateTimeFraction::microseconds);
    const Json profile = buildCalibrationProfile(values);

    // The temporary file is written and synced on the file queue; the rename
    // follows on the main thread once the run is known to be still current.
    struct Staged {
        // Empty when staging failed, in which case error holds the reason.
        std::optional<StagedWrite> write;
        std::string error;
    };
    // The profile and the path are copied into the task when it is created, so the work on the
    // file queue does not touch this object.
    runFileTask<std::shared_ptr<Staged>>(
        this,
        [profile, path = profileFile()] {
            std::string error;
            auto write = StagedWrite::stage(path, compactJson(profile), ".tmp", &error);
            return std::make_shared<Staged>(Staged{std::move(write), std::move(error)});
        },
        [this, run, profile](std::shared_ptr<Staged> staged) {
            // No staged record at all: the file task itself failed.
            if (!staged) staged = std::make_shared<Staged>(Staged{std::nullopt, "file task failed"});
            // The run may have been stopped while the file was being written. Dropping the
            // temporary file leaves the earlier profile in place.
            if (_stale(run)) {
                if (staged->write) staged->write->discard();
                return;
            }
            if (!staged->write) return _fail(run, otherFailure(QString::fromStdString(staged->error)));
            _commitProfile(run, *staged->write, profile);
        });
}

void CameraCalibration::_commitProfile(const RunPointer& run, StagedWrite& staged, const Json& profile) {
    // A file that load could not read must be out of the way before the rename replaces it. If it
    // cannot be kept aside, the new profile is given up and the old file stays.
    if (!_profileKeeper.keepAsideBeforeWrite()) {
        staged.discard();
        return _fail(run, otherFailure(QStringLiteral("nie udało się odłożyć nieczytelnego profilu")));
    }
    const WriteOutcome renamed = staged.commit();
    if (!renamed) return _fail(run, otherFailure(QString::fromStdString(renamed.error)));
    _mapping = run->mapping;
    // Replaced only after the rename has succeeded, so the profile in memory matches the one on
    // disk.
    _storedProfile = profile;
    // Written straight into the member because _finish sends the notification right after.
    _statusText = QStringLiteral("Położenie ekranu sprawdzone. Filtr czerwonego impulsu jest aktywny.");
    _finish(run);
}

// The common end of success and failure. The state is settled first, so listeners of changed
// already see the run as over.
void CameraCalibration::_finish(const RunPointer& run) {
    if (_stale(run)) return;
    _calibrating = false;
    _activeBoard.reset();
    Q_EMIT changed();
}

void CameraCalibration::_fail(const RunPointer& run, const QString& text) {
    // A run whose generation moved on was stopped by whoever moved it, which has
    // already set the state.
    if (_stale(run)) return;
    // Nothing of a failed run's mapping may stay in use, even if it had already been published, as
    // when the profile could not be written.
    _mapping.reset();
    _invalidated = true;
    _statusText = text;
    // The run stays active until the host has answered, so a new one cannot start while the host's
    // mapping is still being cleared. The outcome of this call makes no difference: _finish
    // follows either way.
    _channel.invokeMethod("setScreenMapping", ChannelValue::Map{},
                          _guarded([this, run](CameraChannelReply) { _finish(run); }));
}

// Called inside a catch block: format errors show their own text, anything else is described.
void CameraCalibration::_failWithException(const RunPointer& run) {
    try {
        // Rethrows the exception being handled so that the clauses below can sort it by type.
        // Outside a catch block this statement would end the program.
        throw;
    } catch (const CalibrationFormatError& error) {
        _fail(run, QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        _fail(run, otherFailure(QString::fromStdString(error.what())));
    }
}

// Asynchronous steps ask this before they touch the engine, since the generation can move on
// during each wait.
bool CameraCalibration::_stale(const RunPointer& run) const { return _generation != run->generation; }

// Has the host draw the markers, puts them on screen, waits for the camera and then calls then.
// Both kinds of capture begin with it, and a failure on the way ends the run without calling then.
void CameraCalibration::_board(const RunPointer& run, char letter, const std::vector<NormalisedPoint>& positions,
                               BoardShown then) {
    const std::string tag = calibrationRunTag(epochMicroseconds(), letter);
    const auto count = static_cast<std::int64_t>(positions.size());
    _channel.invokeListMethod(
        "calibrationMarkers", ChannelValue::map({{"tag", tag}, {"count", count}}),
        _guarded([this, run, tag, positions, then](CameraChannelReply reply) {
            if (_stale(run)) return;
            if (reply.failed()) return _fail(run, otherFailure(reply.failure->description()));
            const ChannelValue::List* images = reply.value.asList();
            // Image i is shown at position i, so a list of a different length cannot be placed.
            if (!images || images->size() != positions.size()) {
                return _fail(run, QStringLiteral("Nie udało się utworzyć znaczników"));
            }
            CalibrationBoard board{tag, positions, {}};
            for (const ChannelValue& image : *images) {
                const ChannelValue::Bytes* bytes = image.asBytes();
                if (!bytes) return _fail(run, otherFailure(QStringLiteral("znacznik nie jest obrazem")));
                board.images.push_back(*bytes);
            }
            // Assigned once all images are in, so a half-filled board is not shown. From now on
            // updateDetectionProgress accepts reports with this tag.
            _activeBoard = board;
            Q_EMIT changed();
            // Give the camera time to settle on the new picture.
            _scheduler.singleShot(cameraSettle, _guarded([this, run, board, then] {
                // Checked again because the run can be stopped during the wait.
                if (_stale(run)) return;
                then(board);
            }));
        }));
}

// Shows a board, lets the host find its markers and passes on pairs of camera point and screen
// position, with the camera's description.
void CameraCalibration::_capture(const RunPointer& run, char letter, const std::vector<NormalisedPoint>& positions,
                                 CaptureDone then) {
    _board(run, letter, positions, [this, run, then](const CalibrationBoard& board) {
        // The device is sent as a null value when none has been chosen.
        ChannelValue arguments = ChannelValue::map(
            {{"tag", board.tag},
             {"count", static_cast<std::int64_t>(board.positions.size())},
             {"deviceId", _deviceId ? ChannelValue(_deviceId->toStdString()) : ChannelValue()}});
        _channel.invokeMapMethod(
            "detectCalibrationBoard", arguments, _guarded([this, run, board, then](CameraChannelReply reply) {
                if (_stale(run)) return;
                if (reply.failed()) return _fail(run, otherFailure(reply.failure->description()));
                const ChannelValue* ok = reply.value.find("ok");
                if (!ok || ok->asBool() != true) {
                    // The host's own explanation is preferred; the fixed text is used when the
                    // reply has no readable status.
                    const ChannelValue* status = reply.value.find("status");
                    const std::string* text = status ? status->asText() : nullptr;
                    return _fail(run, text ? QString::fromStdString(*text) : QStringLiteral("Brak odczytu kamery"));
                }
                const ChannelValue* points = reply.value.find("points");
                const ChannelValue::List* list = points ? points->asList() : nullptr;
                // A partial reading is refused, since each position needs its camera point.
                if (!list || list->size() != board.positions.size()) {
                    return _fail(run, QStringLiteral("Kamera nie widzi wszystkich znaczników"));
                }
                std::vector<CalibrationPair> pairs;
                for (std::size_t i = 0; i < list->size(); ++i) {
                    const ChannelValue& point = (*list)[i];
                    const ChannelValue* id = point.find("id");
                    const auto number = id ? id->asNumber() : std::nullopt;
                    // Point i is paired with position i, so the ids must run 0, 1, 2 and so on. A
                    // list with ids 0, 1, 3 fails at its third entry instead of tying a marker to
                    // the wrong place.
                    if (!number || *number != static_cast<double>(i)) {
                        return _fail(run, QStringLiteral("Nieprawidłowa kolejność znaczników"));
                    }
                    const ChannelValue* x = point.find("x");
                    const ChannelValue* y = point.find("y");
                    const auto cx = x ? x->asNumber() : std::nullopt;
                    const auto cy = y ? y->asNumber() : std::nullopt;
                    if (!cx || !cy) return _fail(run, otherFailure(QStringLiteral("punkt znacznika bez położenia")));
                    pairs.push_back({{*cx, *cy}, board.positions[i]});
                }
                // A reply without "meta" passes on an empty map; after the fitting board that ends
                // the run, because the frame size is missing.
                then(cameraMeta(reply.value), pairs);
            }));
    });
}

// The manual counterpart of _capture: it takes one camera picture of the board and lets the user
// mark the points, then passes on pairs of the same form.
void CameraCalibration::_manualCapture(const RunPointer& run, char letter,
                                       const std::vector<NormalisedPoint>& positions, CaptureDone then) {
    _board(run, letter, positions, [this, run, then](const CalibrationBoard& board) {
        _channel.invokeMapMethod(
            "cameraSnapshot", {}, _guarded([this, run, board, then](CameraChannelReply reply) {
                if (_stale(run)) return;
                if (reply.failed()) return _fail(run, otherFailure(reply.failure->description()));
                const ChannelValue* image = reply.value.find("image");
                if (!image || !image->isBytes()) return _fail(run, QStringLiteral("Brak obrazu kamery"));
                // The snapshot already holds the markers, so the board can leave the screen before
                // the picker opens over it.
                _activeBoard.reset();
                Q_EMIT changed();
                const ChannelValue meta = cameraMeta(reply.value);
                const auto dimension = [&meta](const char* key) {
                    const ChannelValue* value = meta.find(key);
                    const auto number = value ? value->asNumber() : std::nullopt;
                    // A missing or negative size becomes 0 and a fraction is cut off, so 1279.8
                    // gives 1279.
                    return number ? std::max(0, clampTruncate<int>(*number)) : 0;
                };
                const QSize size(dimension("width"), dimension("height"));
                // Only the picker's first answer counts.
                auto answered = std::make_shared<bool>(false);
                run->picker(*image->asBytes(), board.positions, size,
                            _guarded([this, run, board, meta, then,
                                      answered](std::optional<std::vector<NormalisedPoint>> clicks) {
                                // The exchange marks the answer as given and tells whether one
                                // came before, in a single step. A second answer would otherwise
                                // run the following steps twice.
                                if (std::exchange(*answered, true) || _stale(run)) return;
                                // No points, or a different number of them, means that the picking
                                // was abandoned or left incomplete.
                                if (!clicks || clicks->size() != board.positions.size()) {
                                    return _fail(run, QStringLiteral("Przerwano ręczne wskazywanie"));
                                }
                                std::vector<CalibrationPair> pairs;
                                for (std::size_t i = 0; i < clicks->size(); ++i) {
                                    // The clicks carry no ids, so their order alone ties them to
                                    // the positions.
                                    pairs.push_back({(*clicks)[i], board.positions[i]});
                                }
                                then(meta, pairs);
                            }));
            }));
    });
}

// Only the device and the frame size decide; other entries of the description may differ. An entry
// missing on both sides counts as equal, while one missing on a single side makes the cameras
// different.
bool CameraCalibration::_sameCamera(const ChannelValue& a, const ChannelValue& b) {
    for (const char* key : {"deviceId", "width", "height"}) {
        if (!sameValue(a.find(key), b.find(key))) return false;
    }
    return true;
}

}  // namespace tarvona
