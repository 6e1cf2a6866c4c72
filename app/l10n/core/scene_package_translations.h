#pragma once

#include <string>

namespace tarvona::l10n {

// The English of the messages that sharing a stage shows: the refusals of a
// scene package and the export and import outcomes, whose Polish wording
// carries stage names, file paths and versions. A text that no rule knows comes
// back unchanged.
std::wstring englishScenePackageMessage(const std::wstring& text);

}  // namespace tarvona::l10n
