/*
 * Turns a face's text into a measured, drawn and clickable rectangle on the board. SplitFaceMarkup
 * cuts the text into segments, and LayOutSegments gives them the same relative positions for
 * measuring and for drawing, so size and picture agree. RecomputeBoundRect measures text and font
 * on a DC kept per thread and stores the size as the element's rectangle in document units.
 * DrawShape and HitTest start from that rectangle, drawing converting it to device pixels first.
 * m_rcLaidOut keeps the rectangle as last settled, which is how DrawDragOutline tells a changed
 * rectangle from a resting one.
 */
#include "Pg/shapes/PgFaceText.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RectHandles.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "text/FontInfo.h"

IMPLEMENT_DYNAMIC(CPgFaceIF, CPgInterface)

namespace pg_face {

constexpr int kMeasureMargin = 4;
constexpr int kTextGap = 2;
constexpr int kPlacementStep = 512;
constexpr int kNewFaceSide = 10;
constexpr int kHandlePixels = 8;
constexpr int kCentreHandle = 4;
constexpr int kLongestString = 1023;
constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kClassMotionButton = 10720, kClassButtonSeries = 10730, kClassShowHideButton = 10735;

// The font of subscripts and superscripts: two thirds of the face font's height.
LOGFONTW SmallFont(const LOGFONTW& lf)
{
    LOGFONTW lfSmall = lf;
    lfSmall.lfHeight = lf.lfHeight * 2 / 3;
    // Width 0 lets GDI choose the width that suits the new height; a width carried over from the
    // face font would stretch the smaller characters.
    lfSmall.lfWidth = 0;
    return lfSmall;
}

// A segment's placement: where it starts, in which font.
struct SegmentPlace {
    int x = 0;
    BYTE nKind = kPgFacePlain;
};

// Lays the segments out from x; each gets its starting x, and the end of the last is returned.
// Measured with the DC's current fonts: the face font and the small one selected in turn.
int LayOutSegments(CDC* pDC, CFont* pFace, CFont* pSmall, const CStringArray& segments, const CByteArray& kinds,
                   int x, std::vector<SegmentPlace>* pPlaces)
{
    const int nCount = static_cast<int>(segments.GetSize());
    for (int i = 0; i < nCount; ++i) {
        const BYTE nKind = kinds[i];
        // The layout leaves whichever font came last selected, so a caller that needs the face
        // font afterwards must select it again.
        pDC->SelectObject(nKind == kPgFacePlain ? pFace : pSmall);
        const int nWidth = pDC->GetTextExtent(segments[i]).cx;
        pPlaces->push_back(SegmentPlace{x, nKind});
        if (nKind != kPgFaceSubscript) {
            x += nWidth;
            continue;
        }
        // A subscript and the superscript right after it share one start, and x moves on by the
        // wider of the two. With "x" 8 pixels wide, "1" 5 and "2" 6, "x[1][2]" gets the starts 0,
        // 8 and 8, and the end is 14.
        const int nStart = x;
        x = std::max(x, nStart + nWidth);
        if (i + 1 < nCount && kinds[i + 1] == kPgFaceSuperscript) {
            // The superscript is consumed here, still getting its own place, so places and
            // segments keep the same indexes; DrawFaceText pairs them by index.
            ++i;
            pDC->SelectObject(pSmall);
            const int nSuper = pDC->GetTextExtent(segments[i]).cx;
            pPlaces->push_back(SegmentPlace{nStart, kPgFaceSuperscript});
            x = std::max(x, nStart + nSuper);
        }
    }
    return x;
}

// The memory DC faces are measured on, kept for the thread with the fonts of the last face
// font, so that measuring a face makes no DC and no font while the font stays.
class CFaceMeasurer {
public:
    static CFaceMeasurer& ForThisThread()
    {
        // One measurer for each thread, so the DC and its selected font are shared without a lock.
        thread_local CFaceMeasurer measurer;
        return measurer;
    }
    CFaceMeasurer(const CFaceMeasurer&) = delete;
    CFaceMeasurer& operator=(const CFaceMeasurer&) = delete;
    ~CFaceMeasurer()
    {
        // GDI does not delete a font that is selected into a DC, so the DC's own font goes back
        // first; the font members are destroyed after this body. Detach leaves m_dc without a
        // handle, so its destructor does not delete the DC a second time.
        if (m_bDC) {
            if (m_hOldFont != nullptr)
                ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont);
            DeleteDC(m_dc.Detach());
        }
    }
    // Null when no DC could be made.
    CDC* DC() { return m_bDC ? &m_dc : nullptr; }
    // The face font selected, made again only when the font differs from the last; with
    // bSmall its script font is made too.
    CFont* SelectFont(const LOGFONTW& lf, BOOL bSmall)
    {
        // The fonts are compared byte by byte. Bytes that differ after the end of the face name
        // merely cause the font to be made again. The small font is dropped together with the face
        // font, because its height derives from it, and -1 marks the height as not yet measured.
        if (!m_bFont || std::memcmp(&lf, &m_lf, sizeof(lf)) != 0) {
            RestoreFont();
            m_face.DeleteObject();
            m_small.DeleteObject();
            m_face.CreateFontIndirect(&lf);
            m_lf = lf;
            m_bFont = TRUE;
            m_nHeight = -1;
        }
        if (bSmall && m_small.GetSafeHandle() == nullptr) {
            const LOGFONTW lfSmall = pg_face::SmallFont(lf);
            m_small.CreateFontIndirect(&lfSmall);
        }
        // The face font is selected on each call, even when it was not made again, because the
        // last layout may have left the small font in the DC. Only the first font replaced is kept
        // in m_hOldFont: later ones are this object's own fonts, not the DC's.
        HGDIOBJ hOld = ::SelectObject(m_dc.GetSafeHdc(), m_face.GetSafeHandle());
        if (m_hOldFont == nullptr)
            m_hOldFont = hOld;
        return &m_face;
    }
    // Falls back to the face font while no small font has been made.
    CFont* SmallFont() { return m_small.GetSafeHandle() != nullptr ? &m_small : &m_face; }
    // The height of the selected face font's text.
    int FontHeight()
    {
        // Measures with whatever font the DC holds, so it must follow SelectFont directly, before
        // a layout selects the small font. The result stays until SelectFont meets a different
        // font.
        if (m_nHeight < 0)
            m_nHeight = m_dc.GetTextExtent(CString()).cy;
        return m_nHeight;
    }

private:
    CFaceMeasurer() { m_bDC = m_dc.CreateCompatibleDC(nullptr); }
    // The DC's own font back before the fonts are deleted.
    void RestoreFont()
    {
        if (m_hOldFont != nullptr)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOldFont);
        m_hOldFont = nullptr;
    }

    CDC m_dc;
    BOOL m_bDC = FALSE;
    CFont m_face;
    CFont m_small;
    LOGFONTW m_lf{};
    BOOL m_bFont = FALSE;
    // Height of the face font's text in pixels; -1 until FontHeight measures it.
    int m_nHeight = -1;
    // The font the DC came with; null while none of this object's fonts has been selected.
    HGDIOBJ m_hOldFont = nullptr;
};

