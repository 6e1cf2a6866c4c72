// The writers that the kill test kills: for each generation read from standard
// input, a forked writer saves generation after generation from it on through
// one store's own code until it is killed.
//   store_writer NAME
// Once a writer's saves begin, its process id goes to standard output on a line;
// once it has ended, a line "killed" (or "ended") follows. The program loads the
// application once and forks each writer fresh, so that a few hundred kills take
// seconds. The store's objects are made once, before any fork; they start no
// thread until they save, so each writer starts its own.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

#include "engine/main_thread.h"
#include "tests/engine_file_survival/store_writers.h"

namespace {

using tarvona::testing::StoreWriter;

// In the forked writer: saves from generation on; never returns.
[[noreturn]] void runWriter(const tarvona::testing::StoreSaver& saver, std::int64_t generation, int startedPipe) {
    std::function<void()> next = [&] {
        saver.save(generation++, [&] { tarvona::postToMainThread(next); });
    };
    const char started = 1;
    if (::write(startedPipe, &started, 1) != 1) ::_exit(3);
    ::close(startedPipe);
    next();
    QApplication::exec();
    ::_exit(4);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const StoreWriter* writer = argc == 2 ? tarvona::testing::findStoreWriter(argv[1]) : nullptr;
    if (!writer) {
        std::fprintf(stderr, "usage: store_writer NAME\n");
        return 2;
    }
    const tarvona::testing::StoreSaver saver = writer->open();
    std::string line;
    while (std::getline(std::cin, line)) {
        int started[2];
        if (::pipe(started) != 0) return 3;
        std::cout.flush();
        const pid_t child = ::fork();
        if (child < 0) return 3;
        if (child == 0) {
            ::close(started[0]);
            runWriter(saver, std::stoll(line), started[1]);
        }
        ::close(started[1]);
        char byte = 0;
        const bool began = ::read(started[0], &byte, 1) == 1;
        ::close(started[0]);
        if (began) std::cout << child << std::endl;
        int status = 0;
        ::waitpid(child, &status, 0);
        std::cout << (WIFSIGNALED(status) ? "killed" : "ended") << std::endl;
    }
    return 0;
}
