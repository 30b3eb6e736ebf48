/*
 * Holds the target object and the build being edited for the effect option pages, and wraps access
 * to their controls by id. The control helpers go through the page's window, so they are of use
 * only while it exists. The number helpers carry typed text to stored units and back: ReadNumber
 * parses, TruncateScaled or SecondsToMilliseconds scales, and FormatScaled prints.
 */
#include "animation/SlideActionEffectPageBase.h"

#include <climits>
#include <cmath>

#include "animation/EffectTables.h"
#include "animation/ShowObjectTypes.h"
#include "animation/SXBuild.h"
#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "graphics/PropertyPageSupport.h"
#include "platform/base/Number.h"
#include "view/PageView.h"

CSlideActionEffectPageBase::CSlideActionEffectPageBase(const CDialogTemplate* pTemplate, CDrawableObj* pObject,
                                                       SXBuild* pBuild)
    : CPropertyPage(pTemplate), m_pObject(pObject), m_pBuild(pBuild)
{
    // pBuild must not be null here. The row is looked up once, so it does not follow a later
    // change of the effect's class or index.
    m_nEffectRow = FindEffect(pBuild->effect.GetClass(), pBuild->effect.GetIndex());
}

BOOL CSlideActionEffectPageBase::IsTextBoxObject(const CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    const int nType = pObject->GetTypeId();
    return nType == kShowTypeTextRect || nType == kShowTypeNoteText || nType == kShowTypePlaceholderText ? TRUE : FALSE;
}

CDrawableObj* CSlideActionEffectPageBase::FindBuildTarget(CDrawableObj* pObject, const SXBuild* pBuild)
{
    // The id stored in the build wins over the object passed in, which is returned only without an
    // active document or when the id finds nothing.
    if (CQLDoc* pDoc = GetActivePageDocument()) {
        if (CDrawableObj* pFound = pDoc->FindObjectById(pBuild->nObjectId))
            return pFound;
    }
    return pObject;
}

void CSlideActionEffectPageBase::ShowItem(UINT nId, BOOL bShow)
{
    property_pages::ShowControl(m_hWnd, nId, bShow);
}

void CSlideActionEffectPageBase::EnableItem(UINT nId, BOOL bEnable)
{
    property_pages::EnableControl(m_hWnd, nId, bEnable);
}

void CSlideActionEffectPageBase::MoveItemOnto(UINT nId, UINT nPlaceId)
{
    CWnd* pItem = GetDlgItem(static_cast<int>(nId));
    // A place without a size leaves the control where it is instead of shrinking it to nothing.
    const CRect rcPlace = property_pages::ControlRect(m_hWnd, nPlaceId);
    if (pItem == nullptr || rcPlace.IsRectEmpty())
        return;
    pItem->MoveWindow(&rcPlace);
}

CString CSlideActionEffectPageBase::GetItemText(UINT nId) const
{
    CString strText;
    GetDlgItemText(static_cast<int>(nId), strText);
    return strText;
}

BOOL CSlideActionEffectPageBase::HasItemFocus(UINT nId) const
{
    HWND hItem = ::GetDlgItem(m_hWnd, static_cast<int>(nId));
    HWND hFocus = ::GetFocus();
    // An editable combo box keeps the focus in its edit.
    return hItem != nullptr && hFocus != nullptr && (hFocus == hItem || ::IsChild(hItem, hFocus)) ? TRUE : FALSE;
}

namespace effect_page_fields {

namespace {
// Added after scaling, so it counts in target units: 0.29 * 100 gives 28.999999999999996 and
// becomes 29, while 28.9 still truncates to 28.
constexpr double kScaledTolerance = 1e-6;
} // namespace

double ReadNumber(const CString& strText)
{
    // Text that is no number reads as 0, and so do infinities and NaN, which would spoil later
    // arithmetic.
    const double dValue = _wtof(strText);
    return std::isfinite(dValue) ? dValue : 0.0;
}

double TruncateScaled(double dValue, double dScale)
{
    // The typed decimal is meant exactly: 32.3 s is 32300 ms, though 32.3 * 1000 falls just
    // short of it in binary.
    return std::trunc(dValue * dScale + kScaledTolerance);
}

int SecondsToMilliseconds(double dSeconds)
{
    const double dMs = TruncateScaled(dSeconds, 1000.0);
    // The negated test sends NaN to 0 along with zero and negatives. The cap comes before the cast
    // because casting a double beyond int range is undefined.
    if (!(dMs > 0.0))
        return 0;
    return dMs >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(dMs);
}

CString FormatScaled(double dValue, double dDivisor)
{
    CString strText;
    strText.Format(u"%.2f", dValue / dDivisor);
    return strText;
}

BOOL LooksNumeric(const CString& strText)
{
    for (int i = 0; i < strText.GetLength(); ++i) {
        const WCHAR ch = strText[i];
        if (ch == u' ' || ch == u'\t')
            continue;
        // The first non-blank character decides alone: "-" and "3 s" pass, "abc" and blank text
        // fail.
        return (ch >= u'0' && ch <= u'9') || ch == u'+' || ch == u'-' || ch == u'.' ? TRUE : FALSE;
    }
    return FALSE;
}

} // namespace effect_page_fields
