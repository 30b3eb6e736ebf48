/*
 * Makes a toolbar button's combo window from a runtime class chosen by the caller. The class
 * pointer and dropped width travel with the button through copying and archiving, CreateCombo
 * turns them into a window, and OnChangeParentWnd then lets a box with its own list fill it.
 */
#include "app/ToolBarComboBoxButtonEx.h"

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_SERIAL(CToolBarComboBoxButtonEx, CMFCToolBarComboBoxButton, 1)

CToolBarComboBoxButtonEx::CToolBarComboBoxButtonEx(CRuntimeClass* pComboClass, UINT uiID, int iImage, DWORD dwStyle,
                                                   int iWidth)
    : CMFCToolBarComboBoxButton(uiID, iImage, dwStyle, iWidth), m_pComboClass(pComboClass)
{
}

void CToolBarComboBoxButtonEx::CopyFrom(const CMFCToolBarButton& src)
{
    // A source of another button type leaves the class and width as they were; only the base part
    // is copied.
    if (const auto* pSrc = dynamic_cast<const CToolBarComboBoxButtonEx*>(&src); pSrc != nullptr && pSrc != this) {
        m_pComboClass = pSrc->m_pComboClass;
        m_nDroppedWidth = pSrc->m_nDroppedWidth;
    }
    CMFCToolBarComboBoxButton::CopyFrom(src);
}

void CToolBarComboBoxButtonEx::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The class is stored by name because its address holds only for the running process. An
        // empty name stands for no class, and reading must keep this order: name, width, base
        // data.
        const CString strClass(m_pComboClass != nullptr ? m_pComboClass->m_lpszClassName : "");
        ar << strClass << m_nDroppedWidth;
    } else {
        CString strClass;
        ar >> strClass >> m_nDroppedWidth;
        m_pComboClass = strClass.IsEmpty() ? nullptr : CRuntimeClass::FromName(static_cast<LPCWSTR>(strClass));
        // A saved class that is no combo box makes no window.
        if (m_pComboClass != nullptr && !m_pComboClass->IsDerivedFrom(RUNTIME_CLASS(CComboBox)))
            m_pComboClass = nullptr;
    }
    CMFCToolBarComboBoxButton::Serialize(ar);
}

CComboBox* CToolBarComboBoxButtonEx::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    if (m_pComboClass == nullptr)
        return nullptr;
    auto* pCombo = dynamic_cast<CComboBox*>(m_pComboClass->CreateObject());
    if (pCombo == nullptr)
        return nullptr;
    // The owner-draw style is what makes Windows ask the box to draw its items.
    if (!pCombo->Create(m_dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_CHILD | WS_VISIBLE, rect, pWndParent,
                        m_nID)) {
        // Until Create succeeds no one else holds the box, so it is deleted here.
        delete pCombo;
        return nullptr;
    }
    if (m_nDroppedWidth > 0)
        pCombo->SetDroppedWidth(static_cast<UINT>(m_nDroppedWidth));
    return pCombo;
}

void CToolBarComboBoxButtonEx::OnChangeParentWnd(CWnd* pWndParent)
{
    // The base call comes first because the box looked up below must belong to the new parent.
    CMFCToolBarComboBoxButton::OnChangeParentWnd(pWndParent);
    // The button's own (empty) items were put into the window; a box with its own list
    // builds it now.
    if (auto* pOwnList = dynamic_cast<COwnListComboBox*>(GetComboBox()); pOwnList != nullptr && GetCount() == 0)
        pOwnList->FillList();
}
