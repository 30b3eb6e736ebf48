// The buttons of the program's bars as the frame shows them: no two buttons of a bar look alike,
// a button rests under the pointer long enough to show its tip, and the status bar shows the
// command's prompt meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

#include "app/ApparatusMenuImages.h"
#include "app/ChemDrawToolbar.h"
#include "app/CommandImages.h"
#include "app/MainFrame.h"
#include "app/tests/CommandImageTestSupport.h"
#include "app/tests/QLAppFixture.h"
#include "Pg/GeometryBarImages.h"
#include "app/QLDoc.h"
#include "chemistry/structures/ChemDrawBitmaps.h"
#include "formula/EquetionBar.h"
#include "formula/FormulaBarImages.h"
#include "framework/DocData.h"
#include "platform/base/Path.h"
#include "platform/gdi/ImageFile.h"
#include "platform/base/Resource.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/WindowRender.h"

namespace toolbar_images_test {

constexpr UINT kIdBold = 33424;
constexpr int kImageInset = 3;

class ToolBarImagesTest : public qlapp_start_test::QLAppStart {
protected:
    CMainFrame& ShownFrame()
    {
        CQLApp& app = StartApp();
        auto* pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
        EXPECT_NE(pFrame, nullptr);
        pFrame->ShowWindow(SW_SHOW);
        pFrame->RecalcLayout();
        LumoraUpdateAllWindows();
        return *pFrame;
    }
    // The pixels of a plain button's image area, as the bar shows them.
    static std::vector<COLORREF> ButtonPixels(CMFCToolBar& bar, const CRect& rc)
    {
        std::vector<COLORREF> arr;
        for (int y = rc.top + kImageInset; y < rc.bottom - kImageInset; ++y)
            for (int x = rc.left + kImageInset; x < rc.right - kImageInset; ++x) {
                POINT pt{x, y};
                bar.ClientToScreen(&pt);
                RECT rcWindow;
                bar.GetWindowRect(&rcWindow);
                arr.push_back(LumoraGetWindowPixel(bar.GetSafeHwnd(), pt.x - rcWindow.left, pt.y - rcWindow.top));
            }
        return arr;
    }
    // The bar shown in the frame.
    static void ShowBar(CMainFrame& frame, CMFCToolBar& bar)
    {
        frame.ShowPane(&bar, TRUE, FALSE, FALSE);
        frame.RecalcLayout();
        LumoraUpdateAllWindows();
    }
    // The share in tenths of the picture's ink that stands on the button at its best place.
    static int TenthsShownOnButton(CMFCToolBar& bar, CMFCToolBarButton& button, const CommandImage& picture)
    {
        const int nInk = static_cast<int>(std::count_if(picture.begin(), picture.end(), [](COLORREF clr) { return clr != kMask; }));
        if (nInk == 0)
            return 0;
        CRect rcButton = button.m_rect;
        bar.ClientToScreen(&rcButton);
        CRect rcWindow;
        bar.GetWindowRect(&rcWindow);
        rcButton.OffsetRect(-rcWindow.left, -rcWindow.top);
        return apptest::MostImagePixelsShown(bar.GetSafeHwnd(), picture, kMask, rcButton) * 10 / nInk;
    }
    // The pixels of the picture beside the program at the size that hold ink; -1 when there is
    // no picture of that size.
    static int InkOfFile(UINT nCommand, int nSize)
    {
        CString strPath;
        if (nSize == kCommandImageSize)
            strPath.Format(u"%s/Icons/%u.png", lumora::ProgramFolder().GetString(), nCommand);
        else
            strPath.Format(u"%s/Icons/%d/%u.png", lumora::ProgramFolder().GetString(), nSize, nCommand);
        CImageData file;
        if (LoadImageFromFile(Utf16ToUtf8(strPath), file) != ImageError::None || file.m_nWidth != nSize || file.m_nHeight != nSize)
            return -1;
        int nInk = 0;
        for (int y = 0; y < nSize; ++y)
            for (int x = 0; x < nSize; ++x)
                nInk += (file.GetPixel(x, y) >> 24) >= 96 ? 1 : 0;
        return nInk;
    }
    // Beside the program, the picture at 16 pixels and drawn again at 24: its ink covers at
    // least nGrowthPercent more pixels (the board's points keep their size on the screen).
    static void ExpectDrawnAtBothSizes(UINT nCommand, int nGrowthPercent)
    {
        const int nSmall = InkOfFile(nCommand, kCommandImageSize);
        const int nLarge = InkOfFile(nCommand, 24);
        EXPECT_GE(nSmall, 10) << "no picture at 16 pixels";
        EXPECT_GE(nLarge * 100, nSmall * (100 + nGrowthPercent)) << "no picture drawn at 24 pixels";
    }
    // The pixels that are ink in one picture and not in the other, or ink of clearly another
    // colour in both: a few stray pixels are no difference a teacher sees.
    static int InkApart(const CImageData& a, const CImageData& b)
    {
        const std::vector<DWORD>& arrA = a.m_arrFrames[0].m_arrPixels;
        const std::vector<DWORD>& arrB = b.m_arrFrames[0].m_arrPixels;
        auto isInk = [](DWORD cr) { return (cr >> 24) >= kInkAlpha; };
        auto isOtherColour = [](DWORD crA, DWORD crB) {
            for (const int nShift : {16, 8, 0})
                if (std::abs(static_cast<int>((crA >> nShift) & 0xFF) - static_cast<int>((crB >> nShift) & 0xFF)) >= kOtherColour)
                    return true;
            return false;
        };
        int nApart = 0;
        for (size_t i = 0; i < std::min(arrA.size(), arrB.size()); ++i) {
            const bool bInkA = isInk(arrA[i]), bInkB = isInk(arrB[i]);
            nApart += bInkA != bInkB || (bInkA && isOtherColour(arrA[i], arrB[i])) ? 1 : 0;
        }
        return nApart;
    }
    // No two of the drawn pictures are alike, and none is empty.
    static void ExpectDrawnApart(const std::vector<BarImage>& arrDrawn)
    {
        for (size_t i = 0; i < arrDrawn.size(); ++i) {
            ASSERT_FALSE(arrDrawn[i].image.IsEmpty()) << arrDrawn[i].nCommand << " draws nothing";
            for (size_t k = 0; k < i; ++k)
                EXPECT_GE(InkApart(arrDrawn[i].image, arrDrawn[k].image), kLeastInkApart)
                    << arrDrawn[i].nCommand << " and " << arrDrawn[k].nCommand << " look alike: " << InkApart(arrDrawn[i].image, arrDrawn[k].image);
        }
    }
    static constexpr DWORD kInkAlpha = 96;
    static constexpr int kLeastInkApart = 1;
    static constexpr int kOtherColour = 64;
    static constexpr COLORREF kMask = RGB(192, 192, 192);

