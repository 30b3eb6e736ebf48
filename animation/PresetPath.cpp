/*
 * Turns one text block of Path.dat into the vertices of a CAnimationPath. LoadPresetPath reads the
 * whole file and reports failures; LoadPresetPathFromBuffer works on the bytes. The effect index
 * becomes a block id, FindBlock leaves the shared scanner at that block's header, and ReadPreset
 * parses from there, so the two must run in this order. Points are placed on the page first and
 * converted for the view last. After a failure the path has no vertices but keeps its preset id
 * and reference point.
 */
#include "animation/PresetPath.h"

#include <vector>

#include "animation/AnimationPath.h"
#include "animation/PresetPathTable.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"

namespace preset_path {

constexpr int kHeaderValues = 7;
constexpr int kVertexValues = 8;
// Replaces a control coordinate that equals the vertex's own. x and y are tested separately, and
// -1 is therefore not available as a real control coordinate.
constexpr int kSameAsVertex = -1;
constexpr LPCWSTR kBadFileText = u"Bad path dat file!";
// The file is read in one piece.
constexpr ULONGLONG kMaxFileBytes = 0xFFFFFFFFu;

// A cursor over the file's bytes that never reads past them.
class CPresetScanner {
public:
    CPresetScanner(const char* pData, size_t nSize) : m_pData(pData), m_nSize(nSize) {}

    size_t GetPosition() const { return m_nPos; }
    void SetPosition(size_t nPos) { m_nPos = nPos; }
    bool AtEnd() const { return m_nPos >= m_nSize; }

    // Moves past the end of the current line: a CR or LF, and one more CR or LF after it.
    // False when the buffer ends first.
    bool SkipLine()
    {
        while (m_nPos < m_nSize && !IsLineEnd(m_pData[m_nPos]))
            ++m_nPos;
        if (m_nPos >= m_nSize)
            return false;
        ++m_nPos;
        if (m_nPos < m_nSize && IsLineEnd(m_pData[m_nPos]))
            ++m_nPos;
        return true;
    }

    // One decimal integer after any blanks; false for anything else or a value beyond int32.
    bool ReadInt(int* pValue)
    {
        while (m_nPos < m_nSize && IsBlank(m_pData[m_nPos]))
            ++m_nPos;
        bool bNegative = false;
        if (m_nPos < m_nSize && (m_pData[m_nPos] == '-' || m_pData[m_nPos] == '+'))
            bNegative = m_pData[m_nPos++] == '-';
        if (m_nPos >= m_nSize || !IsDigit(m_pData[m_nPos]))
            return false;
        long long value = 0;
        while (m_nPos < m_nSize && IsDigit(m_pData[m_nPos])) {
            value = value * 10 + (m_pData[m_nPos++] - '0');
            // Stopping here keeps a long digit string from overflowing value. 2147483648 must
            // still pass, because with a minus sign it is the lowest int32; without one the check
            // after the negation rejects it.
            if (value > 2147483648LL)
                return false;
        }
        value = bNegative ? -value : value;
        if (value > 2147483647LL)
            return false;
        *pValue = static_cast<int>(value);
        return true;
    }

private:
    static bool IsLineEnd(char ch) { return ch == '\r' || ch == '\n'; }
    static bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || IsLineEnd(ch); }
    static bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

