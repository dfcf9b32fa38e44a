#pragma once
// What the store's durability harnesses share: their command line and the
// check that a reopened store is clean.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "platform/engine/store.h"

namespace durability {

struct HarnessOptions {
    int runs;
    int seed = 1;
};

// "--runs N" and "--seed S", each also as "--opt=VALUE".
inline HarnessOptions parseHarnessOptions(int argc, char** argv, int defaultRuns) {
    HarnessOptions options{defaultRuns};
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i], value;
        if (const auto equals = argument.find('='); equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        } else if (i + 1 < argc) {
            value = argv[++i];
        }
        char* end = nullptr;
        const long number = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || number < 1 || number > 100000000 ||
            (argument != "--runs" && argument != "--seed")) {
            std::fprintf(stderr, "usage: %s [--runs N] [--seed S]  (whole numbers from 1)\n", argv[0]);
            std::exit(2);
        }
        (argument == "--runs" ? options.runs : options.seed) = static_cast<int>(number);
    }
    return options;
}

inline bool anyFileSetAside(const std::filesystem::path& directory) {
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) return true;
    return false;
}

// Opened as the game would open it: on disk, saving, nothing moved aside.
inline bool opensClean(const engine::KeyValueStore& store, const std::filesystem::path& directory) {
    return store.persistent() && store.saveStatus().health == engine::SaveHealth::Saving && !anyFileSetAside(directory);
}

// A child process that does `work(reportEnd)` until it is killed, writing what
// it has acknowledged to the pipe whose other end the parent reads.
struct ReportingChild {
    pid_t pid;
    int reports;  // the parent's read end
};

// Nothing when no pipe could be made.
template <class Work>
std::optional<ReportingChild> startReportingChild(Work work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        work(pipeEnds[1]);
        _exit(0);
    }
    close(pipeEnds[1]);
    return ReportingChild{child, pipeEnds[0]};
}

}  // namespace durability