    // The button's place in the bar's window.
    static CRect ButtonInWindow(CMFCToolBar& bar, const CMFCToolBarButton& button)
    {
        CRect rcButton = button.m_rect;
        bar.ClientToScreen(&rcButton);
        CRect rcWindow;
        bar.GetWindowRect(&rcWindow);
        rcButton.OffsetRect(-rcWindow.left, -rcWindow.top);
        return rcButton;
    }
    // The small image at the large size, pixel for pixel.
    static LargeCommandImage ScaledUp(const CommandImage& small)
    {
        LargeCommandImage large;
        for (int y = 0; y < kLargeCommandImageSize; ++y)
            for (int x = 0; x < kLargeCommandImageSize; ++x)
                large[static_cast<size_t>(y) * kLargeCommandImageSize + x] =
                    small[static_cast<size_t>(y * kCommandImageSize / kLargeCommandImageSize) * kCommandImageSize +
                          x * kCommandImageSize / kLargeCommandImageSize];
        return large;
    }

    static void ExpectNoTwoAlike(CMFCToolBar& bar)
    {
        std::vector<std::vector<COLORREF>> arrSeen;
        std::vector<UINT> arrIds;
        CRect rcClient;
        bar.GetClientRect(&rcClient);
        for (int i = 0; i < bar.GetCount(); ++i) {
            CMFCToolBarButton* pButton = bar.GetButton(i);
            // Buttons past the bar's end are not shown; combo boxes show their text.
            CRect rcShown;
            if (pButton == nullptr || pButton->IsSeparator() || !rcShown.IntersectRect(pButton->m_rect, rcClient) ||
                rcShown != pButton->m_rect || dynamic_cast<CMFCToolBarComboBoxButton*>(pButton) != nullptr)
                continue;
            const std::vector<COLORREF> arrPixels = ButtonPixels(bar, pButton->m_rect);
            if (std::find(arrPixels.begin(), arrPixels.end(), CLR_INVALID) != arrPixels.end())
                continue;  // past the frame's edge
            for (size_t k = 0; k < arrSeen.size(); ++k)
                EXPECT_NE(arrSeen[k], arrPixels) << "buttons " << arrIds[k] << " and " << pButton->m_nID << " look alike";
            arrSeen.push_back(arrPixels);
            arrIds.push_back(pButton->m_nID);
        }
        EXPECT_GE(arrSeen.size(), 4u);
    }
};

TEST_F(ToolBarImagesTest, NoTwoButtonsOfTheStandardOrTheDrawingBarLookAlike)
{
    CMainFrame& frame = ShownFrame();
    {
        SCOPED_TRACE("standard bar");
        ExpectNoTwoAlike(frame.GetStandardBar());
    }
    {
        SCOPED_TRACE("drawing bar");
        ExpectNoTwoAlike(frame.GetGraphicBar());
    }
    {
        SCOPED_TRACE("format bar");
        ExpectNoTwoAlike(frame.GetFormatBar());
    }
}

// The chemistry bar's buttons show the pictures of what they make, drawn by the structure's
// drawing beside the program, not badges.
TEST_F(ToolBarImagesTest, TheChemistryBarsButtonsShowThePicturesOfWhatTheyMake)
{
    CMainFrame& frame = ShownFrame();
    CMFCToolBar& bar = frame.GetChemistryBar();
    ShowBar(frame, bar);
    ExpectNoTwoAlike(bar);
    int nPictured = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        CMFCToolBarButton* pButton = bar.GetButton(i);
        CommandImage picture;
        if (pButton == nullptr || pButton->IsSeparator() || !LoadChemistryCommandImage(pButton->m_nID, kMask, picture))
            continue;
        SCOPED_TRACE(pButton->m_nID);
        ++nPictured;
        ASSERT_GT(std::count_if(picture.begin(), picture.end(), [](COLORREF clr) { return clr != kMask; }), 6);
        EXPECT_GE(TenthsShownOnButton(bar, *pButton, picture), 9) << "the picture stands on the button";
    }
    EXPECT_EQ(nPictured, static_cast<int>(GetChemDrawToolbarCommands().size())) << "every button of the bar has its picture";
}

