// The function-variable page on Varnet's own template, headless, with the program's evaluator.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "legacydialogs/FuncVariablePage.h"
#include "legacydialogs/VarnetApp.h"
#include "mathkit/FormulaFunctionVariable.h"
#include "platform/base/Module.h"
#include "platform/gdi/ImageFile.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace {

CString Text(HWND hDlg, UINT nID)
{
    WCHAR sz[1100] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 1100);
    return CString(sz);
}

void Notify(HWND hDlg, UINT nID, UINT nCode)
{
    ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, static_cast<int>(nID))));
}

class FuncVariablePage : public testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().Reset();
        m_hVarnet = LoadLibrary(u"Varnet");
        ASSERT_NE(m_hVarnet, nullptr);
        ASSERT_NE(LumoraFindModuleDialogTemplate(m_hVarnet, kFuncVariableTemplate), nullptr);
        VarnetApp().m_pfnEvaluate = EvaluateFunctionVariable;
    }
    void TearDown() override
    {
        m_pPage.reset();
        m_pHost.reset();
        VarnetApp().m_pfnEvaluate = nullptr;
        CHeadlessHost::Get().Reset();
        FreeLibrary(m_hVarnet);
    }
    // The page inside a stand-in of the sheet that holds its OK button.
    HWND Open(const FUNCVARPARAM& block)
    {
        static CDialogTemplate sheet = [] {
            CDialogTemplate t(u"函数变量", 270, 210, DS_SETFONT | WS_POPUP | WS_CAPTION | WS_VISIBLE);
            t.AddDefPushButton(u"确定", IDOK, 150, 190, 50, 14);
            return t;
        }();
        m_pHost = std::make_unique<CDialog>(&sheet);
        EXPECT_TRUE(m_pHost->CreateIndirect(&sheet, nullptr));
        m_pPage = std::make_unique<CFuncVariablePage>(m_hVarnet);
        m_pPage->CopyIn(block);
        EXPECT_TRUE(m_pPage->Create(kFuncVariableTemplate, m_pHost.get()));
        m_pPage->ShowWindow(SW_SHOW);
        return m_pPage->GetSafeHwnd();
    }
    BOOL IsOkEnabled() const { return ::IsWindowEnabled(::GetDlgItem(m_pHost->GetSafeHwnd(), IDOK)); }

    static FUNCVARPARAM Block(const char16_t* pszFormula, int nCount, int nPrecision)
    {
        FUNCVARPARAM block{};
        std::u16string(pszFormula).copy(block.szFormula, kFuncVarTextLength - 1);
        block.nCount = nCount;
        block.nPrecision = nPrecision;
        return block;
    }

    HMODULE m_hVarnet = nullptr;
    std::unique_ptr<CDialog> m_pHost;
    std::unique_ptr<CFuncVariablePage> m_pPage;
};

TEST_F(FuncVariablePage, ComputesWithTheHostsEvaluatorAndLetsOkFollowTheResult)
{
    FUNCVARPARAM block = Block(u"sqrt(x)", 1, 100);
    block.arrValues[0] = 2.25;
    HWND hPage = Open(block);
    Notify(hPage, 1002, BN_CLICKED);
    EXPECT_EQ(Text(hPage, 1203), CString(u"1.50"));
    EXPECT_TRUE(IsOkEnabled());
    EXPECT_EQ(std::u16string(m_pPage->GetBlock().szVariables), u"x ");
    // A formula that does not evaluate disables OK and shows why.
    ::SetDlgItemTextW(hPage, 1201, u"sqrt(");
    Notify(hPage, 1201, EN_KILLFOCUS);
    Notify(hPage, 1002, BN_CLICKED);
    EXPECT_FALSE(IsOkEnabled());
    EXPECT_FALSE(Text(hPage, 1203).IsEmpty());
    // The page's picture, for a person to look at.
    const CPixelBuffer* pPixels = LumoraRenderWindow(m_pHost->GetSafeHwnd());
    ASSERT_NE(pPixels, nullptr);
    CImageData image;
    ASSERT_TRUE(image.Create(pPixels->Width(), pPixels->Height()));
    for (int y = 0; y < pPixels->Height(); ++y)
        for (int x = 0; x < pPixels->Width(); ++x)
            image.m_arrFrames[0].m_arrPixels[size_t(y) * pPixels->Width() + x] = 0xFF000000u | pPixels->GetPixel(x, y);
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    EXPECT_EQ(SaveImageToFile(image, std::string(pszRoot ? pszRoot : "/tmp") + "/varnet-function-page.png", ImageFormat::Png),
              ImageError::None);
}

