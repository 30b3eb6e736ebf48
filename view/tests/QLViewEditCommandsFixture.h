/*
 * Prepares what an editing command touches, so that a test can send the command and read the
 * outcome from the view, from the recorded calls or from the headless host's message boxes. The
 * set-up installs the command handlers and points three global hooks at members of the test; the
 * tear-down clears them again before the view goes. A test fills the queues and tables before it
 * sends the command, because the sites answer from them at the moment they are asked. Boards made
 * here are given to the slide, while the selection tables hold plain pointers that own nothing.
 */
#pragma once
// The editing commands' tests: an editing view on one slide with the view's command families
// installed, real geometry boards with element handles, and sites that answer the dialogs and
// stand for the subsystems around the commands, writing down what reached them.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "platform/base/File.h"
#include "platform/host/HeadlessHost.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/QLViewObjectCommands.h"
#include "view/SelectCommandSites.h"
#include "view/SelectToolSites.h"
#include "view/tests/QLViewFormatFixture.h"

namespace qlview_edit_commands_test {

// Compared letter for letter with the text of the box, so the spelling has to stay as the program
// has it.
inline constexpr char16_t kNotImplemented[] = u"this button has not impletement!";

// A geometry element whose rectangle stays as it was set, whatever recomputes it.
class CFixedBoardElement : public CPgInterface {
public:
    void Recompute() override {}
};

// The dialogs answer from queues; the subsystems write down what they were asked.
class CRecordingEditSite : public CEditCommandSite {
public:
    CString AskPictureFile(CQLView*) override
    {
        // Counted before the queue is looked at, so an ask that gets the empty answer counts too.
        // An empty queue stands for a cancelled browser.
        ++nPictureAsks;
        if (arrPictures.empty())
            return CString();
        const CString strPath = arrPictures.front();
        arrPictures.pop_front();
        return strPath;
    }
    // Opening and saving share strFile, and an empty strFile stands for a cancelled dialog. The
    // call is recorded in either case.
    BOOL AskAnyFile(CQLView*, BOOL bOpen, CString* pstrPath) override
    {
        arrCalls.push_back(bOpen ? "open" : "save");
        *pstrPath = strFile;
        return !strFile.IsEmpty();
    }
    BOOL AskPolygonSides(CQLView*, int* pnSides) override
    {
        arrCalls.push_back("polygon");
        *pnSides = nSides;
        // Zero sides or fewer stand for a cancelled dialog; the number is handed over all the
        // same.
        return nSides > 0;
    }
    BOOL WriteStructureTemplate(CDrawableObj*, CFile* pFile) override
    {
        // Recorded before the failure switch is looked at, so a refused write is listed as well.
        // On success exactly three bytes are written, without a terminator, and the tests compare
        // the whole file with them.
        arrCalls.push_back("write");
        if (!bWriteOk)
            return FALSE;
        pFile->Write("TPL", 3);
        return TRUE;
    }
    int GetLabelScriptMode(CDrawableObj*) override { return nScriptMode; }
    void SetLabelScriptMode(CDrawableObj*, int nMode) override { nScriptMode = nMode; }
    int ResetStrokeItem(CDrawableObj* pElement) override
    {
        arrCalls.push_back("reset");
        // Reset and finish both note their element, so a test can check that the strokes ended on
        // the element they were meant for.
        pStrokeElement = pElement;
        return nStrokeSpeed;
    }
    void FinishStrokeItem(CDrawableObj* pElement) override
    {
        arrCalls.push_back("finish");
        pStrokeElement = pElement;
    }
    BOOL HasCoordinateSystem(CDrawableObj* pBoard) override
    {
        // Decided by the list alone; the board itself is not looked at.
        return std::find(arrWithAxes.begin(), arrWithAxes.end(), pBoard) != arrWithAxes.end();
    }

