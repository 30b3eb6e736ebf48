// The after-animation colour box on a dialog, headless, with Varnet's own picture and texts.

#include <gtest/gtest.h>

#include <memory>

#include "legacydialogs/AniComboColor.h"
#include "legacydialogs/VarnetApp.h"
#include "legacydialogs/VarnetComboPicture.h"
#include "platform/base/Module.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/PixelBuffer.h"
#include <vector>
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace ani_combo_color_test {

constexpr UINT kBoxId = 1302;

// The box under test is a CAniComboColor subclassed onto a combo box of a real dialog, so that the
// owner-draw and command messages pass through the dialog as they would in use.
class AniComboColorTest : public testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().Reset();
        m_hVarnet = LoadLibrary(u"Varnet");
        ASSERT_NE(m_hVarnet, nullptr);
        // The module handle must be in place before the box is bound, because binding fills the
        // box with its entries.
        VarnetApp().m_hResourceInstance = m_hVarnet;
        // The template is static because the dialog is given its address; it has to outlive each
        // dialog built from it.
        static CDialogTemplate page = [] {
            CDialogTemplate t(u"效果", 180, 60, DS_SETFONT | WS_POPUP | WS_VISIBLE);
            t.AddComboBox(kBoxId, 10, 10, 140, 90, CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL);
            return t;
        }();
        m_pDialog = std::make_unique<CDialog>(&page);
        ASSERT_TRUE(m_pDialog->CreateIndirect(&page, nullptr));
        m_pBox = std::make_unique<CAniComboColor>();
        ASSERT_TRUE(m_pBox->SubclassDlgItem(kBoxId, m_pDialog.get()));
    }
    void TearDown() override
    {
        // The box goes first, while the control window it subclasses still exists; destroying the
        // dialog destroys that window too. The library is freed last, after the application's
        // handle to it has been cleared.
        m_pBox.reset();
        m_pDialog.reset();
        VarnetApp().m_hResourceInstance = nullptr;
        CHeadlessHost::Get().Reset();
        FreeLibrary(m_hVarnet);
    }
    void Choose(int nEntry)
    {
        // Setting the selection from code sends no CBN_SELCHANGE, so the notification a user's
        // choice would cause is sent to the dialog by hand.
        m_pBox->SetCurSel(nEntry);
        ::SendMessageW(m_pDialog->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kBoxId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(m_pBox->GetSafeHwnd()));
    }
    // The pixel of the closed box's face inside the swatch, as the dialog renders.
    DWORD SwatchPixel() const
    {
        const CPixelBuffer* pPixels = LumoraRenderWindow(m_pDialog->GetSafeHwnd());
        RECT rcBox{}, rcDialog{};
        ::GetWindowRect(m_pBox->GetSafeHwnd(), &rcBox);
        ::GetWindowRect(m_pDialog->GetSafeHwnd(), &rcDialog);
        // Window rectangles are in screen coordinates, so the dialog's corner is subtracted to get
        // a place in the rendered picture. The sample lies 6 pixels right of the picture's width,
        // at half the height of the box.
        const int x = rcBox.left - rcDialog.left + kComboPictureWidth + 6;
        const int y = (rcBox.top + rcBox.bottom) / 2 - rcDialog.top;
        // The mask drops the top byte, so a real pixel is at most 0xFFFFFF and can never be equal
        // to the value returned when rendering failed.
        return pPixels != nullptr ? pPixels->GetPixel(x, y) & 0xFFFFFF : 0xDEADBEEF;
    }

    HMODULE m_hVarnet = nullptr;
    std::unique_ptr<CDialog> m_pDialog;
    std::unique_ptr<CAniComboColor> m_pBox;
};

TEST_F(AniComboColorTest, BindingMakesFiveEntriesAsHighAsThePictureAndShowsTheFirstColour)
{
    EXPECT_EQ(m_pBox->GetCount(), kAniComboEntries);
    EXPECT_EQ(m_pBox->GetCurSel(), kAniComboColourEntry);
    EXPECT_EQ(m_pBox->GetItemHeight(2), kComboPictureHeight);
    // A COLORREF is 0xBBGGRR: 0x404000 has blue 0x40, green 0x40 and no red, which makes the pixel
    // 0x004040 below.
    EXPECT_EQ(m_pBox->GetCurrentColor(), 0x404000u);
    EXPECT_EQ(SwatchPixel(), 0x004040u);  // pixels are 0xRRGGBB
}