// The formula bar's buttons show their templates with empty slots, drawn by the formulas'
// own drawing at build time at 16 and at 24 pixels: the pictures beside the program are the
// ones the templates draw now, and each stands on its button in place of a badge.
TEST_F(ToolBarImagesTest, TheFormulaBarsButtonsShowTheirTemplatesDrawnByTheFormulas)
{
    CMainFrame& frame = ShownFrame();
    CMFCToolBar& bar = frame.GetEquationBar();
    ShowBar(frame, bar);
    ExpectNoTwoAlike(bar);
    // The templates draw nine different pictures.
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    const std::vector<BarImage> arrDrawn = DrawFormulaBarImages(&doc, kCommandImageSize);
    ASSERT_EQ(arrDrawn.size(), GetEquationPalettes().size());
    ExpectDrawnApart(arrDrawn);
    for (const EquationPalette& palette : GetEquationPalettes()) {
        SCOPED_TRACE(palette.nCommand);
        ExpectDrawnAtBothSizes(palette.nCommand, 26);
    }
    int nPictured = 0;
    for (int i = 0; i < bar.GetCount(); ++i) {
        CMFCToolBarButton* pButton = bar.GetButton(i);
        CommandImage picture;
        if (pButton == nullptr || pButton->IsSeparator())
            continue;
        SCOPED_TRACE(pButton->m_nID);
        ASSERT_TRUE(LoadThemeCommandImage(pButton->m_nID, kMask, RGB(240, 240, 240), picture))
            << "a button without its template's picture";
        ++nPictured;
        EXPECT_GE(TenthsShownOnButton(bar, *pButton, picture), 8) << "the picture stands on the button";
    }
    EXPECT_EQ(nPictured, static_cast<int>(GetEquationPalettes().size()));
}

// The geometry bar's buttons that make an element show it, built on what it needs (a segment's
// midpoint on its segment, a perpendicular through a point to a line, a triangle's circles on
// its vertices) and drawn by the board at build time at 16 and at 24 pixels: the pictures
// differ, stand beside the program and take the place of the badges on the bar.
TEST_F(ToolBarImagesTest, TheGeometryBarsButtonsShowTheElementsTheyMakeDrawnByTheBoard)
{
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    const std::vector<UINT> arrPictured = GetGeometryBarPicturedCommands();
    const std::vector<BarImage> arrDrawn = DrawGeometryBarImages(&doc, kCommandImageSize);
    ASSERT_EQ(arrDrawn.size(), arrPictured.size());
    ExpectDrawnApart(arrDrawn);
    for (const UINT nCommand : arrPictured) {
        SCOPED_TRACE(nCommand);
        ExpectDrawnAtBothSizes(nCommand, 0);
    }
    // Docked, the bar leaves out its disabled buttons: the ones it shows carry their pictures,
    // and no two of its buttons look alike.
    CMainFrame& frame = ShownFrame();
    CMFCToolBar& bar = frame.GetGraphicBar();
    ShowBar(frame, bar);
    ExpectNoTwoAlike(bar);
    int nShown = 0;
    for (const UINT nCommand : arrPictured) {
        const int nIndex = bar.CommandToIndex(nCommand);
        CMFCToolBarButton* pButton = nIndex >= 0 ? bar.GetButton(nIndex) : nullptr;
        if (pButton == nullptr || !pButton->IsVisible() || pButton->m_rect.IsRectEmpty())
            continue;
        SCOPED_TRACE(nCommand);
        CommandImage picture;
        ASSERT_TRUE(LoadThemeCommandImage(nCommand, kMask, RGB(240, 240, 240), picture)) << "a button without its element's picture";
        ++nShown;
        EXPECT_GE(TenthsShownOnButton(bar, *pButton, picture), 8) << "the picture stands on the button";
    }
    EXPECT_GE(nShown, 5) << "the point, the line, the circle, the triangle and the rectangle show on the bar";
}

