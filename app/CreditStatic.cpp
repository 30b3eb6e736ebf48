/*
 * Rolls or shows credit lines by way of an off-screen text layer, m_backBuffer. While the timer
 * runs, each tick may fetch the next line, shifts the layer up, draws the current line at the
 * bottom edge and presents the result; lines that have passed live on only as pixels in the layer.
 * Without a timer, painting builds one still layer with the lines stacked from the top. SetLines
 * has to come before StartRolling, which refuses an empty list. The unused part of the layer holds
 * KeyColour, which lets Present show the tiled background through it.
 */
#include "app/CreditStatic.h"

#include <algorithm>
#include <cstdlib>

#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace credit_static {
namespace {

// These codes are looked for as the last character of a line. SetLines removes its separator, so a
// separator equal to one of them would hide that kind from LookOf.
constexpr WCHAR kTitleCode = 9;
constexpr WCHAR kGroupCode = 10;
constexpr WCHAR kSubgroupCode = 13;
constexpr WCHAR kPictureCode = 94;
constexpr int kBoldWeight = 700;
constexpr int kPlainWeight = 100;
constexpr BYTE kCreditsPitchAndFamily = 6;
constexpr int kMaxPaletteColours = 256;

// A memory DC with a bitmap selected, put back when it goes.
class CBitmapDC {
public:
    // m_pOld is set only when both the DC and the selection succeeded, so it doubles as the ready
    // flag.
    CBitmapDC(CDC* pReference, CBitmap& bitmap)
    {
        if (m_dc.CreateCompatibleDC(pReference))
            m_pOld = m_dc.SelectObject(&bitmap);
    }
    // GDI lets a bitmap be selected into one DC at a time and does not delete it while selected.
    // The scope of this object therefore decides when the bitmap is free again.
    ~CBitmapDC()
    {
        if (m_pOld != nullptr)
            m_dc.SelectObject(m_pOld);
    }
    CBitmapDC(const CBitmapDC&) = delete;
    CBitmapDC& operator=(const CBitmapDC&) = delete;
    BOOL IsReady() const { return m_pOld != nullptr; }
    CDC& DC() { return m_dc; }

private:
    CDC m_dc;
    CBitmap* m_pOld = nullptr;
};

// A picture line names its bitmap resource by number; 0 for no number.
UINT PictureIdOf(const CString& strName)
{
    UINT nID = 0;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const WCHAR ch = strName[i];
        // Any other character, as in "12a", makes the whole name invalid. Testing nID before the
        // multiplication keeps it from wrapping: it can reach at most 65535 * 10 + 9 = 655359.
        if (ch < u'0' || ch > u'9' || nID > 0xFFFF)
            return 0;
        nID = nID * 10 + static_cast<UINT>(ch - u'0');
    }
    return nID;
}

} // namespace
} // namespace credit_static

using credit_static::CBitmapDC;

// Erasing is answered with TRUE and no drawing, because Present copies the whole client area; an
// erase between ticks would flicker.
BEGIN_MESSAGE_MAP(CCreditStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCreditStatic::~CCreditStatic() = default;

// "Team" followed by character 10 becomes a Group with text "Team", height 19, weight 700 and
// colour 2. Without a known code the whole text is kept with the plain defaults. A line holding
// just a code gives that kind with empty text. Indices 1 to 4 are used here; colour 0 is left for
// the layer's ground.
CreditLineLook CCreditStatic::LookOf(const CString& strLine)
{
    CreditLineLook look;
    look.strText = strLine;
    if (strLine.IsEmpty())
        return look;
    const WCHAR chLast = strLine[strLine.GetLength() - 1];
    const CString strShown = strLine.Left(strLine.GetLength() - 1);
    switch (chLast) {
    case credit_static::kTitleCode:
        return {CreditLineKind::Title, strShown, 21, credit_static::kBoldWeight, 1};
    case credit_static::kGroupCode:
        return {CreditLineKind::Group, strShown, 19, credit_static::kBoldWeight, 2};
    case credit_static::kSubgroupCode:
        return {CreditLineKind::Subgroup, strShown, 17, credit_static::kBoldWeight, 3};
    case credit_static::kPictureCode:
        return {CreditLineKind::Picture, strShown, 15, credit_static::kPlainWeight, 4};
    default:
        return look;
    }
}

// "a|b|" split at '|' gives "a", "b" and "". Even an empty text yields one empty line, so the list
// is not empty afterwards. The position is rewound because m_nNextLine indexes the list just
// replaced.
void CCreditStatic::SetLines(const CString& strText, WCHAR chSeparator)
{
    m_arrLines.clear();
    int nStart = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        if (strText[i] == chSeparator) {
            m_arrLines.push_back(strText.Mid(nStart, i - nStart));
            nStart = i + 1;
        }
    }
    m_arrLines.push_back(strText.Mid(nStart));
    m_nNextLine = 0;
    m_nTickCounter = 1;
    m_nRisen = 0;
}

