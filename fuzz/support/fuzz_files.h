#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tarvona::fuzzing {

// A private folder made once per process under the temporary folder and removed
// at exit. It is also the process's HOME, so stores that find their files through
// HOME read and write only here.
const std::filesystem::path& fuzzHome();

// Writes bytes to path (inside fuzzHome()), creating its folder; the previous
// contents and any file kept aside beside it are removed first.
void placeFile(const std::filesystem::path& path, std::string_view bytes);

// The top-level keys of a JSON object in the text, at most limit of them; the
// fallback alone when the text is not a JSON object or the object is empty.
std::vector<std::string> objectKeys(std::string_view text, const std::string& fallback, std::size_t limit = 8);

}  // namespace tarvona::fuzzing
