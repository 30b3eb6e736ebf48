#pragma once
// The index page of a host engine ("索引"): columns, right-aligned page numbers and their tab
// leader, built into an INDEX field code that the export hands back.

#include "platform/base/String.h"
#include "platform/ui/PropertySheet.h"

// Fills a tab leader list: "（无）" and samples of full stops, hyphens, low lines and middle dots.
void FillFieldLeaderList(HWND hList);

class CFieldIndexPage : public CPropertyPage {
public:
    static constexpr UINT IDD = 13008;
    static constexpr int kMostColumns = 10;

    CFieldIndexPage() : CPropertyPage(IDD) {}

    int m_nColumns = 2;     // 1 .. kMostColumns
    int m_bRightAlign = 1;  // page numbers right-aligned
    int m_nLeader = 1;      // index into the leader list

    // After OK: the INDEX field code.
    CString m_strCode;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void OnColumnsLeft();
    void OnRightAlign();
    void OnLeaderChosen();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItem);

    DECLARE_MESSAGE_MAP()
};
