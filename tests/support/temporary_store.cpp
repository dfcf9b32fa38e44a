#include "tests/support/temporary_store.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testing_store {

TemporaryStore::TemporaryStore() : directory_("racer-store") { engine::openStoreIn(directory_.path()); }

// The store closes before its directory goes.
TemporaryStore::~TemporaryStore() { engine::closeStore(); }

int startTestInChildProcess(std::string_view suiteDotName, const std::filesystem::path& dataDirectory) {
    std::string filter = "--gtest_filter=" + std::string(suiteDotName);
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::string self = "/proc/self/exe";
    std::vector<char*> arguments{self.data(), filter.data(), alsoDisabled.data(), nullptr};

    std::string dataDir = "RACER_DATA_DIR=" + dataDirectory.string();
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry)
        if (std::string_view(*entry).substr(0, 15) != "RACER_DATA_DIR=") environment.push_back(*entry);
    environment.push_back(dataDir.data());
    environment.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, arguments.data(), environment.data()) != 0) return -1;
    return child;
}

int runTestInChildProcess(std::string_view suiteDotName, const std::filesystem::path& dataDirectory) {
    const pid_t child = startTestInChildProcess(suiteDotName, dataDirectory);
    if (child < 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_store
