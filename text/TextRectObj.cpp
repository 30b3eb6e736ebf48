#include "text/TextRectObj.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNCREATE(CTextRectObj, CDrawableObj)

BEGIN_OBJECT_MESSAGE_MAP(CTextRectObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kMsgTextActivate, kObjSig_l_wl, OnActivate)
END_OBJECT_MESSAGE_MAP()

namespace text_rect {

// The nine handles of the bounds; no rotation handles.
constexpr UINT kFrameCapabilities = 511;

} // namespace text_rect

CTextRectObj::CTextRectObj()
{
    SetCapabilities(text_rect::kFrameCapabilities);
}

CTextRectObj::~CTextRectObj()
{
    DestroyInnerText();
}

void CTextRectObj::DestroyInnerText()
{
    if (m_pText != nullptr)
        DestroyDrawableObject(m_pText);
    m_pText = nullptr;
}

CTextEditObj* CTextRectObj::GetInnerText()
{
    if (m_pText != nullptr || GetDocument() == nullptr)
        return m_pText;
    CDrawableObj* pNew = NewInnerText(GetDocument());
    m_pText = dynamic_cast<CTextEditObj*>(pNew);
    if (m_pText == nullptr && pNew != nullptr)
        DestroyDrawableObject(pNew);
    if (m_pText != nullptr) {
        m_pText->SetParent(this);
        m_pText->SetPageIndex(GetPageIndex());
        m_pText->PlaceInRect(m_rcBounds);
    }
    return m_pText;
}

CDrawableObj* CTextRectObj::NewInnerText(CDocumentSite* pDoc)
{
    return CreateTextEditObj(pDoc);
}

void CTextRectObj::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
    m_arrCorners[0] = POINT{m_rcBounds.left, m_rcBounds.top};
    m_arrCorners[1] = POINT{m_rcBounds.right, m_rcBounds.top};
    m_arrCorners[2] = POINT{m_rcBounds.right, m_rcBounds.bottom};
    m_arrCorners[3] = POINT{m_rcBounds.left, m_rcBounds.bottom};
    if (m_pText != nullptr)
        m_pText->PlaceInRect(m_rcBounds);
}

// ---- storage

void CTextRectObj::WriteFrameFields(CArchive& ar)
{
    for (const POINT& pt : m_arrCorners)
        ar << static_cast<LONG>(pt.x) << static_cast<LONG>(pt.y);
    for (LONG nMargin : m_arrMargins)
        ar << nMargin;
    ar.Write(m_abyLineStyle, sizeof(m_abyLineStyle));
    ar.Write(m_arrFill, sizeof(m_arrFill));
}

BOOL CTextRectObj::ReadFrameFields(CArchive& ar)
{
    LONG arrCorners[8] = {};
    LONG arrMargins[4] = {};
    BYTE abyLine[kLineStyleBytes] = {};
    LONG arrFill[kFillWords] = {};
    if (ar.Read(arrCorners, sizeof(arrCorners)) != sizeof(arrCorners) ||
        ar.Read(arrMargins, sizeof(arrMargins)) != sizeof(arrMargins) ||
        ar.Read(abyLine, sizeof(abyLine)) != sizeof(abyLine) || ar.Read(arrFill, sizeof(arrFill)) != sizeof(arrFill))
        return FALSE;
    for (int i = 0; i < 4; ++i)
        m_arrCorners[i] = POINT{arrCorners[2 * i], arrCorners[2 * i + 1]};
    std::copy(std::begin(arrMargins), std::end(arrMargins), m_arrMargins);
    std::copy(std::begin(abyLine), std::end(abyLine), m_abyLineStyle);
    std::copy(std::begin(arrFill), std::end(arrFill), m_arrFill);
    return TRUE;
}

BOOL CTextRectObj::FailLoad()
{
    DestroyInnerText();
    return FALSE;
}

BOOL CTextRectObj::Save(CArchive& ar)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr || !CDrawableObj::Save(ar))
        return FALSE;
    WriteFrameFields(ar);
    return pText->Save(ar);
}

BOOL CTextRectObj::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar) || !ReadFrameFields(ar))
        return FailLoad();
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr || !pText->Load(ar))
        return FailLoad();
    pText->PlaceInRect(m_rcBounds);
    return TRUE;
}

BOOL CTextRectObj::SaveToStream(CEasyFile* pFile)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return FALSE;
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    if (!CDrawableObj::Save(ar))
        return FALSE;
    WriteFrameFields(ar);
    ar.Close();
    return pText->SaveToStream(pFile);
}

BOOL CTextRectObj::LoadFromStream(CEasyFile* pFile)
{
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!CDrawableObj::Load(ar) || !ReadFrameFields(ar))
            return FailLoad();
        // Gives the buffered bytes back, so the stream stands just behind the frame's fields.
        ar.Close();
    }
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr || !pText->LoadFromStream(pFile))
        return FailLoad();
    pText->PlaceInRect(m_rcBounds);
    return TRUE;
}

// ---- hit test, drawing and editing

int CTextRectObj::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    const int nHalf = GetHandleLength() / 2;
    const POINT corners[] = {{m_rcBounds.left, m_rcBounds.top}, {m_rcBounds.right, m_rcBounds.top},
                             {m_rcBounds.right, m_rcBounds.bottom}, {m_rcBounds.left, m_rcBounds.bottom}};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(pPoint->x - corners[i].x) <= nHalf && std::abs(pPoint->y - corners[i].y) <= nHalf) {
            m_nHitCorner = i;
            return kHitFrameCorner;
        }
    }
    return CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
}

void CTextRectObj::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (m_pText != nullptr)
        m_pText->Draw(pDC, pMapper, nFlags);
}

void CTextRectObj::OpenOrClose(CTextViewSite* pView, BOOL bOn)
{
    if (CTextEditObj* pText = GetInnerText())
        pText->SendObjectMessage(kMsgTextActivate, reinterpret_cast<WPARAM>(pView), bOn);
}

LONG CTextRectObj::OnActivate(WPARAM wParam, LPARAM lParam)
{
    OpenOrClose(reinterpret_cast<CTextViewSite*>(wParam), lParam != 0);
    return 0;
}
