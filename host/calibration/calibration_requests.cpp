#include "host/calibration/calibration_requests.h"

namespace tarvona {

CalibrationRequests::CalibrationRequests(CalibrationHost& host, std::unique_ptr<MarkerScanner> scanner)
    : _scanner(scanner ? std::move(scanner) : std::make_unique<BoardReader>()),
      _board(host, *_scanner),
      _snapshot(host),
      _exposure(host) {}

bool CalibrationRequests::analyse(const BgraView& frame) {
    if (_exposure.pending()) {
        _exposure.measure(frame);
        return true;
    }
    _snapshot.serve(frame);
    if (_board.pending()) {
        _board.scan(frame);
        return true;
    }
    return false;
}

void CalibrationRequests::cancel() {
    _board.invalidate();
    _exposure.finish(failureReply("Przygotowanie kamery przerwane."));
    _board.finish(failureReply("Kalibracja przerwana"));
    _snapshot.cancel();
}

}  // namespace tarvona