    const char* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

// The start of the block with the wanted id, or false.
bool FindBlock(CPresetScanner& scanner, int nWantedId)
{
    while (!scanner.AtEnd()) {
        const size_t nBlock = scanner.GetPosition();
        int nId = 0;
        int nCount = 0;
        // Without a usable count the next block cannot be located, so a damaged block ends the
        // search even when the wanted one comes later.
        if (!scanner.ReadInt(&nId) || !scanner.ReadInt(&nCount) || nCount < 2)
            return false;
        scanner.SetPosition(nBlock);
        bool bWhole = true;
        // A block is its header line plus nCount vertex lines: a count of 4 takes 5 lines. The
        // last one may lack a line end. The counter is 64-bit because an int could not step past a
        // count of 2147483647.
        for (long long i = 0; i <= nCount && bWhole; ++i)
            bWhole = scanner.SkipLine() || i == nCount;
        if (nId == nWantedId) {
            scanner.SetPosition(nBlock);
            return bWhole;
        }
        if (!bWhole)
            return false;
    }
    return false;
}

// Filled by ReadValues through a pointer to nId, so the seven fields must stay ints in the order
// of the file's header line.
struct PresetHeader {
    int nId;
    int nCount;
    int nWidth;
    int nHeight;
    int nUnused1;
    int nUnused2;
    int nOpen;
};

bool ReadValues(CPresetScanner& scanner, int* pValues, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (!scanner.ReadInt(&pValues[i]))
            return false;
    }
    return true;
}

// Design units relative to the first vertex, stretched from W x H to the page.
POINT PlacePoint(int px, int py, POINT first, const PresetHeader& header, POINT ptBase, SIZE page)
{
    // Widening before the subtraction avoids int overflow. With nWidth 1000, a page 960 wide and
    // px 250 right of the first vertex, dx is 240, and a ptBase.x of 100 gives 340. The first
    // vertex itself lands on ptBase.
    const double dx = (static_cast<double>(px) - first.x) / header.nWidth * page.cx;
    const double dy = (static_cast<double>(py) - first.y) / header.nHeight * page.cy;
    return POINT{TruncToInt(ptBase.x + static_cast<double>(TruncToInt(dx))), TruncToInt(ptBase.y + static_cast<double>(TruncToInt(dy)))};
}

bool ReadPreset(CPresetScanner& scanner, CAnimationPath* pPath, const RECT& rcPage, POINT ptReference)
{
    PresetHeader header{};
    if (!ReadValues(scanner, &header.nId, kHeaderValues) || !scanner.SkipLine())
        return false;
    // A design space without extent cannot be stretched to the page.
    if (header.nWidth == 0 || header.nHeight == 0)
        return false;
    const int n = header.nCount;
    // FindBlock has already stepped over this many vertex lines, so n is at least 2 and the
    // allocation stays in proportion to the file's size.
    std::vector<int> lines(static_cast<size_t>(n) * kVertexValues);
    for (int j = 0; j < n; ++j) {
        int* v = &lines[static_cast<size_t>(j) * kVertexValues];
        if (!ReadValues(scanner, v, kVertexValues))
            return false;
        if (j + 1 < n && !scanner.SkipLine())
            return false;
    }
    // The path is touched only once all lines have parsed. A failure further down can still leave
    // it partly filled, which the caller clears.
    pPath->SetVertexCount(n);
    DWORD* pFlags = pPath->GetFlags();
    POINT* pIn = pPath->GetViewInControls();
    POINT* pAnchor = pPath->GetViewAnchors();
    POINT* pOut = pPath->GetViewOutControls();
    const POINT first{lines[3], lines[4]};
    const POINT ptBase{ptReference.x - rcPage.left, ptReference.y - rcPage.top};
    const SIZE page{rcPage.right - rcPage.left, rcPage.bottom - rcPage.top};
    // Cleared in a loop of its own because the next loop sets a flag on vertex j + 1 before it
    // gets there.
    for (int j = 0; j < n; ++j)
        pFlags[j] = 0;
    for (int j = 0; j < n; ++j) {
        const int* v = &lines[static_cast<size_t>(j) * kVertexValues];
        const int nKind = v[0] >= kVertexAuto && v[0] <= kVertexStraight ? v[0] : kVertexCorner;
        pFlags[j] |= static_cast<DWORD>(nKind);
        // A zero here makes the segment to the next vertex straight, and both of its ends are
        // marked. The modulo closes the ring: with n = 4, vertex 3 marks vertex 0.
        if (v[7] == 0) {
            pFlags[j] |= kVertexOutStraight;
            pFlags[(j + 1) % n] |= kVertexInStraight;
        }
        const int x = v[3];
        const int y = v[4];
        pIn[j] = PlacePoint(v[1] == kSameAsVertex ? x : v[1], v[2] == kSameAsVertex ? y : v[2], first, header, ptBase, page);
        pAnchor[j] = PlacePoint(x, y, first, header, ptBase, page);
        pOut[j] = PlacePoint(v[5] == kSameAsVertex ? x : v[5], v[6] == kSameAsVertex ? y : v[6], first, header, ptBase, page);
        // A point the stretch puts where no page reaches comes from a damaged file.
        if (!IsPathCoordinate(pIn[j]) || !IsPathCoordinate(pAnchor[j]) || !IsPathCoordinate(pOut[j]))
            return false;
    }
    if (header.nOpen == 0)
        pFlags[0] |= kPathClosed;
    return true;
}

} // namespace preset_path