// Zero milliseconds selects the slot and keeps its stored interval. A timer already running keeps
// its old pace until StartRolling sets it again.
void CCreditStatic::SetTickInterval(int nIndex, UINT nMilliseconds)
{
    if (nIndex < 0 || nIndex >= kIntervalCount)
        return;
    if (nMilliseconds != 0)
        m_nIntervals[nIndex] = nMilliseconds;
    m_nIntervalIndex = nIndex;
}

void CCreditStatic::SetKindColour(int nIndex, COLORREF crColour)
{
    if (nIndex >= 0 && nIndex < kColourCount)
        m_crColours[nIndex] = crColour;
}

// The old picture, its palette and its size go first, so a failed load leaves the control without
// a background rather than with the previous one.
int CCreditStatic::SetBackgroundPicture(UINT nIDBitmap)
{
    m_background.DeleteObject();
    m_palette.DeleteObject();
    m_cxBackground = m_cyBackground = 0;
    // LR_CREATEDIBSECTION keeps the bitmap a DIB section; GetObject can then fill a DIBSECTION and
    // the colour table can be read.
    auto hBitmap = static_cast<HBITMAP>(::LoadImageW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(nIDBitmap), IMAGE_BITMAP,
                                                     0, 0, LR_CREATEDIBSECTION));
    if (hBitmap == nullptr)
        return 0;
    m_background.Attach(hBitmap);
    DIBSECTION ds{};
    (void)::GetObject(hBitmap, sizeof(ds), &ds);
    m_cxBackground = ds.dsBm.bmWidth;
    m_cyBackground = std::abs(ds.dsBm.bmHeight);
    int nColours = static_cast<int>(ds.dsBmih.biClrUsed);
    // A biClrUsed of 0 means a full table at 8 bits or less: 4 bits give 16 colours, 8 bits give
    // 256.
    if (nColours == 0 && ds.dsBmih.biBitCount <= 8)
        nColours = 1 << ds.dsBmih.biBitCount;
    std::vector<RGBQUAD> arrTable(credit_static::kMaxPaletteColours);
    CDC dc;
    if (nColours > 0 && nColours <= credit_static::kMaxPaletteColours && dc.CreateCompatibleDC(nullptr)) {
        CBitmap* pOld = dc.SelectObject(&m_background);
        // The colour table is reachable only through a DC that has the bitmap selected. The
        // returned count replaces the expected one, so a failed read falls through to the halftone
        // palette.
        nColours = static_cast<int>(::GetDIBColorTable(dc.GetSafeHdc(), 0, nColours, arrTable.data()));
        dc.SelectObject(pOld);
    } else {
        nColours = 0;
    }
    if (nColours == 0) {
        (void)m_palette.CreateHalftonePalette(nullptr);
        return 1;
    }
    // LOGPALETTE already contains one entry, so this block has room for one more than is filled.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * nColours);
    auto* pPalette = reinterpret_cast<LOGPALETTE*>(block.data());
    pPalette->palVersion = 0x300;
    pPalette->palNumEntries = static_cast<WORD>(nColours);
    for (int i = 0; i < nColours; ++i)
        pPalette->palPalEntry[i] = {arrTable[i].rgbRed, arrTable[i].rgbGreen, arrTable[i].rgbBlue, 0};
    (void)m_palette.CreatePalette(pPalette);
    return 1;
}

// Dropping the layer removes a still screen, so rolling begins on an empty ground. The counter
// restarts at 1, and with the initial line height of 15 the first line enters on the fifteenth
// tick. SetTimer with the same id replaces a timer that is already running.
int CCreditStatic::StartRolling()
{
    if (m_arrLines.empty())
        return 0;
    m_backBuffer.DeleteObject();
    m_nTimer = SetTimer(kCreditsTimerId, m_nIntervals[m_nIntervalIndex]);
    m_nNextLine = 0;
    m_nTickCounter = 1;
    m_nRisen = 0;
    return 1;
}

