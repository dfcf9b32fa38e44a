#pragma once
// The engine's log: every line goes to stderr and to an in-memory sink that
// tests (and the simulator) read back.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

// Lines written since start or the last clear(), oldest first.
const std::vector<LogLine>& lines();
void clear();
// True when some line of the level contains the fragment.
bool contains(std::string_view fragment);
bool contains(LogLevel level, std::string_view fragment);
// stderr output can be muted (tests that expect many errors); the sink always records.
void setEcho(bool echoToStderr);
}  // namespace log

}  // namespace engine
