#pragma once
// The child dialog that chooses between a typed number and one of the board's variables. It
// sits on a placeholder of its page and tells the page of every change (kVarChangedMessage,
// lParam the child).

#include <vector>

#include "dialoglib/HostCallbacks.h"
#include "platform/base/Rect.h"
#include "platform/ui/Dialog.h"

constexpr UINT kVarChangedMessage = WM_USER + 1000;
constexpr int kMostListedVariables = 2048;

// Creates a child dialog on the placeholder nIDPlaceholder of pParent: shown, its top-left
// corner on the placeholder's.
BOOL CreateChildAtPlaceholder(CDialog& child, UINT nIDTemplate, CWnd* pParent, UINT nIDPlaceholder);

class CDlgVar : public CDialog {
public:
    static constexpr UINT IDD = 1579;
    enum Mode { kTyped = 0, kVariable = 1 };

    CDlgVar() : CDialog(IDD) {}

    // pRecord null: a fresh record. pCurrent: the element being edited (null: every variable).
    BOOL Init(CWnd* pParent, UINT nIDPlaceholder, void* pBoard, const PGVARPARAM* pRecord, void* pCurrent);
    // The working record, its variable cleared when the number was chosen.
    PGVARPARAM GetPlainResult() const;
    // The enumerator's record of a listed variable, or null.
    const PGVARPARAM* FindListed(const void* hVariable) const;
    int GetListedCount() const { return m_nListed; }
    const PGVARPARAM& GetWorkingRecord() const { return m_record; }

protected:
    BOOL OnInitDialog() override;
    // A child on a page never ends by itself: the page's sheet takes OK and Cancel.
    void OnOK() override {}
    void OnCancel() override {}
    void OnTyped();
    void OnVariable();
    void OnVariableChosen();
    void OnNumberChanged();
    DECLARE_MESSAGE_MAP()

private:
    void FillVariables();
    void ShowMode();
    void NotifyParent();
    HWND List() const;
    int Selected() const;
    void* EntryVariable(int nEntry) const;

    void* m_pBoard = nullptr;
    void* m_pCurrent = nullptr;
    PGVARPARAM m_record;
    int m_nMode = kTyped;
    int m_nListed = 0;
    std::vector<PGVARPARAM> m_arrListed = std::vector<PGVARPARAM>(kMostListedVariables);
};
