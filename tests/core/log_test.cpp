// The console shows warnings and errors always, info by default and debug
// lines only when asked; the sink that tests read keeps every line whatever
// the console shows.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"

namespace {

using engine::LogLevel;

// What stderr shows of one line at each level, with the console at `lowest`.
std::string consoleAt(LogLevel lowest) {
    engine::log::setConsoleLevel(lowest);
    testing::internal::CaptureStderr();
    engine::log::debug("CarSpeedUp");
    engine::log::info("saved data: here");
    engine::log::warning("low on room");
    engine::log::error("lost a write");
    const std::string shown = testing::internal::GetCapturedStderr();
    engine::log::setConsoleLevel(LogLevel::Info);
    return shown;
}

TEST(Log, TheConsoleHidesDebugLinesUnlessAskedAndTheSinkKeepsThemAll) {
    engine::log::clear();
    EXPECT_EQ(consoleAt(LogLevel::Info), "saved data: here\nwarning: low on room\nerror: lost a write\n");
    EXPECT_EQ(consoleAt(LogLevel::Debug), "CarSpeedUp\nsaved data: here\nwarning: low on room\nerror: lost a write\n");
    // Warnings and errors show even when a quieter console is asked for.
    EXPECT_EQ(consoleAt(LogLevel::Error), "warning: low on room\nerror: lost a write\n");

    ASSERT_EQ(engine::log::lines().size(), 12u);
    EXPECT_EQ(engine::log::lines()[0].level, LogLevel::Debug);
    EXPECT_EQ(engine::log::lines()[0].text, "CarSpeedUp");
    EXPECT_TRUE(engine::log::contains(LogLevel::Debug, "CarSpeedUp"));
    engine::log::clear();
}

}  // namespace
