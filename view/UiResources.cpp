/*
 * Collects colours, metrics, fonts, cursors and GDI objects into one record that GetUiResources
 * builds on its first call. The constructor runs every step in turn; UpdateSysColors and
 * UpdateMetrics can run again later to refresh their part. Objects made here are deleted through
 * DeleteOwned, while the system brushes, the stock font and the cursors are only borrowed.
 * UpdateSysColors replaces the pens, so a pen handle must not be kept across that call.
 */
#include "view/UiResources.h"

#include <cstring>

#include "platform/base/System.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

COLORREF g_clrBtnText = 0;
COLORREF g_clrBtnShadow = 0;
COLORREF g_clrBtnFace = 0;
COLORREF g_clrBtnHighlight = 0;

namespace ui_resources {

// Rows of the four 8 x 8 dither patterns (a 1 bit takes the background colour).
constexpr WORD kDitherPatterns[kUiPatternBrushCount][8] = {
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},
    {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA},
    {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD},
};

constexpr int kWindows4Version = 1023;
// A negative height asks for the character height without internal leading; a positive one would
// mean the cell height.
constexpr LONG kInterfaceFontHeight = -16;
constexpr LONG kNumberFontHeight = -9;

// Each WORD is one row, as CreateBitmap wants rows aligned to 16 bits. The bitmap can go as soon
// as the brush exists, since the brush keeps its own copy.
HBRUSH MakePatternBrush(const WORD (&rows)[8])
{
    HBITMAP hBitmap = ::CreateBitmap(8, 8, 1, 1, rows);
    if (hBitmap == nullptr)
        return nullptr;
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    ::DeleteObject(hBitmap);
    return hBrush;
}

// Nulling the handle through the reference makes a second call harmless, so Release can be called
// before the destructor calls it again.
template <typename THandle>
void DeleteOwned(THandle& h)
{
    if (h != nullptr)
        ::DeleteObject(h);
    h = nullptr;
}

// Starts from the stock font's description so that its character set, pitch and other traits carry
// over, then changes the size, the weight and, if given, the face. Null when the stock font cannot
// be had or read. The caller owns the result.
HFONT MakeFontFromStock(int nStock, LONG lHeight, LONG lWeight, const WCHAR* pszFace)
{
    HGDIOBJ hStock = ::GetStockObject(nStock);
    if (hStock == nullptr)
        return nullptr;
    LOGFONTW lf{};
    if (::GetObjectW(hStock, sizeof(lf), &lf) == 0)
        return nullptr;
    lf.lfHeight = lHeight;
    lf.lfWidth = 0;
    lf.lfWeight = lWeight;
    if (pszFace != nullptr) {
        // The name and its terminating zero must fit the 32 units of lfFaceName; the memset
        // supplies the zero.
        const size_t nUnits = std::char_traits<WCHAR>::length(pszFace);
        std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
        std::memcpy(lf.lfFaceName, pszFace, nUnits * sizeof(WCHAR));
    }
    return ::CreateFontIndirectW(&lf);
}

} // namespace ui_resources

// ReadVersion has to come before MakeFonts, which chooses a stock font by m_bWin95.
UiResources::UiResources()
{
    ReadVersion();
    MakePatternBrushes();
    m_hbrFace = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    UpdateSysColors();
    UpdateMetrics();
    MakeFonts();
    LoadCursors();
}

UiResources::~UiResources()
{
    Release();
}

// If the query fails, the version stays 0 and every flag FALSE.
void UiResources::ReadVersion()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!::GetVersionExW(&info))
        return;
    // Version 5.1 gives 0x50001.
    m_nWinVersion = static_cast<int>((info.dwMajorVersion << 16) | (info.dwMinorVersion & 0xFFFF));
    m_bWin32s = info.dwPlatformId == VER_PLATFORM_WIN32s;
    m_bWin4 = m_nWinVersion > ui_resources::kWindows4Version;
    m_bNotWin4 = !m_bWin4;
    m_bWin95 = info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS;
    m_bWinNT = info.dwPlatformId == VER_PLATFORM_WIN32_NT;
    m_bWin2000 = m_bWinNT && info.dwMajorVersion == 5 && info.dwMinorVersion == 0;
    // Any 5.x above 5.0 counts here, so 5.2 sets it too.
    m_bWinXP = m_bWinNT && info.dwMajorVersion == 5 && info.dwMinorVersion != 0;
}

void UiResources::MakePatternBrushes()
{
    for (int i = 0; i < kUiPatternBrushCount; ++i)
        m_arrPatternBrushes[i] = ui_resources::MakePatternBrush(ui_resources::kDitherPatterns[i]);
}

void UiResources::DeletePens()
{
    for (HPEN* pPen : {&m_hpenDotted, &m_hpenBtnHighlight, &m_hpenBtnShadow, &m_hpenWindowFrame, &m_hpenBtnText,
                       &m_hpenBtnFace, &m_hpenWindowText, &m_hpenWindow})
        ui_resources::DeleteOwned(*pPen);
}

