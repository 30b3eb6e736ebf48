// What other subsystems ask the board about its buttons, colour controls, stroke animations and
// animated pictures.

#include "Pg/board/PgCollect.h"

#include "Pg/board/PgBase.h"
#include "Pg/PgBoardServices.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "mathkit/NumberFields.h"

namespace pg_collect_queries {

constexpr int kBoardTypeId = 10000;

// A null handle and a handle with no implementation both give FALSE, so after TRUE the callers
// below use GetImpl() without checking it again.
BOOL IsOfClass(const CPgBase* pHandle, int nClass)
{
    const CPgInterface* pImpl = pHandle != nullptr ? pHandle->GetImpl() : nullptr;
    return pImpl != nullptr && pImpl->GetTypeId() == nClass ? TRUE : FALSE;
}

} // namespace pg_collect_queries

// The first match in the order of m_arrObjects wins. A null pElement is not refused: it matches a
// control whose coloured element is null.
CPgInterface* CPgCollect::FindColorControlFor(const CPgBase* pElement) const
{
    for (CPgBase* pHandle : m_arrObjects) {
        if (!pg_collect_queries::IsOfClass(pHandle, kPgClassColorControl))
            continue;
        const auto* pControl = dynamic_cast<const CPgColorControlSite*>(pHandle->GetImpl());
        if (pControl != nullptr && pControl->GetColoredElement() == pElement)
            return pHandle->GetImpl();
    }
    return nullptr;
}

// Both the moved element and the target must match on the same button, so a button that moves
// pElement toward something else does not count. A null pTarget finds a button whose target is
// null.
BOOL CPgCollect::HasMotionButtonFor(const CPgBase* pElement, const CPgBase* pTarget) const
{
    for (CPgBase* pHandle : m_arrObjects) {
        if (!pg_collect_queries::IsOfClass(pHandle, kPgClassMotionButton))
            continue;
        const auto* pButton = dynamic_cast<const CPgMotionButtonSite*>(pHandle->GetImpl());
        if (pButton != nullptr && pButton->GetMovedElement() == pElement && pButton->GetMotionTarget() == pTarget)
            return TRUE;
    }
    return FALSE;
}

BOOL CPgCollect::HasStrokeScript() const
{
    for (CPgBase* pHandle : m_arrObjects)
        if (pg_collect_queries::IsOfClass(pHandle, kPgClassStrokeScript))
            return TRUE;
    return FALSE;
}

// Matches are appended in board order and the list is not cleared first, so what the caller
// already holds stays in front. pList must not be null.
void CPgCollect::CollectStrokeScripts(std::vector<CPgInterface*>* pList) const
{
    for (CPgBase* pHandle : m_arrObjects)
        if (pg_collect_queries::IsOfClass(pHandle, kPgClassStrokeScript))
            pList->push_back(pHandle->GetImpl());
}

void CPgCollect::CollectGifPictures(std::vector<CPgInterface*>* pList) const
{
    for (CPgBase* pHandle : m_arrObjects) {
        if (!pg_collect_queries::IsOfClass(pHandle, kPgClassPicture))
            continue;
        const auto* pPicture = dynamic_cast<const CPgPictureSite*>(pHandle->GetImpl());
        // The class id alone is not enough here: a picture is taken only if its file path has the
        // gif extension.
        if (pPicture != nullptr && HasFileExtension(pPicture->GetPictureFilePath(), u"gif"))
            pList->push_back(pHandle->GetImpl());
    }
}

BOOL IsStrokeScriptSelected(const CDrawableObj* pObject)
{
    const auto* pBoard = dynamic_cast<const CPgCollect*>(pObject);
    // The cast also accepts classes derived from the board, so the type id narrows it to 10000.
    // The size test must come before front(), which is undefined on an empty selection.
    if (pBoard == nullptr || pBoard->GetClassTypeId() != pg_collect_queries::kBoardTypeId ||
        pBoard->GetSelection().size() != 1)
        return FALSE;
    return pg_collect_queries::IsOfClass(pBoard->GetSelection().front(), kPgClassStrokeScript);
}

BOOL IsBoardWithStrokeScript(const CDrawableObj* pObject)
{
    // A null pObject casts to null and so gives FALSE. Unlike the selection query above, this one
    // does not compare the board's type id.
    const auto* pBoard = dynamic_cast<const CPgCollect*>(pObject);
    return pBoard != nullptr && pBoard->HasStrokeScript() ? TRUE : FALSE;
}
