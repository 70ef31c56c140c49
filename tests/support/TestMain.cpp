// The main of every test program. Tests name data, assets and fixtures as the game does, relative to the
// source tree's root, so the program moves there first, wherever it was started from. Each run also gets a
// temporary folder of its own (TMPDIR and TEST_TMPDIR point into it), so the same test run by two programs
// at once, or by two engineers on one machine, never writes over the other's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path SourceRoot() {
    // A tree moved after its build can be pointed at by hand.
    if (const char* root = std::getenv("SPIDER_SOURCE_DIR"); root && *root) return root;
    return SPIDER_SOURCE_DIR;
}

/// A fresh folder under the system's temporary folder, or empty when none could be made.
std::filesystem::path OwnTemporaryFolder() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "spider-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "warning: cannot make a temporary folder in %s: %s\n", base.c_str(),
                     std::strerror(errno));
        return {};
    }
    return pattern;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);

    std::error_code error;
    std::filesystem::path root = SourceRoot();
    std::filesystem::current_path(root, error);
    if (error || !std::filesystem::exists("data/scenes.json")) {
        std::fprintf(stderr, "%s: not the game's source tree (%s); set SPIDER_SOURCE_DIR to it\n", root.c_str(),
                     error ? error.message().c_str() : "no data/scenes.json");
        return 2;
    }

    std::filesystem::path temporary = OwnTemporaryFolder();
    if (!temporary.empty()) {
        setenv("TMPDIR", temporary.c_str(), 1);
        setenv("TEST_TMPDIR", temporary.c_str(), 1);
    }
    int result = RUN_ALL_TESTS();
    if (!temporary.empty()) std::filesystem::remove_all(temporary, error);
    return result;
}
