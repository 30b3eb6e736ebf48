/*
 * Holds a label's text with one script code per character, stores and reloads it, and works out
 * how it sits on its atom. SetText keeps text and codes parallel, and later steps index both by
 * the same position. SplitAndPlace cuts off the head, builds the reversed rest, then picks
 * placement and alignment from editing state, style and bond directions; the written rest is
 * current only after it has run. A loaded label knows its atom just by id until ResolveLinks finds
 * the pointer.
 */
#include "chemistry/structures/CDTextIF.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "mathkit/PointGeometry.h"
#include "platform/base/CodePage.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNCREATE(CCDTextIF, CCDBase)
BIND_OBJECT_TYPE(CCDTextIF);

namespace chem_text {

// pszCodes holds one code per character of pszText: SO3H carries 1, 1, 3, 1, so just the 3 is
// lowered.
struct Preset {
    const WCHAR* pszText;
    const WCHAR* pszCodes;
};

// Codes: 1 normal, 3 subscript.
const Preset kPresets[kLabelPresetCount] = {
    {u"COOH", u"\x1\x1\x1\x1"}, {u"Br", u"\x1\x1"},       {u"Cl", u"\x1\x1"},   {u"CH", u"\x1\x1"},
    {u"CH2", u"\x1\x1\x3"},     {u"CH3", u"\x1\x1\x3"},   {u"NO2", u"\x1\x1\x3"}, {u"NH2", u"\x1\x1\x3"},
    {u"OH", u"\x1\x1"},         {u"SO3H", u"\x1\x1\x3\x1"}, {u"C", u"\x1"},      {u"O", u"\x1"},
    {u"N", u"\x1"},             {u"H", u"\x1"},           {u"n", u"\x1"},       {u"m", u"\x1"},
};

constexpr int kFullTurn = 36000;

BOOL IsScriptCode(WCHAR c)
{
    return c == kScriptNormal || c == kScriptSuper || c == kScriptSub ? TRUE : FALSE;
}

} // namespace chem_text

BOOL GetLabelPreset(int nPreset, CString* pText, CString* pCodes)
{
    if (nPreset < 0 || nPreset >= kLabelPresetCount)
        return FALSE;
    *pText = chem_text::kPresets[nPreset].pszText;
    *pCodes = chem_text::kPresets[nPreset].pszCodes;
    return TRUE;
}

CStringA LabelTextToAnsi(const CString& str)
{
    if (str.IsEmpty())
        return CStringA();
    // With no buffer the call returns the byte count needed. The length is passed explicitly, so
    // no terminator is counted, and the count can exceed the number of characters in a multi-byte
    // code page.
    const int nNeeded = ::WideCharToMultiByte(CP_ACP, 0, str.GetString(), str.GetLength(), nullptr, 0, nullptr, nullptr);
    if (nNeeded <= 0)
        return CStringA();
    std::vector<char> buffer(static_cast<size_t>(nNeeded));
    const int nDone =
        ::WideCharToMultiByte(CP_ACP, 0, str.GetString(), str.GetLength(), buffer.data(), nNeeded, nullptr, nullptr);
    return nDone == nNeeded ? CStringA(buffer.data(), nDone) : CStringA();
}

namespace chem_text {

CString AnsiToText(const char* pBytes, int nBytes)
{
    if (nBytes <= 0)
        return CString();
    const int nNeeded = ::MultiByteToWideChar(CP_ACP, 0, pBytes, nBytes, nullptr, 0);
    if (nNeeded <= 0)
        return CString();
    std::vector<WCHAR> buffer(static_cast<size_t>(nNeeded));
    const int nDone = ::MultiByteToWideChar(CP_ACP, 0, pBytes, nBytes, buffer.data(), nNeeded);
    return nDone == nNeeded ? CString(buffer.data(), nDone) : CString();
}

} // namespace chem_text

CCDTextIF::CCDTextIF()
{
    m_font.lfHeight = -14;
    m_font.lfPitchAndFamily = 32;
    const char16_t kFace[] = u"Times New Roman";
    // std::end lies past the array's closing null, so the face name is copied with its terminator.
    std::copy(std::begin(kFace), std::end(kFace), m_font.lfFaceName);
    m_crBack = ::GetSysColor(COLOR_WINDOW);
    m_strText = u"C";
    m_strCodes = CString(kScriptNormal, 1);
}

