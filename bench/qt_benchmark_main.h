#pragma once

// The main of a benchmark that needs Qt (widgets, queues, channels, the main
// thread's event loop): a QApplication on the offscreen platform around the
// benchmark run.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>

namespace tarvona::bench {

inline int runQtBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace tarvona::bench