    std::deque<CString> arrPictures;
    int nPictureAsks = 0;
    CString strFile;
    int nSides = 0;
    BOOL bWriteOk = TRUE;
    int nScriptMode = 1;
    int nStrokeSpeed = 4;
    CDrawableObj* pStrokeElement = nullptr;
    std::vector<CDrawableObj*> arrWithAxes;
    std::vector<std::string> arrCalls;
};

// Each board's selected elements as a test sets them; every element of the family table
// answers its family.
class CTestBoards : public CSelectBoardSite, public CSelectCommandSite {
public:
    // Adds to the caller's list without clearing it. The elements come in the order the test
    // entered them, and a pair entered twice is reported twice.
    void GetSelectedElements(CDrawableObj* pBoard, std::vector<CDrawableObj*>* pElements) override
    {
        for (const auto& entry : arrSelected) {
            if (entry.first == pBoard)
                pElements->push_back(entry.second);
        }
    }
    CDrawableObj* GetElementBoard(CDrawableObj* pElement) override
    {
        // Gives null when the parent is not a drawable object. The element itself must not be
        // null.
        return dynamic_cast<CDrawableObj*>(pElement->GetParent());
    }
    int GetElementFamily(CDrawableObj* pElement) override
    {
        for (const auto& entry : arrFamilies) {
            if (entry.first == pElement)
                return entry.second;
        }
        // Zero is the answer for an element that has no entry, which the commands see as an
        // element of no special family.
        return 0;
    }
    std::vector<std::pair<CDrawableObj*, CDrawableObj*>> arrSelected;
    std::vector<std::pair<CDrawableObj*, int>> arrFamilies;
};

class EditCommandsTest : public qlview_format_test::FormatCommandTest {
protected:
    void SetUp() override
    {
        FormatCommandTest::SetUp();
        InstallViewCommandFamilyHandlers();
        SetEditCommandSite(&m_site);
        SetSelectBoardSite(&m_boards);
        SetSelectCommandSite(&m_boards);
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    // The selection and the stroke timer are cleared first, while the sites they may still call
    // are in place. The hooks are then emptied before the base class tears down, because they
    // point at members of this object.
    void TearDown() override
    {
        m_pView->GetSelectTool()->DeselectAll();
        m_pView->StopStrokeTimer();
        SetSelectCommandSite(nullptr);
        SetSelectBoardSite(nullptr);
        SetEditCommandSite(nullptr);
        RemoveViewCommandFamilyHandlers();
        FormatCommandTest::TearDown();
    }

    // A board on the current slide with elements at the given lefts.
    CPgCollect* AddBoard(std::initializer_list<int> arrLefts)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdGeometryBoard;
        auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc, &create));
        EXPECT_NE(pBoard, nullptr);
        // The check above does not end the function, and an ASSERT cannot be used in a function
        // that returns a value, so null is handled by hand.
        if (pBoard == nullptr)
            return nullptr;
        pBoard->SetPageIndex(0);
        for (int nLeft : arrLefts) {
            auto* pHandle = new CPgBase;
            pHandle->AttachImpl(std::make_unique<CFixedBoardElement>());
            pHandle->SetDocument(m_pDoc);
            pHandle->SetObjectIdDirect(m_pDoc->NewObjectId());
            // The left edge serves as the top edge too: 300 gives the square from (300, 300) to
            // (400, 400).
            pHandle->SetBounds(nLeft, nLeft, nLeft + 100, nLeft + 100);
            pBoard->AddElement(pHandle);
        }
        pBoard->Recompute();
        // The page takes the board over, so the tests do not destroy it.
        EXPECT_TRUE(Slides()->InsertObject(pBoard));
        return pBoard;
    }
    static CPgInterface* Element(CPgCollect* pBoard, int nIndex)
    {
        return CPgCollect::GetElementInterface(pBoard->GetElement(nIndex));
    }
    // The board selected with the elements as its selected ones.
    void SelectElements(CPgCollect* pBoard, std::initializer_list<int> arrIndexes)
    {
        // Entered before the board is selected, so the site can already answer when the tool asks.
        // Entries pile up over several calls; a test that wants another selection clears
        // arrSelected first.
        for (int nIndex : arrIndexes)
            m_boards.arrSelected.push_back({pBoard, pBoard->GetElement(nIndex)});
        Select(pBoard);
        m_pView->GetSelectTool()->RefreshSelection(FALSE);
    }
    std::vector<std::u16string> Boxes() const
    {
        std::vector<std::u16string> arrTexts;
        for (const HeadlessMessageBox& box : CHeadlessHost::Get().GetMessageBoxes())
            arrTexts.push_back(box.strText.GetString());
        return arrTexts;
    }
    CObjCreateTool* CreateTool() { return m_pView->GetCreateTool(); }
    // Tells a test that a command was cancelled or switched its tool off again.
    BOOL IsSelectionToolCurrent() const { return m_pView->GetCurrentTool() == m_pView->GetSelectTool(); }

    CRecordingEditSite m_site;
    CTestBoards m_boards;
};

} // namespace qlview_edit_commands_test
