#include "program/ProgramGlobals.h"

#include <memory>

#include "animation/BuildDefaultsSource.h"
#include "animation/XAnimationAct.h"
#include "app/ColorPopupPalettes.h"
#include "app/DLLManager.h"
#include "app/InternationalKeyProcess.h"
#include "app/MainFrameProgress.h"
#include "app/MessageLibrary.h"
#include "app/TVLMathInstaller.h"
#include "framework/DrawableObjView.h"
#include "framework/HeapPool.h"
#include "framework/LRObjectList.h"
#include "framework/MainWindowSink.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "program/ProgramClassList.h"
#include "slides/FullFrame.h"
#include "slides/PageTextUtilities.h"
#include "slides/SlidePanData.h"
#include "slides/TemplatePreview.h"
#include "text/FieldInfo.h"
#include "text/FontFaceList.h"
#include "text/PinYinDictionary.h"
#include "textdialogs/BulletLibrary.h"
#include "view/AnimationRecordBuilding.h"
#include "view/ClipboardFormats.h"

namespace {

// The font list is built on the display; 0 stands for no printer resolution.
constexpr int kNoPrinterDpi = 0;

struct ProgramGlobals {
    BOOL bReady = FALSE;
    // The number of steps built so far; the exit takes them down from the last one.
    int nBuiltSteps = 0;
    ProgramStepObserver pfnObserver = nullptr;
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

// Steps 1 and 2: both font size maps are filled by one call of their owner.
BOOL BuildFontSizeMaps()
{
    InitFontSizeMaps(GetSystemDefaultUILanguage());
    return TRUE;
}

BOOL BuildUnitConverters()
{
    InitUnitConverters(nullptr);
    return TRUE;
}

// Step 7 closes the maps' group; the registrations that fill them follow at once, so the
// registry is complete long before the application object.
BOOL BuildTypeRegistry()
{
    RegisterObjectTypes();
    RegisterProgramClassList();
    CLRObjectList::SetFieldFactory(CreateFieldRecord);
    return TRUE;
}

void TearDownTypeRegistry()
{
    CLRObjectList::SetFieldFactory(nullptr);
    UnregisterObjectTypes();
}

BOOL BuildAnimationAct()
{
    CreateAnimationAct();
    // The runner's own actions get their defaults as the task pane's records do.
    SetBuildDefaultsSource(GetViewBuildDefaults());
    return TRUE;
}

void TearDownAnimationAct()
{
    DestroyAnimationAct();
    SetBuildDefaultsSource(nullptr);
}

BOOL BuildBulletLibrary()
{
    (void)GetBulletLibrary();
    return TRUE;
}

BOOL BuildColourPopupPalettes()
{
    (void)CColorPopupPalettes::GetPalette();
    return TRUE;
}

BOOL BuildFullFrame()
{
    (void)GetFullFrame();
    return TRUE;
}

void TearDownFullFrame() { GetFullFrame().DestroyWindows(); }

BOOL BuildMathFonts()
{
    // The program's own math fonts join the user's fonts before the font list is read.
    const CTVLMathInstaller installer;
    return TRUE;
}

BOOL BuildMessageLibrary()
{
    // A missing library leaves a null handle: the start-up reports it when it hands the
    // library its resources.
    (void)GetMessageLibrary()->Load();
    return TRUE;
}

void TearDownMessageLibrary() { GetMessageLibrary()->Unload(); }

void TearDownPinYinDictionary()
{
    // Written back only when it changed.
    (void)SavePinYinDictionary();
    FreePinYinDictionary();
}

BOOL BuildGreekSystemFlag()
{
    (void)IsGreekSystemLanguage();
    return TRUE;
}

// Step 24: the application object is the caller's (the editor, the render or the show), made
// right after this call; what it needs of the globals is ready here, and its progress goes
// to a receiver until the main frame takes it over.
BOOL BuildApplicationPlace()
{
    ProgramGlobals& globals = TheGlobals();
    globals.pProgress = std::make_unique<CMainFrameProgress>();
    globals.pPreviousSink = SetMainWindowSink(globals.pProgress.get());
    SetObjectViewLink(nullptr);
    return TRUE;
}

void TearDownApplicationPlace()
{
    ProgramGlobals& globals = TheGlobals();
    SetObjectViewLink(nullptr);
    // Only our own receiver is taken out: a main frame that installed its own has gone by now.
    if (GetMainWindowSink() == globals.pProgress.get())
        SetMainWindowSink(globals.pPreviousSink);
    globals.pProgress.reset();
}

BOOL BuildSlidePanData()
{
    (void)GetSlidePanData();
    return TRUE;
}

BOOL BuildInternationalKeyProcess()
{
    (void)GetInternationalKeyProcess();
    return TRUE;
}

BOOL BuildLibraryManagerList()
{
    (void)GetDLLManager();
    return TRUE;
}

BOOL BuildTemplatePreviewCache()
{
    (void)GetTemplatePreviewCache();
    return TRUE;
}

BOOL BuildFontInformation()
{
    // Every later measurement resolves its face through this list.
    LoadInstalledFontFaces(GetACP(), kNoPrinterDpi);
    return TRUE;
}

void TearDownFontInformation() { ResetFontFaceList(); }
void TearDownFontFaceRoutines() { ResetFontFaceSubstitutes(); }

// The pool's heaps come with it; its reserve is the application's to take at its start, so
// that it is taken once.
BOOL BuildHeapPool()
{
    for (int nHeap = 0; nHeap < kHeapPoolHeapCount; ++nHeap) {
        if (g_heapPool.GetHeap(nHeap) == nullptr)
            return FALSE;
    }
    return TRUE;
}

BOOL BuildClipboardFormats()
{
    RegisterClipboardFormats();
    return TRUE;
}

struct ProgramStep {
    LPCSTR pszName;
    // Null: the global is a constant or a static of its owner, complete before any code runs;
    // its place in the order is kept all the same.
    BOOL (*pfnBuild)();
    void (*pfnTearDown)();
};

const ProgramStep kProgramSteps[kProgramStepCount] = {
    {"font-size map, size to name", BuildFontSizeMaps, nullptr},
    {"font-size map, name to size", nullptr, nullptr},
    {"global unit converters", BuildUnitConverters, nullptr},
    {"module object map", nullptr, nullptr},
    {"command type map", nullptr, nullptr},
    {"type version map", nullptr, nullptr},
    {"second type version map and the registrations", BuildTypeRegistry, TearDownTypeRegistry},
    {"animation runner", BuildAnimationAct, TearDownAnimationAct},
    {"bullet library", BuildBulletLibrary, nullptr},
    {"bond-drawing lengths", nullptr, nullptr},
    {"chemistry image list", nullptr, nullptr},
    {"colour popup palettes", BuildColourPopupPalettes, nullptr},
    {"default formula style", nullptr, nullptr},
    {"full-screen frame holder", BuildFullFrame, TearDownFullFrame},
    {"shared image lists", nullptr, nullptr},
    {"graphic object image lists", nullptr, nullptr},
    {"note-text lengths", nullptr, nullptr},
    {"math-font installer", BuildMathFonts, nullptr},
    {"message library", BuildMessageLibrary, TearDownMessageLibrary},
    {"freehand point array", nullptr, nullptr},
    {"pinyin dictionary", nullptr, TearDownPinYinDictionary},
    {"Greek-system flag", BuildGreekSystemFlag, nullptr},
    {"slide marker object", nullptr, nullptr},
    {"application object", BuildApplicationPlace, TearDownApplicationPlace},
    {"unique-index records", nullptr, nullptr},
    {"task pane data", BuildSlidePanData, nullptr},
    {"international keyboard handler", BuildInternationalKeyProcess, nullptr},
    {"table defaults", nullptr, nullptr},
    {"table image list", nullptr, nullptr},
    {"default line style", nullptr, nullptr},
    {"caret position memory", nullptr, nullptr},
    {"library manager list", BuildLibraryManagerList, nullptr},
    {"template preview cache", BuildTemplatePreviewCache, nullptr},
    {"font information array", BuildFontInformation, TearDownFontInformation},
    {"selection-frame brushes and bitmaps", nullptr, nullptr},
    {"font-face list and map", nullptr, TearDownFontFaceRoutines},
    {"evaluator pi and degrees per radian", nullptr, nullptr},
    {"evaluator constant table", nullptr, nullptr},
    {"curve pi and Bezier factor", nullptr, nullptr},
    {"archive buffer pool", nullptr, nullptr},
    {"memory-file pool", nullptr, nullptr},
    {"temporary-file list", nullptr, nullptr},
    {"heap pool", BuildHeapPool, nullptr},
    {"view system version record", nullptr, nullptr},
    {"toolbar colour map", nullptr, nullptr},
    {"clipboard formats", BuildClipboardFormats, nullptr},
    {"ruler GDI objects", nullptr, nullptr},
};

void Notify(int nStep, ProgramStepPhase phase)
{
    if (ProgramStepObserver pfnObserver = TheGlobals().pfnObserver)
        pfnObserver(nStep, phase);
}

// Takes down the built steps, the last first.
void TearDownBuiltSteps()
{
    ProgramGlobals& globals = TheGlobals();
    while (globals.nBuiltSteps > 0) {
        const ProgramStep& step = kProgramSteps[globals.nBuiltSteps - 1];
        if (step.pfnTearDown != nullptr)
            step.pfnTearDown();
        Notify(globals.nBuiltSteps, ProgramStepPhase::TornDown);
        --globals.nBuiltSteps;
    }
}

} // namespace

void SetProgramStepObserver(ProgramStepObserver pfnObserver)
{
    TheGlobals().pfnObserver = pfnObserver;
}

LPCSTR GetProgramStepName(int nStep)
{
    if (nStep < 1 || nStep > kProgramStepCount)
        return "";
    return kProgramSteps[nStep - 1].pszName;
}

BOOL InitProgramGlobals()
{
    ProgramGlobals& globals = TheGlobals();
    if (globals.bReady)
        return TRUE;
    for (const ProgramStep& step : kProgramSteps) {
        if (step.pfnBuild != nullptr && !step.pfnBuild()) {
            TearDownBuiltSteps();
            return FALSE;
        }
        ++globals.nBuiltSteps;
        Notify(globals.nBuiltSteps, ProgramStepPhase::Built);
    }
    globals.bReady = TRUE;
    return TRUE;
}

void ExitProgramGlobals()
{
    ProgramGlobals& globals = TheGlobals();
    if (!globals.bReady)
        return;
    globals.bReady = FALSE;
    TearDownBuiltSteps();
}

BOOL AreProgramGlobalsReady()
{
    return TheGlobals().bReady;
}
