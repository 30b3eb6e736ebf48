// The matrix and table family: pairs and grids measured on their cells' baselines, the
// dimension dialog, the counts a record may bring, and the table's rules and line styles.

#include "formula/MetrixEqu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/ColourPicker.h"
#include "app/QLDoc.h"
#include "formula/MetrixSetDlg.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "formula/tests/FormulaBitmap.h"

namespace {

// Tests the matrix and table templates against a scripted headless host that plays the user. Cells
// get fixed boxes, MeasureLayout turns them into column widths, row heights and a baseline, and
// PlaceInRect then moves the cells into the given rectangle. Dialog steps are queued before the
// call that opens the dialog, because that call returns only when the dialog has ended. The
// document's interactive-creation switch decides whether a grid without usable counts may ask for
// them; the switch and the host keep their state, so TearDown resets both.
CHeadlessHost& MetrixHost() { return CHeadlessHost::Get(); }

class MetrixEquTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (CEquation* pObject : m_arrObjects)
            DestroyDrawableObject(pObject);
        m_doc.SetInteractiveCreation(FALSE);
        MetrixHost().Reset();
    }
    // lParam is passed on as the creation parameter. For a free grid it may point to two 32-bit
    // counts, columns first and rows second, which have to stay alive during the call.
    template <class T = CMetrixGridEqu>
    T* New(WORD wTypeId, LPARAM lParam = 0)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        create.lCreateParam = lParam;
        auto* pObject = dynamic_cast<T*>(CreateDrawableObject(&m_doc, &create));
        EXPECT_NE(pObject, nullptr);
        if (pObject != nullptr)
            m_arrObjects.push_back(pObject);
        return pObject;
    }
    static void SetCell(CEquation* pEqu, int nIndex, int nWidth, int nHeight, int nDescent)
    {
        pEqu->GetSlot(nIndex)->SetBounds(0, 0, nWidth, nHeight);
        pEqu->GetSlot(nIndex)->SetBaselineOffset(nDescent);
    }
    static RECT Bounds(CDrawableObj* pObject)
    {
        RECT rc{};
        pObject->GetBounds(&rc);
        return rc;
    }
    // Answers the next dimension dialog with the texts, pressing OK until it ends.
    static void AnswerDialog(const char16_t* pszRows, const char16_t* pszColumns)
    {
        // The texts are captured as pointers, since the step runs later, while the dialog is open;
        // string literals last long enough for that. Each queued step answers one round, so an
        // answer that is refused needs a second step.
        MetrixHost().QueueStep([pszRows, pszColumns] {
            HWND hDlg = GetActiveWindow();
            ::SetDlgItemTextW(hDlg, static_cast<int>(IDC_METRIX_ROWS), pszRows);
            ::SetDlgItemTextW(hDlg, static_cast<int>(IDC_METRIX_COLUMNS), pszColumns);
            ::SendMessageW(hDlg, WM_COMMAND, IDOK, 0);
        });
    }
    template <class Save>
    static std::vector<BYTE> BytesOf(Save save)
    {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            save(ar);
            ar.Close();
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    BOOL LoadInto(CEquation* pEqu, std::vector<BYTE> bytes)
    {
        // The memory file works directly on the vector's buffer, so the bytes are taken by value:
        // the caller's copy stays as it was and the buffer outlives the file.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&file, CArchive::load);
        const BOOL bRead = pEqu->Load(ar);
        // Abort lets go of the file without throwing, also after a load that stopped halfway.
        ar.Abort();
        return bRead;
    }

    CWinApp m_app{u"Lumora"};
    CQLDoc m_doc;
    std::vector<CEquation*> m_arrObjects;
};

