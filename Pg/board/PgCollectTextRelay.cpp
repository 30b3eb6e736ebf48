// The board's side of its rich-text labels: whether a label is being typed into, kept through
// the undo and redo of its typing, and the sizes that follow a label's text.

#include "Pg/board/PgCollect.h"

#include "Pg/board/PgBase.h"
// FIXME: the board reaches the marks and labels; needs a label interface the board declares (place, relay text, furnish) that the marks implement.
#include "Pg/shapes/PgMarkIF.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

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
