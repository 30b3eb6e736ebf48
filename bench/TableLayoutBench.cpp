// Lays out a 20 x 20 table with a sentence in every cell: each cell's text measured anew and the
// grid, its edges and its areas placed (RemeasureAllCells and RecalcLayout), against the bare
// layout of the same 400 texts as loose texts of the cells' widths, the least a table must do.
// Both must break every text into the same rows. Then times one key typed into a middle cell
// with the table's relayout. The table's layout must stay within 50 ms, a key within 15 ms.

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchTable.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"

namespace {

constexpr int kSide = 20;
constexpr int kTableWidth = 9000;
constexpr double kLayoutBoundMs = 50;
constexpr double kKeyBoundMs = 15;
constexpr int kKeys = 200;

std::u16string CellSentence(int nIndex)
{
    return u"第" + std::u16string(1, static_cast<char16_t>(u'0' + nIndex % 10)) + u"格 cell text that wraps";
}

class CTableCase {
public:
    CTableCase() : m_scene(kTableWidth, kSide, kSide), m_doc(m_scene.Document()), m_pTable(m_scene.Table())
    {
        for (int i = 0; i < m_pTable->GetCellCount(); ++i)
            for (char16_t ch : CellSentence(i))
                m_pTable->GetCell(i)->OnChar(ch);
        MakeLooseTexts();
    }
    ~CTableCase()
    {
        for (CTextEditObj* pText : m_arrLoose)
            DestroyDrawableObject(pText);
    }
    CTableCase(const CTableCase&) = delete;
    CTableCase& operator=(const CTableCase&) = delete;

    void LayOutTable()
    {
        m_pTable->RemeasureAllCells();
        m_pTable->RecalcLayout();
    }
    void LayOutLooseTexts()
    {
        for (CTextEditObj* pText : m_arrLoose)
            pText->Relayout(0);
    }
    bool SameRows() const
    {
        for (int i = 0; i < m_pTable->GetCellCount(); ++i)
            if (m_pTable->GetCell(i)->GetText()->GetRowCount() != m_arrLoose[i]->GetRowCount())
                return false;
        return true;
    }
    // Milliseconds a key typed into the middle cell takes, the table laid out after it.
    double TimeKeys()
    {
        m_pTable->SendObjectMessage(kObjMsgActivate, 0, 1);
        m_pTable->MakeCurrentCell(kSide * kSide / 2 + kSide / 2);
        const auto tStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kKeys; ++i)
            m_pTable->OnChar(i % 8 == 7 ? u' ' : u'a' + i % 26);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count() / kKeys;
    }

private:
    // One loose text per cell, of the cell text's width and content.
    void MakeLooseTexts()
    {
        LayOutTable();
        for (int i = 0; i < m_pTable->GetCellCount(); ++i) {
            CTextEditObj* pCellText = m_pTable->GetCell(i)->GetText();
            auto* pText = static_cast<CTextEditObj*>(CreateTextEditObj(&m_doc));
            const RECT rc = pCellText->GetBoundsRect();
            pText->PlaceInRect(RECT{0, 0, rc.right - rc.left, 1000000});
            const std::u16string str = CellSentence(i);
            const TEXTINSERTATTR attr = pCellText->GetInsertAttributes(str.data(), 1);
            (void)pText->InsertWithAttributes(0, 0, str.data(), static_cast<int>(str.size()), attr);
            m_arrLoose.push_back(pText);
        }
    }

    benchtable::CBenchTableDocument m_scene;
    CQLDoc& m_doc;
    CTableCollect* m_pTable = nullptr;   // link
    std::vector<CTextEditObj*> m_arrLoose;
};

} // namespace

int main()
{
    benchcompare::CBenchReport report("table layout");
    try {
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
        CTableCase table;

        const auto tStart = std::chrono::steady_clock::now();
        table.LayOutTable();
        const double fLayoutMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
        std::printf("20 x 20 table, every cell measured and laid out: %.2f ms (bound %.0f ms)\n", fLayoutMs, kLayoutBoundMs);

        benchcompare::Work work;
        work.strWork = "20 x 20 table: remeasure and lay out";
        work.strReference = "400 loose texts laid out";
        work.nRounds = 9;
        report.Compare(work, [&] { table.LayOutTable(); }, [&] { table.LayOutLooseTexts(); },
                       [&] { return table.SameRows(); });

        const double fKeyMs = table.TimeKeys();
        benchcompare::Work key;
        key.strWork = "one key into a 20 x 20 table, relaid out";
        report.Record(key, fKeyMs, "ms per key");
        if (fLayoutMs > kLayoutBoundMs)
            report.Fail("the table's layout took longer than its bound");
        if (fKeyMs > kKeyBoundMs)
            report.Fail("a key took longer than its bound");
    } catch (const std::exception& e) {
        report.Fail(e.what());
    } catch (...) {
        report.Fail("the table run threw");
    }
    return report.ExitStatus();
}