TEST_F(MetrixEquTest, AOneRowGridSitsOnItsCellsBaselineAndAColumnIsCentredOnTheLine)
{
    CMetrixGridEqu* pRow = New(31804);
    ASSERT_EQ(pRow->GetSlotCount(), 3);
    SetCell(pRow, 0, 100, 60, 15);
    SetCell(pRow, 1, 80, 40, 10);
    SetCell(pRow, 2, 120, 50, 20);
    pRow->MeasureLayout();
    RECT rc = Bounds(pRow);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 700);
    // The row takes the largest ascent and the largest descent, which come from different cells:
    // 45 from the first and 20 from the third make 65, and with both margins 105. The baseline is
    // then 20 + 20 above the bottom.
    EXPECT_EQ(rc.bottom, 105);
    EXPECT_EQ(pRow->GetBaselineOffset(), 40);
    pRow->PlaceInRect(RECT{1000, 2000, 1700, 2105});
    // Every cell's baseline is the row's.
    for (int i = 0; i < 3; ++i) {
        const RECT rcCell = Bounds(pRow->GetSlot(i));
        EXPECT_EQ(rcCell.bottom - pRow->GetSlot(i)->GetBaselineOffset(), 2000 + 20 + 65 - 20) << i;
    }
    EXPECT_EQ(Bounds(pRow->GetSlot(0)).left, 1000 + 20);

    CMetrixGridEqu* pColumn = New(31805);
    for (int i = 0; i < 3; ++i)
        SetCell(pColumn, i, 90, 60, 20);
    pColumn->MeasureLayout();
    rc = Bounds(pColumn);
    EXPECT_EQ(rc.bottom, 2 * 20 + 2 * 80 + 3 * 60);
    // With several rows no single cell's baseline can serve for the whole, so the baseline is put
    // at half the height: 380 / 2 = 190.
    EXPECT_EQ(pColumn->GetBaselineOffset(), rc.bottom / 2);
}

TEST_F(MetrixEquTest, PairsLayTheirTwoCellsSideBySideOrStacked)
{
    CMetrixPairEqu* pRow = New<CMetrixPairEqu>(31801);
    SetCell(pRow, 0, 100, 60, 15);
    SetCell(pRow, 1, 50, 80, 30);
    pRow->MeasureLayout();
    RECT rc = Bounds(pRow);
    EXPECT_EQ(rc.right - rc.left, 20 + 100 + 180 + 50 + 20);
    EXPECT_EQ(pRow->GetBaselineOffset(), 30 + 20);

    CMetrixPairEqu* pColumn = New<CMetrixPairEqu>(31802);
    SetCell(pColumn, 0, 100, 60, 15);
    SetCell(pColumn, 1, 50, 80, 30);
    pColumn->MeasureLayout();
    rc = Bounds(pColumn);
    EXPECT_EQ(rc.right - rc.left, 100 + 2 * (20 + 80));
    EXPECT_EQ(rc.bottom - rc.top, 20 + 60 + 80 + 80 + 20);
    // Counted from the bottom, the margin of 20, the lower cell's 80 and half the gap, 40, make
    // 140. Half the height would be 130, so cells of unequal height show the difference.
    EXPECT_EQ(pColumn->GetBaselineOffset(), 40 + 80 + 20) << "the baseline runs through the gap's middle";
}

// Placed and measured again, as a grid is when it goes into a text, a grid or a column pair
// whose cells have odd widths keeps its size: each cell keeps its width, centred in its column.
TEST_F(MetrixEquTest, CellsOfOddWidthKeepTheirWidthsSoAGridMeasuredAgainKeepsItsSize)
{
    for (WORD wType : {31803, 31802}) {
        SCOPED_TRACE(wType);
        CEquation* pGrid = New<CEquation>(wType);
        ASSERT_NE(pGrid, nullptr);
        // Odd widths bring out rounding: a cell placed by half its width on each side of the
        // centre would turn 105 into 2 * 52 = 104, and the next measuring would take the smaller
        // width.
        for (int i = 0; i < pGrid->GetSlotCount(); ++i)
            SetCell(pGrid, i, 105 + 2 * i, 60, 15);
        pGrid->MeasureLayout();
        const RECT rcMeasured = Bounds(pGrid);
        pGrid->PlaceInRect(RECT{1000, 2000, 1000 + rcMeasured.right - rcMeasured.left,
                                2000 + rcMeasured.bottom - rcMeasured.top});
        for (int i = 0; i < pGrid->GetSlotCount(); ++i) {
            const RECT rcCell = Bounds(pGrid->GetSlot(i));
            EXPECT_EQ(rcCell.right - rcCell.left, 105 + 2 * i) << i;
        }
        pGrid->MeasureLayout();
        const RECT rcAgain = Bounds(pGrid);
        EXPECT_EQ(rcAgain.right - rcAgain.left, rcMeasured.right - rcMeasured.left);
    }
}

