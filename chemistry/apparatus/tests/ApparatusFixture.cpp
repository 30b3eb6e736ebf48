/*
 * Gives apparatus tests a document with a geometry board on it and the steps a user would take
 * there. Elements are made through the press, drag and release calls and then belong to the board,
 * while those loaded from bytes stay off it and are destroyed one by one at the end. Saving to
 * bytes and loading back lets a test compare streams exactly. Property sheets are driven by a step
 * queued before the sheet opens, and that step uses the sheet helpers while the sheet is the
 * active window.
 */
#include "chemistry/apparatus/tests/ApparatusFixture.h"

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTestSurface.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinUser.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "slides/RichTextObj.h"

namespace chemtest {

void ApparatusTest::SetUp()
{
    ChemTest::SetUp();
    m_mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
    m_pMapperScope = std::make_unique<CPgDrawMapperScope>(&m_mapper);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = kTypeIdGeometryBoard;
    m_pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc, &create));
    // A failure here leaves the board null and skips the test body, but GoogleTest still runs
    // TearDown, which therefore tests the pointer.
    ASSERT_NE(m_pBoard, nullptr);
    m_pBoard->SetRect(RECT{0, 0, 12000, 9000});
    m_pBoard->SetShown(FALSE);
    m_pBoard->UpdateMapping();
    AddObjectToContainer(Slides(), m_pBoard);
    m_pBoard->SetPageIndex(0);
    // Comes last, so that a test's undo checks do not start with entries from building the board.
    m_pDoc->ResetUndoJournal();
}

void ApparatusTest::TearDown()
{
    // Loaded elements were created against the board, so they go before it. The board in turn
    // leaves its container before it is destroyed, and the mapper scope outlives them all.
    for (CPgBase* pElement : m_arrLoose)
        DestroyDrawableObject(pElement);
    m_arrLoose.clear();
    if (m_pBoard != nullptr) {
        Slides()->RemoveChild(m_pBoard);
        DestroyDrawableObject(m_pBoard);
    }
    m_pMapperScope.reset();
    ChemTest::TearDown();
}

// Null means either that creation failed or that the element is of another type; in the second
// case it is on the board all the same.
CCPFramedIF* ApparatusTest::Create(WORD wClass, POINT ptPress, POINT ptRelease, LONG nOption)
{
    return dynamic_cast<CCPFramedIF*>(CreateElement(wClass, ptPress, ptRelease, nOption));
}

CGPIFBase* ApparatusTest::CreateApparatus(WORD wClass, POINT ptPress, POINT ptRelease, LONG nOption)
{
    return dynamic_cast<CGPIFBase*>(CreateElement(wClass, ptPress, ptRelease, nOption));
}

CPgInterface* ApparatusTest::CreateElement(WORD wClass, POINT ptPress, POINT ptRelease, LONG nOption)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nOption;
    params.ptClick = ptPress;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard);
    CPgInterface* pApparatus = pHandle != nullptr ? pHandle->GetImpl() : nullptr;
    if (pApparatus == nullptr)
        return nullptr;
    pApparatus->OnCreateStart(ptPress.x, ptPress.y, 0);
    // A press and release at the same point sends no drag, as with a plain click.
    if (ptPress.x != ptRelease.x || ptPress.y != ptRelease.y)
        pApparatus->OnCreateDrag(ptRelease.x, ptRelease.y, 0);
    pApparatus->OnCreateEnd(ptRelease.x, ptRelease.y, 0);
    m_pBoard->AppendElement(pHandle);
    return pApparatus;
}

std::vector<BYTE> ApparatusTest::StreamBytes(const std::function<void(CEasyFile*)>& write)
{
    CMemFile file;
    CEasyFile stream(&file);
    write(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end, so without the rewind the read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<BYTE> ApparatusTest::ElementBytes(CPgInterface* pImpl)
{
    return StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pImpl->SaveToStream(p)); });
}