// Filling the layer and keying it out in Present must use the same colour, so both ask here. The
// fixed grey applies only with transparent mode and a background together; otherwise it is colour
// 0.
COLORREF CCreditStatic::KeyColour() const
{
    return m_bTransparent && m_background.GetSafeHandle() != nullptr ? kCreditsKeyColour : m_crColours[0];
}

// The band is centred in the client area: width 300 with a band of 120 gives 90 to 210. Before
// anything is measured it has width 0 and sits at the middle.
CRect CCreditStatic::BandRect() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nLeft = (rcClient.Width() - m_nBandWidth) / 2;
    return CRect(nLeft, 0, nLeft + m_nBandWidth, rcClient.Height());
}

// A positive height means the cell height, so the text fills the same number of rows as the ticks
// it is given.
BOOL CCreditStatic::MakeFont(CFont& font, const CreditLineLook& look) const
{
    return font.CreateFont(look.nHeight, 0, 0, 0, look.nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, PROOF_QUALITY, credit_static::kCreditsPitchAndFamily, u"Arial");
}

// A layer of the right size is kept with its contents. A changed client size replaces it, which
// discards the lines already drawn, and an empty client area fails.
BOOL CCreditStatic::EnsureBackBuffer(CDC& dcScreen)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_backBuffer.GetSafeHandle() != nullptr && m_sizeBackBuffer == rcClient.Size())
        return TRUE;
    m_backBuffer.DeleteObject();
    if (rcClient.IsRectEmpty() || !m_backBuffer.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height()))
        return FALSE;
    m_sizeBackBuffer = rcClient.Size();
    CBitmapDC layer(&dcScreen, m_backBuffer);
    if (layer.IsReady())
        layer.DC().FillSolidRect(&rcClient, KeyColour());
    return TRUE;
}

// A line stays current for as many ticks as it is high: a title of 21 rises for 21 ticks before
// the next one is fetched. Pictures are exempt and end themselves in DrawRisingPicture.
void CCreditStatic::StepToNextLine(BOOL& bMeasure)
{
    if (m_bPictureRising)
        return;
    // The lower bound of 1 keeps the remainder from dividing by zero.
    if (m_nTickCounter % std::max(m_nLineHeight, 1) != 0) {
        ++m_nTickCounter;
        return;
    }
    // The flag is read before the wrap below clears it, so the wrapping step still measures. Later
    // passes keep the width found.
    bMeasure = m_bFirstPass;
    if (m_nNextLine >= m_arrLines.size()) {
        m_nNextLine = 0;
        m_bFirstPass = FALSE;
    }
    m_strCurrent = m_arrLines.empty() ? CString() : m_arrLines[m_nNextLine++];
    m_nTickCounter = 1;
    m_nRisen = 0;
    // If the picture cannot be loaded, the line stays current but draws nothing, for as many ticks
    // as the line before it.
    if (LookOf(m_strCurrent).kind == CreditLineKind::Picture)
        StartPictureLine(LookOf(m_strCurrent).strText);
}

// Moves the band up by nShift rows and clears the rows freed at the bottom. With height 200 and a
// shift of 1, rows 1 to 199 go to 0 to 198 and row 199 is refilled. BitBlt copes with the overlap
// of source and target.
void CCreditStatic::ScrollLayer(CDC& dcLayer)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (m_nBandWidth == 0) {
        dcLayer.FillSolidRect(0, rcClient.bottom - 1, rcClient.Width(), 1, KeyColour());
        return;
    }
    const CRect rcBand = BandRect();
    const int nShift = -m_nScrollStep;
    dcLayer.BitBlt(rcBand.left, rcBand.top, rcBand.Width(), rcBand.Height() - nShift, &dcLayer, rcBand.left,
                   rcBand.top + nShift, SRCCOPY);
    dcLayer.FillSolidRect(rcBand.left, rcBand.bottom - nShift, rcBand.Width(), nShift, KeyColour());
}

void CCreditStatic::StartPictureLine(const CString& strName)
{
    m_picture.DeleteObject();
    m_bPictureRising = FALSE;
    const UINT nID = credit_static::PictureIdOf(strName);
    if (nID == 0 || !m_picture.LoadBitmap(nID))
        return;
    BITMAP bm{};
    (void)m_picture.GetBitmap(&bm);
    m_sizePicture = CSize(bm.bmWidth, bm.bmHeight);
    const CRect rcBand = BandRect();
    // Centring on the band is centring on the client area, also for a picture wider than the band:
    // with client 300, band 120 and picture 200, x is 90 + (120 - 200) / 2 = 50.
    m_ptPicture = CPoint(rcBand.left + (rcBand.Width() - bm.bmWidth) / 2, rcBand.bottom);
    m_bPictureRising = TRUE;
}

