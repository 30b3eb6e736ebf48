#pragma once
// The prompt that asks, when a sound or a movie goes onto a slide, how it starts in the show:
// by itself, on a click, or not at all (the insertion is cancelled).

#include "platform/ui/Dialog.h"

constexpr UINT kIddInsertMediaTip = 512;
constexpr UINT kIdcMediaTipIcon = 1564;
constexpr UINT kIdcMediaTipOnClick = 44100;
constexpr UINT kIdiMediaTip = 119;

// The prompt's answers.
constexpr int kMediaStartAutomatic = 0;
constexpr int kMediaStartOnClick = 1;
constexpr int kMediaStartCancelled = 2;

class CDlgInsertMediaTip : public CDialog {
public:
    explicit CDlgInsertMediaTip(CWnd* pParentWnd = nullptr);

    // kMediaStartCancelled until a button answers.
    int m_nResult = kMediaStartCancelled;

    void OnOK() override;
    void OnCancel() override;

private:
    void OnOnClick();

    DECLARE_MESSAGE_MAP()
};

// Runs the prompt modally: kMediaStartAutomatic, kMediaStartOnClick, or kMediaStartCancelled
// for "取消(&C)", the close box and Escape.
int AskMediaStart(CWnd* pParentWnd = nullptr);
