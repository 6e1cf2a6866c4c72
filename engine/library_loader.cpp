/*
 * Opens a shared library and looks up its entry function, reporting either failure as text in the
 * result; the handle is never closed, so a returned entry stays callable.
 */
#include "engine/library_loader.h"

#include <dlfcn.h>

namespace tarvona {

LoadedApplication loadApplicationLibrary(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        return {nullptr, "cannot load the application library " + path + ": " + (reason ? reason : "unknown error")};
    }
    // Clears any earlier loader error before the lookup.
    dlerror();
    void* symbol = dlsym(handle, applicationEntrySymbol);
    if (!symbol) {
        return {nullptr, std::string("the application library ") + path + " has no entry " + applicationEntrySymbol};
    }
    return {reinterpret_cast<ApplicationEntry>(symbol), {}};
}

}  // namespace tarvona
