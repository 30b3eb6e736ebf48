// The program's globals: one call builds them all in order, the exit takes them down again,
// and a second start after an exit builds them afresh.
#include "program/ProgramGlobals.h"

#include <gtest/gtest.h>

#include "animation/XAnimationAct.h"
#include "framework/DrawableObjView.h"
#include "framework/MainWindowSink.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "text/FontFaceList.h"

namespace program_globals_test {

TEST(ProgramGlobals, OneCallBuildsEveryGlobalAndTheExitTakesThemDown)
{
    ASSERT_FALSE(AreProgramGlobalsReady());
    CMainWindowSink* pBefore = GetMainWindowSink();
    for (int nRun = 0; nRun < 2; ++nRun) {
        SCOPED_TRACE(nRun);
        {
            CProgramGlobalsScope globals;
            ASSERT_TRUE(globals.IsReady());
            EXPECT_TRUE(AreProgramGlobalsReady());
            EXPECT_TRUE(AreObjectTypesRegistered());
            EXPECT_GT(GetFontFaceCount(), 0) << "the installed faces are listed before any text is measured";
            EXPECT_EQ(GetFontSizeByName(u"12"), 171) << "the font size maps are filled";
            EXPECT_NE(GetMainWindowSink(), nullptr) << "progress has a receiver before the main frame exists";
            EXPECT_NE(GetObjectViewLink(), nullptr);
            EXPECT_EQ(GetUnitConverter(0)->GetUnit(), kUnitTenthMm);
            ASSERT_NE(GetAnimationAct(), nullptr) << "the show runner lives from the start-up to the exit";
            EXPECT_TRUE(InitProgramGlobals()) << "a second call finds them built";
        }
        EXPECT_FALSE(AreProgramGlobalsReady());
        EXPECT_FALSE(AreObjectTypesRegistered());
        EXPECT_EQ(GetFontFaceCount(), 0);
        EXPECT_EQ(GetMainWindowSink(), pBefore);
        EXPECT_EQ(GetAnimationAct(), nullptr);
    }
    ExitProgramGlobals();  // nothing left to take down
    EXPECT_FALSE(AreProgramGlobalsReady());
}

} // namespace program_globals_test
