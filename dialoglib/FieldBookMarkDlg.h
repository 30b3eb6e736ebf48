#pragma once
// The bookmark dialog of a host engine ("书签"): lists the document's bookmarks by name or by
// place, adds one at the selection, deletes one or selects the text it marks. It works on the
// document through the engine's entries; without them the list stays empty.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

class CFieldBookMarkDlg : public CDialog {
public:
    static constexpr UINT IDD = 13009;

    // One bookmark of the list.
    struct BMNODE {
        CString strName;
        int nPosition = 0;  // the start of its field in the document text
        int nFieldId = 0;   // the engine's id of its field
    };

    explicit CFieldBookMarkDlg(void* pDocument) : CDialog(IDD), m_pDocument(pDocument) {}

    // A name a bookmark may have: trimmed, not empty, of ASCII letters, of digits and "_" after
    // the first character, and of characters from U+0100 on.
    static BOOL IsValidName(const CString& strName);

protected:
    BOOL OnInitDialog() override;
    // Enter adds the typed bookmark when Add is enabled, else does nothing.
    void OnOK() override;

private:
    void FillList();
    void InsertSorted(BMNODE node);
    void UpdateButtons();
    int SelectedFieldId() const;
    CString EditText() const;
    void OnAdd();
    void OnDelete();
    void OnGoTo();
    void OnSelChange();

    void* m_pDocument;  // the host's; only handed on
    std::vector<BMNODE> m_arrNodes;

    DECLARE_MESSAGE_MAP()
};
