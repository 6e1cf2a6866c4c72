// Leaks one block from a handler that the event loop runs, the way a leaking
// reply, timer or handler would, so that ctest can check that the leak
// suppressions still let LeakSanitizer report it.
#include <QCoreApplication>
#include <QTimer>
#include <cstring>

namespace {

// Not inlined and held through a volatile pointer, so that an optimised build
// still makes the allocation and names this function in the report.
[[gnu::noinline]] void leakOneBlock() {
    char* volatile block = new char[4096];
    std::memset(block, 1, 4096);
    block = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QTimer::singleShot(0, &application, [] {
        leakOneBlock();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
