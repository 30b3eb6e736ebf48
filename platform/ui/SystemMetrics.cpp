#include "platform/ui/SystemMetrics.h"

#include <array>
#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/ui/NonClientMetrics.h"
#include "platform/ui/WinMessages.h"

namespace lumora::sysmetrics {
namespace {

constexpr std::array<COLORREF, kSysColorCount> kDefaultColors = {
    RGB(200, 200, 200), RGB(0, 0, 0),       RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(51, 153, 255),  RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(67, 78, 84),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(51, 153, 255),
    RGB(240, 240, 240)};

constexpr int kDefaultScreenWidth = 1280;
constexpr int kDefaultScreenHeight = 800;
constexpr int kTaskBarHeight = 40;

struct SystemValues {
    std::array<COLORREF, kSysColorCount> arrColors = kDefaultColors;
    std::array<HBRUSH, kSysColorCount> arrBrushes{};
    std::map<int, int> mapMetricOverrides;
    int nScreenWidth = kDefaultScreenWidth;
    int nScreenHeight = kDefaultScreenHeight;
    bool bWorkAreaSet = false;
    RECT rcWorkArea{};
    bool bScreenApplied = false;
};

SystemValues& Values()
{
    static SystemValues values;
    if (!values.bScreenApplied) {
        values.bScreenApplied = true;
        int nDpi = 96;
        GetScreenMetrics(nullptr, nullptr, &nDpi);
        SetScreenMetrics(values.nScreenWidth, values.nScreenHeight, nDpi);
    }
    return values;
}

RECT WorkArea()
{
    SystemValues& v = Values();
    if (v.bWorkAreaSet)
        return v.rcWorkArea;
    return RECT{0, 0, v.nScreenWidth, v.nScreenHeight - kTaskBarHeight};
}

int DefaultMetric(int nIndex)
{
    SystemValues& v = Values();
    const RECT rcWork = WorkArea();
    switch (nIndex) {
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: case SM_CXMAXTRACK: return v.nScreenWidth;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: case SM_CYMAXTRACK: return v.nScreenHeight;
    case SM_CXFULLSCREEN: return rcWork.right - rcWork.left;
    case SM_CYFULLSCREEN: return rcWork.bottom - rcWork.top - 19;
    case SM_CXMAXIMIZED: return rcWork.right - rcWork.left + 2 * 4;
    case SM_CYMAXIMIZED: return rcWork.bottom - rcWork.top + 2 * 4;
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 19;
    case SM_CYSMCAPTION: return 15;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CYMENU: return 19;
    case SM_CXMENUSIZE: case SM_CYMENUSIZE: return 19;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXSMSIZE: case SM_CYSMSIZE: return 12;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXFOCUSBORDER: case SM_CYFOCUSBORDER: return 1;
    case SM_MOUSEPRESENT: case SM_MOUSEWHEELPRESENT: case SM_DBCSENABLED: case SM_CMONITORS: return 1;
    case SM_CMOUSEBUTTONS: return 3;
    default: return 0;
    }
}

} // namespace
} // namespace lumora::sysmetrics

COLORREF GetSysColor(int nIndex)
{
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return 0;
    return lumora::sysmetrics::Values().arrColors[static_cast<size_t>(nIndex)];
}

HBRUSH GetSysColorBrush(int nIndex)
{
    if (nIndex < 0 || nIndex >= kSysColorCount)
        return nullptr;
    auto& v = lumora::sysmetrics::Values();
    HBRUSH& hbr = v.arrBrushes[static_cast<size_t>(nIndex)];
    if (hbr == nullptr)
        hbr = CreateSolidBrush(v.arrColors[static_cast<size_t>(nIndex)]);
    return hbr;
}

BOOL SetSysColors(int cElements, const int* pElements, const COLORREF* pRgbValues)
{
    if (cElements < 0 || (cElements > 0 && (!pElements || !pRgbValues)))
        return FALSE;
    auto& v = lumora::sysmetrics::Values();
    for (int i = 0; i < cElements; ++i) {
        const int n = pElements[i];
        if (n < 0 || n >= kSysColorCount)
            continue;
        v.arrColors[static_cast<size_t>(n)] = pRgbValues[i];
        // Brushes handed out before stay valid; new requests get the new colour.
        v.arrBrushes[static_cast<size_t>(n)] = nullptr;
    }
    return TRUE;
}

