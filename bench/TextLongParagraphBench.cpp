// Keys typed into one-paragraph texts of 10,000, 100,000 and 1,000,000 characters, at the end, in
// the middle, and in the middle at a row's last word so that the word moves to the next row, the
// way the editing view sends them (message 1537), each followed by the drawing of the screen
// around the caret. The sizes take their keys in turn, so that the machine's load falls on all
// of them alike. A key must take under 10 ms in the 100,000-character text, and the slowest size
// at most twice the fastest: a key costs what its rows cost, not what the paragraph holds. After
// the timing the rows the keys leave are checked against a full layout of the same text. A
// paragraph that repeats a short cycle of words is timed too: there a moved word moves every
// row after it, and the key lays them all out again, still under 10 ms in the 100,000-character
// text. There is no peer: the figures are times with their bounds.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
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
#include "text/FontInfo.h"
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
// The cycle's keys each lay out every later row: a few show the cost.
constexpr int kCycleKeys = 5;
constexpr int kCycleSize = 100000;
constexpr int kRowsSearched = 400;
constexpr int kFrameWidth = 6000;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

using benchdoc::CBenchDocument;

// Words in an order of no short period, as in prose, or in a cycle of twelve.
enum class WordOrder { Prose, Cycle };

std::u16string MakeParagraph(int nCount, WordOrder order)
{
    static const char16_t* const kWords[] = {u"typing", u"in", u"a", u"long", u"paragraph", u"keeps", u"its",
                                             u"rows", u"well-known", u"-12.5", u"\u4E2D\u6587", u"flat"};
    std::u16string str;
    unsigned nSeed = 12345;
    for (int w = 0; static_cast<int>(str.size()) < nCount; ++w) {
        nSeed = nSeed * 1103515245u + 12345u;
        str += kWords[order == WordOrder::Cycle ? (w * 5) % 12 : (nSeed >> 16) % 12];
        str += u' ';
    }
    str.resize(static_cast<size_t>(nCount));
    return str;
}

// The value that nTenths tenths of the times do not pass.
double Quantile(std::vector<double> arr, int nTenths)
{
    const size_t n = arr.size() * static_cast<size_t>(nTenths) / 10;
    std::nth_element(arr.begin(), arr.begin() + static_cast<long>(n), arr.end());
    return arr[n];
}

double Median(std::vector<double> arr)
{
    return Quantile(std::move(arr), 5);
}

// Where the keys go: the end, the middle, or the middle at the end of a row's last word.
enum class KeyPlace { End, Middle, WordToNextRow };