void UiResources::UpdateSysColors()
{
    m_clrBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBtnHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBtnText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrWindowFrame = ::GetSysColor(COLOR_WINDOWFRAME);
    m_clrWindow = ::GetSysColor(COLOR_WINDOW);
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrScrollBar = ::GetSysColor(COLOR_SCROLLBAR);
    g_clrBtnText = m_clrBtnText;
    g_clrBtnShadow = m_clrBtnShadow;
    g_clrBtnFace = m_clrBtnFace;
    g_clrBtnHighlight = m_clrBtnHighlight;

    m_hbrBtnFace = ::GetSysColorBrush(COLOR_BTNFACE);
    m_hbrHighlight = ::GetSysColorBrush(COLOR_HIGHLIGHT);
    m_hbrWindow = ::GetSysColorBrush(COLOR_WINDOW);
    m_hbrWindowFrame = ::GetSysColorBrush(COLOR_WINDOWFRAME);

    // The old pens must go first, or their handles would be lost when the fields are overwritten.
    // On the first run they are all null.
    DeletePens();
    // A dotted style needs a pen no wider than one pixel; width 0 gives that under any mapping.
    m_hpenDotted = ::CreatePen(PS_DOT, 0, m_clrWindowText);
    m_hpenBtnHighlight = ::CreatePen(PS_SOLID, 1, m_clrBtnHighlight);
    m_hpenBtnShadow = ::CreatePen(PS_SOLID, 1, m_clrBtnShadow);
    m_hpenWindowFrame = ::CreatePen(PS_SOLID, 1, m_clrWindowFrame);
    m_hpenBtnText = ::CreatePen(PS_SOLID, 1, m_clrBtnText);
    m_hpenBtnFace = ::CreatePen(PS_SOLID, 1, m_clrBtnFace);
    m_hpenWindowText = ::CreatePen(PS_SOLID, 1, m_clrWindowText);
    m_hpenWindow = ::CreatePen(PS_SOLID, 1, m_clrWindow);
}

void UiResources::UpdateMetrics()
{
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cxIcon = ::GetSystemMetrics(SM_CXICON);
    m_cxBorder2 = ::GetSystemMetrics(SM_CXBORDER) * 2;
    m_cyBorder2 = ::GetSystemMetrics(SM_CYBORDER) * 2;
    m_cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    m_cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    m_cxFrame = ::GetSystemMetrics(SM_CYFRAME);
    m_cyFrame = ::GetSystemMetrics(SM_CYFRAME);
    HDC hScreen = ::GetDC(nullptr);
    // Without a screen DC the resolution and colour depth keep their previous values, 0 at first.
    if (hScreen == nullptr)
        return;
    m_cxPixelsPerInch = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    m_cyPixelsPerInch = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    m_nBitsPerPixel = ::GetDeviceCaps(hScreen, BITSPIXEL);
    m_nPlanes = ::GetDeviceCaps(hScreen, PLANES);
    ::ReleaseDC(nullptr, hScreen);
}

void UiResources::MakeFonts()
{
    m_hFixedFont = static_cast<HFONT>(::GetStockObject(ANSI_FIXED_FONT));
    int nInterfaceStock = m_bWin95 ? DEFAULT_GUI_FONT : DEVICE_DEFAULT_FONT;
    if (::GetStockObject(nInterfaceStock) == nullptr)
        nInterfaceStock = ANSI_VAR_FONT;
    m_hInterfaceFont =
        ui_resources::MakeFontFromStock(nInterfaceStock, ui_resources::kInterfaceFontHeight, FW_NORMAL, nullptr);
    // The entries get the same description but are separate fonts, each deleted by Release.
    for (HFONT& hFont : m_arrNumberFonts)
        hFont = ui_resources::MakeFontFromStock(ANSI_VAR_FONT, ui_resources::kNumberFontHeight, FW_DONTCARE,
                                                u"Times New Roman");
}

// The predefined system cursors are shared, so Release does not destroy them.
void UiResources::LoadCursors()
{
    m_hcurArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    m_hcurUpArrow = ::LoadCursorW(nullptr, IDC_UPARROW);
    m_hcurSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
    m_hcurIBeam = ::LoadCursorW(nullptr, IDC_IBEAM);
    m_hcurCross = ::LoadCursorW(nullptr, IDC_CROSS);
    m_hcurSizeNS = ::LoadCursorW(nullptr, IDC_SIZENS);
    m_hcurSizeWE = ::LoadCursorW(nullptr, IDC_SIZEWE);
    m_hcurSizeNESW = ::LoadCursorW(nullptr, IDC_SIZENESW);
    m_hcurSizeNWSE = ::LoadCursorW(nullptr, IDC_SIZENWSE);
}

// Colours and metrics stay readable afterwards. UpdateSysColors would make the pens again, but
// only the constructor makes the brushes and fonts.
void UiResources::Release()
{
    DeletePens();
    for (HBRUSH& hBrush : m_arrPatternBrushes)
        ui_resources::DeleteOwned(hBrush);
    ui_resources::DeleteOwned(m_hbrFace);
    ui_resources::DeleteOwned(m_hInterfaceFont);
    for (HFONT& hFont : m_arrNumberFonts)
        ui_resources::DeleteOwned(hFont);
}

UiResources& GetUiResources()
{
    static UiResources s_resources;
    return s_resources;
}
