// In a release build the logger's debug operations vanish with their arguments. This file
// sees the macros as a release build does.
#ifndef NDEBUG
#define NDEBUG
#endif
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/BLogger.h"

namespace {

[[maybe_unused]] int Evaluated(int& count) { return ++count; }

TEST(BLoggerRelease, DebugCallsAndTheirArgumentsCompileToNothing) {
    engine::LogCapture log;
    int count = 0;
    BLOGGER_LOG(std::to_string(Evaluated(count)));
    BLOGGER_LOG_WARNING(std::to_string(Evaluated(count)));
    BLOGGER_LOG_ERROR(std::to_string(Evaluated(count)));
    BLOGGER_LOG_FORMAT("{0}", Evaluated(count));
    BLOGGER_LOG_ERROR_FORMAT("{0}", Evaluated(count));
    BLOGGER_ASSERT(Evaluated(count) == 0, "never");
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(log.Entries().empty());
    // The reporting operations remain.
    game::BLogger::ReportLog("kept");
    game::BLogger::ReportException("reported");
    EXPECT_TRUE(log.Contains("kept"));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
}

}  // namespace
