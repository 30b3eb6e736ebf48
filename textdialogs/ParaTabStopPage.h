#pragma once
// The tab-stop page "制表位": the stops of a paragraph and its default stop, set, cleared and
// cleared all on the page's own copy of a TABSTOPLIST. The positions cleared in this run are
// listed for information.

#include <vector>

#include "platform/ui/PropertySheet.h"
#include "textdialogs/FormatDialogRecords.h"

class CParaTabStopPage : public CPropertyPage {
public:
    CParaTabStopPage();

    void SetTabStops(const TABSTOPLIST& list) { m_list = list; }
    const TABSTOPLIST& GetTabStops() const { return m_list; }
    BOOL OnInitDialog() override;

    // The stops before the end mark.
    int GetStopCount() const;
    BOOL IsFull() const { return m_list.arrStops[kTabStopCapacity - 1].nPosition != kTabStopEnd; }
    int GetCurrent() const { return m_nCurrent; }
    const std::vector<int>& GetCleared() const { return m_arrCleared; }

    static constexpr int kDefaultStep = 50;
    static constexpr int kDefaultWrap = 1000000;

protected:
    void ShowPage();
    void ShowDefault();
    void AddCleared(int nPosition);
    void RemoveStop(int nIndex);
    int FirstChecked(UINT nFirstId) const;

    void OnStopChosen();
    void OnKindClicked(UINT nID);
    void OnDefaultLeft();
    void OnDefaultSpin(NMHDR* pNotify, LRESULT* pResult);
    void OnSet();
    void OnClear();
    void OnClearAll();

    TABSTOPLIST m_list{};
    // -1 until the page first shows the list.
    int m_nCurrent = -1;
    // Ascending, each once.
    std::vector<int> m_arrCleared;

    DECLARE_MESSAGE_MAP()
};

// The tab-stop sheet with its caption over the page given: the list copied in, and back on OK.
int RunTabStopSheet(TABSTOPLIST* pList, const CString& strCaption, CParaTabStopPage& page);
