#pragma once
// What every page of the effect options sheet shares: the target object, the build being
// edited (the sheet's working copy) and the effect's row in the effect table, and small
// helpers over the page's controls. Each page writes the build as the user changes a control.

#include "platform/ui/PropertySheet.h"

class CDialogTemplate;
class CDrawableObj;
struct SXBuild;

class CSlideActionEffectPageBase : public CPropertyPage {
public:
    CSlideActionEffectPageBase(const CDialogTemplate* pTemplate, CDrawableObj* pObject, SXBuild* pBuild);

    SXBuild* GetBuild() const { return m_pBuild; }
    CDrawableObj* GetTargetObject() const { return m_pObject; }
    // -1 when the effect is not in the effect table.
    int GetEffectRow() const { return m_nEffectRow; }

    // Whether the object is a text box (a text frame, note text or placeholder text).
    static BOOL IsTextBoxObject(const CDrawableObj* pObject);
    // The object the build names in the active document, else the object the sheet was given.
    static CDrawableObj* FindBuildTarget(CDrawableObj* pObject, const SXBuild* pBuild);

protected:
    BOOL IsTextBoxTarget() const { return IsTextBoxObject(m_pObject); }
    void ShowItem(UINT nId, BOOL bShow);
    void EnableItem(UINT nId, BOOL bEnable);
    BOOL IsItemChecked(UINT nId) const { return IsDlgButtonChecked(static_cast<int>(nId)) == BST_CHECKED; }
    void CheckItem(UINT nId, BOOL bCheck) { CheckDlgButton(static_cast<int>(nId), bCheck ? BST_CHECKED : BST_UNCHECKED); }
    // Puts a control where another one is, in its size.
    void MoveItemOnto(UINT nId, UINT nPlaceId);
    CString GetItemText(UINT nId) const;
    // Whether the control has the focus: OK then takes a field that writes when left.
    BOOL HasItemFocus(UINT nId) const;
    void SetItemText(UINT nId, LPCWSTR pszText) { SetDlgItemText(static_cast<int>(nId), pszText); }

    CDrawableObj* m_pObject;  // the target, a link
    SXBuild* m_pBuild;        // the working copy, a link
    int m_nEffectRow = -1;
};

// Number fields of the pages: text read as a number (0 when it is none) and values shown as
// "%.2f" of value / divisor.
namespace effect_page_fields {
double ReadNumber(const CString& strText);
// trunc(x * scale) of a typed decimal, without the binary rounding that cuts it below.
double TruncateScaled(double dValue, double dScale);
// trunc(max(0, x * 1000)), kept within the positive int range.
int SecondsToMilliseconds(double dSeconds);
CString FormatScaled(double dValue, double dDivisor);
// Whether the text starts like a number (after blanks): a digit, a sign or a point.
BOOL LooksNumeric(const CString& strText);
} // namespace effect_page_fields
