/*
 * Fills, copies and streams page setup records. The slide, handout, printer and screen set-ups
 * each work out a page size, a printable size and an offset, then pass them in document units to
 * Fill, which derives the rectangles and a single column from them. SetDeviceDefaults uses a
 * printer where it has one and falls back to the screen. The outer margin is a shared global that
 * Fill reads, so it has to be set before the records it should affect are filled. The stream form
 * is a raw block of leading fields, then a count and two arrays of that length.
 */
#include "framework/PageSetupInfo.h"

#include <algorithm>
#include <cstring>

#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace page_setup {

// Sizes in tenths of a millimetre.
constexpr SIZE kSlidePage = {2540, 1905};
constexpr SIZE kHandoutPage = {1905, 2751};
// Both sides together in each direction; kScreenOffset is half of it, 317 and 254.
constexpr SIZE kDeviceMargin = {634, 508};
constexpr POINT kScreenOffset = {317, 254};
constexpr int kFirstDistance = 150;
constexpr int kSecondDistance = 175;
constexpr int kColumnGap = 80;
// The printer set-up's limit, in document units (half an inch).
constexpr int kDeviceLimit = 512;
// The screen page: a 1024 x 768 screen gives 190.5 x 254 mm.
constexpr int kScreenReferenceWidth = 1024;
constexpr int kScreenReferenceHeight = 768;

constexpr const WCHAR* kPrinterDriver = u"winspool";

SIZE g_szOuterMargin = {kDefaultPageOuterMargin, kDefaultPageOuterMargin};

CUnitMapper TenthMmMapper()
{
    CUnitMapper mapper;
    mapper.SetUnit(kUnitTenthMm);
    return mapper;
}

SIZE TenthMmToDoc(SIZE sz)
{
    POINT pt = {sz.cx, sz.cy};
    TenthMmMapper().UnitToLogicalPoints(&pt, 1);
    return SIZE{pt.x, pt.y};
}

int TenthMmToDoc(int nValue)
{
    return TenthMmMapper().UnitToLogical(nValue);
}

} // namespace page_setup

void SetPageOuterMargin(int nTenthMmX, int nTenthMmY)
{
    page_setup::g_szOuterMargin = SIZE{nTenthMmX, nTenthMmY};
}

SIZE GetPageOuterMargin()
{
    return page_setup::g_szOuterMargin;
}

void PAGESETUPINFO::Reset()
{
    // Fill sets just the first entry of the column arrays, so the others are cleared here.
    // Clearing and copying by bytes requires the record to stay a plain type, without virtual
    // functions or members that own memory.
    std::memset(this, 0, sizeof(*this));
    SetSlideDefaults();
}

void PAGESETUPINFO::CopyFrom(const PAGESETUPINFO& other)
{
    std::memcpy(this, &other, sizeof(*this));
}

void PAGESETUPINFO::Fill(SIZE szPage, SIZE szPrintable, POINT ptOffset, int nNewLimit, int nNewLimit2)
{
    const SIZE szMargin = page_setup::TenthMmToDoc(GetPageOuterMargin());
    nWidth = szPage.cx;
    nHeight = szPage.cy;
    // Coordinates start at the page's top left corner, so the outer rectangle reaches into
    // negative values: a 1000 x 800 page with margins 50 and 40 gives -50, -40, 1050, 840.
    rcOuter = RECT{-szMargin.cx, -szMargin.cy, nWidth + szMargin.cx, nHeight + szMargin.cy};
    nPrintableWidth = szPrintable.cx;
    nPrintableHeight = szPrintable.cy;
    rcContent = RECT{ptOffset.x, ptOffset.y, ptOffset.x + szPrintable.cx, ptOffset.y + szPrintable.cy};
    rcContent2 = rcContent;
    nLimit = nNewLimit;
    nLimit2 = nNewLimit2;
    nLeftOffset = nLeftOffset2 = ptOffset.x;
    nTopOffset = nTopOffset2 = ptOffset.y;
    anZero[0] = anZero[1] = 0;
    nFirstDistance = page_setup::TenthMmToDoc(page_setup::kFirstDistance);
    nSecondDistance = page_setup::TenthMmToDoc(page_setup::kSecondDistance);
    nReserved1 = 1;
    nReserved2 = 0;
    nColumnCount = 1;
    anColumnWidths[0] = rcContent.right - rcContent.left;
    anColumnGaps[0] = page_setup::TenthMmToDoc(page_setup::kColumnGap);
    nOrientation = 0;
}

