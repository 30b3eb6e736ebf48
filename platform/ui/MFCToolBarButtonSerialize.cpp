// The buttons' data in saved toolbars: written field by field, read back with every count
// checked, so a damaged value throws the archive's error instead of building nonsense.

#include <algorithm>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarMenuButton.h"
#include "platform/ui/MFCToolBarSizePickerButton.h"

namespace {
// The limit holds for each list by itself and is inclusive: a count of 0x1000 passes and 0x1001
// throws.
constexpr DWORD_PTR kMaxSavedItems = 0x1000;
// Menus nest a few levels; a value that nests deeper is damaged, and reading it on would
// overflow the stack.
constexpr int kMaxSavedNesting = 32;
// Kept per thread, so toolbars read on two threads at once do not add to each other's depth.
thread_local int g_nReadNesting = 0;  // the buttons being read, each inside the one before

// Counts a button being read for as long as it is read, the archive's error included.
class CReadNestingGuard {
public:
    // Throws before it counts. The destructor does not run for a guard whose constructor threw, so
    // the count stays balanced. With the limit at 32, the button at depth 32 is still read and one
    // nested inside it throws.
    CReadNestingGuard()
    {
        if (g_nReadNesting >= kMaxSavedNesting)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ++g_nReadNesting;
    }
    ~CReadNestingGuard() { --g_nReadNesting; }
    // A copied guard would count down twice for one count up.
    CReadNestingGuard(const CReadNestingGuard&) = delete;
    CReadNestingGuard& operator=(const CReadNestingGuard&) = delete;
};

// Widths and heights in pixels; a saved one past a screen's size is damaged, and laying it out
// would overflow the toolbar's coordinates.
constexpr int kMaxSavedButtonExtent = 0x8000;

// Zero is accepted; 0x7FFF is the largest value that passes and 0x8000 throws.
void CheckSavedExtent(int nExtent)
{
    if (nExtent < 0 || nExtent >= kMaxSavedButtonExtent)
        AfxThrowArchiveException(CArchiveException::badIndex);
}

// The count is checked before the caller's loop starts, so a damaged one cannot make it read and
// store items by the million.
DWORD_PTR ReadCheckedCount(CArchive& ar)
{
    const DWORD_PTR nCount = ar.ReadCount();
    if (nCount > kMaxSavedItems)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return nCount;
}
} // namespace

void LumoraWriteToolBarButton(CArchive& ar, CMFCToolBarButton& button)
{
    // The class name goes first because the reader must create the object before that object's
    // Serialize can take the rest. The name is part of the saved format: once a button class is
    // renamed, a toolbar saved under the old name fails with badClass.
    ar << CString(button.GetRuntimeClass()->m_lpszClassName);
    button.Serialize(ar);
}

CMFCToolBarButton* LumoraReadToolBarButton(CArchive& ar)
{
    // Lives until the function returns or throws, so it also covers the menu items that Serialize
    // reads by calling this function again.
    const CReadNestingGuard nesting;
    CString strClass;
    ar >> strClass;
    CRuntimeClass* pClass = CRuntimeClass::FromName(static_cast<LPCWSTR>(strClass));
    // The name comes from the archive and may belong to some other class; the cast below is valid
    // only after this check.
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMFCToolBarButton)))
        AfxThrowArchiveException(CArchiveException::badClass);
    auto* pButton = static_cast<CMFCToolBarButton*>(pClass->CreateObject());
    if (!pButton)
        AfxThrowArchiveException(CArchiveException::badClass);
    // Nobody else holds the button until it is returned, so a failed read deletes it here and
    // passes the same exception on.
    try {
        pButton->Serialize(ar);
    } catch (CException*) {
        delete pButton;
        throw;
    }
    return pButton;
}

// Both branches must keep the same fields in the same order, since nothing in the data marks where
// a field starts. m_bUserButton and m_bLocked are not stored. Derived classes call this first, so
// their own data follows it.
void CMFCToolBarButton::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_nID << m_nStyle << m_strText << static_cast<int>(m_bText) << static_cast<int>(m_bImage) << m_iImage;
        return;
    }
    int nText = 0, nImage = 0;
    ar >> m_nID >> m_nStyle >> m_strText >> nText >> nImage >> m_iImage;
    // Flags travel as int, and whatever non-zero value is read becomes TRUE.
    m_bText = nText != 0;
    m_bImage = nImage != 0;
    // The image follows the command in this run's collection.
    if (const int iDefault = CMFCToolBar::GetDefaultImage(m_nID); iDefault >= 0)
        m_iImage = iDefault;
}