CCDTextIF::~CCDTextIF()
{
    FreeFonts();
}

// Pointer and id change together; the id is what SaveToStream writes.
void CCDTextIF::SetAtom(CCDPointIF* pAtom)
{
    m_pAtom = pAtom;
    m_nAtomId = pAtom != nullptr ? pAtom->GetId() : -1;
}

// Restores the rule that both strings are equally long and hold just codes 1 to 3: "CH3" given the
// single code 1 ends with 1, 1, 1. Head, rest and placement are not recomputed here.
void CCDTextIF::SetText(const CString& strText, const CString& strCodes)
{
    m_strText = strText;
    m_strCodes = strCodes.Left(strText.GetLength());
    while (m_strCodes.GetLength() < m_strText.GetLength())
        m_strCodes += kScriptNormal;
    for (int i = 0; i < m_strCodes.GetLength(); ++i) {
        if (!chem_text::IsScriptCode(m_strCodes[i]))
            m_strCodes.SetAt(i, kScriptNormal);
    }
    // The old caret may lie beyond a shorter text. Giving the anchor the same value also drops the
    // selection.
    m_nAnchor = m_nCaret = std::min(m_nCaret, m_strText.GetLength());
}

// When no element fits, the pointer stays null but the id is kept, so a later call can try again.
// The type id is checked first because the cast itself checks nothing.
void CCDTextIF::ResolveLinks()
{
    m_pAtom = nullptr;
    if (m_pCollect == nullptr || m_nAtomId == -1)
        return;
    CCDBase* pAtom = m_pCollect->FindElementById(m_nAtomId);
    if (pAtom != nullptr && pAtom->GetClassTypeId() == kTypeIdChemAtom)
        m_pAtom = static_cast<CCDPointIF*>(pAtom);
}

// ---- Record

BOOL CCDTextIF::SaveToStream(CEasyFile* pFile)
{
    if (!CCDBase::SaveToStream(pFile))
        return FALSE;
    pFile->WriteLogFont(&m_font);
    pFile->WriteLong(m_nAtomId);
    pFile->WriteLong(static_cast<LONG>(m_crText));
    pFile->WriteLong(static_cast<LONG>(m_crBack));
    CStringA strBytes = LabelTextToAnsi(m_strText);
    // LoadFromStream refuses a count above this limit, so a longer text is written as an empty one
    // and the record stays readable.
    if (strBytes.GetLength() > kLabelMostBytes)
        strBytes.Empty();
    const int n = strBytes.GetLength();
    pFile->WriteWord(static_cast<WORD>(n));
    pFile->Write(strBytes.GetString(), static_cast<UINT>(n));
    // The code block is as long as the text block in bytes. Where characters take several bytes,
    // zeros fill the tail: two characters in three bytes give code, code, 0.
    std::vector<char> codes(static_cast<size_t>(n), 0);
    for (int i = 0; i < m_strCodes.GetLength() && i < n; ++i)
        codes[static_cast<size_t>(i)] = static_cast<char>(m_strCodes[i]);
    pFile->Write(codes.data(), static_cast<UINT>(n));
    pFile->Write(&m_byStyle, 1);
    return TRUE;
}