// The apparatus and physics menus' items show the apparatus, drawn out on a board by its own
// drawing with its command's option at build time: the pictures differ, stand beside the
// program at 16 and 24 pixels and are the images the menus and palettes show for the items.
TEST_F(ToolBarImagesTest, TheApparatusMenusItemsShowTheApparatusDrawnByItsOwnDrawing)
{
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    const std::vector<BarImage> arrAll = DrawApparatusMenuImages(&doc, kCommandImageSize);
    ASSERT_EQ(arrAll.size(), GetApparatusMenuCommands().size());
    // Every item has its picture, and the variants of one apparatus are told apart: the trough
    // from the beaker, the U-tubes, the burettes, the lines with arrows, the transistors, the
    // circuit pieces, the fields and the transformers.
    ExpectDrawnApart(arrAll);
    const std::vector<BarImage>& arrDrawn = arrAll;
    (void)ShownFrame();
    for (const BarImage& picture : arrDrawn) {
        SCOPED_TRACE(picture.nCommand);
        ExpectDrawnAtBothSizes(picture.nCommand, 0);
        EXPECT_GE(CMFCToolBar::GetDefaultImage(picture.nCommand), 0) << "the menus show no image beside the item";
    }
}

// Large icons from the customise dialog's options: the bars' buttons grow to 24-pixel images,
// showing the pictures the build drew at that size (the formula bar's templates), and a
// button without one its small picture pixel for pixel (the chemistry bar's); the option is
// kept with the toolbars' parameters.
TEST_F(ToolBarImagesTest, WithLargeIconsTheButtonsShowThePicturesDrawnAt24Pixels)
{
    CMainFrame& frame = ShownFrame();
    struct SmallIconsAgain {
        ~SmallIconsAgain() { CMFCToolBar::SetLargeIcons(FALSE); }
    } again;
    CMFCToolBar::SetLargeIcons(TRUE);
    EXPECT_EQ(CMFCToolBar::GetButtonSize(), CSize(31, 30));
    CMFCToolBar& formulas = frame.GetEquationBar();
    ShowBar(frame, formulas);
    int nLargeShare = 0, nScaledShare = 0;
    for (const EquationPalette& palette : GetEquationPalettes()) {
        SCOPED_TRACE(palette.nCommand);
        const int nIndex = formulas.CommandToIndex(palette.nCommand);
        ASSERT_GE(nIndex, 0);
        const CRect rcButton = ButtonInWindow(formulas, *formulas.GetButton(nIndex));
        EXPECT_EQ(rcButton.Height(), 30) << "the button grows to the large image";
        LargeCommandImage large;
        ASSERT_TRUE(LoadLargeCommandImage(palette.nCommand, kMask, RGB(240, 240, 240), large)) << "no picture drawn at 24 pixels";
        const int nInk = static_cast<int>(std::count_if(large.begin(), large.end(), [](COLORREF clr) { return clr != kMask; }));
        const int nShown = apptest::MostImagePixelsShown(formulas.GetSafeHwnd(), large, kLargeCommandImageSize, kMask, rcButton);
        EXPECT_GE(nShown * 10, nInk * 9) << "the button shows its 24-pixel picture";
        // Its 16-pixel picture scaled up, another picture, shows no more of itself there (as much
        // where both are boxes of one grey), and less over the bar.
        CommandImage small;
        ASSERT_TRUE(LoadThemeCommandImage(palette.nCommand, kMask, RGB(240, 240, 240), small));
        const LargeCommandImage scaled = ScaledUp(small);
        const int nScaledInk = static_cast<int>(std::count_if(scaled.begin(), scaled.end(), [](COLORREF clr) { return clr != kMask; }));
        const int nScaledShown = apptest::MostImagePixelsShown(formulas.GetSafeHwnd(), scaled, kLargeCommandImageSize, kMask, rcButton);
        EXPECT_GE(nShown * 100 / nInk, nScaledShown * 100 / nScaledInk) << "the button shows the small picture scaled";
        nLargeShare += nShown * 100 / nInk;
        nScaledShare += nScaledShown * 100 / nScaledInk;
    }
    EXPECT_GT(nLargeShare, nScaledShare) << "the bar shows its small pictures scaled";
    CMFCToolBar& chemistry = frame.GetChemistryBar();
    ShowBar(frame, chemistry);
    int nScaled = 0;
    for (const UINT nCommand : GetChemDrawToolbarCommands()) {
        CommandImage small;
        const int nIndex = chemistry.CommandToIndex(nCommand);
        if (nIndex < 0 || !LoadChemistryCommandImage(nCommand, kMask, small))
            continue;
        SCOPED_TRACE(nCommand);
        const LargeCommandImage scaled = ScaledUp(small);
        const int nInk = static_cast<int>(std::count_if(scaled.begin(), scaled.end(), [](COLORREF clr) { return clr != kMask; }));
        const CRect rcButton = ButtonInWindow(chemistry, *chemistry.GetButton(nIndex));
        EXPECT_GE(apptest::MostImagePixelsShown(chemistry.GetSafeHwnd(), scaled, kLargeCommandImageSize, kMask, rcButton) * 10, nInk * 9);
        ++nScaled;
    }
    EXPECT_GT(nScaled, 0);
    ASSERT_TRUE(CMFCToolBar::SaveParameters(u"LargeIconsTest"));
    CMFCToolBar::SetLargeIcons(FALSE);
    EXPECT_EQ(CMFCToolBar::GetButtonSize(), CSize(23, 22));
    ASSERT_TRUE(CMFCToolBar::LoadParameters(u"LargeIconsTest"));
    EXPECT_TRUE(CMFCToolBar::IsLargeIcons()) << "the option comes back with the toolbars' parameters";
}