TEST_F(AniComboColorTest, OtherColourTakesTheChosenColourAndGoesBackToTheSwatch)
{
    CommonDialogAnswer red;
    red.nResult = IDOK;
    red.dwValue = 0x0000FF;
    // The answer is queued before the choice, since the colour dialog opens and takes its answer
    // while the notification is still being handled.
    CHeadlessHost::Get().QueueCommonDialogAnswer(red);
    Choose(kAniComboOtherEntry);
    EXPECT_EQ(m_pBox->GetCurrentColor(), 0x0000FFu);
    EXPECT_EQ(m_pBox->GetCurSel(), kAniComboColourEntry);
    EXPECT_EQ(SwatchPixel(), 0xFF0000u);
    ASSERT_EQ(CHeadlessHost::Get().GetCommonDialogs().size(), 1u);
    // The dialog starts from black, although the box held 0x404000 at that moment.
    EXPECT_EQ(CHeadlessHost::Get().GetCommonDialogs()[0].strInitial, CString(u"0x000000"));

    // Cancelled: the colour stays and the swatch shows again.
    CHeadlessHost::Get().QueueCommonDialogAnswer(CommonDialogAnswer{});
    Choose(kAniComboOtherEntry);
    EXPECT_EQ(m_pBox->GetCurrentColor(), 0x0000FFu);
    EXPECT_EQ(m_pBox->GetCurSel(), kAniComboColourEntry);

    // A text entry stays chosen and opens nothing.
    Choose(2);
    EXPECT_EQ(m_pBox->GetCurSel(), 2);
    // The two dialogs are those of the accepted and the cancelled choice, so the text entry has
    // added none.
    EXPECT_EQ(CHeadlessHost::Get().GetCommonDialogs().size(), 2u);
}

// Entry n drawn into a 120 x 18 picture in state nState, as the box draws its list.
std::vector<DWORD> DrawEntry(CAniComboColor& box, UINT nEntry, UINT nState)
{
    constexpr int cx = 120, cy = kComboPictureHeight;
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(cx, cy, &pBits);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    // The value of static_cast<UINT>(-1) is passed through here too; it is how an owner-drawn
    // combo box asks for a face without a selected entry.
    dis.itemID = nEntry;
    dis.itemState = nState;
    dis.hDC = hDC;
    dis.rcItem = {0, 0, cx, cy};
    box.DrawItem(&dis);
    // The pixels belong to the bitmap and must be copied out before it is deleted. Pixel (x, y) is
    // at y * cx + x in the result.
    std::vector<DWORD> arr(pBits, pBits + cx * cy);
    for (DWORD& dw : arr)
        dw &= 0xFFFFFF;
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hBitmap);
    return arr;
}

TEST_F(AniComboColorTest, EntriesShowThePictureAndTheirWordsAndTheSelectedOneItsFrame)
{
    constexpr int cx = 120;
    const std::vector<DWORD> plain = DrawEntry(*m_pBox, 3, 0);  // "播放动画后隐藏(&A)"
    EXPECT_EQ(plain[9 * cx + 14], 0x004040u) << "the picture's dimmed half";
    int nDark = 0;
    // A pixel counts as dark when each channel is below 0x40, which is what the 0xC0C0C0 mask
    // tests. The dimmed colour 0x004040 is therefore not counted. The scan starts right of the
    // picture, and the low limit of 20 leaves room for differences in how glyphs are drawn.
    for (int y = 2; y < kComboPictureHeight - 2; ++y)
        for (int x = kComboPictureWidth + 2; x < cx - 2; ++x)
            nDark += (plain[size_t(y) * cx + x] & 0xC0C0C0) == 0 ? 1 : 0;
    EXPECT_GT(nDark, 20) << "the entry's words";
    const std::vector<DWORD> selected = DrawEntry(*m_pBox, 0, ODS_SELECTED);
    EXPECT_EQ(selected[1 * cx + 1], 0x0000FFu) << "the frame, one pixel in";
    EXPECT_EQ(selected[2 * cx + 2], 0xFFEEC2u) << "its fill";
    EXPECT_EQ(selected[9 * cx + 40], 0x004040u) << "the swatch";
    // No selection: only the background and the picture.
    const std::vector<DWORD> none = DrawEntry(*m_pBox, static_cast<UINT>(-1), 0);
    // The system colour is a COLORREF, so its red and blue change places before it is compared
    // with a pixel.
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(none[9 * cx + 60], DWORD(GetRValue(crWindow) << 16 | GetGValue(crWindow) << 8 | GetBValue(crWindow)));
    EXPECT_EQ(none[9 * cx + 14], 0x004040u);
}

} // namespace ani_combo_color_test