void CMFCToolBarMenuButton::Serialize(CArchive& ar)
{
    CMFCToolBarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<int>(m_bMenuPaletteMode) << m_nPaletteRows << m_uiTearOffBarID << static_cast<int>(m_bMenuOnly)
           << static_cast<int>(m_bDrawDownArrow) << static_cast<int>(m_bMenuMode);
        // The items follow their count, each with its own class name, so a submenu inside the list
        // is written by the same recursion.
        ar.WriteCount(m_listCommands.size());
        for (CMFCToolBarButton* p : m_listCommands)
            LumoraWriteToolBarButton(ar, *p);
        return;
    }
    int nPalette = 0, nMenuOnly = 0, nArrow = 0, nMenuMode = 0;
    ar >> nPalette >> m_nPaletteRows >> m_uiTearOffBarID >> nMenuOnly >> nArrow >> nMenuMode;
    m_bMenuPaletteMode = nPalette != 0;
    // A saved row count of zero or less becomes 1.
    m_nPaletteRows = std::max(1, m_nPaletteRows);
    m_bMenuOnly = nMenuOnly != 0;
    m_bDrawDownArrow = nArrow != 0;
    m_bMenuMode = nMenuMode != 0;
    // Emptied first, so that reading into a button that already has items replaces them instead of
    // appending.
    ClearCommands();
    for (DWORD_PTR n = ReadCheckedCount(ar); n > 0; --n)
        m_listCommands.push_back(LumoraReadToolBarButton(ar));
}

void CMFCColorMenuButton::Serialize(CArchive& ar)
{
    CMFCToolBarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<UINT>(m_Color) << m_nColumns << m_strAutomaticButtonLabel << static_cast<UINT>(m_colorAutomatic)
           << m_strOtherButtonLabel << m_nVertDockColumns << m_nHorzDockRows;
        ar.WriteCount(m_Colors.size());
        for (COLORREF clr : m_Colors)
            ar << static_cast<UINT>(clr);
        return;
    }
    UINT nColor = 0, nAutomatic = 0;
    ar >> nColor >> m_nColumns >> m_strAutomaticButtonLabel >> nAutomatic >> m_strOtherButtonLabel >> m_nVertDockColumns >>
        m_nHorzDockRows;
    m_Color = nColor;
    m_colorAutomatic = nAutomatic;
    // Keeps at least one column, whatever was saved.
    m_nColumns = std::max(1, m_nColumns);
    m_Colors.clear();
    for (DWORD_PTR n = ReadCheckedCount(ar); n > 0; --n) {
        UINT clr = 0;
        ar >> clr;
        m_Colors.push_back(clr);
    }
}

void CMFCToolBarSizePickerButton::Serialize(CArchive& ar)
{
    CMFCToolBarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nMaxColumns << m_nMaxRows;
        return;
    }
    ar >> m_nMaxColumns >> m_nMaxRows;
    // Out-of-range limits are pulled in, not rejected: 0 becomes 1 and 50 becomes 32.
    m_nMaxColumns = std::clamp(m_nMaxColumns, 1, 32);
    m_nMaxRows = std::clamp(m_nMaxRows, 1, 32);
}

void CMFCToolBarComboBoxButton::Serialize(CArchive& ar)
{
    CMFCToolBarButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<UINT>(m_dwStyle) << m_iWidth << m_nDropDownHeight << m_iSelIndex << m_strEdit;
        ar.WriteCount(m_arrItems.size());
        // The item data is widened to a fixed 64-bit type, so the record has the same size in
        // 32-bit and 64-bit builds.
        for (const Item& item : m_arrItems)
            ar << item.strText << static_cast<unsigned long long>(item.dwData);
        return;
    }
    UINT nStyle = 0;
    ar >> nStyle >> m_iWidth >> m_nDropDownHeight >> m_iSelIndex >> m_strEdit;
    // The extents throw before the current items are cleared.
    CheckSavedExtent(m_iWidth);
    CheckSavedExtent(m_nDropDownHeight);
    m_dwStyle = nStyle;
    m_arrItems.clear();
    for (DWORD_PTR n = ReadCheckedCount(ar); n > 0; --n) {
        Item item;
        unsigned long long nData = 0;
        ar >> item.strText >> nData;
        item.dwData = static_cast<DWORD_PTR>(nData);
        m_arrItems.push_back(item);
    }
    // Runs after the items are read because it needs their count. With three items, a saved index
    // of 2 stays and 3 becomes -1, no selection; m_strEdit keeps its saved text either way.
    if (m_iSelIndex < -1 || m_iSelIndex >= GetCount())
        m_iSelIndex = -1;
}

void CMFCToolBarEditBoxButton::Serialize(CArchive& ar)
{
    CMFCToolBarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // GetContents takes the text from the live edit window if there is one, so what the user
        // has just typed is saved too.
        ar << static_cast<UINT>(m_dwStyle) << m_iWidth << GetContents();
        return;
    }
    UINT nStyle = 0;
    // The text goes into the member only; OnChangeParentWnd puts it into the window it creates.
    ar >> nStyle >> m_iWidth >> m_strContents;
    CheckSavedExtent(m_iWidth);
    m_dwStyle = nStyle;
}
