#include "text/TextRectObj.h"

#include <cstdlib>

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
    m_pText = dynamic_cast<CTextEditObj*>(CreateTextEditObj(GetDocument()));
    if (m_pText != nullptr) {
        m_pText->SetParent(this);
        m_pText->SetPageIndex(GetPageIndex());
        m_pText->PlaceInRect(m_rcBounds);
    }
    return m_pText;
}

void CTextRectObj::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
    if (m_pText != nullptr)
        m_pText->PlaceInRect(m_rcBounds);
}

// ---- storage

BOOL CTextRectObj::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    CTextEditObj* pText = GetInnerText();
    ar << static_cast<BYTE>(pText != nullptr ? 1 : 0);
    return pText == nullptr || pText->Save(ar);
}

BOOL CTextRectObj::Load(CArchive& ar)
{
    if (!CDrawableObj::Load(ar))
        return FALSE;
    BYTE byHasText = 0;
    if (ar.Read(&byHasText, sizeof(byHasText)) != sizeof(byHasText))
        return FALSE;
    if (byHasText == 0)
        return TRUE;
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr || !pText->Load(ar))
        return FALSE;
    pText->PlaceInRect(m_rcBounds);
    return TRUE;
}

BOOL CTextRectObj::SaveToStream(CEasyFile* pFile)
{
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    const BOOL bSaved = Save(ar);
    ar.Close();
    return bSaved;
}

BOOL CTextRectObj::LoadFromStream(CEasyFile* pFile)
{
    CPoolArchive ar(pFile->GetFile(), CArchive::load);
    const BOOL bLoaded = Load(ar);
    ar.Close();
    return bLoaded;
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
