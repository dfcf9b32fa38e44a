#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/engine/store.h"

namespace engine {
namespace {

// A variable set to nothing counts as unset, so the next source gets its turn.
const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path homeDirectory() {
    if (const char* home = environment("HOME")) return home;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

}  // namespace

std::filesystem::path dataDirectory(int argc, const char* const* argv) {
    constexpr std::string_view option = "--data-dir";
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        std::string_view chosen;
        if (argument == option && i + 1 < argc)
            chosen = argv[i + 1];
        else if (argument.starts_with(option) && argument.size() > option.size() && argument[option.size()] == '=')
            chosen = argument.substr(option.size() + 1);
        else if (argument != option)
            continue;
        // An empty name would mean the working directory.
        if (!chosen.empty()) return std::filesystem::path(chosen);
        log::warning("--data-dir needs a directory; using the default one");
        break;
    }
    if (const char* chosen = environment("RACER_DATA_DIR")) return chosen;
    // XDG: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "racer";
    return homeDirectory() / ".local" / "share" / "racer";
}

}  // namespace engine
