// The trigger group of the "计时" page: in the click sequence, or on a click on an object of
// the current slide.

#include "animation/SlideActionEffectPage2.h"

#include "animation/SlideActionEffectPageIds.h"
#include "animation/SXBuild.h"
#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

// Leaves the list empty when there is no active document or its current page container is not a
// CRichTextObj. The item data are plain pointers the combo does not own, so the objects must
// outlive their use here. OnInitDialog fills the list once; later refreshes only move the
// selection.
void CSlideActionEffectPage2::FillTriggerObjects()
{
    m_triggerObjects.ResetContent();
    CQLDoc* pDoc = GetActivePageDocument();
    auto* pContainer = pDoc != nullptr ? dynamic_cast<CRichTextObj*>(pDoc->GetCurrentPageContainer()) : nullptr;
    if (pContainer == nullptr)
        return;
    (void)EnumCurrentPageObjects(
        [](const WCHAR* pszName, CDrawableObj* pObject, const WCHAR*, void* pUser) {
            auto* pCombo = static_cast<CComboBox*>(pUser);
            const int nEntry = pCombo->AddString(pszName);
            pCombo->SetItemData(nEntry, reinterpret_cast<DWORD_PTR>(pObject));
            return 1;
        },
        &m_triggerObjects, pContainer);
}

// Null when nothing is selected, as with an empty list; callers must check.
CDrawableObj* CSlideActionEffectPage2::GetSelectedTriggerObject() const
{
    const int nEntry = m_triggerObjects.GetCurSel();
    return nEntry >= 0 ? reinterpret_cast<CDrawableObj*>(m_triggerObjects.GetItemData(nEntry)) : nullptr;
}

// Example: with listed ids 3, 7 and 9, an nStart of 7 selects entry 1, checks the object-click
// button and enables the combo. A negative nStart is a start kind: the first entry is shown, but
// the combo is disabled.
void CSlideActionEffectPage2::RefreshTriggerGroup()
{
    const LONG nStart = m_pBuild->effect.nStart;
    // A trigger object that is not on the slide shows the first object; the trigger stays
    // until the user chooses.
    int nSelect = m_triggerObjects.GetCount() > 0 ? 0 : -1;
    for (int i = 0; nStart > 0 && i < m_triggerObjects.GetCount(); ++i) {
        auto* pObject = reinterpret_cast<CDrawableObj*>(m_triggerObjects.GetItemData(i));
        if (pObject != nullptr && pObject->GetObjectId() == nStart) {
            nSelect = i;
            break;
        }
    }
    m_triggerObjects.SetCurSel(nSelect);
    const BOOL bTrigger = nStart >= 0;
    CheckRadioButton(IDC_TIMING_IN_SEQUENCE, IDC_TIMING_ON_OBJECT_CLICK,
                     static_cast<int>(bTrigger ? IDC_TIMING_ON_OBJECT_CLICK : IDC_TIMING_IN_SEQUENCE));
    m_triggerObjects.EnableWindow(bTrigger);
}

// Overwrites the object id, so the earlier trigger is forgotten and the list goes back to its
// first entry.
void CSlideActionEffectPage2::OnInSequence()
{
    m_pBuild->effect.nStart = kStartOnClick;
    SelectStart();
    RefreshTriggerGroup();
}

void CSlideActionEffectPage2::OnObjectClickTrigger()
{
    // An existing trigger is kept, even when its object is not in the list. Without a usable
    // object nStart stays negative, and the refresh moves the radio button back to the sequence.
    if (m_pBuild->effect.nStart < 0) {
        CDrawableObj* pObject = GetSelectedTriggerObject();
        if (pObject != nullptr && pObject->GetObjectId() >= 0)
            m_pBuild->effect.nStart = pObject->GetObjectId();
    }
    SelectStart();
    RefreshTriggerGroup();
}

// Storing the id rather than the pointer lets RefreshTriggerGroup find the object again by its id.
void CSlideActionEffectPage2::OnTriggerObjectChosen()
{
    if (CDrawableObj* pObject = GetSelectedTriggerObject())
        m_pBuild->effect.nStart = pObject->GetObjectId();
    SelectStart();
    RefreshTriggerGroup();
}