// The line is drawn anew each tick, one row higher. ScrollLayer has moved the earlier drawing by
// the same amount, so the two coincide and only the newly risen row adds something. The shift and
// the growth of m_nRisen must stay equal, or the text would smear.
void CCreditStatic::DrawCurrentLine(CDC& dcLayer, BOOL bMeasure)
{
    const CreditLineLook look = LookOf(m_strCurrent);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (look.kind == CreditLineKind::Picture) {
        if (bMeasure && m_bPictureRising)
            m_nBandWidth = std::max(m_nBandWidth, std::min(static_cast<int>(m_sizePicture.cx), rcClient.Width()));
        DrawRisingPicture(dcLayer);
        return;
    }
    CFont font;
    if (!MakeFont(font, look))
        return;
    CFont* pOldFont = dcLayer.SelectObject(&font);
    // This height tells StepToNextLine how many ticks the line lasts.
    m_nLineHeight = look.nHeight;
    if (bMeasure) {
        const CSize size = dcLayer.GetTextExtent(look.strText);
        m_nBandWidth = std::max(m_nBandWidth, std::min(static_cast<int>(size.cx), rcClient.Width()));
    }
    // The band is taken after measuring, so a line that widens it is already drawn at the new
    // width.
    const CRect rcBand = BandRect();
    // At height 200 with 5 rows risen, a line of 19 covers 195 to 214; the layer cuts it at 200,
    // leaving its top 5 rows.
    CRect rcText(rcBand.left, rcBand.bottom - m_nRisen, rcBand.right, rcBand.bottom - m_nRisen + look.nHeight);
    dcLayer.SetBkMode(TRANSPARENT);
    dcLayer.SetTextColor(m_crColours[look.nColourIndex]);
    dcLayer.DrawText(look.strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | DT_TOP);
    dcLayer.SelectObject(pOldFont);
}

void CCreditStatic::DrawRisingPicture(CDC& dcLayer)
{
    if (!m_bPictureRising)
        return;
    CBitmapDC picture(&dcLayer, m_picture);
    if (picture.IsReady()) {
        const int y = BandRect().bottom - m_nRisen;
        // Without a background the layer's ground is colour 0, so the grey of the picture has to
        // be dropped here. With a background in transparent mode a plain copy is enough, as
        // Present keys out that same grey.
        if (m_bTransparent && m_background.GetSafeHandle() == nullptr)
            dcLayer.TransparentBlt(m_ptPicture.x, y, m_sizePicture.cx, m_sizePicture.cy, &picture.DC(), 0, 0,
                                   m_sizePicture.cx, m_sizePicture.cy, kCreditsKeyColour);
        else
            dcLayer.BitBlt(m_ptPicture.x, y, m_sizePicture.cx, m_sizePicture.cy, &picture.DC(), 0, 0, SRCCOPY);
    }
    // Once fully risen, the picture is released and replaced by an empty current line. That line
    // counts as plain with height 15, which leaves a gap before the next one enters.
    if (m_nRisen >= m_sizePicture.cy) {
        m_picture.DeleteObject();
        m_bPictureRising = FALSE;
        m_strCurrent.Empty();
        m_nRisen = 0;
        m_nTickCounter = 1;
    }
}

void CCreditStatic::Tick()
{
    CClientDC dcScreen(this);
    BOOL bMeasure = FALSE;
    StepToNextLine(bMeasure);
    if (!EnsureBackBuffer(dcScreen))
        return;
    {
        // The inner scope releases the layer before Present selects the same bitmap into a DC of
        // its own.
        CBitmapDC layer(&dcScreen, m_backBuffer);
        if (!layer.IsReady())
            return;
        ScrollLayer(layer.DC());
        // Counted after the scroll and before the drawing, so a new line shows its first row on
        // the tick that fetched it.
        m_nRisen += -m_nScrollStep;
        DrawCurrentLine(layer.DC(), bMeasure);
    }
    Present(dcScreen);
}

