#pragma once
// A check button of the task pane drawn by the program: a small box picture (checked or not)
// and the text, on the bar background. It shows and toggles a flag that its owner keeps; a
// click tells the parent with WM_COMMAND and notification code 5.

#include <memory>

#include "platform/ui/Button.h"

class CImageList;

constexpr UINT kIdbShowButtonMarks = 441;
constexpr int kShowButtonMarkSize = 12;
constexpr COLORREF kShowButtonMarkMask = 0xFF0000;
constexpr UINT kShowButtonNotifyCode = 5;
constexpr int kShowButtonTextLeft = 20;

class CTaskpanShowButton : public CButton {
    DECLARE_DYNAMIC(CTaskpanShowButton)
public:
    // pbFlag is the flag shown and toggled; it outlives the button.
    explicit CTaskpanShowButton(BOOL* pbFlag);
    ~CTaskpanShowButton() override;
    CTaskpanShowButton(const CTaskpanShowButton&) = delete;
    CTaskpanShowButton& operator=(const CTaskpanShowButton&) = delete;

    BOOL GetFlag() const { return *m_pbFlag; }
    void DrawItem(LPDRAWITEMSTRUCT pDrawItemStruct) override;

protected:
    void OnClicked();
    // The look of the button at its size into pDC at 0, 0.
    void DrawFace(CDC* pDC, const CRect& rc);

    BOOL* m_pbFlag;                           // link: the owner keeps the flag
    std::unique_ptr<CImageList> m_pMarks;     // bitmap 441, made on first draw

    DECLARE_MESSAGE_MAP()
};
