/*
 * Provides carets for slanted or turned text, a device context for the default printer, the
 * program's folder and a picture file dialog. CreateSlantedCaret serves upright and quarter-turn
 * angles with plain carets and leaves the others to MakeSlantedCaretBitmap; both pass size and
 * angle through the same helpers, so they agree on which case applies. The dialog's filter index
 * is the one value kept between calls, and it lasts as long as the process.
 */
#include "graphics/GraphicServices.h"

#include <cstdlib>
#include <memory>

#include "mathkit/GeoMath.h"
#include "platform/base/Memory.h"
#include "platform/base/Module.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace graphic_services {

constexpr int kHalfTurn = 1800;
constexpr int kRightAngle = 900;
// The grey caret is the caret combined with this checker, one bit a pixel.
constexpr WORD kChecker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
// Dest AND pattern.
constexpr DWORD kRopDestAndPattern = 0x00A000C9;
// Filter indexes count from 1 and "All Files" is the tenth pair of kPictureFilter, so adding a
// pair before it changes this number.
constexpr DWORD kAllFilesFilter = 10;

// The grey caret's handle in the platform's caret calls.
HBITMAP GreyCaretHandle()
{
    return reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(1));
}

int StrokeWidth(int nWidth)
{
    // Zero stands for the system's border width, and a negative width counts by its magnitude.
    return nWidth != 0 ? std::abs(nWidth) : GetSystemMetrics(SM_CXBORDER);
}

int StrokeHeight(int nHeight)
{
    return nHeight != 0 ? std::abs(nHeight) : GetSystemMetrics(SM_CYBORDER);
}

int ReduceAngle(int nAngle)
{
    // A line turned by half a turn looks the same, so angles fold into 0..1799. The remainder
    // keeps the sign of nAngle: -300 stays -300 here and becomes 1500 below.
    int a = nAngle % kHalfTurn;
    if (a < 0)
        a += kHalfTurn;
    return a;
}

// The picture dialog's filters, the way CFileDialog takes them.
constexpr const WCHAR* kPictureFilter =
    u"BMP|*.bmp|JPG - JPEG |*.jpg|TIF  - TIFF |*.tif|GIF  - CompuServe |*.gif|EMF|*.emf|WMF|*.wmf|ICO |*.ico|"
    u"PNG - Portable|*.png|Exif - Portable|*.exif|"
    u"All Files|*.bmp; *.jpg; *.tif; *.pcx; *.gif; *.emf; *.wmf; *.ico; *.tga; *.png; *.exif||";

DWORD g_nPictureFilterIndex = kAllFilesFilter;

} // namespace graphic_services

BOOL MakeSlantedCaretBitmap(int nWidth, int nHeight, int nAngle, int nFlags, CBitmap* pBitmap)
{
    const int w = graphic_services::StrokeWidth(nWidth);
    const int h = graphic_services::StrokeHeight(nHeight);
    const int a = graphic_services::ReduceAngle(nAngle);
    if (a == 0 || a == graphic_services::kRightAngle || pBitmap == nullptr)
        return FALSE;
    int cx = 0;
    int cy = 0;
    // A turned caret swings its whole stroke, so both sides of the box follow the angle; a slanted
    // one keeps the full height and only its width changes.
    if ((nFlags & kCaretTurned) != 0) {
        cx = std::abs(SinMul(h, a));
        cy = std::abs(SinMul(h, graphic_services::kRightAngle - a));
    } else {
        cx = std::abs(TanMulDiv(h, a));
        cy = h;
    }
    // At angles close to upright or flat a side can shrink to 0, and the stroke needs at least one
    // pixel each way.
    cx = std::max(cx, 1);
    cy = std::max(cy, 1);
    HDC hScreen = ::GetDC(nullptr);
    CDC dcScreen;
    dcScreen.Attach(hScreen);
    const BOOL bMade = pBitmap->CreateCompatibleBitmap(&dcScreen, cx, cy);
    CDC dc;
    const BOOL bDc = bMade && dc.CreateCompatibleDC(&dcScreen);
    // The screen context has to be given back with ReleaseDC, so it is detached before dcScreen's
    // destructor could delete it.
    dcScreen.Detach();
    ::ReleaseDC(nullptr, hScreen);
    if (!bDc)
        return FALSE;
    CBitmap* pOld = dc.SelectObject(pBitmap);
    // A caret is drawn by inverting: black pixels leave the screen as it is and white ones flip
    // it, so only the stroke shows.
    dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 0));
    {
        CPen pen(PS_SOLID, w, RGB(255, 255, 255));
        CPen* pOldPen = dc.SelectObject(&pen);
        // The last pixel of a line is left out, so each stroke runs one pixel past its corner.
        if (a <= graphic_services::kRightAngle) {
            // Up to 900 the stroke leans right. With cx 10 and cy 20 it runs from (0, 19) towards
            // (10, -1), just outside the box; beyond 900 it runs from (0, 0) towards (10, 20).
            dc.MoveTo(0, cy - 1);
            dc.LineTo(cx, -1);
        } else {
            dc.MoveTo(0, 0);
            dc.LineTo(cx, cy);
        }
        // The pen must leave the context before the block ends, because GDI can't properly delete
        // a pen that is still selected.
        dc.SelectObject(pOldPen);
    }
    if ((nFlags & kCaretGrey) != 0) {
        CBitmap checker;
        checker.CreateBitmap(8, 8, 1, 1, graphic_services::kChecker);
        CBrush brush;
        brush.CreatePatternBrush(&checker);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        // The checker's clear bits paint black and its set bits white, so the AND blanks half the
        // pixels of the stroke and leaves the black ground unchanged.
        dc.PatBlt(0, 0, cx, cy, graphic_services::kRopDestAndPattern);
        dc.SelectObject(pOldBrush);
    }
    dc.SelectObject(pOld);
    return TRUE;
}

