#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/l10n/core/whole_match.h"

namespace tarvona::l10n {

// The English of a whole text, used for the parts of a line that are texts of their own.
using WholeTextTranslation = std::function<std::wstring(const std::wstring&)>;

// The English of the camera's, the calibration's and the diagnostics' report lines
// that carry numbers, modes or a nested message: the running capture mode, the
// calibration's progress and accuracy verdict, the detector's analysis and
// rejection lines, the result of a diagnostics recording, the failures of a host
// call and of a device record read from the host. Nested messages go through
// again; names are looked up. Nothing when the text is no such line.
std::optional<std::wstring> englishCameraReport(const std::wstring& text, const LiteralLookup& lookup,
                                                const WholeTextTranslation& again);

}  // namespace tarvona::l10n
