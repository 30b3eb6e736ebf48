/*
 * Sets up a headless editing frame for each test and lets the test drive the selection tool by
 * direct calls or through injected input. A test adds drawables to page 0, selects them and drags.
 * The tool hands each drawable a track record through an LPARAM, and the drawable turns it into
 * new bounds or stored totals that the test reads back. Undo state passes through the document's
 * state files, so a drawable needs its document before it is tracked. SetUp empties the journal
 * last among the document steps, so a test starts with nothing to undo.
 */
#pragma once
// An editing view over a new document with its selection tool current and a journal, and a
// drawable that paints its bounds and follows the tracks it is given, for the selection
// tool's tests.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/DrawableObjView.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "framework/tests/TypeRegistryScope.h"
#include "graphics/FillEffect.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/View.h"
#include "platform/ui/WinUser.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectTrackRecord.h"
#include "view/tests/QLViewFixture.h"

namespace select_test {

// Used both for the class registration in SetUp and as the initial m_wType. A test that changes
// m_wType changes what GetTypeId answers, not what is registered.
constexpr WORD kTrackObjTypeId = 61301;

// Paints its bounds in one colour. Unselected, its body answers -1; selected, its handles
// answer first and its body is the move zone. Moves follow the step, resizes set the dragged
// sides from the bounds at the track's begin, rotations and shears are written down.
class CTrackObj : public CDrawableObj {
    DECLARE_DYNCREATE(CTrackObj)

public:
    static constexpr WORD kTypeId = kTrackObjTypeId;
    // Tests give it the type of the kind it stands for.
    WORD GetTypeId() const override { return m_wType; }

    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override
    {
        // Half open: the left and top edges count as inside, the right and bottom edges do not.
        const BOOL bInside = pPoint->x >= m_rcBounds.left && pPoint->x < m_rcBounds.right &&
                             pPoint->y >= m_rcBounds.top && pPoint->y < m_rcBounds.bottom;
        if (!GetObjectViewLink()->IsObjectSelected(this))
            return bInside ? -1 : 0;
        // Handles are asked before the body, so a handle that overlaps the body wins. The body's
        // 0x500000 is 5 << 20, the code that maps to kTrackMove.
        const int nCode = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
        if (nCode != 0)
            return nCode;
        return bInside ? 0x500000 : 0;
    }
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        RECT rc = m_rcBounds;
        pMapper->LogicalToDeviceRects(&rc, 1);
        pDC->FillSolidRect(&rc, m_crFill);
    }
    void OffsetBy(int dx, int dy) override
    {
        SetBounds(m_rcBounds.left + dx, m_rcBounds.top + dy, m_rcBounds.right + dx, m_rcBounds.bottom + dy);
    }
    // TrackResize adds totals to this snapshot, not to the current bounds. Without it every
    // further mouse move would add the whole distance again.
    void BeginResizeTrack(LPARAM) override { m_rcAtBegin = m_rcBounds; }
    void TrackMove(LPARAM lRecord) override
    {
        const auto* pRecord = reinterpret_cast<const SelectTrackRecord*>(lRecord);
        OffsetBy(pRecord->dxStep, pRecord->dyStep);
    }
    void TrackResize(LPARAM lRecord) override
    {
        const auto* pRecord = reinterpret_cast<const SelectTrackRecord*>(lRecord);
        RECT rc = m_rcAtBegin;
        // Kinds 0 to 8 number a 3 by 3 grid row by row. Kind 8 gives column 2, row 2 and moves
        // right and bottom; kind 5 gives column 2, row 1 and moves the right side alone; kind 1
        // moves the top alone.
        const int nColumn = pRecord->nKind % 3;
        const int nRow = pRecord->nKind / 3;
        if (nColumn == 0)
            rc.left += pRecord->dxTotal;
        if (nColumn == 2)
            rc.right += pRecord->dxTotal;
        if (nRow == 0)
            rc.top += pRecord->dyTotal;
        if (nRow == 2)
            rc.bottom += pRecord->dyTotal;
        SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    }
    // Applying the last record once more is harmless, because the result depends on the snapshot
    // and the totals alone.
    void EndResizeTrack(LPARAM lRecord) override { TrackResize(lRecord); }
    void TrackRotate(LPARAM lRecord) override
    {
        // Overwrites rather than adds, since the record carries the angle of the whole track. The
        // bounds stay as they are.
        m_dTotalAngle = reinterpret_cast<const SelectTrackRecord*>(lRecord)->dTotalAngle;
    }
    void TrackShear(LPARAM lRecord) override
    {
        m_dTotalShear = reinterpret_cast<const SelectTrackRecord*>(lRecord)->dTotalShear;
    }
    void GetShearAnchor(POINT* pAnchor, LPARAM) override { *pAnchor = m_ptShearAnchor; }
    void BeginMoveTrack(LPARAM) override { ++m_nBegins; }
    void EndMoveTrack(LPARAM) override { ++m_nEnds; }