class CLongParagraph {
public:
    CLongParagraph(int nCount, WordOrder order)
    {
        m_frame.SetDocument(&m_doc);
        m_pText = static_cast<CTextEditObj*>(CreateTextEditObj(&m_doc));
        m_pText->SetParent(&m_frame);
        m_pText->PlaceInRect(RECT{0, 0, kFrameWidth, 100000000});
        const std::u16string str = MakeParagraph(nCount, order);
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

    // Puts the caret where the keys of the place go: the paragraph's end, or its middle.
    void PlaceCaret(KeyPlace place)
    {
        m_doc.Journal()->CommitPendingTyping();
        const int nLength = m_pText->GetLength();
        m_pText->MoveCaretTo(place == KeyPlace::End ? nLength - 1 : nLength / 2, FALSE, 0);
    }
    // The milliseconds of the i-th key at the place, its layout and the drawing of the screen
    // around the caret. A key that is to move a word goes after the last word of a row near the
    // middle whose room left is narrower than the letter; whether the word moved is counted.
    double KeyMs(KeyPlace place, int i)
    {
        WCHAR ch = i % 6 == 5 ? u' ' : static_cast<WCHAR>(u'a' + i % 26);
        int nRow = -1;
        int nRowCount = 0;
        if (place == KeyPlace::WordToNextRow) {
            ch = u'w';
            nRow = PlaceCaretAfterARowsLastWord(ch, TRUE);
            if (nRow < 0)
                return -1;
            nRowCount = m_pText->GetRow(nRow)->GetCount();
        }
        const auto tStart = std::chrono::steady_clock::now();
        m_pText->SendObjectMessage(kMsgTypeChar, ch, 0);
        DrawAroundCaret();
        const double fMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
        if (nRow >= 0 && m_pText->GetRow(nRow)->GetCount() < nRowCount)
            ++m_nWordsMoved;
        return fMs;
    }
    // The milliseconds of the key that moves the last word of the middle row to the next row,
    // letters typed after that word until one does; -1 when none does.
    double KeyThatMovesAWordMs()
    {
        const int nRow = PlaceCaretAfterARowsLastWord(u'w', FALSE);
        for (int i = 0; nRow >= 0 && i < kRowsSearched; ++i) {
            const int nRowCount = m_pText->GetRow(nRow)->GetCount();
            const double fMs = KeyMs(KeyPlace::Middle, 0);
            if (m_pText->GetRow(nRow)->GetCount() < nRowCount) {
                ++m_nWordsMoved;
                return fMs;
            }
        }
        return -1;
    }
    int GetWordsMoved() const { return m_nWordsMoved; }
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
    // The first row from the middle on that ends in a word and a space, and whose room left is
    // narrower than the character when bTight, with the caret after its last word; -1 when none
    // is near.
    int PlaceCaretAfterARowsLastWord(WCHAR ch, BOOL bTight)
    {
        m_doc.Journal()->CommitPendingTyping();
        int nStart = 0;
        const int nFirst = m_pText->GetRowOfPosition(m_pText->GetLength() / 2, FALSE, &nStart);
        const int nLast = std::min(m_pText->GetRowCount() - 1, nFirst + kRowsSearched);
        for (int nRow = nFirst; nRow < nLast; nStart += m_pText->GetRow(nRow)->GetCount(), ++nRow) {
            const int nCount = m_pText->GetRow(nRow)->GetCount();
            int nEnd = nStart + nCount;
            while (nEnd > nStart && m_pText->GetCharAt(nEnd - 1) == u' ')
                --nEnd;
            const WCHAR chLast = nEnd > nStart ? m_pText->GetCharAt(nEnd - 1) : 0;
            if (nEnd == nStart + nCount || chLast < u'a' || chLast > u'z')
                continue;
            if (bTight && m_pText->GetLayoutWidth() - m_pText->GetRowWidth(nRow) >= LetterWidth(ch, nEnd - 1))
                continue;
            m_pText->MoveCaretTo(nEnd, FALSE, 0);
            return nRow;
        }
        return -1;
    }
    // The advance of the character in the font of the position, from a copy typed nowhere.
    int LetterWidth(WCHAR ch, int nPos)
    {
        CFontInfo* pFont = m_pText->GetFontAt(nPos);
        return pFont != nullptr && pFont->Realize() ? pFont->GetCharWidth(ch, u' ') : 0;
    }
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
    int m_nWordsMoved = 0;
};

const char* PlaceName(KeyPlace place)
{
    switch (place) {
    case KeyPlace::End:
        return "at the end";
    case KeyPlace::Middle:
        return "in the middle";
    default:
        return "in the middle moving a word to the next row";
    }
}

// Times the keys of one place in every size, the sizes taking turns, and checks the bounds.
void TimePlace(benchcompare::CBenchReport& report, KeyPlace place)
{
    std::vector<std::unique_ptr<CLongParagraph>> arrTexts;
    for (const int nSize : kSizes) {
        arrTexts.push_back(std::make_unique<CLongParagraph>(nSize, WordOrder::Prose));
        arrTexts.back()->PlaceCaret(place);
    }
    std::vector<std::vector<double>> arrMs(arrTexts.size());
    for (int i = 0; i < kKeys; ++i) {
        for (size_t k = 0; k < arrTexts.size(); ++k) {
            const double fMs = arrTexts[k]->KeyMs(place, i);
            if (fMs >= 0)
                arrMs[k].push_back(fMs);
        }
    }
    std::vector<double> arrMedians;
    for (size_t k = 0; k < arrTexts.size(); ++k) {
        char szWork[128];
        std::snprintf(szWork, sizeof(szWork), "key %s of %d characters, drawn", PlaceName(place), kSizes[k]);
        const std::string strWork = szWork;
        // A key that moves no word measures something else: most of them must move one.
        if (place == KeyPlace::WordToNextRow && arrTexts[k]->GetWordsMoved() < kKeys / 2) {
            report.Fail(strWork + ": too few keys moved a word to the next row");
            continue;
        }
        // Most keys that move a word move only a few rows, a few move whole rows: nine keys in
        // ten count there, not the median.
        const bool bWordKeys = place == KeyPlace::WordToNextRow;
        const double fMs = bWordKeys ? Quantile(arrMs[k], 9) : Median(arrMs[k]);
        arrMedians.push_back(fMs);
        benchcompare::Work work;
        work.strWork = szWork;
        const char* pszUnit = bWordKeys ? "ms, 9 keys in 10" : "ms per key";
        report.Record(work, fMs, std::string(pszUnit) + (kSizes[k] == kBoundSize ? " (bound 10 ms)" : ""));
        if (!arrTexts[k]->RowsAsFullLayout())
            report.Fail(strWork + ": the rows differ from a full layout");
        if (!arrTexts[k]->HasInk())
            report.Fail(strWork + ": nothing was drawn");
        if (kSizes[k] == kBoundSize && fMs > kKeyBoundMs)
            report.Fail(strWork + ": over 10 ms");
    }
    if (arrMedians.size() != arrTexts.size())
        return;
    const auto [itMin, itMax] = std::minmax_element(arrMedians.begin(), arrMedians.end());
    const double fSpread = *itMax / std::max(*itMin, 1e-6);
    std::printf("key %s: slowest size / fastest %.2f (bound %.1f)\n", PlaceName(place), fSpread, kFlatBound);
    if (fSpread >= kFlatBound)
        report.Fail(std::string("the key's time grows with the paragraph ") + PlaceName(place));
}

// A paragraph of a twelve-word cycle: the keys that move a word lay out every row after them.
void TimeCycle(benchcompare::CBenchReport& report)
{
    CLongParagraph text(kCycleSize, WordOrder::Cycle);
    std::vector<double> arrMs;
    for (int i = 0; i < kCycleKeys; ++i) {
        const double fMs = text.KeyThatMovesAWordMs();
        if (fMs >= 0)
            arrMs.push_back(fMs);
    }
    char szWork[128];
    std::snprintf(szWork, sizeof(szWork), "key moving every later row of %d characters in a word cycle", kCycleSize);
    if (arrMs.empty() || text.GetWordsMoved() == 0) {
        report.Fail(std::string(szWork) + ": no key moved a word");
        return;
    }
    benchcompare::Work work;
    work.strWork = szWork;
    const double fMs = Median(arrMs);
    report.Record(work, fMs, "ms per key (bound 10 ms)");
    if (!text.RowsAsFullLayout())
        report.Fail(std::string(szWork) + ": the rows differ from a full layout");
    if (fMs > kKeyBoundMs)
        report.Fail(std::string(szWork) + ": over 10 ms");
}

} // namespace

int main()
{
    benchcompare::CBenchReport report("long paragraph typing");
    try {
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
        for (const KeyPlace place : {KeyPlace::End, KeyPlace::Middle, KeyPlace::WordToNextRow})
            TimePlace(report, place);
        TimeCycle(report);
    } catch (const std::exception& e) {
        report.Fail(e.what());
    } catch (...) {
        report.Fail("the long paragraph run threw");
    }
    return report.ExitStatus();
}
