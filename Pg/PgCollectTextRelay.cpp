// The board's side of its rich-text labels: the text messages it passes to the edited label's
// text, the search for a label's text by id, and the sizes that follow a label's text; and
// the board let go of by the view, which ends the editing of its label with its selection.

#include "Pg/PgCollect.h"

#include "Pg/PgBase.h"
#include "Pg/PgMarkIF.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

BEGIN_OBJECT_MESSAGE_MAP(CPgCollect, CPgcCoord)
    ON_OBJECT_MESSAGE(kObjMsgActivate, kObjSig_l_wl, OnActivate)
    ON_OBJECT_MESSAGE(kMsgGetTextState, kObjSig_l_wl, OnTextRelay<kMsgGetTextState>)
    ON_OBJECT_MESSAGE(kMsgFontRequest, kObjSig_l_wl, OnTextRelay<kMsgFontRequest>)
    ON_OBJECT_MESSAGE(kMsgColorRequest, kObjSig_l_wl, OnTextRelay<kMsgColorRequest>)
    ON_OBJECT_MESSAGE(kMsgFontDialog, kObjSig_l_wl, OnTextRelay<kMsgFontDialog>)
    ON_OBJECT_MESSAGE(kMsgLineSpacingRequest, kObjSig_l_wl, OnTextRelay<kMsgLineSpacingRequest>)
    ON_OBJECT_MESSAGE(kMsgCharSpacingRequest, kObjSig_l_wl, OnTextRelay<kMsgCharSpacingRequest>)
    ON_OBJECT_MESSAGE(kMsgAlignmentRequest, kObjSig_l_wl, OnTextRelay<kMsgAlignmentRequest>)
    ON_OBJECT_MESSAGE(kMsgSpreadRequest, kObjSig_l_wl, OnTextRelay<kMsgSpreadRequest>)
    ON_OBJECT_MESSAGE(kMsgWholeTextFont, kObjSig_l_wl, OnTextRelay<kMsgWholeTextFont>)
    ON_OBJECT_MESSAGE(kMsgWholeTextColor, kObjSig_l_wl, OnTextRelay<kMsgWholeTextColor>)
    ON_OBJECT_MESSAGE(kMsgFindObjectById, kObjSig_l_wl, OnFindTextObject)
    ON_OBJECT_MESSAGE(kMsgInsertSymbol, kObjSig_l_wl, OnTextRelay<kMsgInsertSymbol>)
    ON_OBJECT_MESSAGE(kMsgGetParagraphFormat, kObjSig_l_wl, OnTextRelay<kMsgGetParagraphFormat>)
    ON_OBJECT_MESSAGE(kMsgParagraphDialog, kObjSig_l_wl, OnTextRelay<kMsgParagraphDialog>)
    ON_OBJECT_MESSAGE(kMsgGetAlignment, kObjSig_l_wl, OnTextRelay<kMsgGetAlignment>)
    ON_OBJECT_MESSAGE(kMsgBulletRequest, kObjSig_l_wl, OnTextRelay<kMsgBulletRequest>)
END_OBJECT_MESSAGE_MAP()

LONG CPgCollect::OnActivate(WPARAM /*wView*/, LPARAM lFlag)
{
    if (lFlag != 0)
        return 0;
    // FIXME: the view's stroke-order preview keeps running until the stroke-animation element
    // binds its stop here.
    ClearSelection();
    m_pHitElement = nullptr;
    m_pHitSubElement = nullptr;
    m_nMouseState = 0;
    return 0;
}

// The request holds the id and a slot for the object found.
LONG CPgCollect::OnFindTextObject(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pRequest = reinterpret_cast<LONG_PTR*>(lParam);
    if (pRequest == nullptr)
        return 0;
    LONG nId = static_cast<LONG>(pRequest[0]);
    CDocObject* pFound = nullptr;
    if (!FindTextObjectById(&nId, &pFound))
        return 0;
    pRequest[1] = reinterpret_cast<LONG_PTR>(pFound);
    return 1;
}

BOOL CPgCollect::AcceptsTextFormat()
{
    CPgMarkIF* pMark = GetEditedMark();
    return pMark != nullptr && pMark->GetTextObject() != nullptr ? TRUE : FALSE;
}

BOOL CPgCollect::IsEditingMarkText() const
{
    CPgMarkIF* pMark = GetEditedMark();
    return pMark != nullptr && pMark->GetTextObject() != nullptr && pMark->IsTextEditing() ? TRUE : FALSE;
}

// The selection part of a journal entry says whether the selected label was being typed into,
// so that the undo and redo of its typing leave it open for typing as it was.
void CPgCollect::WriteMarkTextEditing(CEasyFile* pFile) const
{
    const BYTE byEditing = IsEditingMarkText() ? 1 : 0;
    pFile->Write(&byEditing, 1);
}

BOOL CPgCollect::ReadMarkTextEditing(CEasyFile* pFile)
{
    BYTE byEditing = 0;
    if (pFile->Read(&byEditing, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return byEditing != 0 ? TRUE : FALSE;
}

void CPgCollect::ResumeMarkTextEditing()
{
    if (CPgMarkIF* pMark = GetEditedMark())
        pMark->ResumeTextEditing();
}

void CPgCollect::OnContentChanged(CDrawableObj* pChild)
{
    if (pChild == nullptr)
        return;
    BOOL bResized = FALSE;
    for (CPgBase* pHandle : m_arrObjects) {
        CPgInterface* pImpl = PgImplOf(pHandle);
        auto* pMark = pImpl != nullptr && pImpl->GetTypeId() == kPgClassTextMark ? dynamic_cast<CPgMarkIF*>(pImpl) : nullptr;
        if (pMark == nullptr || pMark->GetTextObject() != pChild)
            continue;
        const RECT rcBefore = pMark->BoundRect();
        pMark->RecomputeBoundRect();
        bResized = RectsDiffer(rcBefore, pMark->BoundRect()) || bResized;
    }
    if (!bResized)
        return;
    UpdateBounds();
    if (CDocumentSite* pDoc = GetDocument())
        GetTextDocSite()->UpdateAllViews(pDoc, 0, nullptr);
}
