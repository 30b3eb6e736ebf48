#pragma once
// The colour dialog: ChooseColorW on a CHOOSECOLORW record and CColorDialog over it. The host's
// answer gives the colour chosen as its value (0x00BBGGRR) and may set custom colours with
// strings "custom=<index 0..15>,<0xBBGGRR>".

#include "platform/ui/CommonDialog.h"

struct CHOOSECOLORW {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;  // 16 colours
    DWORD Flags;
    LPARAM lCustData;
    LPCCHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
using CHOOSECOLOR = CHOOSECOLORW;
using LPCHOOSECOLORW = CHOOSECOLORW*;
// The 32-bit caller's record size; that and this record's size are accepted.
constexpr DWORD CHOOSECOLOR_SIZE_32 = 36;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SHOWHELP = 0x00000008;
constexpr DWORD CC_ENABLEHOOK = 0x00000010;
constexpr DWORD CC_ENABLETEMPLATE = 0x00000020;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

BOOL ChooseColorW(LPCHOOSECOLORW pcc);
inline BOOL ChooseColor(LPCHOOSECOLORW p) { return ChooseColorW(p); }

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    CHOOSECOLORW m_cc{};

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) { m_cc.rgbResult = clr; m_cc.Flags |= CC_RGBINIT; }
    // The custom colours every CColorDialog of the run shares (16, white at start).
    static COLORREF* GetSavedCustomColors();
};