TEST_F(MetrixEquTest, TheFreeGridsTakeTheirCountsFromTheCreatorOrTheDialog)
{
    // Made away from the author's insertion, a free grid has no cells until a record comes.
    EXPECT_EQ(New(31810)->GetSlotCount(), 0);
    New(31810)->MeasureLayout();

    m_doc.SetInteractiveCreation(TRUE);
    // Columns come first, then rows: {3, 2} makes 2 rows of 3 cells.
    const std::int32_t arrCounts[2] = {3, 2};
    CMetrixGridEqu* pGiven = New(31812, reinterpret_cast<LPARAM>(arrCounts));
    EXPECT_EQ(pGiven->GetRowCount(), 2);
    EXPECT_EQ(pGiven->GetColumnCount(), 3);
    EXPECT_EQ(pGiven->GetSlotCount(), 6);
    EXPECT_EQ(pGiven->GetActiveChild(), pGiven->GetSlot(0));

    // Counts outside the range open the dialog; 0 there keeps it open with the range message.
    const std::int32_t arrBad[2] = {0, 5};
    // Steps are used in the order they are queued. The first gives 0 columns and gets the range
    // message; the second answers the same dialog, which is why a single message box is expected.
    AnswerDialog(u"2", u"0");
    AnswerDialog(u"2", u"4");
    CMetrixGridEqu* pAsked = New(31812, reinterpret_cast<LPARAM>(arrBad));
    EXPECT_EQ(pAsked->GetRowCount(), 2);
    EXPECT_EQ(pAsked->GetColumnCount(), 4);
    const std::vector<HeadlessMessageBox> boxes = MetrixHost().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"请输入一个在 1 和 100 之间的整数。"));
}

TEST_F(MetrixEquTest, ARecordBringsItsCellsAndCountsThatMustAgree)
{
    m_doc.SetInteractiveCreation(TRUE);
    const std::int32_t arrCounts[2] = {2, 3};
    CMetrixGridEqu* pGrid = New(31812, reinterpret_cast<LPARAM>(arrCounts));
    m_doc.SetInteractiveCreation(FALSE);
    for (int i = 0; i < pGrid->GetSlotCount(); ++i)
        SetCell(pGrid, i, 40 + i, 30, 5);
    pGrid->MeasureLayout();
    const std::vector<BYTE> bytes = BytesOf([&](CArchive& ar) { (void)pGrid->Save(ar); });

    // Created with the switch off, the copy starts without cells. What is compared below comes
    // from the record, as nothing measures the copy.
    CMetrixGridEqu* pCopy = New(31812);
    ASSERT_TRUE(LoadInto(pCopy, bytes));
    EXPECT_EQ(pCopy->GetRowCount(), 3);
    EXPECT_EQ(pCopy->GetColumnCount(), 2);
    EXPECT_EQ(pCopy->GetSlotCount(), 6);
    EXPECT_EQ(pCopy->GetColumnWidths(), pGrid->GetColumnWidths());
    EXPECT_EQ(pCopy->GetRowHeights(), pGrid->GetRowHeights());
    EXPECT_EQ(pCopy->GetRowDescents(), pGrid->GetRowDescents());

    // The counts follow the cells: a row count that does not fit the stored cells fails the
    // load, and the grid is left without cells.
    std::vector<BYTE> bad = bytes;
    const std::vector<BYTE> formula = BytesOf([&](CArchive& ar) { (void)pGrid->CEquation::Save(ar); });
    // The counts come right after the formula's part with the row count first, so this changes the
    // low byte of the 3 to 4. The record then claims 4 * 2 = 8 cells while 6 are stored.
    bad[formula.size()] = 4;
    CMetrixGridEqu* pRefused = New(31812);
    EXPECT_FALSE(LoadInto(pRefused, bad));
    EXPECT_EQ(pRefused->GetSlotCount(), 0);
    pRefused->MeasureLayout();

    // A fixed grid takes only its own counts.
    CMetrixGridEqu* pFixed = New(31803);
    // The record is intact, but its 3 rows by 2 columns are not the counts of 31803, so it is
    // refused too.
    EXPECT_FALSE(LoadInto(pFixed, bytes));
}

