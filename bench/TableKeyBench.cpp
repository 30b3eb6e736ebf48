// Keys typed into a cell of tables of 10 x 10, 30 x 30 and 100 x 100 cells, each cell holding a
// short text, the way the table's editing sends them: into a middle cell, the first and the
// last. A key into any cell of the 100 x 100 table must take under 5 ms, and the largest table's
// key at most twice the smallest's: a key costs its cell, not the table. Keys that make a cell
// a row higher are among them. The layout the keys leave must be the one a whole layout gives.
// There is no peer: the figures are times with their bounds.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchCompare.h"
#include "bench/BenchTable.h"
#include "framework/TypeRegistration.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableCollect.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"

namespace {

constexpr int kSides[] = {10, 30, 100};
constexpr int kBoundSide = 100;
constexpr double kKeyBoundMs = 5;
constexpr double kFlatBound = 2;
constexpr int kKeys = 60;
constexpr int kColumnWidth = 900;

class CTableKeys {
public:
    explicit CTableKeys(int nSide) : m_scene(kColumnWidth * nSide, nSide, nSide), m_pTable(m_scene.Table())
    {
        for (int i = 0; i < m_pTable->GetCellCount(); ++i) {
            CTextEditObj* pText = m_pTable->GetCell(i)->GetText();
            const std::u16string str = u"cell " + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            const TEXTINSERTATTR attr = pText->GetInsertAttributes(str.data(), 1);
            (void)pText->InsertWithAttributes(0, 0, str.data(), static_cast<int>(str.size()), attr);
        }
        m_pTable->RemeasureAllCells();
        m_pTable->RecalcLayout();
        m_pTable->SendObjectMessage(kObjMsgActivate, 0, 1);
    }

    // The slowest of the mean milliseconds per key into the first, a middle and the last cell:
    // the mean holds the keys that make a row higher.
    double KeyMs()
    {
        const int nCells = m_pTable->GetCellCount();
        const int nSide = static_cast<int>(std::lround(std::sqrt(nCells)));
        double fSlowest = 0;
        for (const int nCell : {0, nSide * (nSide / 2) + nSide / 2, nCells - 1}) {
            m_pTable->MakeCurrentCell(nCell);
            const auto tStart = std::chrono::steady_clock::now();
            for (int i = 0; i < kKeys; ++i)
                m_pTable->OnChar(i % 5 == 4 ? u' ' : u'a' + i % 26);
            const double fMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
            fSlowest = std::max(fSlowest, fMs / kKeys);
        }
        return fSlowest;
    }
    // Whether the keys reached the cells' texts.
    bool Typed() const { return m_pTable->GetCell(0)->GetText()->GetLength() > kKeys; }
    // Whether the layout the keys left is the one a whole layout gives: every cell's rectangle
    // and text frame, the rows' heights, the areas and the table's size.
    bool LaidOutAsWhole()
    {
        const std::vector<LONG> arrTyped = Geometry();
        m_pTable->RecalcLayout();
        return Geometry() == arrTyped;
    }

private:
    std::vector<LONG> Geometry() const
    {
        std::vector<LONG> arrValues{m_pTable->GetAttr().nWidth, m_pTable->GetAttr().nHeight};
        const auto addRect = [&arrValues](const RECT& rc) {
            arrValues.insert(arrValues.end(), {rc.left, rc.top, rc.right, rc.bottom});
        };
        addRect(m_pTable->GetBoundsRect());
        for (int i = 0; i < m_pTable->GetAreaCount(); ++i) {
            const TABLEAREADATA& area = m_pTable->GetArea(i);
            arrValues.insert(arrValues.end(), {area.nHeight, area.nFirstRow, area.nLastRow, area.nTop});
        }
        for (int r = 0; r < m_pTable->GetRowCount(); ++r)
            arrValues.push_back(m_pTable->GetRowHeight(r));
        for (int i = 0; i < m_pTable->GetCellCount(); ++i) {
            const CTableCell* pCell = m_pTable->GetCell(i);
            addRect(pCell->GetRect());
            addRect(pCell->GetTextFrame()->GetBoundsRect());
            arrValues.push_back(pCell->GetAreaCount());
        }
        return arrValues;
    }

    benchtable::CBenchTableDocument m_scene;
    CTableCollect* m_pTable = nullptr;   // link
};

} // namespace

int main()
{
    benchcompare::CBenchReport report("table keys");
    try {
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
        std::vector<double> arrMs;
        for (const int nSide : kSides) {
            CTableKeys table(nSide);
            const double fMs = table.KeyMs();
            arrMs.push_back(fMs);
            char szWork[96];
            std::snprintf(szWork, sizeof(szWork), "key into a cell of a %d x %d table", nSide, nSide);
            benchcompare::Work work;
            work.strWork = szWork;
            report.Record(work, fMs, nSide == kBoundSide ? "ms per key (bound 5 ms)" : "ms per key");
            if (!table.Typed())
                report.Fail(std::string(szWork) + ": the keys did not reach the cell");
            if (!table.LaidOutAsWhole())
                report.Fail(std::string(szWork) + ": the keys left a layout the whole layout does not give");
            if (nSide == kBoundSide && fMs > kKeyBoundMs)
                report.Fail(std::string(szWork) + ": over 5 ms");
        }
        const auto [itMin, itMax] = std::minmax_element(arrMs.begin(), arrMs.end());
        const double fSpread = *itMax / std::max(*itMin, 1e-6);
        std::printf("key into a table: largest table / smallest %.2f (bound %.1f)\n", fSpread, kFlatBound);
        if (fSpread >= kFlatBound)
            report.Fail("the key's time grows with the table");
    } catch (const std::exception& e) {
        report.Fail(e.what());
    } catch (...) {
        report.Fail("the table key run threw");
    }
    return report.ExitStatus();
}