void CCreditStatic::Present(CDC& dcScreen)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBitmapDC layer(&dcScreen, m_backBuffer);
    if (!layer.IsReady())
        return;
    if (m_background.GetSafeHandle() == nullptr) {
        dcScreen.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &layer.DC(), 0, 0, SRCCOPY);
        return;
    }
    // Tiles and text are joined off screen and copied in one go, so the bare background does not
    // flash between ticks.
    CBitmap composed;
    if (!composed.CreateCompatibleBitmap(&dcScreen, rcClient.Width(), rcClient.Height()))
        return;
    CBitmapDC result(&dcScreen, composed);
    CBitmapDC tile(&dcScreen, m_background);
    // The size test also guards the tiling loops, which would not advance with a step of 0.
    if (!result.IsReady() || !tile.IsReady() || m_cxBackground <= 0 || m_cyBackground <= 0)
        return;
    CPalette* pOldPalette = nullptr;
    // A palette matters just on devices that use one; on others the bitmaps are copied directly.
    if ((dcScreen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 && m_palette.GetSafeHandle() != nullptr) {
        pOldPalette = result.DC().SelectPalette(&m_palette, FALSE);
        result.DC().RealizePalette();
    }
    for (int y = 0; y < rcClient.Height(); y += m_cyBackground)
        for (int x = 0; x < rcClient.Width(); x += m_cxBackground)
            result.DC().BitBlt(x, y, m_cxBackground, m_cyBackground, &tile.DC(), 0, 0, SRCCOPY);
    result.DC().TransparentBlt(0, 0, rcClient.Width(), rcClient.Height(), &layer.DC(), 0, 0, rcClient.Width(),
                               rcClient.Height(), KeyColour());
    dcScreen.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &result.DC(), 0, 0, SRCCOPY);
    if (pOldPalette != nullptr)
        result.DC().SelectPalette(pOldPalette, FALSE);
}

// Stacks the lines from the top until the client height is used up. A picture that cannot be
// loaded takes no room, and a line's height is its measured text height rather than look.nHeight.
void CCreditStatic::BuildStillScreen(CDC& dcLayer)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    int y = 0;
    for (const CString& strLine : m_arrLines) {
        if (y >= rcClient.Height())
            break;
        const CreditLineLook look = LookOf(strLine);
        if (look.kind == CreditLineKind::Picture) {
            CBitmap picture;
            const UINT nID = credit_static::PictureIdOf(look.strText);
            if (nID == 0 || !picture.LoadBitmap(nID))
                continue;
            BITMAP bm{};
            (void)picture.GetBitmap(&bm);
            CBitmapDC source(&dcLayer, picture);
            if (source.IsReady())
                dcLayer.BitBlt((rcClient.Width() - bm.bmWidth) / 2, y, bm.bmWidth, bm.bmHeight, &source.DC(), 0, 0, SRCCOPY);
            y += bm.bmHeight;
            continue;
        }
        CFont font;
        if (!MakeFont(font, look))
            continue;
        CFont* pOldFont = dcLayer.SelectObject(&font);
        // Empty text has no extent, so "W" lends its height and a blank line keeps its space.
        const CSize size = dcLayer.GetTextExtent(look.strText.IsEmpty() ? CString(u"W") : look.strText);
        CRect rcText(0, y, rcClient.Width(), y + size.cy);
        dcLayer.SetBkMode(TRANSPARENT);
        dcLayer.SetTextColor(m_crColours[look.nColourIndex]);
        dcLayer.DrawText(look.strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX | DT_TOP);
        dcLayer.SelectObject(pOldFont);
        y += size.cy;
    }
}

void CCreditStatic::OnPaint()
{
    // Constructed before the early return, because it validates the update region; without that
    // WM_PAINT would come again and again.
    CPaintDC dc(this);
    if (m_nTimer != 0)
        return;  // the timer draws while rolling
    // The still screen is built once and later paints reuse it.
    if (m_backBuffer.GetSafeHandle() == nullptr) {
        if (!EnsureBackBuffer(dc))
            return;
        CBitmapDC layer(&dc, m_backBuffer);
        if (layer.IsReady())
            BuildStillScreen(layer.DC());
    }
    Present(dc);
}

void CCreditStatic::OnTimer(UINT_PTR nIDEvent)
{
    // Timers with other ids go on to the default handling.
    if (nIDEvent != kCreditsTimerId) {
        Default();
        return;
    }
    Tick();
}

void CCreditStatic::OnDestroy()
{
    if (m_nTimer != 0)
        KillTimer(kCreditsTimerId);
    m_nTimer = 0;
    m_arrLines.clear();
    CStatic::OnDestroy();
}
