#pragma once
// The engine's log: every line goes to an in-memory sink that tests (and the
// simulator) read back, and to stderr from the console's level up.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Lowest first: the console shows a level and everything above it.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
// The game's running commentary (state changes and the like): recorded, shown only on a verbose console.
void debug(std::string_view text);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);

// Lines written since start or the last clear(), oldest first, whatever the console shows.
const std::vector<LogLine>& lines();
void clear();
// True when some line of the level contains the fragment.
bool contains(std::string_view fragment);
bool contains(LogLevel level, std::string_view fragment);
// stderr output can be muted (tests that expect many errors); the sink always records.
void setEcho(bool echoToStderr);
// The lowest level stderr shows (Info unless set); warnings and errors always show.
void setConsoleLevel(LogLevel lowest);
}  // namespace log

}  // namespace engine
