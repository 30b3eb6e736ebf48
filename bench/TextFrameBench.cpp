// Text boxes at work: a slide of 30 text boxes of 200 characters each, 10 of them turned, with
// borders and fills, drawn into a 1280 x 720 buffer (slides per second); and 1,000 steps of a
// resize drag on a box of 2,000 characters, the way the selection tool sends them (steps per
// second). Neither has a fair peer: no other drawing of the same text lays down the same
// pixels (row breaking, styled borders and the clip are the system's own), and a track step is
// the box's own geometry, so both print their rates only.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchUndoDocument.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "view/SelectTrackRecord.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kFrames = 30;
constexpr int kTurnedFrames = 10;
constexpr int kFrameChars = 200;
constexpr int kLongChars = 2000;
constexpr int kResizeSteps = 1000;
constexpr int kColumns = 6;
// Document units of one cell of the slide's grid of boxes (the slide is 13.3 x 7.5 inches).
constexpr int kCellWidth = 2270;
constexpr int kCellHeight = 1530;

using benchdoc::CBenchDocument;

std::u16string MakeText(int nCount)
{
    static const char16_t kPattern[] = u"文本框 holds a line of text, 中文和 Latin 混排. ";
    std::u16string str;
    while (static_cast<int>(str.size()) < nCount)
        str += kPattern;
    str.resize(static_cast<size_t>(nCount));
    return str;
}

CTextRectObj* NewFrame(CBenchDocument& doc, const RECT& rc, const std::u16string& strText)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = kTypeIdTextFrame;
    auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(&doc, &create));
    if (pFrame == nullptr)
        return nullptr;
    pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    CTextEditObj* pText = pFrame->GetInnerText();
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    const int nRow = pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr);
    pText->RelayoutFromRow(std::max(nRow, 0), 0);
    return pFrame;
}

class CSlideCase {
public:
    explicit CSlideCase(CBenchDocument& doc)
    {
        m_hBitmap = lumora::gdi::CreateDib32(kWidth, kHeight, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        const std::u16string strText = MakeText(kFrameChars);
        for (int i = 0; i < kFrames; ++i) {
            const int x = (i % kColumns) * kCellWidth + 100;
            const int y = (i / kColumns) * kCellHeight + 100;
            CTextRectObj* pFrame = NewFrame(doc, RECT{x, y, x + kCellWidth - 200, y + kCellHeight - 200}, strText);
            if (pFrame == nullptr)
                continue;
            LineAttr* pLine = pFrame->GetLineAttr();
            pLine->byDashType = kDashSolid;
            pLine->crColor = RGB(200, 0, 0);
            pLine->nWidth = 50;
            pFrame->SetFillColor(RGB(255, 255, 200));
            if (i % (kFrames / kTurnedFrames) == 0) {
                const POINT ptCentre = pFrame->GetRotationCentre();
                pFrame->RotateBy(1500, reinterpret_cast<LPARAM>(&ptCentre), 0);
            }
            m_arrFrames.push_back(pFrame);
        }
    }
    ~CSlideCase()
    {
        for (CTextRectObj* pFrame : m_arrFrames)
            DestroyDrawableObject(pFrame);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    void Draw()
    {
        m_dc.FillSolidRect(0, 0, kWidth, kHeight, RGB(255, 255, 255));
        for (CTextRectObj* pFrame : m_arrFrames)
            pFrame->Draw(&m_dc, nullptr, 0);
    }
    // Whether anything but the paper was drawn.
    bool HasInk() const
    {
        for (int i = 0; i < kWidth * kHeight; ++i)
            if ((m_pBits[i] & 0x00FFFFFF) != 0x00FFFFFF)
                return true;
        return false;
    }
    size_t GetFrameCount() const { return m_arrFrames.size(); }

private:
    std::vector<CTextRectObj*> m_arrFrames;   // owned
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
    CDC m_dc;
};

class CResizeCase {
public:
    explicit CResizeCase(CBenchDocument& doc) : m_pFrame(NewFrame(doc, RECT{0, 0, 6000, 4000}, MakeText(kLongChars))) {}
    ~CResizeCase() { DestroyDrawableObject(m_pFrame); }
    // One whole drag of the bottom-right handle: 1,000 track steps and the end step.
    void Drag()
    {
        SelectTrackRecord track;
        track.nKind = 8;
        m_pFrame->BeginResizeTrack(reinterpret_cast<LPARAM>(&track));
        for (int i = 1; i <= kResizeSteps; ++i) {
            track.dxTotal = (i % 200) * 5;
            track.dyTotal = (i % 100) * 3;
            m_pFrame->TrackResize(reinterpret_cast<LPARAM>(&track));
        }
        track.dxTotal = 0;
        track.dyTotal = 0;
        m_pFrame->EndResizeTrack(reinterpret_cast<LPARAM>(&track));
    }
    bool IsBack() const { return m_pFrame != nullptr && m_pFrame->GetBoundsRect().right == 6000; }

private:
    CTextRectObj* m_pFrame;
};

} // namespace

int main()
{
    benchcompare::CBenchReport report("text frames");
    LoadInstalledFontFaces(936, 0);
    if (!AreObjectTypesRegistered())
        RegisterObjectTypes();
    CBenchDocument doc;

    CSlideCase slide(doc);
    slide.Draw();
    if (slide.GetFrameCount() != kFrames || !slide.HasInk())
        report.Fail("the slide of text boxes drew nothing");
    benchcompare::Work draw;
    draw.strWork = "30 text boxes of 200 characters (10 turned), 1280 x 720";
    report.Throughput(draw, [&] { slide.Draw(); }, 1.0, "slides/s");

    CResizeCase resize(doc);
    resize.Drag();
    if (!resize.IsBack())
        report.Fail("the resize drag did not end where it began");
    benchcompare::Work steps;
    steps.strWork = "resize track steps on a box of 2,000 characters";
    report.Throughput(steps, [&] { resize.Drag(); }, static_cast<double>(kResizeSteps), "steps/s");
    return report.ExitStatus();
}
