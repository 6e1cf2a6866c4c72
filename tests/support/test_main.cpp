/*
 * Runs the tests inside a Qt application, with home, runtime and working folders in temporary
 * places.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <filesystem>
#include <string>

namespace {

// A fresh folder for this test process, removed at the end.
std::string makeTemporaryFolder(const char* pattern) {
    std::string path = (std::filesystem::temp_directory_path() / pattern).string();
    // mkdtemp writes the chosen name over the X's, so path must be a writable copy.
    if (!mkdtemp(path.data())) std::abort();
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    // No test ever touches the real home.
    const std::string home = makeTemporaryFolder("tarvona-test-home-XXXXXX");
    const std::string runtime = makeTemporaryFolder("tarvona-test-runtime-XXXXXX");
    // Set before QApplication exists, so that its start already sees these values.
    setenv("HOME", home.c_str(), 1);
    unsetenv("USERPROFILE");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // The final 0 keeps a platform the caller has set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    std::filesystem::current_path(home);

    int status;
    {
        QApplication application(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    std::error_code ec;
    // Leaves home before it is removed; the error code keeps a failed clean-up from throwing away
    // the test status.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(home, ec);
    std::filesystem::remove_all(runtime, ec);
    return status;
}
