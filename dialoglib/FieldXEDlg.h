#pragma once
// The modeless dialog that marks index entries in a host engine's document ("标记索引项"): the
// selected text becomes the main entry, and "标记" inserts an XE field for it. It stays open for
// further entries; the library keeps at most one, which goes when the library does.

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

class CFieldXEDlg : public CDialog {
public:
    static constexpr UINT IDD = 13007;
    // The longest code the dialog inserts, in UTF-16 units without the terminator.
    static constexpr int kMostCodeUnits = 1023;

    explicit CFieldXEDlg(void* pDocument) : CDialog(IDD), m_pDocument(pDocument) {}

    void* m_pDocument;  // the host's; only handed on

    // The XE code of the dialog's entries and options; FALSE, with the user told why, for an
    // empty main entry, an entry holding a quotation mark or backslash, or a code too long.
    BOOL BuildCode(CString& strCode);

    // The library's one dialog: made on the first call, given the latest document after.
    static CFieldXEDlg* GetInstance();
    static BOOL ShowInstance(void* pDocument);
    static void DestroyInstance();

protected:
    BOOL OnInitDialog() override;
    // "标记": inserts the code; the dialog stays open.
    void OnOK() override;
    // "取消" and Esc hide the dialog.
    void OnCancel() override;

private:
    void OnCrossReferenceChanged();
    void OnPageRangeChanged();
    void OnActivate(UINT nState, CWnd* pOther, BOOL bMinimized);
    void TakeSelection();
    CString ItemText(int nID) const;

    DECLARE_MESSAGE_MAP()
};
