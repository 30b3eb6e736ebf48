/*
 * Provides simple drawable objects and a call recorder that stand in for real shapes when the
 * creation tool is tested. A box keeps its press point as the left and top of its bounds while it
 * is dragged, and sorts the corners only when drawing ends. The recorder just logs each call as
 * text, for comparison with an expected list.
 */
#include "view/tests/ObjCreateToolTestObjects.h"

#include <algorithm>

#include "framework/UndoRedo.h"

namespace create_test {

IMPLEMENT_DYNCREATE(CBoxObj, CDrawableObj)
IMPLEMENT_DYNCREATE(CTableStandIn, CBoxObj)

int CBoxObj::s_nRefusedCompletions = 0;

int CBoxObj::BeginDrawing(WPARAM, LPARAM x, LPARAM y)
{
    SetBounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(x), static_cast<int>(y));
    return 1;
}

int CBoxObj::TrackDrawing(WPARAM, LPARAM x, LPARAM y)
{
    // Only the far corner moves, so a drag up or left leaves right below left, or bottom below
    // top, until EndDrawing.
    m_rcBounds.right = static_cast<LONG>(x);
    m_rcBounds.bottom = static_cast<LONG>(y);
    return 1;
}

int CBoxObj::EndDrawing(WPARAM, LPARAM x, LPARAM y)
{
    // The press corner and the release point alone decide the result: pressed at (200,150) and
    // released at (100,100), the box becomes (100,100,200,150).
    const RECT rc = {std::min<LONG>(m_rcBounds.left, static_cast<LONG>(x)), std::min<LONG>(m_rcBounds.top, static_cast<LONG>(y)),
                     std::max<LONG>(m_rcBounds.left, static_cast<LONG>(x)), std::max<LONG>(m_rcBounds.top, static_cast<LONG>(y))};
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    return 1;
}

int CBoxObj::CompleteDrawing(WPARAM, LPARAM, LPARAM)
{
    // The count is kept per object and the limit is static. With a limit of 1, the first request
    // gives 1 > 1 and is refused, the second 2 > 1 and is accepted.
    return ++m_nCompletionsAsked > s_nRefusedCompletions ? 1 : 0;
}

void CBoxObj::OffsetBy(int dx, int dy)
{
    RECT rc = m_rcBounds;
    ::OffsetRect(&rc, dx, dy);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

int CBoxObj::HitTestHandles(const POINT* pPoint, UINT, LPARAM)
{
    // A hit anywhere inside counts as the frame edge. PtInRect leaves out the right and bottom
    // edges, so an empty box is never hit.
    return ::PtInRect(&m_rcBounds, *pPoint) ? kHitFrameEdge : kHitMiss;
}

void CBoxObj::SaveUndoState(int nRecordKind)
{
    // Without a state file for the document nothing is saved; the three methods below follow the
    // same rule.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteUndoState(pFile, nRecordKind);
}

void CBoxObj::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteRedoState(pFile, nRecordKind);
}

void CBoxObj::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadUndoState(pFile, nRecordKind);
}

void CBoxObj::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadRedoState(pFile, nRecordKind);
}

int CRecordingElement::BeginElementDrawing(WPARAM wFlags, LPARAM x, LPARAM y)
{
    arrCalls.push_back("begin " + std::to_string(wFlags) + " " + std::to_string(x) + "," + std::to_string(y));
    return 1;
}

int CRecordingElement::TrackElementDrawing(WPARAM wFlags, LPARAM x, LPARAM y)
{
    arrCalls.push_back("drag " + std::to_string(wFlags) + " " + std::to_string(x) + "," + std::to_string(y));
    return 1;
}

int CRecordingElement::EndElementDrawing(WPARAM wFlags, LPARAM x, LPARAM y)
{
    arrCalls.push_back("end " + std::to_string(wFlags) + " " + std::to_string(x) + "," + std::to_string(y));
    // The test sets this answer, so it can choose how the end of drawing is reported.
    return nEndAnswer;
}

void RegisterTestTypes(CTypeRegistryScope& types)
{
    types.RegisterObject(RUNTIME_CLASS(CBoxObj), kBoxTypeId);
    types.RegisterVersions(kBoxTypeId, kTestVersion, kTestVersion);
    types.RegisterObject(RUNTIME_CLASS(CTableStandIn), kTableTypeId);
}

} // namespace create_test
