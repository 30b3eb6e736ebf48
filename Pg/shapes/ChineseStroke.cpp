/*
 * Loads one character's strokes from the dictionary file, stores them in a stream record, and
 * draws them as a still picture or as animation frames. SeekRecord is the shared way into the
 * dictionary: loading and saving both continue from the file position it leaves. The loaded spans
 * index into the shared point array, and MapStroke turns one span into device points for
 * DrawStroke, on which the still and animated drawing both rest. Load a character before drawing
 * or saving; with zero strokes the drawing loops do nothing.
 */
#include "Pg/shapes/ChineseStroke.h"

#include <algorithm>
#include <cstring>

#include "Pg/PgStream.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "mathkit/RectHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace chinese_stroke {

// A COLORREF keeps red in its lowest byte, so 0x000080 is a dark red and 0x0000FF a full red.
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kDarkRed = 0x000080;
constexpr COLORREF kRed = 0x0000FF;
constexpr DWORD kOutlineWidth = 25;
constexpr BYTE kOutlineKind = 0;
constexpr LONG kReservedValue = -1;
// Point coordinates are single bytes, so a rectangle's side is divided into 256 steps and the
// largest coordinate, 255, still falls short of the far edge.
constexpr double kGrid = 256.0;

SFillStyle SolidFill(COLORREF cr)
{
    return SFillStyle(kFillSolid, cr, 0, kReservedValue);
}

// A fixed text field: it must hold the text and end with a zero inside the field.
BOOL ReadTextField(CFile& file, UINT nBytes, const char* pszExpected)
{
    char buffer[64] = {};
    // The size test must come before the read, which would otherwise run past the 64-byte buffer.
    if (nBytes > sizeof(buffer) || file.Read(buffer, nBytes) != nBytes)
        return FALSE;
    // strcmp stops only at a zero, so a field without one is refused before the comparison can run
    // off its end.
    if (std::memchr(buffer, 0, nBytes) == nullptr)
        return FALSE;
    return std::strcmp(buffer, pszExpected) == 0 ? TRUE : FALSE;
}

// CFile::Read reports the end of the file by a short count and not by an exception, so the count
// has to be compared. A request for 0 bytes succeeds.
BOOL ReadExact(CFile& file, void* pBuffer, UINT nBytes)
{
    return file.Read(pBuffer, nBytes) == nBytes ? TRUE : FALSE;
}

