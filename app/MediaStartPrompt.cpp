/*
 * Builds a small modal prompt from an in-memory template and turns the button that closes it into
 * one of three kMediaStart values. Each handler ends the dialog through its base class and records
 * the answer in m_nResult, which AskMediaStart reads once DoModal returns.
 */
#include "app/MediaStartPrompt.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace media_start_prompt {

const CDialogTemplate& InsertMediaTipTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"媒体播放提示", 236, 64);
        d.AddControl(u"Static", u"#119", kIdcMediaTipIcon, SS_ICON, 10, 10, 20, 20);
        d.AddLabel(u"您希望在幻灯片放映时如何开始播放媒体?", IDC_STATIC, 40, 14, 188, 10);
        d.AddDefPushButton(u"自动(&A)", IDOK, 40, 40, 56, 14);
        d.AddPushButton(u"在单击时(&H)", kIdcMediaTipOnClick, 104, 40, 56, 14);
        d.AddPushButton(u"取消(&C)", IDCANCEL, 168, 40, 56, 14);
        return d;
    }();
    return t;
}

// The initializer registers the template as a side effect; the pointer stays valid because the
// template is a function-local static.
const bool g_bTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddInsertMediaTip, &InsertMediaTipTemplate());
    return true;
}();

} // namespace media_start_prompt

BEGIN_MESSAGE_MAP(CDlgInsertMediaTip, CDialog)
    ON_BN_CLICKED(kIdcMediaTipOnClick, OnOnClick)
END_MESSAGE_MAP()

CDlgInsertMediaTip::CDlgInsertMediaTip(CWnd* pParentWnd)
    : CDialog(&media_start_prompt::InsertMediaTipTemplate(), pParentWnd)
{
    (void)media_start_prompt::g_bTemplateRegistered;
}

void CDlgInsertMediaTip::OnOK()
{
    CDialog::OnOK();
    m_nResult = kMediaStartAutomatic;
}

// Ends the dialog through the base OnOK just as the automatic button does, so only m_nResult tells
// the two answers apart.
void CDlgInsertMediaTip::OnOnClick()
{
    CDialog::OnOK();
    m_nResult = kMediaStartOnClick;
}

void CDlgInsertMediaTip::OnCancel()
{
    CDialog::OnCancel();
    m_nResult = kMediaStartCancelled;
}

int AskMediaStart(CWnd* pParentWnd)
{
    CDlgInsertMediaTip dlg(pParentWnd);
    // A prompt that could not be shown inserts nothing.
    if (dlg.DoModal() == -1)
        return kMediaStartCancelled;
    return dlg.m_nResult;
}
