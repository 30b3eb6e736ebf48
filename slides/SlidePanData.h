#pragma once
// The one data object behind the slide pages of the task pane: the lists those pages show
// (slide layouts, design templates, the colour schemes of the current slide's design, the
// transition effects), the current slide's transition settings and animation items, the
// large-preview flag of the design pages and the link to the pane window. It is not the pane:
// the page containers refresh it, the pages read it, and the requests it forwards to the
// custom animation page answer 0 while that page is absent.

#include <map>
#include <vector>

#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "plugins/transition/SlideTransitionRecord.h"
#include "slides/PageBuild.h"
#include "slides/PageRecords.h"

class CIntArray;

// One row of a pane list. The value's meaning depends on the list: a layout id, a template
// or scheme handle of the pane data (0: none), an effect id; 0 for group headings.
struct TaskPaneItem {
    int isGroupHeader = 0;
    CString name;
    int value = 0;
};

// The custom animation page's item list, as the pane data reaches it.
class CSlideActionListLink {
public:
    virtual ~CSlideActionListLink() = default;
    // Rebuilds the rows from the pane data's animation list.
    virtual void RecalcLayout() = 0;
    // -1, 0 or 1.
    virtual int GetAddMode() = 0;
    virtual void GetSelection(CIntArray* pIndexes) = 0;
    virtual int SelectItem(int nIndex, UINT nFlags) = 0;
    // 1 when the selection changed.
    virtual int SetSelection(const CIntArray* pIndexes) = 0;
};

// The task pane window, as the pane data reaches it: CTaskPane registers itself with
// SetTaskPane when its window is created; while no pane is set every request answers 0.
class CSlideTaskPaneLink {
public:
    virtual ~CSlideTaskPaneLink() = default;
    virtual BOOL HasLayoutPageWindow() = 0;
    // The pane's page-activation handler: the shown page refreshes itself.
    virtual void OnActivatePage() = 0;
    // Null while the custom animation page or its item list window does not exist.
    virtual CSlideActionListLink* GetSlideActionList() = 0;
    // The pane's "自动预览" flag: changes of a slide's transition or animation preview at once.
    virtual BOOL IsAutoPreview() = 0;
    // The pane's "插入新幻灯片时显示" flag: inserting a new slide shows the layout page.
    virtual BOOL IsShowLayoutOnNewSlide() = 0;
    // The pane shows the custom animation page.
    virtual BOOL IsAnimationPageActive() = 0;
};

using TaskPaneItemArray = CArray<TaskPaneItem, const TaskPaneItem&>;

class CSlidePanData {
public:
    // The default transition: no effect, advance on click, duration 100.
    CSlidePanData();
    // Frees the template paths, then the schemes, then the lists.
    virtual ~CSlidePanData();
    CSlidePanData(const CSlidePanData&) = delete;
    CSlidePanData& operator=(const CSlidePanData&) = delete;

    // Each appends to its list and returns the item's index.
    int AddLayout(const TaskPaneItem& item);
    // The pane data keeps a copy of the path; null lists an item of value 0 (no template).
    int AddTemplate(const CString& strName, const WCHAR* pszPath);
    int AddScheme(const CString& strName, const SXCOLORSCHEME& scheme);
    int AddTransition(const TaskPaneItem& item);
    // Frees every scheme's colours and empties the scheme list; their handles go stale.
    void ClearSchemes();

    // What an item's value stands for; null for 0 and for handles that are not (or no longer)
    // held.
    const WCHAR* GetTemplatePath(int nValue) const;
    const COLORREF* GetSchemeColors(int nValue) const;

    const SlideTransitionRecord& GetTransition() const { return m_transition; }
    SlideTransitionRecord& GetTransition() { return m_transition; }
    void SetTransition(const SlideTransitionRecord& transition) { m_transition = transition; }
    int GetLargePreview() const { return m_nLargePreview; }
    void SetLargePreview(int nLarge) { m_nLargePreview = nLarge; }

    // Set once, when the pane window has been created; the pane data never deletes it.
    void SetTaskPane(CSlideTaskPaneLink* pTaskPane) { m_pTaskPane = pTaskPane; }
    CSlideTaskPaneLink* GetTaskPane() const { return m_pTaskPane; }
    // The current slide's animation items; the custom animation page rebuilds its rows.
    void SetAnimationList(const std::vector<PageBuild*>* pList);
    // A page that goes away takes its list from the pane: the pane then shows no items.
    void ForgetAnimationList(const std::vector<PageBuild*>* pList);
    const std::vector<PageBuild*>* GetAnimationList() const { return m_pAnimationList; }
    // The pane's shown page refreshes itself, when the pane and its layout page exist.
    void RefreshTaskPane();

    // The pane's flags; FALSE while no pane is set.
    BOOL IsAutoPreview() const { return m_pTaskPane != nullptr && m_pTaskPane->IsAutoPreview(); }
    BOOL IsShowLayoutOnNewSlide() const
    {
        return m_pTaskPane != nullptr && m_pTaskPane->IsShowLayoutOnNewSlide();
    }
    BOOL IsAnimationPageActive() const
    {
        return m_pTaskPane != nullptr && m_pTaskPane->IsAnimationPageActive();
    }

    // Requests to the custom animation page's item list; each answers 0 without it.
    int IsAnimationChangeMode();
    int GetAnimationAddMode();
    // The count of selected items; pIndexes receives them (unchanged without the list).
    int GetSelectedAnimationItems(CIntArray* pIndexes);
    int SelectAnimationItem(int nIndex, UINT nFlags);
    int SetAnimationSelection(const CIntArray* pIndexes);
    // While the custom animation page is shown its list lays out and paints again (the rows
    // frame the items whose objects are selected).
    void RefreshAnimationList();

    TaskPaneItemArray LAYOUT;
    TaskPaneItemArray TEMPLATE;
    TaskPaneItemArray SCHEMES;
    TaskPaneItemArray TRANSITION;

private:
    CSlideActionListLink* GetActionList() const;
    static int AddItem(TaskPaneItemArray& list, const CString& strName, int nValue, int nGroupHeader);

    int m_nLargePreview = 0;
    CSlideTaskPaneLink* m_pTaskPane = nullptr;                   // link: the pane owns itself
    const std::vector<PageBuild*>* m_pAnimationList = nullptr;   // link: the slide owns its items
    SlideTransitionRecord m_transition;
    // The blocks item values stand for. Template handles are indexes + 1; scheme handles are
    // never reused, so a page still holding one after ClearSchemes finds nothing.
    std::vector<CString> m_arrTemplatePaths;
    std::map<int, SXCOLORSCHEME> m_schemeBlocks;
    int m_nNextSchemeHandle = 1;
};

// The single instance.
CSlidePanData* GetSlidePanData();

// Start-up: the layouts (EnumMorvath), the transitions (EnumTrans) and the design templates of
// the template folder; a library that cannot be bound is reported by the library manager and
// leaves its list empty. The second form fills the data given.
void FillSlidePanData();
void FillSlidePanData(CSlidePanData& data);