HBRUSH LumoraResolveBrush(HBRUSH hbr)
{
    const auto nValue = reinterpret_cast<UINT_PTR>(hbr);
    if (nValue >= 1 && nValue <= static_cast<UINT_PTR>(kSysColorCount))
        return GetSysColorBrush(static_cast<int>(nValue - 1));
    return hbr;
}

int GetSystemMetrics(int nIndex)
{
    auto& v = lumora::sysmetrics::Values();
    if (nIndex != SM_CXSCREEN && nIndex != SM_CYSCREEN) {
        auto it = v.mapMetricOverrides.find(nIndex);
        if (it != v.mapMetricOverrides.end())
            return it->second;
    }
    return lumora::sysmetrics::DefaultMetric(nIndex);
}

void LumoraSetSystemMetric(int nIndex, int nValue) { lumora::sysmetrics::Values().mapMetricOverrides[nIndex] = nValue; }

BOOL SystemParametersInfoW(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni)
{
    auto& v = lumora::sysmetrics::Values();
    switch (uiAction) {
    case SPI_GETWORKAREA:
        if (!pvParam)
            return FALSE;
        *static_cast<RECT*>(pvParam) = lumora::sysmetrics::WorkArea();
        return TRUE;
    case SPI_SETWORKAREA:
        if (pvParam) {
            v.rcWorkArea = *static_cast<const RECT*>(pvParam);
            v.bWorkAreaSet = true;
        } else {
            v.bWorkAreaSet = false;
        }
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        if (!pvParam)
            return FALSE;
        *static_cast<UINT*>(pvParam) = 3;
        return TRUE;
    case SPI_GETKEYBOARDDELAY:
        if (!pvParam)
            return FALSE;
        *static_cast<int*>(pvParam) = 1;
        return TRUE;
    case SPI_GETKEYBOARDSPEED:
        if (!pvParam)
            return FALSE;
        *static_cast<DWORD*>(pvParam) = 31;
        return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
    case SPI_GETFLATMENU:
        if (!pvParam)
            return FALSE;
        *static_cast<BOOL*>(pvParam) = uiAction == SPI_GETDRAGFULLWINDOWS;
        return TRUE;
    case SPI_GETNONCLIENTMETRICS: {
        auto* pMetrics = static_cast<NONCLIENTMETRICSW*>(pvParam);
        if (!pMetrics || pMetrics->cbSize < sizeof(NONCLIENTMETRICSW))
            return FALSE;
        LOGFONTW lf{};
        if (GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), &lf) == 0)
            return FALSE;
        pMetrics->iBorderWidth = GetSystemMetrics(SM_CXBORDER);
        pMetrics->iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
        pMetrics->iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
        pMetrics->iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
        pMetrics->iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
        pMetrics->iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
        pMetrics->iSmCaptionHeight = GetSystemMetrics(SM_CYSMCAPTION);
        pMetrics->iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
        pMetrics->iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
        pMetrics->lfCaptionFont = pMetrics->lfSmCaptionFont = pMetrics->lfMenuFont = lf;
        pMetrics->lfStatusFont = pMetrics->lfMessageFont = lf;
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (!pvParam || (uiParam != 0 && uiParam < sizeof(LOGFONTW)))
            return FALSE;
        return GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), pvParam) != 0;
    default:
        return FALSE;
    }
}

void LumoraSetScreenSize(int nWidth, int nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    auto& v = lumora::sysmetrics::Values();
    v.nScreenWidth = nWidth;
    v.nScreenHeight = nHeight;
    int nDpi = 96;
    GetScreenMetrics(nullptr, nullptr, &nDpi);
    SetScreenMetrics(nWidth, nHeight, nDpi);
}

CSize LumoraGetScreenSize()
{
    auto& v = lumora::sysmetrics::Values();
    return CSize(v.nScreenWidth, v.nScreenHeight);
}