BOOL IsInside(const RECT& rc, POINT pt)
{
    // Left and top edges belong to the rectangle, right and bottom do not, so two rectangles that
    // share an edge never both claim a point.
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

void Line(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace pg_face

// ---- Markup, measuring and drawing

BOOL SplitFaceMarkup(const CString& strText, CStringArray* pSegments, CByteArray* pKinds)
{
    // On FALSE both arrays may hold the segments found before the unclosed bracket; the callers
    // here then ignore them and treat the text as plain. On TRUE the arrays have equal length and
    // at least one entry.
    pSegments->RemoveAll();
    pKinds->RemoveAll();
    const int nLength = strText.GetLength();
    int p = 0;
    while (p <= nLength) {
        const int nOpen = strText.Find(u'[', p);
        if (nOpen < 0) {
            // Text after the last bracket becomes a plain segment. An empty text still yields one
            // empty segment, while a text ending in "]" gets no empty one added.
            if (p < nLength || pSegments->GetSize() == 0) {
                pSegments->Add(strText.Mid(p));
                pKinds->Add(kPgFacePlain);
            }
            return TRUE;
        }
        const int nClose = strText.Find(u']', nOpen + 1);
        if (nClose < 0)
            return FALSE;
        // The plain part is added even when it is empty, so each subscript follows a plain
        // segment: "[1]x" gives an empty plain segment, subscript "1" and plain "x".
        pSegments->Add(strText.Mid(p, nOpen - p));
        pKinds->Add(kPgFacePlain);
        pSegments->Add(strText.Mid(nOpen + 1, nClose - nOpen - 1));
        pKinds->Add(kPgFaceSubscript);
        p = nClose + 1;
        // Only a bracket that directly follows a subscript's closing bracket is a superscript. In
        // "x[1][2][3]" the third bracket starts a new round, with an empty plain segment and "3"
        // as a subscript.
        if (p < nLength && strText[p] == u'[') {
            const int nSuperClose = strText.Find(u']', p + 1);
            if (nSuperClose < 0)
                return FALSE;
            pSegments->Add(strText.Mid(p + 1, nSuperClose - p - 1));
            pKinds->Add(kPgFaceSuperscript);
            p = nSuperClose + 1;
        }
    }
    return TRUE;
}

SIZE MeasureFaceTextPixels(const CString& strText, const LOGFONTW* pFont)
{
    using namespace pg_face;
    CFaceMeasurer& measurer = CFaceMeasurer::ForThisThread();
    CDC* pDC = measurer.DC();
    // Without a DC or a font the size is zero in both directions.
    if (pDC == nullptr || pFont == nullptr)
        return SIZE{0, 0};
    CStringArray segments;
    CByteArray kinds;
    const BOOL bMarkup = SplitFaceMarkup(strText, &segments, &kinds);
    // The small font only for the scripts there are.
    BOOL bScripts = FALSE;
    for (INT_PTR i = 0; bMarkup && i < kinds.GetSize(); ++i)
        bScripts = bScripts || kinds[i] != kPgFacePlain;
    CFont* pFace = measurer.SelectFont(*pFont, bScripts);
    // The height is the font's whatever the text; the segments' layout gives a markup's width,
    // so its text is not laid out twice.
    int nWidth = 0;
    int nHeight = 0;
    if (bMarkup) {
        // The height is taken before the layout, which can leave the small font selected. Half a
        // line is added as room for the scripts: a font height of 20 pixels gives a face of 30.
        nHeight = measurer.FontHeight() * 3 / 2;
        std::vector<SegmentPlace> places;
        nWidth = LayOutSegments(pDC, pFace, bScripts ? measurer.SmallFont() : pFace, segments, kinds, 0, &places);
    } else {
        // Text with an unclosed bracket is measured as it stands, brackets included, just as
        // DrawFaceText draws it.
        const CSize extent = pDC->GetTextExtent(strText);
        nWidth = extent.cx + kMeasureMargin;
        nHeight = extent.cy * 3 / 2;
    }
    // Leaves side room in proportion to the font. With lfHeight -20 the face grows by 10 pixels,
    // and DrawFaceText starts the text 5 pixels in, which leaves about 5 on the right.
    nWidth += std::abs(pFont->lfHeight) / 2;
    return SIZE{nWidth, nHeight};
}

void MeasureFaceText(SIZE* pOut, const CString& strText, const LOGFONTW* pFont)
{
    const SIZE pixels = MeasureFaceTextPixels(strText, pFont);
    // Each axis is converted with its own scale.
    pOut->cx = PgDeviceLengthToDoc(pixels.cx, kAxisX);
    pOut->cy = PgDeviceLengthToDoc(pixels.cy, kAxisY);
}

void DrawFaceText(const CString& strText, CDC* pDC, const LOGFONTW* pFont, COLORREF crText, COLORREF crBack,
                  const RECT& rcDevice, int bNoFill)
{
    using namespace pg_face;
    if (!bNoFill)
        pDC->FillSolidRect(&rcDevice, crBack);
    // Transparent mode keeps the text from painting over the button frame or the background
    // already filled in.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(crText);
    CFont face;
    face.CreateFontIndirect(pFont);
    const LOGFONTW lfSmall = SmallFont(*pFont);
    CFont small;
    small.CreateFontIndirect(&lfSmall);
    CFont* pOldFont = pDC->SelectObject(&face);
    // A quarter of the font height, half of the side room that MeasureFaceTextPixels adds.
    const int x0 = rcDevice.left + std::abs(pFont->lfHeight) / 4;
    constexpr UINT kSingle = DT_SINGLELINE | DT_NOCLIP | DT_LEFT;
    CStringArray segments;
    CByteArray kinds;
    if (!SplitFaceMarkup(strText, &segments, &kinds)) {
        // The right edge is never left of the start, so the rectangle stays well formed on a very
        // narrow face; DT_NOCLIP lets the text run past it.
        RECT rc = {x0, rcDevice.top, std::max(x0, rcDevice.right), rcDevice.bottom};
        pDC->DrawText(strText, &rc, kSingle | DT_VCENTER);
    } else {
        std::vector<SegmentPlace> places;
        // Starting from x0 makes the places device coordinates at once. The layout's returned end
        // is not needed here.
        LayOutSegments(pDC, &face, &small, segments, kinds, x0, &places);
        for (size_t i = 0; i < places.size(); ++i) {
            const SegmentPlace& place = places[i];
            RECT rc = {place.x, rcDevice.top, std::max(place.x, rcDevice.right), rcDevice.bottom};
            // The vertical place comes from the alignment within the full face height: plain text
            // in the middle, subscripts at the bottom, superscripts at the top.
            UINT nAlign = DT_VCENTER;
            if (place.nKind == kPgFaceSubscript)
                nAlign = DT_BOTTOM;
            else if (place.nKind == kPgFaceSuperscript)
                nAlign = DT_TOP;
            pDC->SelectObject(place.nKind == kPgFacePlain ? &face : &small);
            pDC->DrawText(segments[static_cast<INT_PTR>(i)], &rc, kSingle | nAlign);
        }
    }
    // The old font must be back before face and small go out of scope, as a font still selected
    // into a DC is not deleted.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

int GetFaceStripPixels()
{
    // The width goes from millimetres through document units to pixels, so it follows the scale
    // that the conversion uses. Frame, text offset and hit testing take the strip from here and
    // must stay in step.
    return PgDocLengthToDevice(HundredthsMmToDocUnits(kPgFaceStripHundredthsMm), kAxisX);
}

void DrawButtonFrame(CDC* pDC, const RECT& rcDevice, int bPressed, COLORREF crStrip)
{
    using namespace pg_face;
    // While a mask is rendered, light edge, face and strip turn black like the outline, so the
    // button comes out as one solid shape.
    const BOOL bMapped = PgIsMaskRenderDrawing();
    const COLORREF crShadow = kBlack;
    const COLORREF crLight = bMapped ? kBlack : kWhite;
    const COLORREF crFace = bMapped ? kBlack : (bPressed ? kPgFacePressed : kPgFaceRaised);
    const COLORREF crBar = bMapped ? kBlack : crStrip;
    const int w = GetFaceStripPixels();
    const LONG l = rcDevice.left, t = rcDevice.top, r = rcDevice.right, b = rcDevice.bottom;

    CPen black(PS_SOLID, 1, crShadow);
    CPen light(PS_SOLID, 1, crLight);
    CPen* pOldPen = pDC->SelectObject(&black);
    // The outline has no left side, because the strip drawn next covers that column.
    pDC->MoveTo(l, t);
    pDC->LineTo(r, t);
    pDC->LineTo(r, b);
    pDC->LineTo(l, b);

    // FillSolidRect leaves out the right and bottom edges, so the added 1 includes column l + w
    // and the bottom line. With l = 0 and w = 11 the strip fills columns 0 to 11, and the inner
    // face begins at 12.
    const RECT rcStrip = {l, t, l + w + 1, b + 1};
    pDC->FillSolidRect(&rcStrip, crBar);

    const RECT rcInner = {l + w + 1, t + 1, r - 1, b - 1};
    pDC->FillSolidRect(&rcInner, crFace);
    // Light at the top left and dark at the bottom right looks raised; exchanging the two pens
    // makes the same frame look sunken.
    CPen* pTopLeft = bPressed ? &black : &light;
    CPen* pBottomRight = bPressed ? &light : &black;
    pDC->SelectObject(pTopLeft);
    Line(pDC, rcInner.left, rcInner.bottom, rcInner.left, rcInner.top);
    Line(pDC, rcInner.left, rcInner.top, rcInner.right, rcInner.top);
    pDC->SelectObject(pBottomRight);
    Line(pDC, rcInner.right, rcInner.top, rcInner.right, rcInner.bottom);
    Line(pDC, rcInner.right, rcInner.bottom, rcInner.left, rcInner.bottom);
    // Takes the local pens out of the DC before they are destroyed.
    pDC->SelectObject(pOldPen);
}

BOOL LoadStringById(CString* pOut, UINT nId)
{
    CString strText;
    // A missing string empties the output, so no older text remains in it.
    if (!strText.LoadString(nId)) {
        pOut->Empty();
        return FALSE;
    }
    *pOut = strText.Left(pg_face::kLongestString);
    return TRUE;
}

// ---- The face element

CPgBase* CPgCollect::FindLastVariableOrButton() const
{
    using namespace pg_face;
    const std::vector<CPgBase*>& objects = m_arrObjects;
    // Searching from the back finds the latest match in list order. Handles without an
    // implementation are skipped, and the buttons are told by their type ids because the family
    // test does not cover them.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        const CPgInterface* pImpl = (*it)->GetImpl();
        if (pImpl == nullptr)
            continue;
        const int nFamily = pImpl->GetFamilyId();
        const int nType = pImpl->GetTypeId();
        if (nFamily == kPgFamilyVariable || nFamily == kPgFamilyVector || nType == kClassMotionButton ||
            nType == kClassButtonSeries || nType == kClassShowHideButton)
            return *it;
    }
    return nullptr;
}

CPgBase* CPgFaceIF::FindLastVariableOrButton(const CPgCollect* pBoard)
{
    return pBoard != nullptr ? pBoard->FindLastVariableOrButton() : nullptr;
}

void CPgFaceIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_face;
    CPgInterface::InitFromParams(pParams);
    CPgCollect* pBoard = GetBoard();
    RECT rcRef = {0, 0, 0, 0};
    CPgBase* pLast = FindLastVariableOrButton(pBoard);
    // The board's bounds serve as the reference when there is no earlier face, or when the last
    // one found is this element itself, whose rectangle is not set yet.
    if (pLast != nullptr && pLast != GetHandle() && pLast->GetImpl() != nullptr)
        pLast->GetImpl()->GetBoundRect(&rcRef);
    else if (pBoard != nullptr)
        rcRef = pBoard->GetBoundsRect();
    const LONG x = rcRef.left;
    // The new face keeps the reference's left edge and gets a top 512 units smaller: a reference
    // at (300, 2000) puts it at (300, 1488). The sums are made in 64 bits and saturated, so a
    // reference near the end of the range does not wrap. The side of 10 is provisional, since
    // RecomputeBoundRect keeps the corner and replaces the size.
    const LONG y = PgSaturate(static_cast<long long>(rcRef.top) - kPlacementStep);
    SetBoundRect(x, y, PgSaturate(static_cast<long long>(x) + kNewFaceSide), PgSaturate(static_cast<long long>(y) + kNewFaceSide));
    // Marks the starting rectangle as settled, so that DrawDragOutline does not take it for a
    // changed one.
    m_rcLaidOut = BoundRect();
}

LOGFONTW CPgFaceIF::GetFaceFont() const
{
    using namespace pg_face;
    CString strLabel;
    CPgBase* pMark = GetLabelText(strLabel);
    if (auto* pMarkImpl = dynamic_cast<CPgMarkIF*>(pMark != nullptr ? pMark->GetImpl() : nullptr)) {
        LOGFONTW lf = pMarkImpl->GetLabel().font;
        constexpr long long kTallestFace = 16384;
        // Widened before the absolute value is taken, because the smallest LONG has no positive
        // counterpart. The cap keeps an extreme stored height from becoming a giant font.
        const long long nRecord = std::min(std::llabs(static_cast<long long>(lf.lfHeight)), kTallestFace);
        const int nHeight = PgDocLengthToDevice(static_cast<int>(nRecord), kAxisY);
        // The sign is kept because GDI reads a negative height as character height and a positive
        // one as cell height.
        lf.lfHeight = lf.lfHeight < 0 ? -nHeight : nHeight;
        lf.lfWidth = 0;
        // Ends the stored name within its array, even if the record filled it completely.
        lf.lfFaceName[LF_FACESIZE - 1] = 0;
        return lf;
    }
    LOGFONTW lf{};
    const auto* pDoc = dynamic_cast<const CQLDoc*>(GetDocument());
    const CFontInfo* pFont = pDoc != nullptr ? pDoc->GetCurrentTextFont() : nullptr;
    if (pFont != nullptr) {
        pFont->GetLogFont(&lf, &PgViewMapper());
        return lf;
    }
    lf = GetDefaultMarkStyle().font;
    // The default style's height is always passed on as a character height, whatever its sign.
    const int nHeight = PgDocLengthToDevice(std::abs(lf.lfHeight), kAxisY);
    lf.lfHeight = -nHeight;
    return lf;
}

void CPgFaceIF::GetFaceColours(COLORREF* pText, COLORREF* pBack) const
{
    using namespace pg_face;
    *pText = kBlack;
    *pBack = kWhite;
    // A mask takes black on white and ignores the label's own colours.
    if (PgIsMaskRenderDrawing())
        return;
    CString strLabel;
    CPgBase* pMark = GetLabelText(strLabel);
    CPgInterface* pMarkImpl = pMark != nullptr ? pMark->GetImpl() : nullptr;
    // Without a label mark the black and white set above stay.
    if (pMarkImpl == nullptr)
        return;
    *pText = pMarkImpl->GetLineStyle()->crColor;
    *pBack = static_cast<COLORREF>(pMarkImpl->GetFillStyle()->nReserved);
}

void CPgFaceIF::RecomputeBoundRect()
{
    // The face is measured at the document's own scale, not the view's: its stored size then
    // stays what it was whatever zoom the board is recomputed under.
    static const CUnitMapper s_reference;
    // The scope must open before GetFaceFont and last to the end: the font height converted to
    // pixels and the measured size converted back have to use the same scale.
    CPgDrawMapperScope reference(&s_reference);
    CString strText;
    GetFaceText(strText);
    const LOGFONTW lf = GetFaceFont();
    // A face whose text and font stay as they were keeps its measured size.
    if (m_szMeasuredPixels.cx < 0 || strText != m_strMeasured || std::memcmp(&lf, &m_lfMeasured, sizeof(lf)) != 0) {
        // The pixel size is what is kept; it is converted to document units on each call.
        m_szMeasuredPixels = MeasureFaceTextPixels(strText, &lf);
        m_strMeasured = strText;
        m_lfMeasured = lf;
    }
    const SIZE size = {PgDeviceLengthToDoc(m_szMeasuredPixels.cx, kAxisX), PgDeviceLengthToDoc(m_szMeasuredPixels.cy, kAxisY)};
    // The right edge is added up in 64 bits and then saturated, so a face near the end of the
    // range does not wrap.
    long long nWidth = size.cx;
    if (GetFaceKind() != kFaceVariable)
        nWidth += PgDeviceLengthToDoc(GetFaceStripPixels(), kAxisX);
    const RECT& rc = BoundRect();
    SetBoundRect(rc.left, rc.top, PgSaturate(rc.left + nWidth), PgSaturate(static_cast<long long>(rc.top) + size.cy));
    m_rcLaidOut = BoundRect();
}

void CPgFaceIF::EndMove(PgDragRecord* pRecord)
{
    // The base class finishes the move first; the rectangle it leaves is the new settled one.
    CPgInterface::EndMove(pRecord);
    m_rcLaidOut = BoundRect();
}

int CPgFaceIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_face;
    const RECT& rc = BoundRect();
    if (!IsInside(rc, pt))
        return SetHitCode(kPgHitMiss);
    switch (GetFaceKind()) {
    case kFaceMotionButton: {
        // The strip answers as a plain mark and only the part to its right as the button, so the
        // strip remains a place to take hold of the element.
        const int nStrip = PgDeviceLengthToDoc(GetFaceStripPixels(), kAxisX);
        return SetHitCode(pt.x >= rc.left + nStrip ? kPgHitMotionButton : kPgHitMark);
    }
    case kFaceShowHideButton:
    case kFaceButtonSeries: {
        const long long nWidth = static_cast<long long>(rc.right) - rc.left;
        const long long nHeight = static_cast<long long>(rc.bottom) - rc.top;
        // A border of a tenth of the width and a fifth of the height answers as a plain mark. On a
        // face 200 by 50 at the origin the button area runs from 20 to 180 across and from 10 to
        // 40 down.
        const RECT rcInner = {PgSaturate(rc.left + nWidth / 10), PgSaturate(rc.top + nHeight / 5),
                              PgSaturate(rc.right - nWidth / 10), PgSaturate(rc.bottom - nHeight / 5)};
        if (IsInside(rcInner, pt))
            return SetHitCode(GetFaceKind() == kFaceShowHideButton ? kPgHitShowHideButton : kPgHitButtonSeries);
        return SetHitCode(kPgHitMark);
    }
    default:
        return SetHitCode(kPgHitMark);
    }
}

void CPgFaceIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    using namespace pg_face;
    CString strText;
    GetFaceText(strText);
    const LOGFONTW lf = GetFaceFont();
    COLORREF crText = kBlack;
    COLORREF crBack = kWhite;
    GetFaceColours(&crText, &crBack);
    RECT rc = BoundRect();
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    if (!IsButtonFace()) {
        DrawFaceText(strText, pDC, &lf, crText, crBack, rc, FALSE);
        return;
    }
    // The frame is drawn first, since it fills the whole face. The text then starts past the strip
    // and is drawn without a background, which would cover the frame.
    DrawButtonFrame(pDC, rc, IsFacePressed(), GetLineStyle()->crColor);
    rc.left += GetFaceStripPixels() + kTextGap;
    DrawFaceText(strText, pDC, &lf, crText, crBack, rc, TRUE);
}

void CPgFaceIF::DrawDragOutline(CDC* pDC)
{
    const RECT& rc = BoundRect();
    // A rectangle that differs from the settled one is shown as a bare outline, without drawing
    // text; otherwise the full face is drawn.
    if (!EqualRect(&rc, &m_rcLaidOut)) {
        RECT rcDevice = rc;
        PgDocToDeviceRects(&rcDevice, 1, GetBoardViewContext());
        pDC->Rectangle(&rcDevice);
        return;
    }
    // DrawShape uses neither its mapper nor its flags, so null and 0 will do.
    DrawShape(pDC, nullptr, 0);
}