TEST_F(ToolBarImagesTest, ACommandWithoutAThemeImageCarriesTheInitialOfItsTip)
{
    // "插入符号\n插入符号" has a theme image; a formula template's tip gives its initial.
    EXPECT_NE(CommandInitial(32990), 0);
    EXPECT_EQ(CommandInitial(1), 0) << "no string, no initial";
    const WCHAR chFirst = CommandInitial(32990);
    const CString strTaken(chFirst);
    EXPECT_NE(CommandInitial(32990, strTaken), chFirst) << "a neighbour's initial is passed over when the tip has another";
}

TEST_F(ToolBarImagesTest, HoveringAButtonShowsItsTipAndTheStatusBarItsPrompt)
{
    const lumora::CManualClockScope clock(1000);
    CMainFrame& frame = ShownFrame();
    CMFCToolBar& bar = frame.GetFormatBar();
    const int nIndex = bar.CommandToIndex(kIdBold);
    ASSERT_GE(nIndex, 0);
    CPoint pt = bar.GetButton(nIndex)->m_rect.CenterPoint();
    bar.ClientToScreen(&pt);
    LumoraInjectMouseMove(pt.x - 1, pt.y);
    LumoraInjectMouseMove(pt.x, pt.y);
    CHeadlessHost::Get().RunFor(1500);
    HWND hTip = nullptr;
    for (HWND h = ::GetTopWindow(nullptr); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        WCHAR szClass[64] = {};
        ::GetClassNameW(h, szClass, 64);
        if (CString(szClass) == CString(u"tooltips_class32") && ::IsWindowVisible(h))
            hTip = h;
    }
    ASSERT_NE(hTip, nullptr) << "the tip shows after the pointer rests on the button";
    const CString strCommand = LoadText(kIdBold);
    const int nBreak = strCommand.Find(u'\n');
    ASSERT_GE(nBreak, 0);
    WCHAR szTip[128] = {};
    ::GetWindowTextW(hTip, szTip, 128);
    // The tip, followed by the command's shortcut where it has one.
    EXPECT_EQ(CString(szTip).Left(strCommand.GetLength() - nBreak - 1), strCommand.Mid(nBreak + 1)) << Utf16ToUtf8(szTip);
    CMFCStatusBar& status = frame.GetStatusBar();
    EXPECT_EQ(status.GetPaneText(0), strCommand.Left(nBreak)) << "the status bar shows the command's prompt";
}

} // namespace toolbar_images_test
