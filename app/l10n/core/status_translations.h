#pragma once

#include <string>

#include "app/l10n/core/whole_match.h"

namespace tarvona::l10n {

// The English of Polish status lines that carry numbers, sizes or host messages.
// Each first looks the whole text up in the string table; otherwise the first
// rule whose pattern covers the whole text gives the English; a text that no rule
// knows comes back unchanged. The producers of these lines keep their Polish
// wording exactly, since the rules recognise them by it.

// Camera, display, calibration and host status texts.
std::wstring englishNativeStatus(const std::wstring& text, const LiteralLookup& lookup);

// The short status words of a timed run (break between repeats, first-shot time,
// penalty, round break), the distance line of a practice sheet and the task of a
// stage with a shot count.
std::wstring englishTrainingStatus(const std::wstring& text, const LiteralLookup& lookup);

// The stage and progress lines of the animated scenes.
std::wstring englishReactiveStatus(const std::wstring& text, const LiteralLookup& lookup);

}  // namespace tarvona::l10n