void CPgFaceIF::DrawHandles(CDC* pDC)
{
    using namespace pg_face;
    if (!IsButtonFace()) {
        RECT rc = BoundRect();
        PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
        CBrush brush(kPgFaceSelectionBrush);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        // PATINVERT combines the brush with the pixels by exclusive or, so drawing the same mark a
        // second time restores what was there.
        pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATINVERT);
        pDC->SelectObject(pOldBrush);
        return;
    }
    // Eight pixels are converted to document units and halved, because the squares are built
    // around their centres in document units and converted to pixels afterwards.
    const int nHalf = PgDeviceLengthToDoc(kHandlePixels, kAxisX) / 2;
    RECT rcHit;
    GetHitRect(&rcHit);
    RECT arrSquares[9];
    GetRectHandleRects(rcHit, arrSquares, nHalf, 0);
    PgDocToDeviceRects(arrSquares, 9, GetBoardViewContext());
    for (int i = 0; i < 9; ++i) {
        if (i == kCentreHandle)
            continue;
        // Indexes 0, 2, 6 and 8 count as corners and are always drawn; 1, 3, 5 and 7 only while
        // part 1 is selected.
        const BOOL bCorner = i % 2 == 0;
        if (bCorner || IsPartSelected(1))
            pDC->Rectangle(&arrSquares[i]);
    }
}