// Reads the fields in the order SaveToStream writes them. If the text part fails, font, id and
// colours are already replaced, while text, codes and style keep their old values.
BOOL CCDTextIF::LoadFromStream(CEasyFile* pFile)
{
    if (!CCDBase::LoadFromStream(pFile))
        return FALSE;
    pFile->ReadLogFont(&m_font);
    m_nAtomId = pFile->ReadLong();
    m_crText = static_cast<COLORREF>(pFile->ReadLong());
    m_crBack = static_cast<COLORREF>(pFile->ReadLong());
    const int n = pFile->ReadWord();
    // Tested before reading because the count sizes the reads into the two fixed buffers below.
    if (n > kLabelMostBytes)
        return FALSE;
    char text[kLabelMostBytes] = {};
    char codes[kLabelMostBytes] = {};
    BYTE byStyle = 0;
    if (pFile->Read(text, static_cast<UINT>(n)) != static_cast<UINT>(n) ||
        pFile->Read(codes, static_cast<UINT>(n)) != static_cast<UINT>(n) || pFile->Read(&byStyle, 1) != 1)
        return FALSE;
    CString strCodes;
    // A zero is padding from SaveToStream, not a code, so it ends the list; SetText then matches
    // the lengths.
    for (int i = 0; i < n && codes[i] != 0; ++i)
        strCodes += static_cast<WCHAR>(static_cast<BYTE>(codes[i]));
    SetText(chem_text::AnsiToText(text, n), strCodes);
    m_byStyle = byStyle;
    // The old pointer need not belong to the id just read; ResolveLinks has to run before the atom
    // is used.
    m_pAtom = nullptr;
    return TRUE;
}

// ---- Drawing a new label

int CCDTextIF::BeginElementDrawing(WPARAM /*x*/, LPARAM /*y*/, LPARAM /*lFlags*/)
{
    return 1;
}

int CCDTextIF::TrackElementDrawing(WPARAM /*x*/, LPARAM /*y*/, LPARAM /*lFlags*/)
{
    return 1;
}

int CCDTextIF::EndElementDrawing(WPARAM /*x*/, LPARAM /*y*/, LPARAM /*lFlags*/)
{
    CString strText;
    CString strCodes;
    // With no preset pending (-1) this is FALSE and the current text stays. The reset below makes
    // a preset apply once.
    if (GetLabelPreset(m_nPreset, &strText, &strCodes))
        SetText(strText, strCodes);
    m_nPreset = -1;
    UpdateBounds();
    return 1;
}

// ---- Head, rest and placement

void CCDTextIF::ComputeSplit()
{
    const int nLength = m_strText.GetLength();
    m_nHeadLength = std::min(nLength, 1);
    // The head is the first character plus one run of equal script codes after it. Codes 1, 3, 3,
    // 1 give a head of three; 1, 3, 2 give two, as the kind of script changes.
    while (m_nHeadLength < nLength && m_strCodes[m_nHeadLength] != kScriptNormal &&
           (m_nHeadLength == 1 || m_strCodes[m_nHeadLength] == m_strCodes[m_nHeadLength - 1]))
        ++m_nHeadLength;
    // The rest in groups, each a character and the non-normal ones after it, last group first.
    m_strReversedRest.Empty();
    m_strReversedCodes.Empty();
    int nEnd = nLength;
    // For SO3H the head is S and the walk appends "H", then "O3"; "HO3" left of S reads HO3S. The
    // group at m_nHeadLength closes even on a script code, or a rest starting with one would lose
    // characters.
    for (int i = nLength - 1; i >= m_nHeadLength; --i) {
        if (m_strCodes[i] == kScriptNormal || i == m_nHeadLength) {
            m_strReversedRest += m_strText.Mid(i, nEnd - i);
            m_strReversedCodes += m_strCodes.Mid(i, nEnd - i);
            nEnd = i;
        }
    }
}