int PAGESETUPINFO::SetSlideDefaults()
{
    const SIZE szPage = page_setup::TenthMmToDoc(page_setup::kSlidePage);
    // The whole page counts as printable, and the minimum gives limit 0 for a page of positive
    // width.
    Fill(szPage, szPage, POINT{0, 0}, std::min(0, szPage.cx), 0);
    return anColumnWidths[0];
}

BOOL PAGESETUPINFO::SetHandoutDefaults()
{
    const SIZE szPage = page_setup::TenthMmToDoc(page_setup::kHandoutPage);
    Fill(szPage, szPage, POINT{0, 0}, std::min(0, szPage.cx), 0);
    return TRUE;
}

void PAGESETUPINFO::SetPrinterPage(const PAGEDEVICEMETRICS& metrics)
{
    CUnitMapper mapper;
    mapper.SetResolution(metrics.nDpiX, metrics.nDpiY);
    const auto toDocX = [&mapper](int v) { return mapper.DeviceToLogicalLength(v, kAxisX); };
    const auto toDocY = [&mapper](int v) { return mapper.DeviceToLogicalLength(v, kAxisY); };
    const SIZE szPage = {toDocX(metrics.nPhysicalWidth), toDocY(metrics.nPhysicalHeight)};
    SIZE szPrintable = {toDocX(metrics.nPrintableWidth), toDocY(metrics.nPrintableHeight)};
    POINT ptOffset = {toDocX(metrics.nOffsetX), toDocY(metrics.nOffsetY)};
    // Too little margin for the notes layout: centre the content with the program's own.
    const SIZE szMargin = page_setup::TenthMmToDoc(page_setup::kDeviceMargin);
    // A shortfall in one direction replaces both sizes and the offset. Taken in tenths of a
    // millimetre, a page 2100 wide with 2000 printable is below 2000 + 634, so the content becomes
    // 1466 wide and starts at 317.
    if (szPage.cx < szPrintable.cx + szMargin.cx || szPage.cy < szPrintable.cy + szMargin.cy) {
        szPrintable = SIZE{szPage.cx - szMargin.cx, szPage.cy - szMargin.cy};
        ptOffset = POINT{szMargin.cx / 2, szMargin.cy / 2};
    }
    Fill(szPage, szPrintable, ptOffset, std::min(page_setup::kDeviceLimit, szPrintable.cx), page_setup::kDeviceLimit);
}

void PAGESETUPINFO::SetScreenPage(int nScreenWidth, int nScreenHeight)
{
    // The screen's height gives the page's width: the notes page is portrait.
    const SIZE szPageTenths = {nScreenHeight * page_setup::kSlidePage.cx / page_setup::kScreenReferenceWidth,
                               nScreenWidth * page_setup::kSlidePage.cy / page_setup::kScreenReferenceHeight};
    // The page sizes above multiply before dividing, as 768 / 1024 alone would be 0. On a 1024 x
    // 768 screen, 768 * 2540 / 1024 gives width 1905 and 1024 * 1905 / 768 gives height 2540,
    // which leaves 1271 x 2032 printable.
    const SIZE szPrintableTenths = {szPageTenths.cx - page_setup::kDeviceMargin.cx,
                                    szPageTenths.cy - page_setup::kDeviceMargin.cy};
    const SIZE szOffset = page_setup::TenthMmToDoc(SIZE{page_setup::kScreenOffset.x, page_setup::kScreenOffset.y});
    const SIZE szPrintable = page_setup::TenthMmToDoc(szPrintableTenths);
    Fill(page_setup::TenthMmToDoc(szPageTenths), szPrintable, POINT{szOffset.cx, szOffset.cy},
         std::min(0, szPrintable.cx), 0);
}

