// Keys typed into one-paragraph texts of 10,000, 100,000 and 1,000,000 characters, at the end and
// in the middle, the way the editing view sends them (message 1537), each followed by the
// drawing of the screen around the caret. A key must take under 10 ms in the 100,000-character
// text, and the slowest size at most twice the fastest: a key costs what its rows cost, not what
// the paragraph holds. Before the timing the rows the keys leave are checked against a full
// layout of the same text. There is no peer: the figures are times with their bounds.

#include <algorithm>
#include <chrono>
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
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"

namespace {

constexpr int kSizes[] = {10000, 100000, 1000000};
constexpr int kBoundSize = 100000;
constexpr double kKeyBoundMs = 10;
constexpr double kFlatBound = 2;
constexpr int kKeys = 41;
constexpr int kFrameWidth = 6000;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

using benchdoc::CBenchDocument;

std::u16string MakeParagraph(int nCount)
{
    static const char16_t* const kWords[] = {u"typing", u"in", u"a", u"long", u"paragraph", u"keeps", u"its",
                                             u"rows", u"well-known", u"-12.5", u"\u4E2D\u6587", u"flat"};
    std::u16string str;
    for (int w = 0; static_cast<int>(str.size()) < nCount; ++w) {
        str += kWords[(w * 5) % 12];
        str += u' ';
    }
    str.resize(static_cast<size_t>(nCount));
    return str;
}

class CLongParagraph {
public:
    explicit CLongParagraph(int nCount)
    {
        m_frame.SetDocument(&m_doc);
        m_pText = static_cast<CTextEditObj*>(CreateTextEditObj(&m_doc));
        m_pText->SetParent(&m_frame);
        m_pText->PlaceInRect(RECT{0, 0, kFrameWidth, 100000000});
        const std::u16string str = MakeParagraph(nCount);
        TEXTINSERTATTR attr;
        attr.nLatinFont = m_pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = m_pText->GetAsianFontList()->GetValueAt(0);
        m_pText->Relayout(std::max(m_pText->InsertWithAttributes(0, 0, str.data(), nCount, attr), 0));
        m_hBitmap = lumora::gdi::CreateDib32(kScreenWidth, kScreenHeight, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_mapper.SetDevice(&m_dc, kDefaultZoom);
    }
    ~CLongParagraph()
    {
        DestroyDrawableObject(m_pText);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    CLongParagraph(const CLongParagraph&) = delete;
    CLongParagraph& operator=(const CLongParagraph&) = delete;

    // The median milliseconds of a key typed at the position (the paragraph's end for -1), its
    // layout and the drawing of the screen around the caret.
    double KeyMs(int nPos)
    {
        m_doc.Journal()->CommitPendingTyping();
        m_pText->MoveCaretTo(nPos < 0 ? m_pText->GetLength() - 1 : nPos, FALSE, 0);
        std::vector<double> arrMs;
        for (int i = 0; i < kKeys; ++i) {
            const auto tStart = std::chrono::steady_clock::now();
            m_pText->SendObjectMessage(kMsgTypeChar, i % 6 == 5 ? u' ' : u'a' + i % 26, 0);
            DrawAroundCaret();
            arrMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count());
        }
        std::nth_element(arrMs.begin(), arrMs.begin() + kKeys / 2, arrMs.end());
        return arrMs[kKeys / 2];
    }
    // The rows the keys left, against those a full layout of the same text makes.
    bool RowsAsFullLayout()
    {
        const std::vector<int> arrKept = RowCounts();
        for (int i = 0; i < m_pText->GetRowCount(); ++i)
            m_pText->GetRow(i)->Set(ROW_DIRTY);
        m_pText->Relayout(0);
        return arrKept == RowCounts() && arrKept.size() > 1;
    }
    // Whether the last drawing left any ink on the screen.
    bool HasInk() const
    {
        for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
            if ((m_pBits[i] & 0x00FFFFFF) != 0x00FFFFFF)
                return true;
        return false;
    }

private:
    std::vector<int> RowCounts() const
    {
        std::vector<int> arr;
        for (int i = 0; i < m_pText->GetRowCount(); ++i)
            arr.push_back(m_pText->GetRow(i)->GetCount());
        return arr;
    }
    // The screen shows the text scrolled so that the caret's row is a third of the way down.
    void DrawAroundCaret()
    {
        const int nRow = m_pText->GetRowOfPosition(m_pText->GetCaretPosition(), FALSE);
        ROWGEOMETRY geometry;
        m_pText->GetRowGeometry(nRow, &geometry, nullptr);
        POINT pt = {0, geometry.y};
        m_mapper.LogicalToDevicePoints(&pt, 1);
        m_dc.SetViewportOrg(0, kScreenHeight / 3 - pt.y);
        m_dc.FillSolidRect(0, pt.y - kScreenHeight / 3, kScreenWidth, kScreenHeight, RGB(255, 255, 255));
        m_pText->Draw(&m_dc, &m_mapper, 0);
    }

    CBenchDocument m_doc;
    CTextRectObj m_frame;
    CTextEditObj* m_pText = nullptr;
    CUnitMapper m_mapper;
    CDC m_dc;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    DWORD* m_pBits = nullptr;
};

} // namespace

int main()
{
    benchcompare::CBenchReport report("long paragraph typing");
    try {
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
        for (const bool bMiddle : {false, true}) {
            std::vector<double> arrMs;
            for (const int nSize : kSizes) {
                CLongParagraph text(nSize);
                const double fMs = text.KeyMs(bMiddle ? nSize / 2 : -1);
                arrMs.push_back(fMs);
                char szWork[96];
                std::snprintf(szWork, sizeof(szWork), "key at the %s of %d characters, drawn", bMiddle ? "middle" : "end",
                              nSize);
                benchcompare::Work work;
                work.strWork = szWork;
                report.Record(work, fMs, nSize == kBoundSize ? "ms per key (bound 10 ms)" : "ms per key");
                if (!text.RowsAsFullLayout())
                    report.Fail(std::string(szWork) + ": the rows differ from a full layout");
                if (!text.HasInk())
                    report.Fail(std::string(szWork) + ": nothing was drawn");
                if (nSize == kBoundSize && fMs > kKeyBoundMs)
                    report.Fail(std::string(szWork) + ": over 10 ms");
            }
            const auto [itMin, itMax] = std::minmax_element(arrMs.begin(), arrMs.end());
            const double fSpread = *itMax / std::max(*itMin, 1e-6);
            std::printf("key at the %s: slowest size / fastest %.2f (bound %.1f)\n", bMiddle ? "middle" : "end", fSpread,
                        kFlatBound);
            if (fSpread >= kFlatBound)
                report.Fail(std::string("the key's time grows with the paragraph at the ") + (bMiddle ? "middle" : "end"));
        }
    } catch (const std::exception& e) {
        report.Fail(e.what());
    } catch (...) {
        report.Fail("the long paragraph run threw");
    }
    return report.ExitStatus();
}