TEST_F(FuncVariablePage, SelectsThePrecisionByItsPowerOfTen)
{
    const struct {
        int nPrecision;
        int nItem;
    } cases[] = {{10000, 4}, {1000, 3}, {100, 2}, {1, 0}, {0, 0}, {1000000, 0}};
    for (const auto& c : cases) {
        HWND hPage = Open(Block(u"x", 1, c.nPrecision));
        EXPECT_EQ(::SendDlgItemMessageW(hPage, 1305, CB_GETCURSEL, 0, 0), c.nItem) << c.nPrecision;
        m_pPage.reset();
        m_pHost.reset();
    }
    HWND hPage = Open(Block(u"x", 1, 10000));
    WCHAR sz[32] = {};
    ::SendDlgItemMessageW(hPage, 1305, CB_GETLBTEXT, 4, reinterpret_cast<LPARAM>(sz));
    EXPECT_EQ(CString(sz), CString(u"万分之一"));
}

TEST_F(FuncVariablePage, TheCountEnablesItsRowsAndStaysWithinTwentySix)
{
    HWND hPage = Open(Block(u"x+y+z", 3, 100));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hPage, 1303)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hPage, 1304)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hPage, 1504)));
    EXPECT_EQ(Text(hPage, 1503), CString(u"z = "));
    ::SetDlgItemTextW(hPage, 1202, u"30");
    Notify(hPage, 1202, EN_CHANGE);
    EXPECT_EQ(m_pPage->GetBlock().nCount, 26);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hPage, 1304)));
    EXPECT_EQ(Text(hPage, 1504), CString(u"a = "));
}

TEST_F(FuncVariablePage, InsertsAChosenFunctionAtTheCaretWithinTheBlocksRoom)
{
    HWND hPage = Open(Block(u"2*x", 1, 100));
    ::SendDlgItemMessageW(hPage, 1201, EM_SETSEL, 2, 2);
    Notify(hPage, 1201, EN_KILLFOCUS);
    ::SendDlgItemMessageW(hPage, 1401, LB_SETCURSEL, 5, 0);
    Notify(hPage, 1401, LBN_SELCHANGE);
    EXPECT_EQ(std::u16string(m_pPage->GetBlock().szFormula), u"2*sin(x)x");
    EXPECT_EQ(Text(hPage, 1201), CString(u"2*sin(x)x"));
    // A formula near the block's 1023 units takes no entry that would pass them.
    m_pPage.reset();
    m_pHost.reset();
    const std::u16string full(1020, u'x');
    hPage = Open(Block(full.c_str(), 1, 100));
    ::SendDlgItemMessageW(hPage, 1401, LB_SETCURSEL, 5, 0);
    Notify(hPage, 1401, LBN_SELCHANGE);
    EXPECT_EQ(std::u16string(m_pPage->GetBlock().szFormula), full);
}

TEST_F(FuncVariablePage, WithoutAnEvaluatorComputingChangesNothing)
{
    VarnetApp().m_pfnEvaluate = nullptr;
    const FUNCVARPARAM block = Block(u"sqrt(x)", 1, 100);
    HWND hPage = Open(block);
    EXPECT_EQ(m_pPage->Evaluate(), 0);
    Notify(hPage, 1002, BN_CLICKED);
    FUNCVARPARAM out{};
    m_pPage->CopyOut(&out);
    EXPECT_EQ(std::memcmp(&out, &block, sizeof(block)), 0);
    EXPECT_FALSE(IsOkEnabled());
}

} // namespace