CPgInterface* ApparatusTest::LoadElement(WORD wClass, const std::vector<BYTE>& bytes)
{
    CPgBase* pHandle = CreatePgObject(wClass, 0, m_pDoc, m_pBoard);
    if (pHandle == nullptr)
        return nullptr;
    // Registered before loading, so that TearDown destroys the element even when the load fails
    // and null is returned.
    m_arrLoose.push_back(pHandle);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CEasyFile stream(&file);
    try {
        if (!pHandle->GetImpl()->LoadFromStream(&stream))
            return nullptr;
    } catch (CException* pError) {
        pError->Delete();
        return nullptr;
    }
    return pHandle->GetImpl();
}

int ApparatusTest::RunSheet(CPgInterface* pApparatus, std::function<void()> fnStep)
{
    CHeadlessHost::Get().QueueStep(std::move(fnStep));
    return pApparatus->ShowProperties(0, 0, 0);
}

// Null when the active window is not an attribute sheet. EndSheet and TypeIntoPage use the result
// unchecked, so they belong inside a step run by RunSheet.
CAttribSheetDlg* ApparatusTest::Sheet()
{
    return dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

void ApparatusTest::EndSheet(UINT nID)
{
    ::SendMessageW(Sheet()->m_hWnd, WM_COMMAND, nID, 0);
}

// Searches the tree's top level; without a match the selection stays as it was. The caller must
// give the page number that belongs to the item.
void ApparatusTest::TypeIntoPage(LPCWSTR pszItem, int nPage, UINT nField, LPCWSTR pszText)
{
    CTreeCtrl& tree = Sheet()->GetTree();
    for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) {
        if (tree.GetItemText(h) == pszItem)
            tree.SelectItem(h);
    }
    ::SetWindowTextW(::GetDlgItem(Sheet()->GetPageEntry(nPage).pPage->m_hWnd, nField), pszText);
}

void ApparatusTest::ExpectFrame(const CCPFramedIF* pApparatus, std::initializer_list<POINT> corners)
{
    // Corners are compared by position, and a shorter list checks just the first ones.
    int i = 0;
    for (POINT pt : corners) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pApparatus->GetFrame()[i].x, pt.x);
        EXPECT_EQ(pApparatus->GetFrame()[i].y, pt.y);
        ++i;
    }
}

void ApparatusTest::DragBy(CPgInterface* pImpl, SIZE szTotal)
{
    PgDragRecord record;
    pImpl->BeginMove(&record);
    // The whole drag is one step, so step and total are equal.
    record.szStep = szTotal;
    record.szTotal = szTotal;
    pImpl->MoveStep(&record);
    pImpl->EndMove(&record);
}

void ApparatusTest::ExpectAnUnknownKindDrawsNothing(WORD wClass, std::vector<BYTE> bytes, size_t nKindAt, BYTE byKind,
                                                    POINT ptBody, POINT ptHandle)
{
    ASSERT_GE(bytes.size(), nKindAt);
    // The position counts back from the end, 1 being the last byte: in 40 bytes, 4 means index 36.
    // Zero would index past the end.
    bytes[bytes.size() - nKindAt] = byKind;
    CPgInterface* pUnknown = LoadElement(wClass, bytes);
    ASSERT_NE(pUnknown, nullptr);
    pgtest::CPgTestSurface surface;
    pUnknown->DrawShape(&surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.Count(pgtest::CPgTestSurface::kWhite), surface.kWidth * surface.kHeight);
    EXPECT_EQ(pUnknown->HitTest(ptBody, 0, 0), kPgHitMiss);
    // The handle must still answer, so an element of an unknown kind can be picked though its body
    // is neither drawn nor hit.
    EXPECT_EQ(pUnknown->HitTest(ptHandle, 0, 0), kPgHitHandle);
    EXPECT_EQ(ElementBytes(pUnknown), bytes);
    // A stream one byte short must be refused, not loaded in part.
    EXPECT_EQ(LoadElement(wClass, std::vector<BYTE>(bytes.begin(), bytes.end() - 1)), nullptr);
}

} // namespace chemtest
