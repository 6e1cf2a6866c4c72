#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "engine/asset_path.h"
#include "engine/file_tasks.h"
#include "engine/library_loader.h"
#include "host/shell/app_delegate.h"
#include "host/shell/main_window.h"
#include "host/shell/quit_signals.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("TarvonaSystem");
    QApplication::setQuitOnLastWindowClosed(true);
    // SIGTERM and SIGHUP quit like the window's close: the saves below still land.
    const tarvona::host::QuitSignals quitSignals;
    if (!quitSignals.installed()) std::fprintf(stderr, "Tarvona System: SIGTERM and SIGHUP will not save before ending\n");

    const std::string libraryPath = (tarvona::binaryFolder() / "libApp.so").string();
    const tarvona::LoadedApplication loaded = tarvona::loadApplicationLibrary(libraryPath);
    if (!loaded.entry) {
        std::fprintf(stderr, "Tarvona System cannot start: %s\n", loaded.error.c_str());
        return 2;
    }

    tarvona::host::MainWindow window(loaded.entry);
    if (!window.hasApplicationRoot()) {
        std::fprintf(stderr, "Tarvona System cannot start: the application library gave no root view\n");
        return 2;
    }
    window.show();

    tarvona::host::AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&delegate] { delegate.applicationWillTerminate(); });

    // Used by the start-up test: quit once the window has gone full screen.
    if (std::getenv("TARVONA_QUIT_AFTER_START")) {
        QObject::connect(&window, &tarvona::host::MainWindow::presented, &application, &QApplication::quit,
                         Qt::QueuedConnection);
    }
    const int status = application.exec();
    // Saves queued in the last turns of the event loop reach the disk, and their
    // completions run, while the window and the application's root still exist;
    // so also after SIGTERM or SIGHUP.
    tarvona::drainFileTasks();
    return status;
}
