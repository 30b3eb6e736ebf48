#pragma once
// "位置及大小": where the binding area of an exam paper sits, its distances and size, the text
// on the binding line and the list of fill-in entries, edited on the page's own copy of the
// whole record. The list's context menu inserts, edits, removes and moves entries.

#include <memory>

#include "dialoglib/PaperBindRecords.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PropertySheet.h"

class CDlgSetPaperbind : public CPropertyPage {
public:
    static constexpr UINT IDD = 380;
    // The list's context menu and its commands.
    static constexpr UINT kMenuId = 158;
    static constexpr UINT kCmdInsert = 32800;
    static constexpr UINT kCmdModify = 32801;
    static constexpr UINT kCmdDelete = 32802;
    static constexpr UINT kCmdMoveUp = 32803;
    static constexpr UINT kCmdMoveDown = 32804;
    static constexpr UINT kCmdInsertLineBreak = 32805;

    // The page's record starts all zero.
    CDlgSetPaperbind();
    ~CDlgSetPaperbind() override;

    // Keeps the engine handle and copies the whole record in.
    void SetData(void* pEngine, const PAPERBIND_DATA* pRecord);
    // Copies the page's whole record out.
    void GetData(PAPERBIND_DATA* pRecord) const;

    // Carries out one of the context menu's commands on the entry at nSelected (-1: none).
    void RunListCommand(UINT nCommand, int nSelected);

protected:
    BOOL OnInitDialog() override;
    // Takes what the edits hold, as if each had just been left.
    void OnOK() override;

    void ShowLength(int nID, int nValue);
    void TakeLength(int nID, int& nTarget);
    int* LengthTarget(int nID);
    void ApplyPositionRule();
    void RefreshList();
    int ItemCount() const;
    void InsertEntry(int nAt, const PAPERBIND_ITEM& item);
    void RemoveEntry(int nAt);
    void SwapEntries(int nFirst, int nSecond);
    int SelectedEntry() const;
    HMENU MakeContextMenu(int nSelected) const;

    void OnLengthLeft(UINT nID);
    void OnPageLeft();
    void OnLineTextLeft();
    void OnPositionChosen();
    void OnAlignChosen();
    void OnPagesChosen();
    void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);

    std::unique_ptr<PAPERBIND_DATA> m_pRecord;
    void* m_pEngine = nullptr;  // the engine's handle, passed through
    CListCtrl m_list;
    // The list's last context menu, kept until the next one or the page goes.
    CMenu m_contextMenu;

    DECLARE_MESSAGE_MAP()
};
