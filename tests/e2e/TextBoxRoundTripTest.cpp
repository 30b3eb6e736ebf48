// A turned text box given a 1 mm red border and a yellow fill through its property sheet, saved
// and opened again: the slide renders to the same PNG bytes as before saving, with the red
// border on it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"

namespace text_box_round_trip_test {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// In page units: 3800 wide and 1200 high before it is turned.
constexpr RECT kBoxRect = {5400, 2200, 9200, 3400};
// A red pixel of the border: red well above the other channels.
constexpr int kRedFloor = 180;
// Green and blue must both stay at or below this. The border's (255, 0, 0) passes, while the
// yellow fill's (255, 255, 0) fails on green although its red is high enough.
constexpr int kOtherCeiling = 90;

// The modal sheet: the enabled top-level window with an OK button (its owner is disabled).
HWND FindOpenSheet()
{
    // Goes through the top-level windows from the top of the stacking order down and returns the
    // first that fits, or null when none does.
    for (HWND h = GetTopWindow(nullptr); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
        if (::IsWindowVisible(h) && ::IsWindowEnabled(h) && ::GetDlgItem(h, IDOK) != nullptr)
            return h;
    return nullptr;
}

class TextBoxRoundTrip : public e2e::RenderAppTest {
protected:
    // Draws into a picture of its own on each call, so that nothing carries over between the
    // renders being compared. Empty when drawing or encoding fails.
    static std::vector<BYTE> RenderFirstSlide(CQLDoc& doc)
    {
        CImageData image;
        std::vector<BYTE> bytes;
        if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, 0}, kWidth, kHeight, image) ||
            !EncodeRenderPng(image, bytes))
            return {};
        return bytes;
    }
    // Writes the PNG to strPath and counts in the picture read back from it, so the count is taken
    // from the encoded file. Returns -1 when the file cannot be written.
    static int RedPixels(const std::vector<BYTE>& png, const std::string& strPath)
    {
        if (!e2e::WriteBytes(strPath, png))
            return -1;
        const CImageData image = e2e::ReadPicture(strPath);
        int nRed = 0;
        for (int y = 0; y < image.m_nHeight; ++y) {
            for (int x = 0; x < image.m_nWidth; ++x) {
                const DWORD px = image.GetPixel(x, y);
                const int r = static_cast<int>((px >> 16) & 0xFF);
                const int g = static_cast<int>((px >> 8) & 0xFF);
                const int b = static_cast<int>(px & 0xFF);
                nRed += r >= kRedFloor && g <= kOtherCeiling && b <= kOtherCeiling ? 1 : 0;
            }
        }
        return nRed;
    }

};

TEST_F(TextBoxRoundTrip, ATurnedBoxStyledThroughItsSheetRendersTheSameAfterSaveAndReopen)
{
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    // The plain slide may have red pixels of its own, so the later count is held against this one
    // instead of against zero.
    const int nBefore = RedPixels(RenderFirstSlide(*pDoc), DocPath("plain.png"));

    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = kTypeIdTextFrame;
    auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(pDoc, &create));
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetPageIndex(0);
    pFrame->SetBounds(kBoxRect.left, kBoxRect.top, kBoxRect.right, kBoxRect.bottom);
    ASSERT_TRUE(pSlides->InsertObject(pFrame));
    // The centre is handed to RotateBy by address, so this variable has to live until that call
    // returns. The turn of 1500 is 15 degrees.
    const POINT ptCentre = pFrame->GetRotationCentre();
    pFrame->RotateBy(1500, reinterpret_cast<LPARAM>(&ptCentre), 0);

    // The sheet's pages edit the records they are attached to while it is open; OK keeps them.
    CHeadlessHost::Get().QueueStep([pFrame] {
        // The step runs inside ShowProperties, with the sheet open. It writes the frame's line and
        // fill directly instead of working the controls, then has OK pressed so that the values
        // stay.
        LineAttr* pLine = pFrame->GetLineAttr();
        pLine->byDashType = kDashSolid;
        pLine->crColor = RGB(255, 0, 0);
        // In hundredths of a millimetre, so 100 is the 1 mm border.
        pLine->nWidth = 100;
        pFrame->SetFillColor(RGB(255, 255, 0));
        // Looked up here because the sheet does not exist yet when the step is queued.
        HWND hSheet = FindOpenSheet();
        ASSERT_NE(hSheet, nullptr);
        CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(hSheet, IDOK));
    });
    ASSERT_TRUE(pFrame->ShowProperties());
    const std::vector<BYTE> before = RenderFirstSlide(*pDoc);
    ASSERT_FALSE(before.empty());
    EXPECT_GT(RedPixels(before, DocPath("before.png")), nBefore) << "the red border shows";

    // The box was inserted and styled by direct calls, not by commands of the editing view, so the
    // change is marked by hand.
    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Lesson-box.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    pDoc->OnCloseDocument();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    const std::vector<BYTE> after = RenderFirstSlide(*pReopened);
    // The picture from before was asserted not to be empty, so a failed render of the reopened
    // slide cannot pass here.
    EXPECT_EQ(after, before) << "the reopened slide renders byte for byte as before saving";
}

} // namespace text_box_round_trip_test