BOOL LoadPresetPathFromBuffer(CAnimationPath* pPath, int nEffectIndex, int nView, const RECT* pPageRect, POINT ptReference,
                              const char* pData, size_t nSize)
{
    using namespace preset_path;
    pPath->Clear();
    pPath->SetPresetId(nEffectIndex);
    pPath->SetReferencePoint(ptReference);
    const int nWantedId = PresetIdOfEffect(nEffectIndex);
    CPresetScanner scanner(pData, nSize);
    if (nWantedId == 0 || !FindBlock(scanner, nWantedId) || !ReadPreset(scanner, pPath, *pPageRect, ptReference)) {
        // ReadPreset may have stored vertices before it failed, so the path is emptied again and
        // its id and reference point are put back.
        pPath->Clear();
        pPath->SetPresetId(nEffectIndex);
        pPath->SetReferencePoint(ptReference);
        return FALSE;
    }
    const int n = pPath->GetVertexCount();
    // Controls and anchors must all be converted before Recompute, which would otherwise work on a
    // mix of page and view coordinates.
    ViewLPtoDPPoints(pPath->GetViewInControls(), n, nView);
    ViewLPtoDPPoints(pPath->GetViewAnchors(), n, nView);
    ViewLPtoDPPoints(pPath->GetViewOutControls(), n, nView);
    pPath->MarkViewEdited();
    pPath->Recompute();
    return TRUE;
}

void LoadPresetPath(CAnimationPath* pPath, int nEffectIndex, int nView, const RECT* pPageRect, POINT ptReference)
{
    using namespace preset_path;
    pPath->Clear();
    pPath->SetPresetId(nEffectIndex);
    pPath->SetReferencePoint(ptReference);
    CString strName = lumora::ProgramFolder();
    strName += u"\\Path.dat";
    std::vector<char> data;
    try {
        CFile file;
        CFileException error;
        if (!file.Open(strName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
            error.ReportError();
            return;
        }
        const ULONGLONG nLength = file.GetLength();
        // CFile::Read takes a UINT count; a greater length would be cut short by the cast below.
        if (nLength > kMaxFileBytes) {
            AfxMessageBox(kBadFileText, MB_OK);
            return;
        }
        data.resize(static_cast<size_t>(nLength));
        if (nLength > 0 && file.Read(data.data(), static_cast<UINT>(nLength)) != nLength) {
            CFileException(CFileException::endOfFile, -1, strName).ReportError();
            return;
        }
    } catch (CFileException* pError) {
        // MFC throws this exception by pointer, so it has to be released with Delete, after its
        // last use.
        pError->ReportError();
        pError->Delete();
        return;
    }
    if (!LoadPresetPathFromBuffer(pPath, nEffectIndex, nView, pPageRect, ptReference, data.data(), data.size()))
        AfxMessageBox(kBadFileText, MB_OK);
}