// Angles are hundredths of a degree. A placement already fixed by the style is kept and just -1 is
// replaced, while the alignment is overwritten. Without a usable bond both stay as they came.
void CCDTextIF::AutomaticPlacement(int* pnPlacement, int* pnAlignment) const
{
    if (m_pAtom == nullptr || m_pAtom->GetBondCount() == 0)
        return;
    std::vector<int> arrAngles;
    const POINT ptAtom = m_pAtom->GetPos();
    for (CCDBondIF* pBond : m_pAtom->Bonds()) {
        CCDPointIF* pFar = pBond->GetFirstAtom() == m_pAtom ? pBond->GetSecondAtom() : pBond->GetFirstAtom();
        if (pFar == nullptr)
            continue;
        const POINT ptFar = pFar->GetPos();
        arrAngles.push_back(DirectionAngleCenti(&ptAtom, &ptFar));
    }
    if (arrAngles.empty())
        return;
    if (arrAngles.size() == 1) {
        // The text goes to the side away from a single bond: one at 18000 gives right (0), one at
        // 3000 gives left (2).
        const int c = arrAngles[0] >= 8500 && arrAngles[0] <= 27500 ? 0 : 2;
        if (*pnPlacement == -1)
            *pnPlacement = c;
        *pnAlignment = c;
        return;
    }
    std::sort(arrAngles.begin(), arrAngles.end());
    // The search for the widest gap between neighbouring bonds starts with the one wrapping past
    // the full turn, from the last angle to the first plus 36000; the loop sees just the gaps
    // between sorted neighbours.
    int a1 = arrAngles.back();
    int a2 = arrAngles.front() + chem_text::kFullTurn;
    for (size_t i = 1; i < arrAngles.size(); ++i) {
        if (arrAngles[i] - arrAngles[i - 1] > a2 - a1) {
            a1 = arrAngles[i - 1];
            a2 = arrAngles[i];
        }
    }
    int nPlacement = 0;
    int nAlignment = 0;
    const int d = ((a1 + a2) / 2) % chem_text::kFullTurn;
    // Right wins if the gap reaches 45 degrees to both sides of direction 0, then left if it does
    // so about 18000. Otherwise the gap's middle picks the quarter: bonds at 3000 and 15000 leave
    // 15000 to 39000, middle 27000, and (27000 + 4500) / 9000 = 3, above.
    if (a1 <= 31500 && a2 >= 40500) {
        nPlacement = nAlignment = 0;
    } else if (a1 <= 13500 && a2 >= 22500) {
        nPlacement = nAlignment = 2;
    } else {
        nPlacement = ((d + 4500) % chem_text::kFullTurn) / 9000;
        nAlignment = d > 9000 && d < 27000 ? 2 : 0;
    }
    if (*pnPlacement == -1)
        *pnPlacement = nPlacement;
    *pnAlignment = nAlignment;
}

void CCDTextIF::ComputePlacement()
{
    // DrawEditing writes the text as one line in typing order, so style and bonds must not move
    // the rest meanwhile.
    if (m_bEditing) {
        m_nPlacement = m_nAlignment = 0;
        return;
    }
    // Placement and alignment by the style; -1 is left to the bonds.
    static const int kTable[9][2] = {{0, 0}, {-1, -1}, {2, 2}, {3, -1}, {1, -1}, {3, 0}, {3, 2}, {1, 0}, {1, 2}};
    const int nStyle = m_byStyle & 0x0F;
    int nPlacement = nStyle <= 8 ? kTable[nStyle][0] : 0;
    int nAlignment = nStyle <= 8 ? kTable[nStyle][1] : 0;
    if (nAlignment == -1) {
        // One or two characters go right without asking the bonds, even if the style names above
        // or below with automatic alignment.
        if (m_strText.GetLength() <= 2) {
            nPlacement = 0;
            nAlignment = 0;
        } else {
            AutomaticPlacement(&nPlacement, &nAlignment);
        }
    }
    // Values still automatic (no bond) draw as right, starting at the head's left edge.
    m_nPlacement = std::max(nPlacement, 0);
    m_nAlignment = std::max(nAlignment, 0);
}

void CCDTextIF::SplitAndPlace()
{
    ComputeSplit();
    ComputePlacement();
}

// An order nibble that is neither reversed nor text, such as the 0 of the default style, counts as
// automatic: reversed just when placed left.
CString CCDTextIF::GetWrittenRest() const
{
    const BYTE byOrder = m_byStyle & 0xF0;
    const BOOL bReversed =
        byOrder == kLabelOrderReversed || (byOrder != kLabelOrderText && m_nPlacement == kLabelPlaceLeft);
    return bReversed ? m_strReversedRest : m_strText.Mid(m_nHeadLength);
}

// Has to choose the same order as GetWrittenRest. For SO3H the reversed "HO3" needs 1, 1, 3, while
// the text order "O3H" has 1, 3, 1.
CString CCDTextIF::WrittenCodes() const
{
    const BYTE byOrder = m_byStyle & 0xF0;
    const BOOL bReversed =
        byOrder == kLabelOrderReversed || (byOrder != kLabelOrderText && m_nPlacement == kLabelPlaceLeft);
    return bReversed ? m_strReversedCodes : m_strCodes.Mid(m_nHeadLength);
}