BOOL PAGESETUPINFO::SetDeviceDefaults(CDC* pPrinterDC)
{
    if (pPrinterDC == nullptr || pPrinterDC->GetSafeHdc() == nullptr) {
        CDC screen;
        int nScreenWidth = 0, nScreenHeight = 0;
        if (screen.CreateDC(u"DISPLAY", nullptr, nullptr, nullptr)) {
            nScreenWidth = screen.GetDeviceCaps(HORZRES);
            nScreenHeight = screen.GetDeviceCaps(VERTRES);
        }
        // The record is filled on this path too; FALSE tells the caller that the screen supplied
        // the sizes, not a printer.
        SetScreenPage(nScreenWidth, nScreenHeight);
        return FALSE;
    }
    PAGEDEVICEMETRICS metrics;
    metrics.nDpiX = pPrinterDC->GetDeviceCaps(LOGPIXELSX);
    metrics.nDpiY = pPrinterDC->GetDeviceCaps(LOGPIXELSY);
    metrics.nPhysicalWidth = pPrinterDC->GetDeviceCaps(PHYSICALWIDTH);
    metrics.nPhysicalHeight = pPrinterDC->GetDeviceCaps(PHYSICALHEIGHT);
    // On a printer HORZRES and VERTRES cover the printable area, while the PHYSICAL values
    // describe the whole sheet and where that area starts on it.
    metrics.nPrintableWidth = pPrinterDC->GetDeviceCaps(HORZRES);
    metrics.nPrintableHeight = pPrinterDC->GetDeviceCaps(VERTRES);
    metrics.nOffsetX = pPrinterDC->GetDeviceCaps(PHYSICALOFFSETX);
    metrics.nOffsetY = pPrinterDC->GetDeviceCaps(PHYSICALOFFSETY);
    SetPrinterPage(metrics);
    return TRUE;
}

BOOL PAGESETUPINFO::SetDeviceDefaults()
{
    // An information context of the default printer: its metrics without starting a job.
    CDC printer;
    // If no printer context can be had, the null argument selects the screen branch.
    if (!printer.CreateIC(page_setup::kPrinterDriver, nullptr, nullptr, nullptr))
        return SetDeviceDefaults(nullptr);
    return SetDeviceDefaults(&printer);
}

namespace page_setup {

// The fields before the column count: bytes 0 to 111 of the record.
constexpr UINT kFixedFieldBytes = offsetof(PAGESETUPINFO, nColumnCount);

void ReadExactly(CEasyFile* pFile, void* pBuffer, UINT nCount)
{
    if (nCount != 0 && pFile->Read(pBuffer, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace page_setup

void PAGESETUPINFO::WriteToStream(CEasyFile* pFile) const
{
    // The clamp keeps a bad count from reading past the arrays. The leading fields are written as
    // they lie in memory, so reordering them changes the format. Two columns take 112 + 4 + 8 + 8
    // = 132 bytes.
    const int nCount = std::clamp(nColumnCount, 0, kPageSetupMaxColumns);
    pFile->Write(this, page_setup::kFixedFieldBytes);
    pFile->WriteLong(nCount);
    pFile->Write(anColumnWidths, static_cast<UINT>(nCount) * sizeof(int));
    pFile->Write(anColumnGaps, static_cast<UINT>(nCount) * sizeof(int));
}

BOOL PAGESETUPINFO::ReadFromStream(CEasyFile* pFile)
{
    // Reading into a copy leaves this record unchanged if anything throws, and array entries
    // beyond the stored count keep their present values.
    PAGESETUPINFO record;
    record.CopyFrom(*this);
    page_setup::ReadExactly(pFile, &record, page_setup::kFixedFieldBytes);
    page_setup::ReadExactly(pFile, &record.nColumnCount, sizeof(record.nColumnCount));
    // The count must be checked before it sizes the reads below, which could otherwise run past
    // the fixed arrays.
    if (record.nColumnCount < 0 || record.nColumnCount > kPageSetupMaxColumns)
        AfxThrowArchiveException(CArchiveException::badIndex);
    const UINT nBytes = static_cast<UINT>(record.nColumnCount) * sizeof(int);
    page_setup::ReadExactly(pFile, record.anColumnWidths, nBytes);
    page_setup::ReadExactly(pFile, record.anColumnGaps, nBytes);
    CopyFrom(record);
    return TRUE;
}

// Turns a short stream or a bad count into FALSE with the record unchanged. Other exceptions pass
// through, and the stream is not moved back to where the record began.
BOOL PAGESETUPINFO::LoadLegacy(CEasyFile* pFile)
{
    try {
        return ReadFromStream(pFile);
    } catch (CArchiveException* e) {
        e->Delete();
        return FALSE;
    }
}