BOOL CreateSlantedCaret(HWND hWnd, int nWidth, int nHeight, int nAngle, int nFlags)
{
    const int w = graphic_services::StrokeWidth(nWidth);
    const int h = graphic_services::StrokeHeight(nHeight);
    const int a = graphic_services::ReduceAngle(nAngle);
    HBITMAP hPlain = (nFlags & kCaretGrey) != 0 ? graphic_services::GreyCaretHandle() : nullptr;
    // A quarter turn lays the caret flat, so width and height change places: 2 by 20 becomes 20 by
    // 2. A slant of 90 degrees would need an endless width and is refused.
    if (a == graphic_services::kRightAngle)
        return (nFlags & kCaretTurned) != 0 ? ::CreateCaret(hWnd, hPlain, h, w) : FALSE;
    if (a == 0)
        return ::CreateCaret(hWnd, hPlain, w, h);
    // The caret takes its size from this bitmap, which is why both sizes in the final call are 0.
    CBitmap bitmap;
    if (!MakeSlantedCaretBitmap(nWidth, nHeight, nAngle, nFlags, &bitmap))
        return FALSE;
    // The caret keeps what it needs of the bitmap; ours is released on return.
    return ::CreateCaret(hWnd, static_cast<HBITMAP>(bitmap.m_hObject), 0, 0);
}

CDC* CreateDefaultPrinterDC()
{
    CPrintDialog dialog(/*bPrintSetupOnly=*/FALSE);
    if (!dialog.GetDefaults())
        return nullptr;
    const CString strDriver = lumora::printdlg::ReadDevName(dialog.m_pd.hDevNames, lumora::printdlg::DevName::Driver);
    const CString strDevice = lumora::printdlg::ReadDevName(dialog.m_pd.hDevNames, lumora::printdlg::DevName::Device);
    const CString strOutput = lumora::printdlg::ReadDevName(dialog.m_pd.hDevNames, lumora::printdlg::DevName::Output);
    if (strDevice.IsEmpty())
        return nullptr;
    // The settings stay locked until CreateDC has read them. A null pointer means there are none
    // to pass and nothing to unlock.
    const DEVMODEW* pDevMode = lumora::printdlg::LockDevMode(dialog.m_pd.hDevMode);
    auto pDC = std::make_unique<CDC>();
    const BOOL bMade = pDC->CreateDC(strDriver, strDevice, strOutput, pDevMode);
    if (pDevMode != nullptr)
        GlobalUnlock(dialog.m_pd.hDevMode);
    return bMade ? pDC.release() : nullptr;
}

void SetOpenFileNameSize(CFileDialog& /*dialog*/)
{
}

BOOL GetAppModuleFolder(WCHAR szFolder[MAX_PATH])
{
    WCHAR szPath[MAX_PATH] = {};
    const DWORD nLength = GetModuleFileName(nullptr, szPath, MAX_PATH);
    // For a path that doesn't fit, GetModuleFileName returns the buffer size, which counts the
    // terminator; the limit keeps that out of the string.
    CString strPath(szPath, static_cast<int>(std::min<DWORD>(nLength, MAX_PATH - 1)));
    const int nSlash = std::max(strPath.ReverseFind(u'/'), strPath.ReverseFind(u'\\'));
    CString strFolder = nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
    if (strFolder.IsEmpty() || (strFolder.Right(1) != u"/" && strFolder.Right(1) != u"\\"))
        strFolder += u"/";
    const int nCopy = std::min(strFolder.GetLength(), MAX_PATH - 1);
    std::char_traits<WCHAR>::copy(szFolder, strFolder.GetString(), static_cast<size_t>(nCopy));
    szFolder[nCopy] = 0;
    return 1;
}

CString BrowsePictureFile(const CString& strTitle)
{
    CFileDialog dialog(/*bOpenFileDialog=*/TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       graphic_services::kPictureFilter);
    // The dialog record holds only a pointer to the title, so strTitle has to stay alive until
    // DoModal returns.
    dialog.m_ofn.lpstrTitle = strTitle;
    dialog.m_ofn.nFilterIndex = graphic_services::g_nPictureFilterIndex;
    if (dialog.DoModal() != IDOK)
        return CString();
    graphic_services::g_nPictureFilterIndex = dialog.m_ofn.nFilterIndex;
    return dialog.GetPathName();
}

DWORD GetPictureFileFilterIndex()
{
    return graphic_services::g_nPictureFilterIndex;
}
