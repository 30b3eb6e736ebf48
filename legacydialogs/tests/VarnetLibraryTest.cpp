/*
 * Checks the Varnet library from both sides. The fixture loads the module and reaches it only
 * through exports looked up by name and through its resources, comparing the stored bitmaps with
 * what the drawing code produces now. The last two tests build CVarnetApp directly and follow its
 * font and the scope that switches the resource handle. That handle is shared by the whole
 * program, so the tests note it first and expect it back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "legacydialogs/ColorFromValue.h"
#include "legacydialogs/VarnetApp.h"
#include "legacydialogs/VarnetExports.h"
#include "legacydialogs/VarnetComboPicture.h"
#include "legacydialogs/VarnetRamps.h"
#include "legacydialogs/VarnetResourceScope.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"

namespace {

// The library as a host binds it: loaded by name from the program folder.
class VarnetLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        m_hModule = LoadLibrary(u"Varnet");
        ASSERT_NE(m_hModule, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when the load in SetUp failed, and then there is nothing to free.
        if (m_hModule != nullptr)
            FreeLibrary(m_hModule);
    }
    template <typename Function>
    Function* Bind(const char* pszName)
    {
        // Function is the type of the export's own declaration, so the pointer follows the
        // header's signature. A missing name gives null, which is not checked here.
        return reinterpret_cast<Function*>(GetProcAddress(m_hModule, pszName));
    }

    HMODULE m_hModule = nullptr;
};

TEST_F(VarnetLibrary, AnswersAllTwelveExportsByName)
{
    for (const char* pszName : kVarnetExportNames)
        EXPECT_NE(GetProcAddress(m_hModule, pszName), nullptr) << pszName;
    EXPECT_EQ(Bind<decltype(DLGShowFunctionDlg)>("DLGShowFunctionDlg")(), 0);
    auto* pSetEEFunc = Bind<decltype(SetEEFunc)>("SetEEFunc");
    const PFNEVALUATE pfn = [](FUNCVARPARAM* pBlock) { pBlock->nOk = 1; };
    // SetEEFunc answers the function just given, not the one before it: the second call returns
    // null, not pfn. That call also takes the test's function out again.
    EXPECT_EQ(pSetEEFunc(pfn), pfn);
    EXPECT_EQ(pSetEEFunc(nullptr), nullptr);
    // The range is given backwards, 3 to 0. The call puts the ends in order in the caller's own
    // record, so dFrom reads 0.0 afterwards, and 1.5 lies half way, giving two channels at 127 and
    // the third at 0.
    PARAMCOLOR settings{0, 0, 3.0, 0.0, 0, 0};
    EXPECT_EQ(Bind<decltype(GetColorFromValue)>("GetColorFromValue")(&settings, 1.5), 0x7F7F00u);
    EXPECT_EQ(settings.dFrom, 0.0);
    EXPECT_EQ(Bind<decltype(GetColorFromValue)>("GetColorFromValue")(nullptr, 1.5), 0u);
}

// The six ramps one above the other, for a person to look at.
void SaveRampSheet(const std::vector<CImageData>& ramps)
{
    CImageData sheet;
    ASSERT_TRUE(sheet.Create(kRampWidth, kRampHeight * int(ramps.size())));
    // Works because each ramp is as wide as the sheet, so its rows can be copied in one block:
    // ramp i starts after i whole ramps of kRampWidth * kRampHeight pixels. The caller has checked
    // the sizes.
    for (size_t i = 0; i < ramps.size(); ++i)
        std::copy(ramps[i].m_arrFrames[0].m_arrPixels.begin(), ramps[i].m_arrFrames[0].m_arrPixels.end(),
                  sheet.m_arrFrames[0].m_arrPixels.begin() + std::ptrdiff_t(i * kRampWidth * kRampHeight));
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/varnet-ramps.png";
    EXPECT_EQ(SaveImageToFile(sheet, strPath, ImageFormat::Png), ImageError::None);
}

TEST_F(VarnetLibrary, KeepsItsStringsAndBitmapsInItsOwnModule)
{
    std::vector<CImageData> ramps;
    const char16_t* pszText = nullptr;
    // With a size of 0 LoadString copies nothing; it stores a pointer to the resource's own text
    // and returns the length. That text need not end in a null, so the next line takes exactly
    // four characters.
    ASSERT_GT(LoadString(m_hModule, 3396, reinterpret_cast<LPWSTR>(&pszText), 0), 0);
    EXPECT_EQ(std::u16string(pszText, 4), u"矢量平移");
    // A null module means the program itself, which must not know the library's strings.
    EXPECT_EQ(LoadString(nullptr, 3396, reinterpret_cast<LPWSTR>(&pszText), 0), 0);
    EXPECT_EQ(LumoraFindString(3397), nullptr);
    for (UINT nId = kFirstRampBitmap; nId <= kLastRampBitmap; ++nId) {
        const BYTE* pData = nullptr;
        size_t nSize = 0;
        ASSERT_TRUE(LumoraFindBitmapResource(m_hModule, nId, &pData, &nSize)) << nId;
        CImageData stored;
        ASSERT_EQ(LoadImageFromMemory(pData, nSize, stored), ImageError::None);
        const CImageData drawn = DrawRamp(nId);
        ASSERT_EQ(stored.m_nWidth, kRampWidth);
        ASSERT_EQ(stored.m_nHeight, kRampHeight);
        // Compared pixel by pixel, so a change to DrawRamp fails here until the stored bitmaps are
        // made again to match.
        EXPECT_EQ(stored.m_arrFrames[0].m_arrPixels, drawn.m_arrFrames[0].m_arrPixels) << nId;
        ramps.push_back(stored);
    }
    SaveRampSheet(ramps);
    // The colour box's picture is drawn by its own generator too.
    const BYTE* pData = nullptr;
    size_t nSize = 0;
    ASSERT_TRUE(LumoraFindBitmapResource(m_hModule, kComboPictureBitmap, &pData, &nSize));
    CImageData stored;
    ASSERT_EQ(LoadImageFromMemory(pData, nSize, stored), ImageError::None);
    EXPECT_EQ(stored.m_arrFrames[0].m_arrPixels, DrawComboPicture().m_arrFrames[0].m_arrPixels);
    EXPECT_FALSE(LumoraFindBitmapResource(nullptr, kComboPictureBitmap, &pData, &nSize));
}

TEST_F(VarnetLibrary, DialogExportsPutTheResourceHandleBack)
{
    auto* pSetDLLUIRes = Bind<decltype(SetDLLUIRes)>("SetDLLUIRes");
    auto* pMove = Bind<decltype(DLGShowTransformMoveDlg)>("DLGShowTransformMoveDlg");
    const HINSTANCE hBefore = AfxGetResourceHandle();
    TRANSFORMPARAM record{};
    record.dDistance = 2.5;
    // No module set and none to fall back on: nothing switches.
    EXPECT_EQ(pMove(&record, nullptr), 0);
    EXPECT_EQ(AfxGetResourceHandle(), hBefore);
    pSetDLLUIRes(m_hModule);
    // Even with the module set the call answers 0 here, and neither the resource handle nor the
    // record may change.
    EXPECT_EQ(pMove(&record, nullptr), 0);
    EXPECT_EQ(AfxGetResourceHandle(), hBefore);
    EXPECT_EQ(record.dDistance, 2.5);
    EXPECT_EQ(Bind<decltype(DLGShowFunctionDlg)>("DLGShowFunctionDlg")(), 0);
    // Takes the module out again so that the setting does not outlast this test.
    pSetDLLUIRes(nullptr);
}

TEST(VarnetApp, MakesItsUiFontAndLeavesTheProgramsApplicationAlone)
{
    CWinApp* pProgramApp = AfxGetApp();
    CVarnetApp app;
    // In MFC, constructing a CWinApp normally makes it the current application; this one must
    // leave the program's own in place.
    EXPECT_EQ(AfxGetApp(), pProgramApp);
    ASSERT_TRUE(app.InitInstance());
    LOGFONTW lf{};
    ASSERT_GT(::GetObjectW(app.GetUiFont()->GetSafeHandle(), sizeof(lf), &lf), 0);
    // A negative height asks for characters 12 units high, not a 12-unit line cell.
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    LOGFONTW stock{};
    ASSERT_GT(::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock), 0);
    // Compares the whole array, so the bytes after the name's end must match as well.
    EXPECT_EQ(std::memcmp(lf.lfFaceName, stock.lfFaceName, sizeof(lf.lfFaceName)), 0);
}

TEST(VarnetResourceScope, SwitchesForItsLifeAndRestoresOnlyWhatWasSet)
{
    CVarnetApp app;
    // The handle is only compared, so no real module has to stand behind it.
    const HINSTANCE hModule = reinterpret_cast<HINSTANCE>(0x5000);
    const HINSTANCE hBefore = AfxGetResourceHandle();
    {
        const CVarnetResourceScope scope(app);
        // Neither the UI module nor the instance is set yet, so the scope has nothing to switch
        // to.
        EXPECT_FALSE(scope.IsSwitched());
    }
    // Without a UI module the current instance becomes it and stays it.
    app.m_hResourceInstance = hModule;
    {
        const CVarnetResourceScope scope(app);
        EXPECT_TRUE(scope.IsSwitched());
        EXPECT_EQ(AfxGetResourceHandle(), hModule);
    }
    // The scope's end restores the program's handle but not the app's UI module, which the next
    // scope depends on.
    EXPECT_EQ(app.m_hUiResource, hModule);
    EXPECT_EQ(AfxGetResourceHandle(), hBefore);
    // A first call after setting the module leaves the instance at it (no saved value).
    app.m_hResourceInstance = nullptr;
    // The exception leaves the scope early, so the handle must be restored by its destructor. The
    // catch is needed for that: without a handler, C++ does not promise to unwind the stack.
    try {
        const CVarnetResourceScope scope(app);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(app.m_hResourceInstance, hModule);
    EXPECT_EQ(AfxGetResourceHandle(), hBefore);
}

} // namespace