TEST_F(MetrixEquTest, TheTablesRulesLieInItsGapsAndTheLastOnesOnItsEdges)
{
    m_doc.SetInteractiveCreation(TRUE);
    AnswerDialog(u"2", u"2");
    auto* pTable = New<CMetrixTableEqu>(31813);
    m_doc.SetInteractiveCreation(FALSE);
    ASSERT_EQ(pTable->GetSlotCount(), 4);
    EXPECT_EQ(pTable->GetBorderLine().nWidth, 40u);
    EXPECT_EQ(pTable->GetInnerLine().nWidth, 20u);
    for (int i = 0; i < 4; ++i)
        SetCell(pTable, i, 100, 50, 10);
    pTable->MeasureLayout();
    const RECT rc = Bounds(pTable);
    pTable->PlaceInRect(rc);
    // Each column takes 100 + 80 and each row 50 + 80, so the inner rules lie at 180 and 130; the
    // last ones, 360 and 260, equal the table's width and height.
    EXPECT_EQ(pTable->GetColumnRules(), (std::vector<std::int32_t>{180, 360}));
    EXPECT_EQ(pTable->GetRowRules(), (std::vector<std::int32_t>{130, 260}));
    EXPECT_EQ(rc.right - rc.left, 360);
    EXPECT_EQ(rc.bottom - rc.top, 260);

    // The line styles travel with the record.
    LineAttr border = pTable->GetBorderLine();
    border.crColor = RGB(200, 0, 0);
    pTable->SetLines(border, pTable->GetInnerLine());
    CTempMemEasyFile stream;
    ASSERT_TRUE(pTable->SaveToStream(&stream));
    stream.GetMemFile()->SeekToBegin();
    auto* pCopy = New<CMetrixTableEqu>(31813);
    ASSERT_TRUE(pCopy->LoadFromStream(&stream));
    EXPECT_EQ(pCopy->GetBorderLine().crColor, RGB(200, 0, 0));
    EXPECT_EQ(pCopy->GetSlotCount(), 4);

    // Drawn: the border shows in its colour.
    formula_test::CFormulaBitmap bitmap(60, 40);
    // The copy has been neither measured nor placed, so the positions it draws at come from
    // loading alone.
    pCopy->DrawDecorations(bitmap.DC(), bitmap.Mapper(), 0);
    EXPECT_GT(bitmap.CountRed(), 20);
}

// The table's property sheet: the undo record is in the journal before the sheet shows, Cancel
// puts the edited border back, OK keeps it.
TEST_F(MetrixEquTest, TheTableSheetEditsTheLinesAndItsUndoRecordStandsEvenAfterCancel)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    auto* pTable = New<CMetrixTableEqu>(31813);
    ASSERT_TRUE(pTable->MakeCells(1, 1));
    CUndoRedo* pJournal = GetUndoRedo(&m_doc);
    ASSERT_NE(pJournal, nullptr);
    const COLORREF crBorder = pTable->GetBorderLine().crColor;
    // Cancel has to come first: it puts the old colour back, so both rounds start from crBorder.
    // After OK the border stays red.
    for (const UINT nEnd : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nEnd == IDOK ? "OK" : "Cancel");
        const int nUndoBefore = pJournal->GetUndoIndex();
        COLORREF crInSheet = CLR_INVALID;
        bool bShown = false;
        // The step runs inside EditDrawingProperties, so the locals it captures by reference are
        // still alive.
        MetrixHost().QueueStep([&] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            bShown = true;
            EXPECT_EQ(pSheet->GetPageCount(), 2);
            EXPECT_EQ(pJournal->GetUndoIndex(), nUndoBefore + 1) << "the record comes before the sheet";
            ::SendMessageW(pSheet->GetPageEntry(0).pPage->m_hWnd, CPN_SELENDOK, RGB(200, 0, 0), IDC_LINE_COLOUR);
            crInSheet = pTable->GetBorderLine().crColor;
            ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, nEnd, 0);
        });
        EXPECT_EQ(pTable->EditDrawingProperties(), nEnd == IDOK ? TRUE : FALSE);
        // A failed ASSERT inside the step leaves only the step, so this flag tells whether it got
        // past finding the sheet.
        EXPECT_TRUE(bShown);
        EXPECT_EQ(crInSheet, RGB(200, 0, 0)) << "the page edits the border as it goes";
        EXPECT_EQ(pTable->GetBorderLine().crColor, nEnd == IDOK ? RGB(200, 0, 0) : crBorder);
        EXPECT_EQ(pJournal->GetUndoIndex(), nUndoBefore + 1);
        EXPECT_TRUE(pJournal->CanUndo());
    }
}

} // namespace
