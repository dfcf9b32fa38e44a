/*
 * Takes log lines of four levels, echoes them to stderr and keeps them in memory, where lines()
 * and contains() find them. All levels pass through write(), which applies the console settings
 * and the limit on kept lines.
 */
#include "platform/engine/log.h"

#include <algorithm>
#include <cstdio>

namespace engine::log {
namespace {
// The sink keeps the most recent lines only, so a long session cannot grow it without bound.
constexpr std::size_t kMaxLines = 10000;
std::vector<LogLine> g_lines;
bool g_echo = true;
LogLevel g_consoleLevel = LogLevel::Info;

const char* prefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

void write(LogLevel level, std::string_view text) {
    // Echo and console level decide only what is printed; the line is kept below either way. The
    // precision in the format is needed because a string_view need not end in a zero.
    if (g_echo && level >= g_consoleLevel)
        std::fprintf(stderr, "%s%.*s\n", prefixOf(level), static_cast<int>(text.size()), text.data());
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text)});
}
}  // namespace

void debug(std::string_view text) { write(LogLevel::Debug, text); }
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& lines() { return g_lines; }
void clear() { g_lines.clear(); }
void setEcho(bool echoToStderr) { g_echo = echoToStderr; }
// Warnings and errors are never hidden, whatever is asked for.
void setConsoleLevel(LogLevel lowest) { g_consoleLevel = std::min(lowest, LogLevel::Warning); }

bool contains(std::string_view fragment) {
    for (const auto& line : g_lines)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool contains(LogLevel level, std::string_view fragment) {
    for (const auto& line : g_lines)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}
}  // namespace engine::log
