/*
 * Builds one QApplication per process, offscreen by default, after HOME has moved to the private
 * folder.
 */
#include "fuzz/support/fuzz_events.h"

#include <QApplication>
#include <cstdlib>

#include "fuzz/support/fuzz_files.h"

namespace tarvona::fuzzing {

QCoreApplication& fuzzApplication() {
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "tarvona-fuzz";
    static char* argv[] = {name, nullptr};
    fuzzHome();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace tarvona::fuzzing
