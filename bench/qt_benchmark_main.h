#pragma once

// The main of a benchmark that needs Qt (widgets, queues, channels, the main
// thread's event loop): a QApplication on the offscreen platform around the
// benchmark run.

#include <stdlib.h>

#include <QApplication>

#include "bench/benchmark_run.h"

namespace tarvona::bench {

inline int runQtBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}

}  // namespace tarvona::bench
