/*
 * Shows a text frame in two looks, chosen by one stored flag: closed, it is an icon of fixed size
 * at the top-left of its bounds; open, hit testing and drawing go to the base text frame.
 * OpenOrClose sets the flag and has the document's views updated. The archive and stream forms
 * both append the flag after the base record, so reading must keep that order.
 */
#include "text/XNoteTextObj.h"

#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextShowSite.h"

IMPLEMENT_DYNCREATE(CXNoteTextObj, CTextRectObj)

BEGIN_OBJECT_MESSAGE_MAP(CXNoteTextObj, CTextRectObj)
    ON_OBJECT_MESSAGE(kMsgTextActivate, kObjSig_l_wl, OnActivate)
END_OBJECT_MESSAGE_MAP()

namespace text_note {

// 6 mm by 8 mm, in hundredths of a millimetre.
constexpr int kIconWidthHmm = 600;
constexpr int kIconHeightHmm = 800;
// Of the frame's handles only the centre one may be used.
constexpr UINT kNoteCapabilities = 16;
constexpr int kHitSelectedIcon = kHitCentreHandle;
constexpr int kHitUnselectedIcon = -1;

// Converted once at start-up and shared by all notes; hit test and drawing both take the size from
// here through GetIconRect.
const SIZE g_iconSize = {HundredthsMmToDocUnits(kIconWidthHmm), HundredthsMmToDocUnits(kIconHeightHmm)};

} // namespace text_note

CXNoteTextObj::CXNoteTextObj()
{
    SetCapabilities(text_note::kNoteCapabilities);
}

SIZE CXNoteTextObj::GetIconSize()
{
    return text_note::g_iconSize;
}

// Only the top-left corner of the bounds counts; the size of the text frame has no effect on the
// icon.
RECT CXNoteTextObj::GetIconRect() const
{
    return RECT{m_rcBounds.left, m_rcBounds.top, m_rcBounds.left + text_note::g_iconSize.cx,
                m_rcBounds.top + text_note::g_iconSize.cy};
}

// ---- storage

BOOL CXNoteTextObj::Save(CArchive& ar)
{
    if (!CTextRectObj::Save(ar))
        return FALSE;
    ar.Write(&m_bOpen, sizeof(m_bOpen));
    return TRUE;
}

BOOL CXNoteTextObj::Load(CArchive& ar)
{
    if (!CTextRectObj::Load(ar))
        return FALSE;
    // Read into a local first, so a short read fails the load without touching m_bOpen.
    int32_t bOpen = 0;
    if (ar.Read(&bOpen, sizeof(bOpen)) != sizeof(bOpen))
        return FALSE;
    m_bOpen = bOpen;
    return TRUE;
}

BOOL CXNoteTextObj::SaveToStream(CEasyFile* pFile)
{
    if (!CTextRectObj::SaveToStream(pFile))
        return FALSE;
    pFile->Write(&m_bOpen, sizeof(m_bOpen));
    return TRUE;
}

BOOL CXNoteTextObj::LoadFromStream(CEasyFile* pFile)
{
    if (!CTextRectObj::LoadFromStream(pFile))
        return FALSE;
    int32_t bOpen = 0;
    if (pFile->ReadWithoutProgress(&bOpen, sizeof(bOpen)) != sizeof(bOpen))
        return FALSE;
    m_bOpen = bOpen;
    return TRUE;
}

// ---- hit test and drawing

int CXNoteTextObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    // Cleared here because the closed path never reaches the base class's hit test.
    m_nHitCorner = -1;
    if (IsOpen()) {
        const int nHit = CTextRectObj::HitTestHandles(pPoint, nFlags, lUnused);
        // A corner hit is reported as the centre handle, the only one the constructor's
        // capabilities allow, so an open note can be moved but not resized by its corner.
        return nHit == kHitFrameCorner ? kHitCentreHandle : nHit;
    }
    const RECT rcIcon = GetIconRect();
    if (!::PtInRect(&rcIcon, *pPoint))
        return kHitMiss;
    return GetTextViewSite()->IsObjectSelected(this) ? text_note::kHitSelectedIcon : text_note::kHitUnselectedIcon;
}

void CXNoteTextObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // During a running show neither the icon nor an open frame is drawn.
    if (pDC == nullptr || GetTextShowSite()->IsShowRunning())
        return;
    if (IsOpen()) {
        CTextRectObj::Draw(pDC, pMapper, nFlags);
        return;
    }
    const RECT rc = GetTextViewSite()->DocToDevice(GetIconRect(), GetPageIndex());
    CBitmap icon;
    if (!icon.LoadBitmap(kIdbNoteIcon))
        return;
    CDC memoryDC;
    if (!memoryDC.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOld = memoryDC.SelectObject(&icon);
    // The bitmap's 27 by 35 pixels are stretched to the icon's device rectangle, so the icon grows
    // and shrinks with the zoom.
    pDC->StretchBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &memoryDC, 0, 0, kNoteIconWidthPixels,
                    kNoteIconHeightPixels, SRCCOPY);
    // The old bitmap goes back first, since GDI does not delete a bitmap that is still selected
    // into a DC.
    memoryDC.SelectObject(pOld);
}

void CXNoteTextObj::OpenOrClose(CTextViewSite* pView, BOOL bOn)
{
    // Set before the base call, so that code run from there already sees the new state through
    // IsOpen.
    m_bOpen = bOn ? 1 : 0;
    CTextRectObj::OpenOrClose(pView, bOn);
    // The views are told last, when flag and frame agree; a note without a document skips this.
    if (CDocumentSite* pDoc = GetDocument())
        GetTextDocSite()->UpdateAllViews(pDoc, 0, nullptr);
}
