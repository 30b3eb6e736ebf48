// A turned text box given a red border and a yellow fill through its property sheet, and a
// highlighter stroke across it, on a slide that is saved, opened again and rendered: the
// picture after reopening is the picture before saving, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/ColourPicker.h"
#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "graphics/FillBrushPage.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckText.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/InkStrokeDrawing.h"
#include "text/TextRectObj.h"
#include "text/XStrokObj.h"

namespace text_box_ink_test {

// Must divide the page's 10240 units evenly, since EachEdgeShowsRed turns units into pixels with
// an integer scale: 10240 / 640 = 16.
constexpr int kWidth = 640;
constexpr int kHeight = 480;
// In page units: 4000 by 1800, or about 250 by 112 pixels at 16 units to a pixel.
constexpr RECT kBoxRect = {3000, 4600, 7000, 6400};
// 15 degrees, counter-clockwise.
constexpr int kBoxTurn = 1500;
constexpr COLORREF kBorderRed = RGB(255, 0, 0);
constexpr COLORREF kFillYellow = RGB(255, 255, 0);
// Over the yellow fill (255, 255, 0) the test expects (120, 255, 0): red falls to the
// highlighter's 120 and blue stays at the fill's 0.
constexpr COLORREF kHighlighterGreen = RGB(120, 255, 120);
// Runs from x = 2400 to x = 7600, past both the left side (3000) and the right side (7000) of the
// box, so that it crosses border and fill.
constexpr POINT kStrokePoints[] = {{2400, 5500}, {4000, 5300}, {5600, 5700}, {7600, 5400}};
// The fill page's choice of a solid fill.
constexpr int kFillTypeSolid = 1;

// Creates a text frame, places it on the first slide and fills in its text. Returns null when any
// of these steps fails; the frame is destroyed here only if the slides did not take it.
CTextRectObj* AddTextBox(CQLDoc& doc, CRichTextObj& slides)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = kTypeIdTextFrame;
    auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&doc, &create));
    if (pFrame == nullptr)
        return nullptr;
    pFrame->SetPageIndex(0);
    pFrame->SetBounds(kBoxRect.left, kBoxRect.top, kBoxRect.right, kBoxRect.bottom);
    if (!slides.InsertObject(pFrame)) {
        DestroyDrawableObject(pFrame);
        return nullptr;
    }
    const SampleText text = {{{{{u"折射 bends light", u"宋体", 28, RGB(0, 0, 0)}}, SampleList::None, 1}}};
    // By now the frame is among the slide's objects, so a failure to fill it returns null without
    // destroying it.
    if (pFrame->GetInnerText() == nullptr || !FillSampleText(*pFrame->GetInnerText(), text, u""))
        return nullptr;
    return pFrame;
}

// Builds the stroke in the same order as AddTextBox: page, shape and pen are set before the
// insertion, and a stroke that the slides refuse is destroyed here.
BOOL AddHighlighter(CQLDoc& doc, CRichTextObj& slides)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CXStrokObj::kTypeId;
    auto* pStroke = dynamic_cast<CXStrokObj*>(CreateDrawableObject(&doc, &create));
    if (pStroke == nullptr)
        return FALSE;
    pStroke->SetPageIndex(0);
    pStroke->SetPoints(kStrokePoints, static_cast<int>(std::size(kStrokePoints)));
    pStroke->SetPen(kInkPenHighlighter, kHighlighterGreen);
    if (!slides.InsertObject(pStroke)) {
        DestroyDrawableObject(pStroke);
        return FALSE;
    }
    return TRUE;
}

// The sheet's page window that holds the control.
HWND PageWithControl(HWND hSheet, UINT nControl)
{
    // GetDlgItem looks only at a window's direct children, and the controls are children of the
    // pages, so each child of the sheet is asked in turn. Null when no page has the control.
    for (HWND hChild = ::GetWindow(hSheet, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (::GetDlgItem(hChild, static_cast<int>(nControl)) != nullptr)
            return hChild;
    return nullptr;
}

// Tells the page of a change as the control itself would: id in the low word, code in the high
// word, the control's window as the other parameter. CB_SETCURSEL changes a selection without
// sending CBN_SELCHANGE, so the page would otherwise not hear of it.
void Notify(HWND hPage, UINT nControl, UINT nCode)
{
    ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(nControl, nCode),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hPage, static_cast<int>(nControl))));
}

// The user sets a solid 1 mm red line on the line page, a solid yellow fill on the fill page, and
// presses OK.
void QueueSheetAnswers()
{
    // Runs later, while ShowProperties has the sheet open, which is why the sheet is looked up
    // inside the step. An ASSERT that fails here leaves only this step, before the click on OK is
    // queued.
    CHeadlessHost::Get().QueueStep([] {
        const HWND hSheet = ::GetActiveWindow();
        ASSERT_NE(hSheet, nullptr);
        const HWND hLine = PageWithControl(hSheet, IDC_LINE_COLOUR);
        const HWND hFill = PageWithControl(hSheet, IDC_FILL_TYPE);
        ASSERT_NE(hLine, nullptr);
        ASSERT_NE(hFill, nullptr);
        ::SendDlgItemMessageW(hLine, IDC_LINE_DASH, CB_SETCURSEL, kDashSolid, 0);
        Notify(hLine, IDC_LINE_DASH, CBN_SELCHANGE);
        ::SendMessageW(hLine, CPN_SELENDOK, kBorderRed, IDC_LINE_COLOUR);
        ::SetDlgItemTextW(hLine, IDC_LINE_WIDTH, u"1");
        Notify(hLine, IDC_LINE_WIDTH, CBN_EDITCHANGE);
        ::SendDlgItemMessageW(hFill, IDC_FILL_TYPE, CB_SETCURSEL, kFillTypeSolid, 0);
        Notify(hFill, IDC_FILL_TYPE, CBN_SELCHANGE);
        ::SendMessageW(hFill, CPN_SELENDOK, kFillYellow, IDC_FILL_COLOUR);
        // Queued last, so that both pages have received their changes before the sheet is closed.
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hSheet, IDOK));
    });
}

