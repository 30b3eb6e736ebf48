/*
 * Keeps the rows that the pane's pages list apart from the data behind them: a template or scheme
 * row carries only an integer handle, which the getters turn back into a path or a colour array.
 * Calls for the custom animation page go through GetActionList, which asks the pane anew on each
 * call, so no pointer to that page's list is kept here. The animation list is borrowed as well,
 * and its owner has to call ForgetAnimationList before the list goes away.
 */
#include "slides/SlidePanData.h"

#include "framework/IntArray.h"

namespace slide_pan_data {

SlideTransitionRecord DefaultTransition()
{
    SlideTransitionRecord transition;
    transition.wEffect = 0;
    transition.wFlags = kTransFlagAdvanceOnClick;
    transition.wDuration = 100;
    transition.dwAdvanceTime = 0;
    transition.dwSoundFlags = 0;
    transition.nSoundFile = 0;
    return transition;
}

} // namespace slide_pan_data

CSlidePanData::CSlidePanData() : m_transition(slide_pan_data::DefaultTransition()) {}

CSlidePanData::~CSlidePanData()
{
    m_arrTemplatePaths.clear();
    ClearSchemes();
}

int CSlidePanData::AddItem(TaskPaneItemArray& list, const CString& strName, int nValue, int nGroupHeader)
{
    TaskPaneItem item;
    item.isGroupHeader = nGroupHeader;
    item.name = strName;
    item.value = nValue;
    return static_cast<int>(list.Add(item));
}

int CSlidePanData::AddLayout(const TaskPaneItem& item)
{
    return AddItem(LAYOUT, item.name, item.value, item.isGroupHeader);
}

int CSlidePanData::AddTemplate(const CString& strName, const WCHAR* pszPath)
{
    // The handle is the count after appending, so the first path gets 1 and sits at index 0; 0
    // stays free for the row without a template.
    int nHandle = 0;
    if (pszPath != nullptr) {
        m_arrTemplatePaths.emplace_back(pszPath);
        nHandle = static_cast<int>(m_arrTemplatePaths.size());
    }
    return AddItem(TEMPLATE, strName, nHandle, 0);
}

int CSlidePanData::AddScheme(const CString& strName, const SXCOLORSCHEME& scheme)
{
    // The counter runs on across ClearSchemes: once handles 1 to 3 are cleared, the next scheme
    // gets 4.
    const int nHandle = m_nNextSchemeHandle++;
    m_schemeBlocks[nHandle] = scheme;
    return AddItem(SCHEMES, strName, nHandle, 0);
}

int CSlidePanData::AddTransition(const TaskPaneItem& item)
{
    return AddItem(TRANSITION, item.name, item.value, item.isGroupHeader);
}

void CSlidePanData::ClearSchemes()
{
    // Blocks and rows go together, so no listed row is left with a handle that finds nothing.
    m_schemeBlocks.clear();
    SCHEMES.RemoveAll();
}

const WCHAR* CSlidePanData::GetTemplatePath(int nValue) const
{
    // With three paths held, handle 3 reads index 2, while 4 and -1 give null.
    if (nValue <= 0 || static_cast<size_t>(nValue) > m_arrTemplatePaths.size())
        return nullptr;
    return m_arrTemplatePaths[static_cast<size_t>(nValue) - 1].GetString();
}

const COLORREF* CSlidePanData::GetSchemeColors(int nValue) const
{
    const auto it = m_schemeBlocks.find(nValue);
    return it != m_schemeBlocks.end() ? it->second.colors : nullptr;
}

void CSlidePanData::SetAnimationList(const std::vector<PageBuild*>* pList)
{
    // Stored before the layout call, because RecalcLayout rebuilds its rows from this pointer.
    m_pAnimationList = pList;
    if (CSlideActionListLink* pActionList = GetActionList())
        pActionList->RecalcLayout();
}

void CSlidePanData::ForgetAnimationList(const std::vector<PageBuild*>* pList)
{
    // A list is dropped only while it is the current one; if another page has already set its own,
    // that one stays.
    if (pList != nullptr && m_pAnimationList == pList)
        SetAnimationList(nullptr);
}

void CSlidePanData::RefreshTaskPane()
{
    if (m_pTaskPane != nullptr && m_pTaskPane->HasLayoutPageWindow())
        m_pTaskPane->OnActivatePage();
}

CSlideActionListLink* CSlidePanData::GetActionList() const
{
    return m_pTaskPane != nullptr ? m_pTaskPane->GetSlideActionList() : nullptr;
}

void CSlidePanData::RefreshAnimationList()
{
    if (!IsAnimationPageActive())
        return;
    if (CSlideActionListLink* pList = GetActionList())
        pList->RecalcLayout();
}

int CSlidePanData::IsAnimationChangeMode()
{
    CSlideActionListLink* pList = GetActionList();
    // Only add mode 1 counts; -1 answers 0 here, though GetAnimationAddMode passes it on.
    return pList != nullptr && pList->GetAddMode() > 0 ? 1 : 0;
}

int CSlidePanData::GetAnimationAddMode()
{
    CSlideActionListLink* pList = GetActionList();
    return pList != nullptr ? pList->GetAddMode() : 0;
}

int CSlidePanData::GetSelectedAnimationItems(CIntArray* pIndexes)
{
    CSlideActionListLink* pList = GetActionList();
    if (pList == nullptr || pIndexes == nullptr)
        return 0;
    // Emptied first, so the returned count covers this selection alone.
    pIndexes->RemoveAll();
    pList->GetSelection(pIndexes);
    return pIndexes->GetSize();
}

int CSlidePanData::SelectAnimationItem(int nIndex, UINT nFlags)
{
    CSlideActionListLink* pList = GetActionList();
    return pList != nullptr ? pList->SelectItem(nIndex, nFlags) : 0;
}

int CSlidePanData::SetAnimationSelection(const CIntArray* pIndexes)
{
    CSlideActionListLink* pList = GetActionList();
    return pList != nullptr && pIndexes != nullptr ? pList->SetSelection(pIndexes) : 0;
}

CSlidePanData* GetSlidePanData()
{
    static CSlidePanData s_data;
    return &s_data;
}
