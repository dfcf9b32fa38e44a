#include "platform/engine/log.h"

#include <cstdio>

namespace engine::log {
namespace {
// The sink keeps the most recent lines only, so a long session cannot grow it without bound.
constexpr std::size_t kMaxLines = 10000;
std::vector<LogLine> g_lines;
bool g_echo = true;

void write(LogLevel level, std::string_view text) {
    if (g_echo) {
        const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    if (g_lines.size() >= kMaxLines) g_lines.erase(g_lines.begin(), g_lines.begin() + kMaxLines / 2);
    g_lines.push_back({level, std::string(text)});
}
}  // namespace

void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
const std::vector<LogLine>& lines() { return g_lines; }
void clear() { g_lines.clear(); }
void setEcho(bool echoToStderr) { g_echo = echoToStderr; }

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
