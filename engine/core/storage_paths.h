#pragma once

#include <string>

namespace tarvona {

// Where the stored files live. The rules differ on unset and empty variables;
// each function is one rule, and every store calls the one its file follows.
namespace storage_paths {

// "HOME" whenever it is set (an empty value included, which puts the folder at
// the root), else the current directory; followed by "/.tarvona_system/" + fileName.
// The language, calibration, picture-settings and camera-settings files.
std::string hiddenFolderFile(const std::string& fileName);

// "HOME", else "USERPROFILE" only when "HOME" is unset; when the variable taken is
// unset or empty, the current directory; followed by "/.tarvona_system/" + fileName.
// The laser tuning and laser presets files.
std::string laserFolderFile(const std::string& fileName);

// "HOME", else "USERPROFILE", else the current directory (a set but empty value is
// used unchanged), followed by "/Documents/TarvonaSystem". The timer settings, the
// game settings and the scene histories lie here.
std::string documentsFolder();

// The storage root of user data: "HOME", else "USERPROFILE" when "HOME" is unset;
// a non-empty value followed by "/Documents/TarvonaSystem"; otherwise (neither set,
// or the value empty) the current directory itself.
std::string storageRoot();

// The current working directory as text.
std::string currentDirectory();

}  // namespace storage_paths
}  // namespace tarvona
