#pragma once

#include <QImage>
#include <string>

namespace tarvona::testing {

// Saves the picture as a file of its own in the test's temporary home and
// returns its path; each case uses its own name, since the mask cache keeps
// every source it loaded.
std::string savePicture(const QImage& picture, const std::string& name, const char* format = "PNG");

// Loads the mask of source and waits for the completion: the error, or "".
std::string loadMaskAndWait(const std::string& source);

}  // namespace tarvona::testing
