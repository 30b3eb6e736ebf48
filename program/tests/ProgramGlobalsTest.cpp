// The program's globals: one call builds them all in order, the exit takes them down again,
// and a second start after an exit builds them afresh.
#include "program/ProgramGlobals.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "animation/XAnimationAct.h"
#include "app/MessageLibrary.h"
#include "framework/DrawableObjView.h"
#include "framework/MainWindowSink.h"
#include "framework/ModuleObjectMap.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/Object.h"
#include "program/ProgramClassList.h"
#include "text/FontFaceList.h"

namespace program_globals_test {

TEST(ProgramGlobals, OneCallBuildsEveryGlobalAndTheExitTakesThemDown)
{
    // The test needs a process in which no globals are standing, so a test that builds them has to
    // take them down as well.
    ASSERT_FALSE(AreProgramGlobalsReady());
    // The sink from before the start, whatever it is; the exit has to put this one back, which
    // need not be null.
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
            // The extra call is not counted: the single scope exit below still takes everything
            // down.
            EXPECT_TRUE(InitProgramGlobals()) << "a second call finds them built";
        }
        EXPECT_FALSE(AreProgramGlobalsReady());
        EXPECT_FALSE(AreObjectTypesRegistered());
        EXPECT_EQ(GetFontFaceCount(), 0);
        EXPECT_EQ(GetMainWindowSink(), pBefore);
        EXPECT_EQ(GetAnimationAct(), nullptr);
    }
    // Both runs have already been torn down by their scopes, so this exit has to be harmless on
    // its own.
    ExitProgramGlobals();  // nothing left to take down
    EXPECT_FALSE(AreProgramGlobalsReady());
}

// One call of the observer, with the sizes the registry maps had at that moment, so that their
// growth can be checked after the run.
struct StepRecord {
    int nStep;
    ProgramStepPhase phase;
    INT_PTR nCommandRows;
    INT_PTR nVersions;
    INT_PTR nCompatVersions;
};
// RecordStep gets no context argument, so its records go into a global, which the test clears
// before use.
std::vector<StepRecord> g_records;

void RecordStep(int nStep, ProgramStepPhase phase)
{
    g_records.push_back({nStep, phase, g_commandTypeMap.GetCount(), g_typeVersionMap.GetCount(), g_typeVersionMap2.GetCount()});
}

TEST(ProgramGlobals, StepsRunInTheirOrderAndTheirExitsInReverse)
{
    g_records.clear();
    SetProgramStepObserver(RecordStep);
    { CProgramGlobalsScope globals; ASSERT_TRUE(globals.IsReady()); }
    // Taken off before the checks, so that later starts in the same process add no records.
    SetProgramStepObserver(nullptr);

    // Each step reports once when built and once when torn down. The count is asserted because the
    // loop indexes both halves.
    ASSERT_EQ(g_records.size(), 2u * kProgramStepCount);
    for (int i = 0; i < kProgramStepCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_records[i].nStep, i + 1);
        EXPECT_EQ(g_records[i].phase, ProgramStepPhase::Built);
        // The second half runs backwards: its first record is the last step, its last record is
        // step 1.
        const StepRecord& exit = g_records[kProgramStepCount + i];
        EXPECT_EQ(exit.nStep, kProgramStepCount - i);
        EXPECT_EQ(exit.phase, ProgramStepPhase::TornDown);
        EXPECT_STRNE(GetProgramStepName(i + 1), "");
    }
    // Just before the application object's place the registry is complete.
    const StepRecord& beforeApplication = g_records[kApplicationObjectStep - 2];
    // Steps count from 1 and records from 0, so index kApplicationObjectStep - 2 is the Built
    // record of the step just before the application object.
    EXPECT_EQ(beforeApplication.nCommandRows, 268);
    EXPECT_EQ(beforeApplication.nVersions, 380);
    EXPECT_EQ(beforeApplication.nCompatVersions, 380);
    EXPECT_STREQ(GetProgramStepName(kApplicationObjectStep), "application object");
    EXPECT_STREQ(GetProgramStepName(18), "math-font installer");
    EXPECT_STREQ(GetProgramStepName(19), "message library");
    // Numbers outside 1 to kProgramStepCount give an empty name, not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(GetProgramStepName(0), "");
    EXPECT_STREQ(GetProgramStepName(kProgramStepCount + 1), "");
}

TEST(ProgramGlobals, TheClassListIsFoundByName)
{
    CProgramGlobalsScope globals;
    ASSERT_TRUE(globals.IsReady());
    // The classes of the list that the program has so far.
    static const char* const kPresent[] = {
        "CChemDrawTBButton", "CChemDrawBar", "CChemDrawMenuButton", "CChemDrawToolbar", "CGraphicBar",
        "CQXOleCntrItem", "CEquetionBar", "CFormatBar", "CMathSymbolBar", "CMFCToolBarMenuButtonEx", "CStandardBar",
        "CTableBar", "CTableCreaterBar", "CTableCreaterButton", "CTableCreaterMenu", "CTableLineStyleCombox",
        "CTableLineWidthCombox", "CTBFontComboBox", "CToolBarComboBoxButtonEx", "CToolbarSpinEditBoxButton",
        "CYLineStyleComboEx", "CRectArray", "CPointArray",
    };
    for (const char* pszName : kPresent) {
        SCOPED_TRACE(pszName);
        const CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        // Asserted because the next check reads through the pointer; the first class not found
        // ends the test, and the trace names it.
        ASSERT_NE(pClass, nullptr);
        EXPECT_STREQ(pClass->m_lpszClassName, pszName);
        // The name must also stand in the program's list. It is compared as text, since equal
        // names in two arrays may have different addresses.
        EXPECT_NE(std::find_if(std::begin(kProgramClassListNames), std::end(kProgramClassListNames),
                               [&](const char* p) { return std::string_view(p) == pszName; }),
                  std::end(kProgramClassListNames));
    }
}

TEST(ProgramGlobals, TheMessageLibraryIsLoadedFromTheProgramFolderAndLetGoAtExit)
{
    {
        CProgramGlobalsScope globals;
        ASSERT_TRUE(globals.IsReady());
        EXPECT_NE(GetMessageLibrary()->GetModule(), nullptr);
    }
    // The library object can still be asked after the exit; it is its module that has been let go.
    EXPECT_EQ(GetMessageLibrary()->GetModule(), nullptr);
}

} // namespace program_globals_test
