/*
 * Captures standard error around two AssertFailed calls: one at kAssertLevelFatal, which must log
 * path and line and then return, and one a level lower, which must log nothing.
 */
#include "framework/AssertFailed.h"

#include <gtest/gtest.h>

#include <string>

namespace assertfailedtest {

TEST(AssertFailed, AFatalLevelLogsFileAndLineAndCarriesOn)
{
    testing::internal::CaptureStderr();
    AssertFailed(kAssertLevelFatal, kAssertFailedFormat, u"framework/Sample.cpp", 123);
    const std::string strLog = testing::internal::GetCapturedStderr();
    EXPECT_NE(strLog.find("framework/Sample.cpp"), std::string::npos);
    EXPECT_NE(strLog.find("Line: 123."), std::string::npos);

    testing::internal::CaptureStderr();
    AssertFailed(kAssertLevelFatal - 1, kAssertFailedFormat, u"framework/Sample.cpp", 5);
    EXPECT_TRUE(testing::internal::GetCapturedStderr().empty());
}

} // namespace assertfailedtest
