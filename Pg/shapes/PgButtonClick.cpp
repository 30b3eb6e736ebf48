/*
 * Finds the button under a point by asking the board's faces for their hit codes, then runs the
 * action that fits the button's class. The two steps are separate, so a caller can look up a
 * button without triggering it.
 */
#include "Pg/shapes/PgButtonClick.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgFaceText.h"
#include "Pg/shapes/PgHideShowButtonIF.h"
#include "Pg/shapes/PgMotionButtonIF.h"
#include "Pg/shapes/PgMotionButtonSeriesIF.h"

CPgBase* FindPgButtonAt(const CPgCollect* pBoard, POINT pt, int* pCode)
{
    if (pBoard == nullptr)
        return nullptr;
    const std::vector<CPgBase*>& arrOrder = pBoard->GetDrawOrder();
    // Walking the draw order backwards meets the element drawn last, and so the topmost, first.
    for (auto it = arrOrder.rbegin(); it != arrOrder.rend(); ++it) {
        CPgInterface* pImpl = PgImplOf(*it);
        // The cast also yields null for a missing implementation, so the later calls are not
        // reached with one.
        if (dynamic_cast<CPgFaceIF*>(pImpl) == nullptr || pImpl->IsHidden() || pImpl->IsHitDisabled())
            continue;
        const int nCode = pImpl->HitTest(pt, 0, 0);
        if (nCode == kPgHitMotionButton || nCode == kPgHitShowHideButton || nCode == kPgHitButtonSeries) {
            if (pCode != nullptr)
                *pCode = nCode;
            return *it;
        }
    }
    return nullptr;
}

BOOL RunPgButtonClick(CPgBase* pButton, BOOL* pbHideShow)
{
    CPgInterface* pImpl = PgImplOf(pButton);
    // Cleared before the class is known, so motion buttons, series and elements that are no button
    // leave it FALSE.
    if (pbHideShow != nullptr)
        *pbHideShow = FALSE;
    if (auto* pMotion = dynamic_cast<CPgMotionButtonIF*>(pImpl)) {
        pMotion->OnClick();
        return TRUE;
    }
    if (auto* pHideShow = dynamic_cast<CPgHideShowButtonIF*>(pImpl)) {
        pHideShow->RunAction();
        if (pbHideShow != nullptr)
            *pbHideShow = TRUE;
        return TRUE;
    }
    if (auto* pSeries = dynamic_cast<CPgMotionButtonSeriesIF*>(pImpl)) {
        pSeries->OnClick();
        return TRUE;
    }
    return FALSE;
}