// Builds the value byte by byte, low byte first, so the buffer needs no alignment: the bytes 34 12
// (hex) give 0x1234.
WORD LittleWord(const BYTE* p)
{
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD LittleDword(const BYTE* p)
{
    // Each byte is widened to a DWORD before its shift; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

// A context over the output handle alone. While a print-preview page is rendered the drawing
// context's attributes may answer for the printer, whose origin is not the page's; the stroke's
// path and its region are built here so that they stand where the fill goes.
class COutputHandleDC {
public:
    explicit COutputHandleDC(CDC* pDC)
    {
        // Both handles are set to the same device context, so drawing calls and attribute queries
        // get their answers from one place.
        m_dc.SetOutputDC(pDC->m_hDC);
        m_dc.SetAttribDC(pDC->m_hDC);
    }
    ~COutputHandleDC()
    {
        // The handle still belongs to the caller's CDC. It has to be released here, because the
        // destructor of m_dc would delete a handle it still held.
        m_dc.ReleaseAttribDC();
        m_dc.ReleaseOutputDC();
    }
    COutputHandleDC(const COutputHandleDC&) = delete;
    COutputHandleDC& operator=(const COutputHandleDC&) = delete;
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
};

} // namespace chinese_stroke

// The settings not assigned here come from the initialisers in the class. A failed load of the
// first character is accepted and leaves a usable object with no strokes.
CChineseStroke::CChineseStroke()
{
    using namespace chinese_stroke;
    m_defaultColour = SolidFill(kBlack);
    m_baseColour = SolidFill(kWhite);
    m_writtenColour = SolidFill(kDarkRed);
    m_unwrittenColour = SolidFill(kRed);
    m_outline.byDashType = kOutlineKind;
    m_outline.nWidth = kOutlineWidth;
    (void)SetCharacter(kStrokeFirstCode);
}

// ---- The dictionary

BOOL CChineseStroke::SeekRecord(CFile& file, WORD wCode, WORD* pnPoints, WORD* pnStrokes)
{
    using namespace chinese_stroke;
    const int nIndex = StrokeCodeIndex(wCode);
    if (nIndex < 0)
        return FALSE;
    BYTE four[4];
    // The fields are read strictly in file order, and the || chain stops at the first mismatch.
    // The version number is stored twice, and both copies must match.
    if (!ReadTextField(file, kStrokeSignatureBytes, kStrokeSignature) ||
        !ReadTextField(file, kStrokeVersionBytes, kStrokeVersionText) || !ReadExact(file, four, 4) ||
        LittleDword(four) != kStrokeVersion || !ReadExact(file, four, 4) || LittleDword(four) != kStrokeVersion)
        return FALSE;
    file.Seek(kStrokeVersionReserved, CFile::current);
    if (!ReadTextField(file, kStrokeCountBytes, kStrokeCountText) || !ReadExact(file, four, 4))
        return FALSE;
    const DWORD nCount = LittleDword(four);
    file.Seek(kStrokeCountReserved, CFile::current);
    if (!ReadTextField(file, kStrokeInfoListBytes, kStrokeInfoListText))
        return FALSE;
    // A code past the index's end has no entry.
    if (static_cast<DWORD>(nIndex) >= nCount)
        return FALSE;
    // Entries have a fixed size, so the code's position in the index leads straight to its entry
    // without a search.
    file.Seek(static_cast<LONGLONG>(kStrokeIndexEntryBytes) * nIndex, CFile::current);
    BYTE entry[kStrokeIndexEntryBytes];
    // The entry repeats the code it belongs to. Comparing it catches an index whose order differs
    // from the one StrokeCodeIndex assumes.
    if (!ReadExact(file, entry, sizeof(entry)) || LittleWord(entry) != wCode)
        return FALSE;
    // The entry's offset counts from the start of the record area, whose place depends on the
    // number of index entries, and not from the start of the file.
    const ULONGLONG nRecord = StrokeRecordBase(nCount) + LittleDword(entry + 2);
    BYTE header[6];
    // Seeking beyond the end of a file is not an error in itself, so the position is compared with
    // the length first.
    if (nRecord > file.GetLength() || file.Seek(static_cast<LONGLONG>(nRecord), CFile::begin) != nRecord ||
        !ReadExact(file, header, sizeof(header)))
        return FALSE;
    *pnPoints = LittleWord(header + 2);
    *pnStrokes = LittleWord(header + 4);
    // A record beyond what the object holds or the file has left is damaged.
    const ULONGLONG nLeft = file.GetLength() - file.GetPosition();
    // These limits also protect the fixed local arrays of LoadCharStrokes and SaveCharStrokes. As
    // an example, 10 strokes and 120 points need 40 + 240 = 280 bytes after the header.
    if (*pnPoints > kStrokeMaxPoints || *pnStrokes > kStrokeMaxStrokes ||
        4ULL * *pnStrokes + 2ULL * *pnPoints > nLeft)
        return FALSE;
    // The file now stands at the stroke table, 4 bytes per stroke, with the points straight after
    // it. LoadCharStrokes reads on from here and SaveCharStrokes overwrites from here, so nothing
    // may move the position in between.
    return TRUE;
}

// Reads the whole record into local buffers and touches the members only when both reads have
// succeeded; that is what keeps the former character intact on failure.
int CChineseStroke::LoadCharStrokes(WORD wCode)
{
    if (StrokeCodeIndex(wCode) < 0)
        return 0;
    CFile file;
    if (!file.Open(StrokeDictionaryPath(), CFile::modeRead | CFile::shareDenyNone))
        return 0;
    try {
        WORD nPoints = 0;
        WORD nStrokes = 0;
        if (!SeekRecord(file, wCode, &nPoints, &nStrokes))
            return 0;
        BYTE table[4 * kStrokeMaxStrokes];
        BYTE points[2 * kStrokeMaxPoints];
        if (!chinese_stroke::ReadExact(file, table, 4U * nStrokes) ||
            !chinese_stroke::ReadExact(file, points, 2U * nPoints))
            return 0;
        // Clearing the arrays first leaves no strokes or points of a longer former character
        // behind the new counts.
        std::memset(m_arrStrokes, 0, sizeof(m_arrStrokes));
        std::memset(m_arrPoints, 0, sizeof(m_arrPoints));
        for (int i = 0; i < nStrokes; ++i)
            m_arrStrokes[i] = StrokeSpan{chinese_stroke::LittleWord(table + 4 * i),
                                         chinese_stroke::LittleWord(table + 4 * i + 2)};
        std::memcpy(m_arrPoints, points, 2U * nPoints);
        m_nStrokeCount = nStrokes;
        m_nPointCount = nPoints;
        m_wCharacter = wCode;
        return 1;
    } catch (CException* pError) {
        // The file calls report errors by throwing; the exception ends here, so callers see just
        // the 0.
        pError->Delete();
        return 0;
    }
}

int CChineseStroke::SetCharacter(WORD wCode)
{
    if (LoadCharStrokes(wCode) != 0)
        return 1;
    // Zero counts are enough to empty the character: the drawing code checks them before it uses
    // the arrays. Fills, outline and animation settings stay as they are.
    m_nPointCount = 0;
    m_nStrokeCount = 0;
    m_wCharacter = 0;
    return 0;
}

int CChineseStroke::SaveCharStrokes(const LONG* pOrder)
{
    if (pOrder == nullptr || StrokeCodeIndex(m_wCharacter) < 0)
        return 0;
    // Each entry is used below as an index into m_arrStrokes, so the whole order is checked before
    // the file is opened for writing.
    for (int i = 0; i < m_nStrokeCount; ++i) {
        if (pOrder[i] < 0 || pOrder[i] >= m_nStrokeCount)
            return 0;
    }
    CFile file;
    if (!file.Open(StrokeDictionaryPath(), CFile::modeReadWrite | CFile::shareDenyNone))
        return 0;
    try {
        WORD nPoints = 0;
        WORD nStrokes = 0;
        // The order was picked over the loaded strokes: a record that no longer matches them is
        // left alone.
        if (!SeekRecord(file, m_wCharacter, &nPoints, &nStrokes) || nStrokes != m_nStrokeCount)
            return 0;
        BYTE table[4 * kStrokeMaxStrokes];
        // With the order {2, 0, 1} the first table entry receives the span of stroke 2, the second
        // that of stroke 0. Only the spans move, low byte first as LittleWord reads them; the
        // loaded strokes keep their old order until the character is loaded again.
        for (int i = 0; i < nStrokes; ++i) {
            const StrokeSpan& span = m_arrStrokes[pOrder[i]];
            table[4 * i] = static_cast<BYTE>(span.nFirst & 0xFF);
            table[4 * i + 1] = static_cast<BYTE>(span.nFirst >> 8);
            table[4 * i + 2] = static_cast<BYTE>(span.nCount & 0xFF);
            table[4 * i + 3] = static_cast<BYTE>(span.nCount >> 8);
        }
        // The count equals the one in the record, so the new table has exactly the old one's
        // length and the points behind it are not overwritten.
        file.Write(table, 4U * nStrokes);
        // Closing inside the try block turns an exception thrown by the close into a 0 as well.
        file.Close();
        return 1;
    } catch (CException* pError) {
        pError->Delete();
        return 0;
    }
}

// The sources must not be this object's own arrays, since those are cleared before the copy. Spans
// are not compared with the point count here; MapStroke does that for each stroke it maps.
BOOL CChineseStroke::SetStrokes(WORD wCode, const StrokeSpan* pStrokes, int nStrokes, const StrokePoint* pPoints,
                                int nPoints)
{
    if (nStrokes < 0 || nStrokes > kStrokeMaxStrokes || nPoints < 0 || nPoints > kStrokeMaxPoints)
        return FALSE;
    std::memset(m_arrStrokes, 0, sizeof(m_arrStrokes));
    std::memset(m_arrPoints, 0, sizeof(m_arrPoints));
    std::copy(pStrokes, pStrokes + nStrokes, m_arrStrokes);
    std::copy(pPoints, pPoints + nPoints, m_arrPoints);
    m_nStrokeCount = static_cast<WORD>(nStrokes);
    m_nPointCount = static_cast<WORD>(nPoints);
    m_wCharacter = wCode;
    return TRUE;
}

// ---- The stream record

int CChineseStroke::WriteTo(CEasyFile* pFile) const
{
    // The order and widths of these writes are the stream format: ReadFrom must mirror them, and
    // GetRecordSize must give the same total. The current animation frame is not stored.
    pFile->WriteWord(m_wCharacter);
    pFile->WriteFillStyle(&m_defaultColour);
    pFile->WriteFillStyle(&m_baseColour);
    pFile->WriteFillStyle(&m_writtenColour);
    pFile->WriteFillStyle(&m_unwrittenColour);
    pFile->WriteLong(m_nFlags);
    pFile->WriteLineStyle(&m_outline);
    pFile->WriteWord(m_wDisplayMode);
    const BYTE settings[4] = {m_byRangeStart, m_byRangeEnd, m_byFlashes, m_byFrequency};
    pFile->Write(settings, sizeof(settings));
    pFile->WriteWord(m_nStrokeCount);
    pFile->WriteWord(m_nPointCount);
    for (int i = 0; i < m_nStrokeCount; ++i) {
        pFile->WriteWord(m_arrStrokes[i].nFirst);
        pFile->WriteWord(m_arrStrokes[i].nCount);
    }
    pFile->Write(m_arrPoints, 2U * m_nPointCount);
    return 1;
}

// Everything is read into locals and assigned only at the end, so an exception on a short or
// damaged record leaves the object as it was.
int CChineseStroke::ReadFrom(CEasyFile* pFile)
{
    auto require = [](UINT nRead, UINT nWanted) {
        if (nRead != nWanted)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    };
    const WORD wCharacter = pFile->ReadWord();
    SFillStyle fills[4];
    for (SFillStyle& fill : fills)
        require(pFile->ReadFillStyle(&fill), sizeof(SFillStyle));
    const LONG nFlags = pFile->ReadLong();
    LineAttr outline;
    require(pFile->ReadLineStyle(&outline), sizeof(LineAttr));
    const WORD wMode = pFile->ReadWord();
    BYTE settings[4];
    require(pFile->Read(settings, sizeof(settings)), sizeof(settings));
    const WORD nStrokes = pFile->ReadWord();
    const WORD nPoints = pFile->ReadWord();
    // The counts are tested before the loops, because they size the reads into the two fixed local
    // arrays.
    if (nStrokes > kStrokeMaxStrokes || nPoints > kStrokeMaxPoints ||
        4ULL * nStrokes + 2ULL * nPoints > PgBytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::badIndex);
    StrokeSpan strokes[kStrokeMaxStrokes];
    for (int i = 0; i < nStrokes; ++i) {
        strokes[i].nFirst = pFile->ReadWord();
        strokes[i].nCount = pFile->ReadWord();
    }
    StrokePoint points[kStrokeMaxPoints];
    require(pFile->Read(points, 2U * nPoints), 2U * nPoints);
    (void)SetStrokes(wCharacter, strokes, nStrokes, points, nPoints);
    m_defaultColour = fills[0];
    m_baseColour = fills[1];
    m_writtenColour = fills[2];
    m_unwrittenColour = fills[3];
    m_nFlags = nFlags;
    m_outline = outline;
    m_wDisplayMode = wMode;
    m_byRangeStart = settings[0];
    m_byRangeEnd = settings[1];
    m_byFlashes = settings[2];
    m_byFrequency = settings[3];
    return 1;
}

UINT CChineseStroke::GetRecordSize() const
{
    // A character of 5 strokes and 60 points takes 132 + 20 + 120 = 272 bytes.
    return kStrokeRecordFixedBytes + 4U * m_nStrokeCount + 2U * m_nPointCount;
}

// ---- Animation

int CChineseStroke::GetLastFrame() const
{
    // Each flash takes two frames, one with the stroke lit and one without. With 2 flashes and 5
    // strokes the last frame is 21, and frame 0 comes before the first flash.
    return 2 * m_byFlashes * m_nStrokeCount + 1;
}

UINT CChineseStroke::GetTimerInterval() const
{
    // A frequency of 0 (a damaged record) would divide by zero: the slowest one plays.
    const UINT f = std::max<UINT>(m_byFrequency, 1);
    // Adding f / 2 rounds to the nearest millisecond: 7 gives 1003 / 7 = 143, where plain division
    // would give 142.
    return (f / 2 + 1000) / f;
}

// ---- Drawing

int CChineseStroke::MapStroke(const RECT& rc, int nStroke, POINT* pOut) const
{
    const StrokeSpan& span = m_arrStrokes[nStroke];
    // A stroke that reaches past the points (a damaged record) draws nothing.
    if (static_cast<int>(span.nFirst) + span.nCount > m_nPointCount || span.nCount < 4)
        return 0;
    // A Bezier chain needs a start point and three more for each curve, so surplus points are
    // dropped: 12 points give 11 / 3 * 3 + 1 = 10. The result never exceeds the span's count, so a
    // buffer of kStrokeMaxPoints is large enough.
    const int n = (span.nCount - 1) / 3 * 3 + 1;
    const double w = static_cast<double>(rc.right) - rc.left;
    const double h = static_cast<double>(rc.bottom) - rc.top;
    for (int i = 0; i < n; ++i) {
        const StrokePoint& p = m_arrPoints[span.nFirst + i];
        // In a rectangle starting at 100 and 200 wide, x = 128 maps to 100 + 200 * 128 / 256 =
        // 200. Width and height scale separately, so a rectangle that is not square stretches the
        // character.
        pOut[i] = POINT{static_cast<LONG>(rc.left + w * p.x / chinese_stroke::kGrid),
                        static_cast<LONG>(rc.top + h * p.y / chinese_stroke::kGrid)};
    }
    return n;
}

// Returns 0 only for an index outside the character; a stroke whose span is unusable draws nothing
// and still returns 1. Either pointer may be null to leave out the outline or the fill.
int CChineseStroke::DrawStroke(CDC* pDC, const RECT& rc, int nStroke, const SFillStyle* pFill,
                               const LineAttr* pOutline) const
{
    if (nStroke < 0 || nStroke >= m_nStrokeCount)
        return 0;
    POINT pts[kStrokeMaxPoints];
    const int n = MapStroke(rc, nStroke, pts);
    if (n == 0)
        return 1;
    if (pOutline != nullptr) {
        // The fill covers the inner half of the doubled pen, so the set width shows outside.
        LineAttr doubled = *pOutline;
        // The cap keeps the doubled width at 0x7FFFFFFE or less, within a signed 32-bit value.
        doubled.nWidth = std::min<DWORD>(doubled.nWidth, 0x3FFFFFFF) * 2;
        DrawBeziersStyled(pDC, pts, n, &doubled, FALSE);
    }
    if (pFill != nullptr) {
        chinese_stroke::COutputHandleDC outputDC(pDC);
        CDC* pPathDC = IsPrintPreview() ? outputDC.Get() : pDC;
        pPathDC->BeginPath();
        pPathDC->MoveTo(pts[0].x, pts[0].y);
        // PolyBezierTo starts at the current position set by MoveTo, so it gets the other n - 1
        // points, a multiple of three.
        pPathDC->PolyBezierTo(pts + 1, n - 1);
        pPathDC->CloseFigure();
        pPathDC->EndPath();
        CRgn region;
        // The path is built on pPathDC, but the fill goes to the caller's context.
        if (PathToRegionAtOrigin(pPathDC, &region))
            FillRegionWithStyle(pDC, &region, pFill, nullptr);
    }
    return 1;
}

void CChineseStroke::DrawStrokeInColour(CDC* pDC, const RECT& rc, int nStroke, COLORREF cr) const
{
    const SFillStyle fill = chinese_stroke::SolidFill(cr);
    (void)DrawStroke(pDC, rc, nStroke, &fill, nullptr);
}

int CChineseStroke::DrawStrokeRange(CDC* pDC, const RECT& rc, int nFirst, int nLast, const SFillStyle* pFill,
                                    const LineAttr* pOutline) const
{
    // Clamping both ends lets callers pass ranges that are empty or reach outside: 0 to -1 draws
    // nothing, and an end past the last stroke stops there.
    for (int i = std::max(nFirst, 0); i <= nLast && i < m_nStrokeCount; ++i)
        (void)DrawStroke(pDC, rc, i, pFill, pOutline);
    return 1;
}

void CChineseStroke::DrawStrokeRangeInColour(CDC* pDC, const RECT& rc, int nFirst, int nLast, COLORREF cr) const
{
    const SFillStyle fill = chinese_stroke::SolidFill(cr);
    (void)DrawStrokeRange(pDC, rc, nFirst, nLast, &fill, nullptr);
}

const SFillStyle& CChineseStroke::BaseFill() const
{
    // The choice depends on the stored frame, so a still picture drawn while an animation is set
    // uses the animation's base fill.
    return m_nFrame == kStrokeNoFrame ? m_defaultColour : m_baseColour;
}

const LineAttr* CChineseStroke::OutlineIfOn() const
{
    return (m_nFlags & kStrokeDrawOutlines) != 0 ? &m_outline : nullptr;
}

int CChineseStroke::DrawStatic(CDC* pDC, const RECT& rc) const
{
    const SFillStyle* pBase = &BaseFill();
    const SFillStyle* pWritten = &m_writtenColour;
    const LineAttr* pOutline = OutlineIfOn();
    const int nLast = m_nStrokeCount - 1;
    const int s = m_byRangeStart;
    const int e = m_byRangeEnd;
    // Base strokes are drawn before the written ones, which therefore lie on top where strokes
    // cross. For kStrokeModeWholeAndRange with 7 strokes and the range 2 to 4, strokes 0-1 and 5-6
    // get the base fill and 2-4 the written one. An unknown mode draws nothing.
    switch (m_wDisplayMode) {
    case kStrokeModeWhole:
        DrawStrokeRange(pDC, rc, 0, nLast, pBase, pOutline);
        break;
    case kStrokeModeWholeAndOne:
        DrawStrokeRange(pDC, rc, 0, nLast, pBase, pOutline);
        (void)DrawStroke(pDC, rc, s, pWritten, pOutline);
        break;
    case kStrokeModeWholeUpToCurrent:
        DrawStrokeRange(pDC, rc, s + 1, nLast, pBase, pOutline);
        DrawStrokeRange(pDC, rc, 0, s, pWritten, pOutline);
        break;
    case kStrokeModeWholeAndRange:
        DrawStrokeRange(pDC, rc, 0, s - 1, pBase, pOutline);
        DrawStrokeRange(pDC, rc, e + 1, nLast, pBase, pOutline);
        DrawStrokeRange(pDC, rc, s, e, pWritten, pOutline);
        break;
    case kStrokeModeOne:
        (void)DrawStroke(pDC, rc, s, pWritten, pOutline);
        break;
    case kStrokeModeUpToCurrent:
        DrawStrokeRange(pDC, rc, 0, s, pWritten, pOutline);
        break;
    case kStrokeModeRange:
        DrawStrokeRange(pDC, rc, s, e, pWritten, pOutline);
        break;
    default:
        break;
    }
    return 1;
}

void CChineseStroke::DrawFrameFills(CDC* pDC, const RECT& rc, int nFrame) const
{
    const int n = m_nStrokeCount;
    // DrawFrame lets frames 0 and 1 through even with 0 flashes; the minimum of 1 keeps the
    // division below valid.
    const int f = std::max<int>(m_byFlashes, 1);
    if (nFrame == 0) {
        DrawStrokeRange(pDC, rc, 0, n - 1, &m_baseColour, nullptr);
        return;
    }
    if (nFrame == 2 * f * n + 1) {
        DrawStrokeRange(pDC, rc, 0, n - 1, &m_writtenColour, nullptr);
        return;
    }
    // With 2 flashes each stroke has 4 frames: frames 1 to 4 belong to stroke 0, and frame 5 gives
    // (5 - 1) / 4 = 1. Strokes before c are already written and those after it still wait; stroke
    // c shows the unwritten fill on odd frames and the base fill on even ones.
    const int c = (nFrame - 1) / (2 * f);
    DrawStrokeRange(pDC, rc, 0, c - 1, &m_writtenColour, nullptr);
    DrawStrokeRange(pDC, rc, c + 1, n - 1, &m_baseColour, nullptr);
    (void)DrawStroke(pDC, rc, c, (nFrame % 2) != 0 ? &m_unwrittenColour : &m_baseColour, nullptr);
}

int CChineseStroke::DrawFrame(CDC* pDC, const RECT& rc, WORD wFrame) const
{
    if (wFrame == kStrokeNoFrame)
        return DrawStatic(pDC, rc);
    const BOOL bInRange = wFrame <= 2 * m_byFlashes * m_nStrokeCount + 1 && (m_byFlashes > 0 || wFrame <= 1);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    CDC memDC;
    CBitmap bitmap;
    // The bitmap is made from pDC and not from memDC, because a new memory context holds a
    // monochrome bitmap and would yield another one.
    if (cx <= 0 || cy <= 0 || !memDC.CreateCompatibleDC(pDC) || !bitmap.CreateCompatibleBitmap(pDC, cx, cy))
        return bInRange ? 1 : 0;
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    // The shifted origin lets the drawing code keep using page coordinates: the point (rc.left,
    // rc.top) lands on the bitmap's pixel (0, 0).
    memDC.SetViewportOrg(-rc.left, -rc.top);
    // The existing background is copied in first, since the final copy replaces the whole
    // rectangle and not just the strokes.
    memDC.BitBlt(rc.left, rc.top, cx, cy, pDC, rc.left, rc.top, SRCCOPY);
    // All outlines go down before any fill, so no stroke's outline cuts across a neighbour's fill.
    if ((m_nFlags & kStrokeDrawOutlines) != 0)
        DrawStrokeRange(&memDC, rc, 0, m_nStrokeCount - 1, nullptr, &m_outline);
    if (bInRange)
        DrawFrameFills(&memDC, rc, wFrame);
    pDC->BitBlt(rc.left, rc.top, cx, cy, &memDC, rc.left, rc.top, SRCCOPY);
    // The bitmap is destroyed before memDC, and GDI does not delete a bitmap that is still
    // selected into a context.
    memDC.SelectObject(pOldBitmap);
    return bInRange ? 1 : 0;
}

int CChineseStroke::DrawNextFrame(CDC* pDC, const RECT& rc)
{
    const int nResult = DrawFrame(pDC, rc, static_cast<WORD>(m_nFrame));
    // The cast wraps the counter at 16 bits. From kStrokeNoFrame, one call draws the still picture
    // and moves on to frame 0. The counter does not stop at the last frame; the caller has to
    // compare it with GetLastFrame.
    m_nFrame = static_cast<WORD>(m_nFrame + 1);
    return nResult;
}
