#pragma once
// The pinyin dictionary manager: the host's dictionary in a virtual list, a character and its
// reading typed with buttons for the toned vowels, and the reading added, changed or deleted.
// Mode 1 cannot add or delete; mode 2, the mode of the exports, only adds and answers a
// reading; any other mode does everything.

#include <array>
#include <memory>

#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

class CButtonST;
struct NMHDR;

class CDlgPinYinManage : public CDialog {
public:
    static constexpr UINT IDD = 13036;
    static constexpr int kVowelButtons = 30;
    CDlgPinYinManage();
    ~CDlgPinYinManage() override;

    int m_nMode = 0;
    // Links to the caller's character and its pinyin buffer of 11 units; either may be null.
    WCHAR* m_pChar = nullptr;
    WCHAR* m_pPinYin = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnGetDispInfo(NMHDR* pNotify, LRESULT* pResult);
    void OnItemClicked(NMHDR* pNotify, LRESULT* pResult);
    void OnVowel(UINT nID);
    void OnCharChanged();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowMode();
    void SetUpList();
    int SelectedItem() const;
    void SelectItem(int nItem);
    CString ItemText(int nID) const;
    // Whether the host's dictionary may hold the character.
    bool IsAccepted(const CString& strChar) const;
    // A message of the library, and the focus to the edit that needs mending.
    void Refuse(UINT nText, int nFocus);

    CFont m_font;
    std::array<std::unique_ptr<CButtonST>, kVowelButtons> m_arrVowels;
};
