#pragma once
// CStatic: the static control (text, rectangles and frames, bitmaps, icons, owner-drawn). It never
// takes the focus; with SS_NOTIFY it tells its parent about clicks (STN_CLICKED, STN_DBLCLK).

#include "platform/gdi/BitmapResource.h"
#include "platform/ui/Wnd.h"

constexpr DWORD SS_REALSIZECONTROL = 0x00000040;

// Registers the "Static" class (once).
void LumoraRegisterStaticClass();

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;

    BOOL Create(LPCWSTR pszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = IDC_STATIC);

    HBITMAP SetBitmap(HBITMAP hBitmap)
    {
        return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }
    HICON SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }
    HICON GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
};

// Registers the "Static" class (LumoraRegisterStandardControls calls it).
void LumoraRegisterStaticClass();