// Leaves the pixels in image for the colour counts and returns the PNG bytes for the comparison.
// An empty result means that drawing or encoding failed.
std::vector<BYTE> RenderFirstSlide(CQLDoc& doc, CImageData& image)
{
    std::vector<BYTE> bytes;
    if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, 0}, kWidth, kHeight, image) || !EncodeRenderPng(image, bytes))
        return {};
    return bytes;
}

// The two colours are packed in opposite orders: pure red is 0xFF0000 in a pixel and 0x0000FF in a
// COLORREF, so they are compared channel by channel. The tolerance is inclusive: with 40, the
// pixel (215, 40, 40) still counts as red.
bool IsNear(DWORD dwPixel, COLORREF cr, int nTolerance)
{
    const int r = static_cast<int>((dwPixel >> 16) & 0xFF);
    const int g = static_cast<int>((dwPixel >> 8) & 0xFF);
    const int b = static_cast<int>(dwPixel & 0xFF);
    return std::abs(r - GetRValue(cr)) <= nTolerance && std::abs(g - GetGValue(cr)) <= nTolerance &&
           std::abs(b - GetBValue(cr)) <= nTolerance;
}

int CountNear(const CImageData& image, COLORREF cr, int nTolerance)
{
    int nCount = 0;
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
            nCount += IsNear(image.GetPixel(x, y), cr, nTolerance) ? 1 : 0;
    return nCount;
}

// Whether a pixel near the middle of each edge of the box shows the border's red; the page is
// 10240 units across 640 pixels.
bool EachEdgeShowsRed(const CImageData& image, const POINT* pCorners)
{
    constexpr int kUnitsPerPixel = 10240 / kWidth;
    for (int i = 0; i < 4; ++i) {
        const POINT a = pCorners[i];
        // The remainder closes the outline: for i = 3 the edge runs from corner 3 back to corner
        // 0.
        const POINT b = pCorners[(i + 1) % 4];
        // Midpoint in units, then in pixels. An unturned top edge from (3000, 4600) to (7000,
        // 4600) has its middle at (5000, 4600), which is pixel (312, 287).
        const int x = (a.x + b.x) / 2 / kUnitsPerPixel;
        const int y = (a.y + b.y) / 2 / kUnitsPerPixel;
        bool bRed = false;
        // The division drops fractions, so the eight neighbouring pixels are tried as well.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                bRed = bRed || IsNear(image.GetPixel(x + dx, y + dy), kBorderRed, 40);
        if (!bRed)
            return false;
    }
    return true;
}

class TextBoxInk : public e2e::RenderAppTest {};

TEST_F(TextBoxInk, ATurnedFramedTextBoxAndAHighlighterRenderTheSameAfterSavingAndReopening)
{
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck, 1));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    CTextRectObj* pBox = AddTextBox(*pDoc, *pSlides);
    ASSERT_NE(pBox, nullptr);
    pBox->RotateBy(kBoxTurn, 0, 0);
    // Has to come before ShowProperties, because the queued step is what fills in the sheet and
    // presses OK.
    QueueSheetAnswers();
    ASSERT_TRUE(pBox->ShowProperties());
    EXPECT_EQ(pBox->GetLineAttr()->byDashType, kDashSolid);
    EXPECT_EQ(pBox->GetLineAttr()->crColor, kBorderRed);
    // The 1 mm typed into the width box is stored as 100, so the record counts hundredths of a
    // millimetre.
    EXPECT_EQ(pBox->GetLineAttr()->nWidth, 100u);
    EXPECT_EQ(pBox->GetFillColor(), kFillYellow);
    ASSERT_TRUE(AddHighlighter(*pDoc, *pSlides));
    // The editing view's commands mark the document changed; these edits came past them.
    pDoc->SetModifiedFlag(TRUE);

    CImageData before;
    const std::vector<BYTE> arrBefore = RenderFirstSlide(*pDoc, before);
    ASSERT_FALSE(arrBefore.empty());
    // When the variable is set, its value is the start of the path: a value of out/box keeps the
    // picture as out/box-before.png. When it is unset nothing is written.
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_RENDER")) {
        EXPECT_TRUE(e2e::WriteBytes(std::string(pszKeep) + "-before.png", arrBefore));
    }
    EXPECT_GT(CountNear(before, kBorderRed, 40), 400) << "the border shows red all round";
    // The total above could come from a few edges alone, so each edge is looked at by itself. This
    // reads the box's corners and so has to happen before the document is closed.
    EXPECT_TRUE(EachEdgeShowsRed(before, pBox->GetCorners()));
    EXPECT_GT(CountNear(before, kFillYellow, 10), 2000) << "the fill shows yellow";
    // The highlighter masks the yellow fill to its own colour's share of it.
    EXPECT_GT(CountNear(before, RGB(120, 255, 0), 10), 100) << "the stroke crosses the fill";

    const std::string strSaved = DocPath("Lesson-ink.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    // pBox and pSlides came from this document and are not used after it is closed.
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    CImageData after;
    const std::vector<BYTE> arrAfter = RenderFirstSlide(*pReopened, after);
    ASSERT_FALSE(arrAfter.empty());
    EXPECT_TRUE(arrAfter == arrBefore) << "the reopened slide renders to the same PNG";
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_RENDER")) {
        EXPECT_TRUE(e2e::WriteBytes(std::string(pszKeep) + "-after.png", arrAfter));
    }
}

} // namespace text_box_ink_test
