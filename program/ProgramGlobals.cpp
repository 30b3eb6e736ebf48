#include "program/ProgramGlobals.h"

#include <memory>

#include "animation/BuildDefaultsSource.h"
#include "animation/XAnimationAct.h"
#include "app/MainFrameProgress.h"
#include "app/TVLMathInstaller.h"
#include "framework/DrawableObjView.h"
#include "framework/HeapPool.h"
#include "framework/LRObjectList.h"
#include "framework/MainWindowSink.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "slides/FullFrame.h"
#include "text/FieldInfo.h"
#include "text/FontFaceList.h"
#include "view/AnimationRecordBuilding.h"

namespace {

// The private heaps reserve 4 MB against running out of memory, as the start-up asks.
constexpr SIZE_T kProgramHeapReserve = 4194304;
// The font list is built on the display; 0 stands for no printer resolution.
constexpr int kNoPrinterDpi = 0;

struct ProgramGlobals {
    BOOL bReady = FALSE;
    // Receives the progress of long reads and writes until the main frame takes it over.
    std::unique_ptr<CMainFrameProgress> pProgress;
    CMainWindowSink* pPreviousSink = nullptr;
};

ProgramGlobals& TheGlobals()
{
    static ProgramGlobals s_globals;
    return s_globals;
}

CObjectEx* CreateFieldRecord()
{
    return CreateFieldInfo();
}

} // namespace

BOOL InitProgramGlobals()
{
    ProgramGlobals& globals = TheGlobals();
    if (globals.bReady)
        return TRUE;
    RegisterObjectTypes();
    CLRObjectList::SetFieldFactory(CreateFieldRecord);
    if (!InitHeapPool(kProgramHeapReserve, 0)) {
        UnregisterObjectTypes();
        return FALSE;
    }
    InitFontSizeMaps(GetSystemDefaultUILanguage());
    InitUnitConverters(nullptr);
    // The program's own math fonts join the user's fonts before the font list is read.
    { const CTVLMathInstaller installer; }
    // Every later measurement resolves its face through this list.
    LoadInstalledFontFaces(GetACP(), kNoPrinterDpi);
    globals.pProgress = std::make_unique<CMainFrameProgress>();
    globals.pPreviousSink = SetMainWindowSink(globals.pProgress.get());
    SetObjectViewLink(nullptr);
    CreateAnimationAct();
    // The runner's own actions get their defaults as the task pane's records do.
    SetBuildDefaultsSource(GetViewBuildDefaults());
    globals.bReady = TRUE;
    return TRUE;
}

void ExitProgramGlobals()
{
    ProgramGlobals& globals = TheGlobals();
    if (!globals.bReady)
        return;
    globals.bReady = FALSE;
    GetFullFrame().DestroyWindows();
    DestroyAnimationAct();
    SetBuildDefaultsSource(nullptr);
    SetObjectViewLink(nullptr);
    // Only our own receiver is taken out: a main frame that installed its own has gone by now.
    if (GetMainWindowSink() == globals.pProgress.get())
        SetMainWindowSink(globals.pPreviousSink);
    globals.pProgress.reset();
    ResetFontFaceList();
    ResetFontFaceSubstitutes();
    UnregisterObjectTypes();
}

BOOL AreProgramGlobalsReady()
{
    return TheGlobals().bReady;
}
