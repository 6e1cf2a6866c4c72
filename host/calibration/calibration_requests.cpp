/*
 * Owns the frame-waiting requests and cancels them together.
 */
#include "host/calibration/calibration_requests.h"

namespace tarvona::host {

CalibrationRequests::CalibrationRequests(CalibrationHost& host, std::unique_ptr<MarkerScanner> scanner)
    : _scanner(scanner ? std::move(scanner) : std::make_unique<BoardReader>()),
      _board(host, *_scanner),
      _snapshot(host),
      _exposure(host) {}

void CalibrationRequests::cancel() {
    _board.invalidate();
    _exposure.finish(failureReply("Przygotowanie kamery przerwane."));
    _board.finish(failureReply("Kalibracja przerwana"));
    _snapshot.cancel();
}

}  // namespace tarvona::host