    void SaveUndoState(int nKind) override { WriteUndoState(GetUndoStateFile(GetDocument()), nKind); }
    void SaveRedoState(int nKind) override { WriteRedoState(GetRedoStateFile(GetDocument()), nKind); }
    void RestoreUndoState(int nKind) override { ReadUndoState(GetUndoStateFile(GetDocument()), nKind); }
    void RestoreRedoState(int nKind) override { ReadRedoState(GetRedoStateFile(GetDocument()), nKind); }

    WORD m_wType = kTrackObjTypeId;
    COLORREF m_crFill = RGB(200, 30, 40);
    RECT m_rcAtBegin = {0, 0, 0, 0};
    POINT m_ptShearAnchor = {0, 0};
    double m_dTotalAngle = 0.0;
    double m_dTotalShear = 0.0;
    int m_nBegins = 0;
    int m_nEnds = 0;
};

class SelectToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        LumoraResetInputState();
        RegisterObjectTypes();
        m_types.RegisterObject(RUNTIME_CLASS(CTrackObj), kTrackObjTypeId);
        m_pDoc = new CQLDoc;
        // Keeps the document alive when its frame closes; TearDown deletes it.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        Slides()->InsertEmptyPage(-1);
        SFillEffect white;
        white.dwKind = kFillEffectSolid;
        white.crColor1 = RGB(255, 255, 255);
        Slides()->GetPage(0)->SetBackgroundFill(&white);
        qlview_test::OpenEditingFrame(m_pDoc, CRect(0, 0, 640, 520), m_pFrame, m_pView);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetZoom(500);
        m_pView->UpdateScrollLayout();
        // Drops whatever the preparation recorded. The journal pointer is fetched after the reset,
        // so it refers to the journal the test will use.
        m_pDoc->ResetUndoJournal();
        m_pJournal = m_pDoc->GetUndoJournal();
        m_pView->SetCurrentTool(Tool(), 0);
        m_pView->SetFocus();
    }
    void TearDown() override
    {
        // SetUp can stop at a failed assertion before there is a frame, and a test may already
        // have closed the window, so both cases are checked. The frame goes before the document
        // its view shows.
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        delete m_pDoc;
        LumoraResetInputState();
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }

    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides)); }
    CSelectTool* Tool() const { return m_pView->GetSelectTool(); }

    CTrackObj* AddObject(const RECT& rc)
    {
        // The object gets its document and id before it is inserted, and its rotation centre is
        // the integer middle of the bounds. It is not selected, and the fixture does not delete
        // it.
        auto* pObject = new CTrackObj;
        pObject->SetDocument(m_pDoc);
        pObject->SetObjectIdDirect(m_pDoc->NewObjectId());
        pObject->SetPageIndex(0);
        pObject->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pObject->SetRotationCentre(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        EXPECT_TRUE(Slides()->InsertObject(pObject));
        return pObject;
    }

    // The view's page pixels of a document point.
    POINT Device(POINT pt) const
    {
        m_pView->LogicalToDevicePoints(&pt, 1);
        return pt;
    }
    // Button down, moves through the points and button up, in document units, straight to
    // the tool.
    void Drag(POINT ptFrom, const std::vector<POINT>& arrTo, UINT nFlags = 0)
    {
        // Points are rounded to pixels on the way to the tool, so distances in document units come
        // out near the requested ones, not equal. The release repeats the last pixel moved to;
        // with no points it falls on the press itself.
        const POINT ptDown = Device(ptFrom);
        Tool()->OnLButtonDown(nFlags, ptDown.x, ptDown.y);
        POINT ptLast = ptDown;
        for (POINT pt : arrTo) {
            ptLast = Device(pt);
            Tool()->OnMouseMove(nFlags, ptLast.x, ptLast.y);
        }
        Tool()->OnLButtonUp(nFlags, ptLast.x, ptLast.y);
    }
    // The document units of one handle length, the spacing of the handles from the frame.
    int HandleLength() const { return m_pView->GetUnitMapper()->DeviceToLogicalLength(16, kAxisX); }

    // Destroyed with the fixture, after TearDown has run, so it outlasts the document deleted
    // there.
    CTypeRegistryScope m_types;
    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
    CUndoRedo* m_pJournal = nullptr;   // link: the document's journal
};

} // namespace select_test
