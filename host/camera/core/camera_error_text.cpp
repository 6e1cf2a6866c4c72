/*
 * Maps system error numbers to Polish text in one switch, with related codes sharing a message and
 * the rest shown by number and system description.
 */
#include "host/camera/core/camera_error_text.h"

#include <cerrno>
#include <cstring>

namespace tarvona::host {

std::string cameraErrorText(int errorNumber) {
    switch (errorNumber) {
        case EBUSY: return "kamera jest używana przez inną aplikację";
        case ENODEV:
        case ENXIO:
        case ENOENT: return "kamera została odłączona";
        case EACCES:
        case EPERM: return "brak dostępu do kamery";
        case EINVAL: return "kamera odrzuciła ustawienia";
        case ENOMEM: return "brak pamięci na bufory obrazu";
        case EIO: return "błąd transmisji z kamery";
        // The strerror text is copied into the returned string, so the caller holds no pointer
        // into the library's buffer.
        default: return "błąd systemu " + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ")";
    }
}

}  // namespace tarvona::host
