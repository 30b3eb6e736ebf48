#pragma once
// The document password dialogs of a host engine: "密码" asks for the password of a protected
// document when it is opened, the page "安全性" sets it (typed twice) and hands it to the
// engine. The library neither keeps nor checks passwords; the engine does.

#include "dialoglib/PassWordText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/PropertySheet.h"

class CPassWordDlg : public CDialog {
public:
    static constexpr UINT IDD = 13035;

    CPassWordDlg() : CDialog(IDD) {}

    // After OK: the typed password in the ANSI code page.
    CPassWordAnsi m_password;

protected:
    // Centred, above every other window.
    BOOL OnInitDialog() override;
    // A character outside the ANSI code page is refused and the dialog stays.
    void OnOK() override;
    // The entry's text is wiped before the edit goes.
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};

class CPassWordPage : public CPropertyPage {
public:
    static constexpr UINT IDD = 13034;

    explicit CPassWordPage(void* pDocument) : CPropertyPage(IDD), m_pDocument(pDocument) {}

    // TRUE once the engine has been handed the password.
    BOOL HasHandedOn() const { return m_bHandedOn; }

protected:
    // Differing entries, a character outside the ANSI code page or a removal not confirmed
    // keep the sheet open; otherwise the password goes to the engine.
    BOOL OnApply() override;
    // Both entries' texts are wiped before the edits go.
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void* m_pDocument;  // the host's; only handed on
    BOOL m_bHandedOn = FALSE;
};
