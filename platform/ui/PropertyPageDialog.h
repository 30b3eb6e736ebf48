#pragma once
// A property page run on its own as a modal dialog: a frame captioned with the page's caption,
// the page inside it as a child made from its own template, OK and Cancel below. OK commits the
// page as its sheet's OK would (the page's check, then its apply; either may keep the dialog
// open); Cancel asks the page, then resets it. The page stays the caller's.

#include "platform/ui/Dialog.h"

class CPropertyPage;

class CPropertyPageDialog : public CDialog {
public:
    explicit CPropertyPageDialog(CPropertyPage& page, CWnd* pParentWnd = nullptr);
    CPropertyPageDialog(const CPropertyPageDialog&) = delete;
    CPropertyPageDialog& operator=(const CPropertyPageDialog&) = delete;
    ~CPropertyPageDialog() override;

    // IDOK or IDCANCEL; -1 when the page has no template.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CPropertyPage& GetPage() { return m_page; }

protected:
    // Builds the frame's template around the page's; FALSE without one.
    BOOL BuildFrame();

    CPropertyPage& m_page;
    CDialogTemplate m_frameTemplate;
    CDialogTemplate m_childTemplate;
};

// Runs the page in a CPropertyPageDialog.
INT_PTR RunPropertyPageModal(CPropertyPage& page, CWnd* pParentWnd = nullptr);
