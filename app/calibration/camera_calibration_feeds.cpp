// The host's status feeds, the on-screen hit test, diagnostics recordings and
// the detector experiment.
#include <QPointF>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/calibration/camera_calibration.h"
#include "app/calibration/channel_text.h"
#include "engine/core/checked_convert.h"

namespace tarvona {
namespace {

// The value under key as written by the host, or fallback when it is absent or null.
QString textOr(const ChannelValue& map, const char* key, const QString& fallback) {
    // An entry that is present goes to channelText whatever its kind, so a written 0 is shown as
    // it is. The fallback stands in only for a missing or null entry.
    const ChannelValue* value = map.find(key);
    return value && !value->isNull() ? channelText(value) : fallback;
}

// A lighting reading stamped at now when the measurement is complete and plausible.
std::optional<CameraLightingReading> lightingFrom(const ChannelValue* lighting, Scheduler::TimePoint now) {
    if (!lighting || !lighting->isMap()) return std::nullopt;
    const ChannelValue* samples = lighting->find("samples");
    // A missing or non-numeric count becomes 0 and so fails the limit below, the same as a
    // measurement with too few samples.
    const double sampleCount = samples && samples->asNumber() ? *samples->asNumber() : 0;
    // The test is written as a negation so that NaN is refused too: 99 and NaN are turned away,
    // 100 passes.
    if (!(sampleCount >= 100)) return std::nullopt;
    const auto red95 = finiteNumber(*lighting, "red95");
    const auto clipped = finiteNumber(*lighting, "clippedFraction");
    const auto shift = finiteNumber(*lighting, "shiftMax");
    // One value that is missing or out of range drops the whole reading, so the caller gets all
    // three figures or none. Both ends of the ranges count as valid (red95 of 0 or 255, a clipped
    // fraction of 0 or 1), while shiftMax has no upper limit.
    if (!red95 || !clipped || !shift || *red95 < 0 || *red95 > 255 || *clipped < 0 || *clipped > 1 || *shift < 0) {
        return std::nullopt;
    }
    return CameraLightingReading{*red95, *clipped, *shift, now};
}

}  // namespace

// Entering and leaving the test both start from clean counters with the marker and contrast mode
// off. The flags are set before resetTestHits because that call emits changed, and listeners then
// read the new state.
void CameraCalibration::toggleTest() {
    _testMode = !_testMode;
    _testMarkerVisible = false;
    _contrastTest = false;
    resetTestHits();
}

// Also wipes the rejection text, so a message from before the reset is not shown beside zeroed
// counters. Both toggles rely on the notification sent here and send none themselves.
void CameraCalibration::resetTestHits() {
    _lastTestHit.reset();
    _testHits = 0;
    _contrastLeftHits = 0;
    _contrastRightHits = 0;
    _lastRejection.clear();
    Q_EMIT changed();
}

void CameraCalibration::setTestMarkerVisible(bool visible) {
    _testMarkerVisible = visible;
    Q_EMIT changed();
}

// The counters restart with each switch; otherwise hits taken without the contrast test would stay
// in _testHits and the left and right counts would no longer add up to it.
void CameraCalibration::toggleContrastTest() {
    _contrastTest = !_contrastTest;
    resetTestHits();
}

// The result tells whether test mode took the hit, not whether it landed. A camera point that map
// cannot place still returns true, but it counts as no hit.
bool CameraCalibration::acceptTestHit(NormalisedPoint camera) {
    if (!_testMode) return false;
    // Assigned even when map gives nothing, so a point that could not be placed also clears the
    // previous hit.
    _lastTestHit = map(camera);
    if (_lastTestHit) {
        const NormalisedPoint hit = *_lastTestHit;
        ++_testHits;
        if (_contrastTest) {
            // The picture is split at half its width, with the middle going right: 0.49 is left,
            // 0.5 is right. NaN needs its own test because every ordered comparison with it is
            // false, which would otherwise send it left.
            if (hit.x >= 0.5 || std::isnan(hit.x)) {
                ++_contrastRightHits;
            } else {
                ++_contrastLeftHits;
            }
        }
        // A shot at the end button ends the test.
        if (QWidget* button = _testEndButtonKey.widget(); button && button->isVisible()) {
            // The normalised hit is scaled to viewport pixels and read as a position in the
            // button's window: with a 1920 by 1080 viewport, (0.5, 0.9) becomes (960, 972).
            // mapFrom then turns it into the button's own coordinates.
            const QPointF window(hit.x * _viewport.width(), hit.y * _viewport.height());
            const QPointF local = button->mapFrom(button->window(), window);
            // The left and top edges belong to the button, the right and bottom ones do not: a
            // button 200 wide takes x from 0 up to just below 200.
            if (local.x() >= 0 && local.y() >= 0 && local.x() < button->width() && local.y() < button->height()) {
                // The hit that ends the test has already been counted, and the counters stay as
                // they are until the next reset. The changed signal at the end of the method
                // announces the new mode.
                _testMode = false;
            }
        }
    }
    Q_EMIT changed();
    return true;
}

void CameraCalibration::updateDetectionProgress(const ChannelValue& map) {
    // Progress has meaning only while a board is on display during a run, since its tag is what
    // the report is matched against.
    if (!_calibrating || !_activeBoard) return;
    const ChannelValue* tag = map.find("tag");
    // _board gives each board its own tag, so a late report about the previous board is dropped
    // here instead of overwriting the status of the current one.
    if (!tag || !tag->asText() || *tag->asText() != _activeBoard->tag) return;
    QStringList missing;
    // An absent list leaves missing empty, which reads the same as a board with every marker
    // found: the status then says that the measurement is being checked.
    if (const ChannelValue* list = map.find("missing"); list && list->asList()) {
        for (const ChannelValue& marker : *list->asList()) missing << channelText(&marker);
    }
    _setStatus(QStringLiteral("Stabilne znaczniki: ") + channelText(map, "ready") + QStringLiteral("/9. ") +
               (missing.isEmpty() ? QStringLiteral("Sprawdzanie pomiaru…")
                                  : QStringLiteral("Oczekiwanie na punkty: ") + missing.join(QStringLiteral(", ")) +
                                        QStringLiteral(". Nie ruszaj kamerą.")));
}

void CameraCalibration::updateLaserDiagnostics(const ChannelValue& map) {
    if (const ChannelValue* experiment = map.find("experiment"); experiment && experiment->isMap()) {
        // Compared before storing, so listeners hear of the experiment only when its state differs
        // from the last one, not with each report.
        if (*experiment != _experimentState) {
            _experimentState = *experiment;
            Q_EMIT experimentStateChanged();
        }
    }

    // Remembered before the next line overwrites the reading, because listeners must also be told
    // when a reading disappears.
    const bool hadReading = _lightingReading.has_value();
    // A report without a plausible lighting measurement clears the earlier reading, so an old one
    // does not live on under newer analysis figures.
    _lightingReading = lightingFrom(map.find("lighting"), _scheduler.now());

    // Shown with one decimal, so 24.96 reads as 25.0; a rate that is missing or not a finite
    // number shows as a question mark.
    const auto fps = finiteNumber(map, "fps");
    _analysisStatus = QStringLiteral("Analiza: ") + (fps ? QString::number(*fps, 'f', 1) : QStringLiteral("?")) +
                      QStringLiteral(" kl./s • ekspozycja: ") + textOr(map, "exposure", QStringLiteral("?")) +
                      QStringLiteral(" • nowe jasne punkty: ") + channelText(map, "brightPixels") +
                      QStringLiteral(" • czerwone: ") + channelText(map, "redPixels") + QStringLiteral(" • obszar: ") +
                      channelText(map, "area") + QStringLiteral(" px (minimum ") + channelText(map, "minArea") +
                      QStringLiteral(")");
    // The second line appears only when the report carries a map of reasons. Within it, a reason
    // without a count reads as 0.
    if (const ChannelValue* reasons = map.find("reasons"); reasons && reasons->isMap()) {
        const QString zero = QStringLiteral("0");
        _analysisStatus += QStringLiteral("\nKlatki odrzucone w ostatniej sekundzie: ruch ") +
                           textOr(*reasons, "movingObject", zero) + QStringLiteral(", słaby mały błysk ") +
                           textOr(*reasons, "tinyBrightFlicker", zero) + QStringLiteral(", zmiana całego obrazu ") +
                           textOr(*reasons, "globalChange", zero) + QStringLiteral(".");
    }

    // Reports with no spot leave the text alone, so the last spot stays readable after it has gone
    // from the picture.
    if (finiteNumber(map, "area").value_or(0) > 0) {
        _lastRejection = QStringLiteral("Ostatnia plamka: ") + channelText(map, "area") +
                         QStringLiteral(" px • zaakceptowane w tej sekundzie: ") + channelText(map, "candidates") +
                         QStringLiteral(" • słabsze czerwone piksele: ") +
                         textOr(map, "relativePixels", QStringLiteral("0"));
    }
    // Told once every field of the report is in place: views of the reading show its analysis line too.
    if (hadReading || _lightingReading) Q_EMIT lightingReadingChanged();
    // Outside the test these reports do not raise changed, which spares its listeners, such as the
    // calibration panel, a full refresh for each report.
    if (_testMode) Q_EMIT changed();
}

void CameraCalibration::updateCaptureHealth(const ChannelValue& map) {
    const ChannelValue* dropped = map.find("analysisDropped");
    const auto number = dropped ? dropped->asNumber() : std::nullopt;
    // A missing count is taken as 0 and the result is held within 0 to 999999: -3 gives 0 and
    // 1500000 gives 999999, which bounds the length of the text.
    const std::int64_t count = std::clamp<std::int64_t>(clampTruncate<std::int64_t>(number.value_or(0)), 0, 999999);
    const QString text = QStringLiteral("Pominięte klatki analizy: %1 (ostatnia sekunda)").arg(count);
    // The finished text is what gets compared, so two reports that clamp to the same count cause
    // one notification.
    if (text == _captureHealth) return;
    _captureHealth = text;
    Q_EMIT captureHealthChanged();
}

void CameraCalibration::recordCameraDiagnostics(bool includeFrames) {
    // The flag goes up before the host is called and comes down in the reply handler, so a second
    // request in between does nothing.
    if (_diagnosticsRecording) return;
    if (_calibrating) {
        _diagnosticsResult =
            QStringLiteral("Poczekaj na zakończenie lub przerwij kalibrację, aby zapisać obraz kamery.");
        Q_EMIT changed();
        return;
    }
    // Taken once at the start and carried into the reply handler, so the final text describes the
    // calibration the recording began with, even if the mapping changes meanwhile.
    const bool valid = _mapping.has_value();
    _diagnosticsRecording = true;
    if (!valid) {
        _diagnosticsResult = QStringLiteral("Zapis obrazu przez 8 sekund bez ważnej kalibracji — trafienia nie są oceniane.");
    } else if (includeFrames) {
        _diagnosticsResult = QStringLiteral("Zapis obrazu kamery przez 8 sekund.");
    } else {
        _diagnosticsResult = QStringLiteral("Lekki zapis decyzji i czasów przez 8 sekund — bez plików obrazu.");
    }
    Q_EMIT changed();

    _channel.invokeMapMethod(
        "recordCameraDiagnostics", ChannelValue::map({{"includeFrames", includeFrames}}),
        _guarded([this, valid, includeFrames](CameraChannelReply reply) {
            const ChannelValue& result = reply.value;
            // There are three outcomes: the call itself failed, the host confirmed with a true
            // "ok", or it replied without that confirmation and its own error text is shown.
            if (reply.failed()) {
                _diagnosticsResult = QStringLiteral("Nie udało się zapisać próby: ") + reply.failure->description();
            } else if (const ChannelValue* ok = result.find("ok"); ok && ok->asBool() == true) {
                const QString question = QStringLiteral("?");
                _diagnosticsResult =
                    (valid ? QString() : QStringLiteral("Zapis bez ważnej kalibracji.\n")) +
                    (includeFrames ? QStringLiteral("Zapisano obrazy ") + channelText(result, "saved") +
                                         QStringLiteral(" z ") + channelText(result, "received") +
                                         QStringLiteral(" klatek")
                                   : QStringLiteral("Zapisano metadane ") + channelText(result, "received") +
                                         QStringLiteral(" klatek bez obrazów")) +
                    QStringLiteral(" (pominięte przy zapisie: ") + channelText(result, "dropped") +
                    QStringLiteral("; analiza: ") + textOr(result, "analysisDropped", question) +
                    QStringLiteral("; kamera: ") + textOr(result, "cameraDropped", question) + QStringLiteral(").\n") +
                    // The host records into the system's temporary folder, which a restart may empty.
                    QStringLiteral("Skopiuj, by zachować: ") +
                    channelText(result, "path");
            } else {
                // Looks for "error" first, then "errors", and falls back to a fixed text when the
                // host names neither.
                _diagnosticsResult =
                    QStringLiteral("Zapis nie powiódł się: ") +
                    textOr(result, "error", textOr(result, "errors", QStringLiteral("brak obrazu")));
            }
            // Placed after all three branches so that a failed recording also frees the way for
            // the next one.
            _diagnosticsRecording = false;
            Q_EMIT changed();
        }));
}

void CameraCalibration::configureExperiment(std::optional<bool> compare, std::optional<bool> local,
                                            std::optional<bool> preview) {
    if (_calibrating || _diagnosticsRecording) return;
    // An argument left out keeps the current setting. Passing only compare, for example, still
    // sends the present mode and preview, since the host receives all three together.
    const bool nextCompare = compare.value_or(_experimentCompare);
    const bool nextLocal = local.value_or(_experimentLocal);
    const bool nextPreview = preview.value_or(_experimentPreview);
    _channel.invokeMethod(
        "setLaserExperiment",
        ChannelValue::map({{"mode", nextLocal ? "local" : "reference"}, {"compare", nextCompare}, {"preview", nextPreview}}),
        _guarded([this, nextCompare, nextLocal, nextPreview](CameraChannelReply reply) {
            // The members are changed only below this point, so after a refusal they still
            // describe the mode the host had before.
            if (reply.failed()) {
                return _setStatus(QStringLiteral("Nie udało się zmienić detektora. Pozostawiono poprzedni tryb."));
            }
            _experimentLocal = nextLocal;
            _experimentCompare = nextCompare;
            _experimentPreview = nextPreview;
            // The stored state was reported under the previous settings, so it is emptied.
            // Comparing with an empty map first avoids a signal when there was nothing to clear.
            if (_experimentState != ChannelValue(ChannelValue::Map{})) {
                _experimentState = ChannelValue::Map{};
                Q_EMIT experimentStateChanged();
            }
            Q_EMIT changed();
        }));
}

void CameraCalibration::setComparisonBoardOpen(bool open) {
    if (open == _comparisonBoardOpen) return;
    _comparisonBoardOpen = open;
    Q_EMIT changed();
}

void CameraCalibration::setLastRejection(const QString& reason) {
    if (_lastRejection == reason) return;
    _lastRejection = reason;
    Q_EMIT changed();
}

}  // namespace tarvona
