/*
 * Keeps a paragraph's formatting, applies masked changes to it and answers layout questions about
 * line gaps, text starts and tab stops. ApplyAttributes copies the fields whose mask bits are set
 * and leaves bullets to ApplyBulletAttributes, which looks them up in the active text tables. The
 * line rule decides what GetLineGap returns, and the vertical offset is derived from that gap. The
 * free functions at the end search backwards through a paragraph host for list neighbours and
 * parents. The default line rule is shared state read at construction, so changing it affects only
 * paragraphs made later.
 */
#include "text/ParaInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"

namespace para_info {

constexpr int kLineAmountHundredthsMm = 500;
constexpr int kLineGapHundredthsMm = 150;
constexpr int kLineStepHundredthsMm = 550;
constexpr int kTabIntervalDisplayUnits = 850;
constexpr int kTabTolerance = 10;
constexpr int kMaxListLevel = 8;
constexpr int kZoomFull = 1000;

int g_nDefaultLineRule = kLineRuleMultiple;

int DefaultTabInterval()
{
    CUnitMapper mapper;
    if (const CUnitMapper* pScreen = GetUnitConverter(0))
        mapper.Copy(*pScreen);
    // The zoom is set on a copy, so the shared screen converter keeps its own and the interval
    // does not depend on the current view.
    mapper.SetZoom(kZoomFull);
    return mapper.UnitToLogical(kTabIntervalDisplayUnits) / 10;
}

// The smallest multiple of nStep that is not below x (nStep > 0); held at INT_MAX where that
// multiple lies beyond the range, as for gaps of rows far taller than any page.
int CeilMultiple(int x, int nStep)
{
    // Division truncates toward zero, which the comparison below allows for. With a step of 550,
    // 1200 gives 1100 and then 1650, 1100 stays 1100, and -700 gives -550, already the multiple
    // above it.
    const int nQuotient = x / nStep;
    const std::int64_t nFloor = std::int64_t(nQuotient) * nStep;
    const std::int64_t nCeil = nFloor >= x ? nFloor : nFloor + nStep;
    return SaturatedInt(nCeil);
}

// Tells whether the target changed, so that ApplyAttributes can copy and report in one condition.
template <typename T>
bool CopyIfDifferent(T& target, const T& source)
{
    if (target == source)
        return false;
    target = source;
    return true;
}

} // namespace para_info

int GetDefaultLineRule()
{
    return para_info::g_nDefaultLineRule;
}

void SetDefaultLineRule(int nRule)
{
    para_info::g_nDefaultLineRule = nRule;
}

int CParaInfoTabsStop::AddTabStop(const TABSTOP& tab)
{
    // Keeps the stops in ascending order, which NextTabStop and PrevTabStop rely on. A stop at a
    // position already present goes behind the one there: adding 200 to 100 and 200 returns index
    // 2.
    auto it = std::upper_bound(m_arrTabs.begin(), m_arrTabs.end(), tab,
                               [](const TABSTOP& a, const TABSTOP& b) { return a.nPosition < b.nPosition; });
    it = m_arrTabs.insert(it, tab);
    return static_cast<int>(it - m_arrTabs.begin());
}

void CParaInfoTabsStop::RemoveTabStop(int i)
{
    if (i >= 0 && i < GetTabCount())
        m_arrTabs.erase(m_arrTabs.begin() + i);
}

// Compares addresses, not contents: an equal copy of a paragraph is not found and gives -1.
int CParaListHost::IndexOfPara(const CParaInfo* pPara) const
{
    const int nCount = GetParaCount();
    for (int i = 0; i < nCount; ++i) {
        if (GetParaAt(i) == pPara)
            return i;
    }
    return -1;
}

IMPLEMENT_DYNCREATE(CParaInfo, CObjectEx)

CParaInfo::CParaInfo()
{
    m_nLineRule = para_info::g_nDefaultLineRule;
    m_nLineAmount = HundredthsMmToDocUnits(para_info::kLineAmountHundredthsMm);
    m_nLineGap = HundredthsMmToDocUnits(para_info::kLineGapHundredthsMm);
    m_nTabInterval = para_info::DefaultTabInterval();
    ResetRuntime();
}

CParaInfo::CParaInfo(const CParaInfo& other) : CObjectEx(), CParaInfoDataEx(), CParaInfoTabsStop()
{
    ResetRuntime();
    CopyFrom(other);
}

CParaInfo::~CParaInfo() = default;

void CParaInfo::ResetRuntime()
{
    std::fill(std::begin(m_arrCounters), std::end(m_arrCounters), kCounterUnset);
    m_nBulletWidth = 0;
    m_nBulletHeight = 0;
    m_nBulletAscent = 0;
    m_strBulletText.Empty();
}

// The two bases are copied by their own assignment, but the members below one by one: a field
// added to CParaInfo itself is lost in copies until it is listed here.
void CParaInfo::CopyFrom(const CParaInfo& other)
{
    static_cast<CParaInfoDataEx&>(*this) = static_cast<const CParaInfoDataEx&>(other);
    static_cast<CParaInfoTabsStop&>(*this) = static_cast<const CParaInfoTabsStop&>(other);
    m_nRightIndent = other.m_nRightIndent;
    m_nFirstIndent = other.m_nFirstIndent;
    m_nHangingIndent = other.m_nHangingIndent;
    m_byLineGapKind = other.m_byLineGapKind;
    m_nLineGap = other.m_nLineGap;
    m_nSpaceBefore = other.m_nSpaceBefore;
    m_nSpaceAfter = other.m_nSpaceAfter;
    m_byAttribute = other.m_byAttribute;
    m_byAlignment = other.m_byAlignment;
    m_byVertical = other.m_byVertical;
    m_byOutline = other.m_byOutline;
    std::memcpy(m_abyOutlineBlock, other.m_abyOutlineBlock, sizeof(m_abyOutlineBlock));
}

BOOL CParaInfo::ApplyAttributes(const CParaInfo& source, DWORD dwMask)
{
    bool bChanged = false;
    // The mask test has to stand first in each of these conditions, because the second operand
    // does the copying and must not run for a field that was not asked for.
    if ((dwMask & kParaMaskAttribute) && para_info::CopyIfDifferent(m_byAttribute, source.m_byAttribute))
        bChanged = true;
    if ((dwMask & kParaMaskAlignment) && para_info::CopyIfDifferent(m_byAlignment, source.m_byAlignment))
        bChanged = true;
    if ((dwMask & kParaMaskVertical) && para_info::CopyIfDifferent(m_byVertical, source.m_byVertical))
        bChanged = true;
    if ((dwMask & kParaMaskFirstIndent) && para_info::CopyIfDifferent(m_nFirstIndent, source.m_nFirstIndent))
        bChanged = true;
    if ((dwMask & kParaMaskRightIndent) && para_info::CopyIfDifferent(m_nRightIndent, source.m_nRightIndent))
        bChanged = true;
    if ((dwMask & kParaMaskHangingIndent) && para_info::CopyIfDifferent(m_nHangingIndent, source.m_nHangingIndent))
        bChanged = true;
    // One bit covers the gap and the rule with its amount and multiple, since GetLineGap reads
    // them together. Such a request counts as a change even when the values are equal.
    if (dwMask & kParaMaskLineGap) {
        if (m_byLineGapKind != source.m_byLineGapKind || m_nLineGap != source.m_nLineGap) {
            m_byLineGapKind = source.m_byLineGapKind;
            m_nLineGap = source.m_nLineGap;
        }
        m_nLineRule = source.m_nLineRule;
        m_nLineAmount = source.m_nLineAmount;
        m_nLineMultiple = source.m_nLineMultiple;
        bChanged = true;
    }
    if ((dwMask & kParaMaskSpaceBefore) && para_info::CopyIfDifferent(m_nSpaceBefore, source.m_nSpaceBefore))
        bChanged = true;
    if ((dwMask & kParaMaskSpaceAfter) && para_info::CopyIfDifferent(m_nSpaceAfter, source.m_nSpaceAfter))
        bChanged = true;
    if ((dwMask & kParaMaskOutline) && para_info::CopyIfDifferent(m_byOutline, source.m_byOutline))
        bChanged = true;
    if (dwMask & kParaMaskTabs) {
        m_nTabInterval = source.m_nTabInterval;
        m_arrTabs = source.m_arrTabs;
    }
    if (dwMask & kParaMaskBulletColor)
        m_crBullet = source.m_crBullet;
    // Runs after the plain indents, so when both are asked for, the indents of the bullet's format
    // win.
    if (dwMask & kParaMaskBulletAny)
        ApplyBulletAttributes(source, dwMask);
    if (dwMask & kParaMaskRestart)
        SetRestart(source.IsRestart());
    return bChanged ? TRUE : FALSE;
}

void CParaInfo::ApplyBulletAttributes(const CParaInfo& source, DWORD dwMask)
{
    const CDocTextTables* pTables = GetActiveDocTextTables();
    // Null when the source has no bullet, when no tables are active or when the tables have no
    // such bullet; all three take the bullet off this paragraph.
    const CBulletInfo* pBullet =
        (source.m_nBulletIndex >= 0 && pTables != nullptr) ? pTables->GetBulletInfo(source.m_nBulletIndex) : nullptr;
    if (pBullet == nullptr) {
        // The bullet goes with its font; the request's indents say where the text now starts.
        m_nBulletIndex = -1;
        SetListLevel(0);
        if (dwMask & kParaMaskBulletFont)
            m_nBulletFontIndex = -1;
        if (dwMask & kParaMaskBulletIndents) {
            m_nFirstIndent = source.m_nFirstIndent;
            m_nHangingIndent = source.m_nHangingIndent;
        }
        return;
    }
    if (dwMask & kParaMaskBulletIndex)
        m_nBulletIndex = source.m_nBulletIndex;
    // Has to precede the lookups below, which read the format and font of the level just set. A
    // bullet that is not multi-level forces level 0.
    if (dwMask & kParaMaskListLevel)
        SetListLevel(pBullet->IsMultiLevel() ? std::min(source.GetListLevel(), para_info::kMaxListLevel) : 0);
    const int nLevel = pBullet->IsMultiLevel() ? GetListLevel() : 0;
    const BULLETFORMAT* pFormat = pBullet->GetFormat(nLevel);
    // Without a format for the level, the index and level set above stay, while indents and font
    // keep their old values.
    if (pFormat == nullptr)
        return;
    if (dwMask & kParaMaskBulletIndents) {
        m_nHangingIndent = pFormat->nTextIndent;
        m_nFirstIndent = pFormat->nFirstIndent;
    }
    if (dwMask & kParaMaskBulletFont)
        m_nBulletFontIndex = pBullet->GetFontIndex(nLevel);
}

// Null outputs are skipped, and a mask with none of its low four bits set returns FALSE with
// nothing written. The outline comes back as the bare level, without the other bits of its byte.
BOOL CParaInfo::GetAlignments(BYTE* pAttribute, BYTE* pAlignment, BYTE* pVertical, BYTE* pOutline, DWORD dwMask) const
{
    if ((dwMask & 0xF) == 0)
        return FALSE;
    if ((dwMask & kParaMaskAttribute) && pAttribute != nullptr)
        *pAttribute = m_byAttribute;
    if ((dwMask & kParaMaskAlignment) && pAlignment != nullptr)
        *pAlignment = m_byAlignment;
    if ((dwMask & kParaMaskVertical) && pVertical != nullptr)
        *pVertical = m_byVertical;
    if ((dwMask & kParaMaskOutline) && pOutline != nullptr)
        *pOutline = static_cast<BYTE>(m_byOutline & kOutlineLevelMask);
    return TRUE;
}

BOOL CParaInfo::SetAlignments(BYTE byAttribute, BYTE byAlignment, BYTE byVertical, BYTE byOutline, DWORD dwMask)
{
    if ((dwMask & 0xF) == 0)
        return FALSE;
    if (dwMask & kParaMaskAttribute)
        m_byAttribute = byAttribute;
    if (dwMask & kParaMaskAlignment)
        m_byAlignment = byAlignment;
    if (dwMask & kParaMaskVertical)
        m_byVertical = byVertical;
    // Goes through SetOutlineLevel to keep the other bits of the outline byte, whereas
    // ApplyAttributes copies the byte whole.
    if (dwMask & kParaMaskOutline)
        SetOutlineLevel(byOutline);
    return TRUE;
}

void CParaInfo::SetOutlineLevel(int nLevel)
{
    // A level too large for the mask is cut to its low bits, not clamped.
    m_byOutline = static_cast<BYTE>((m_byOutline & ~kOutlineLevelMask) | (nLevel & kOutlineLevelMask));
}

void CParaInfo::SetListLevel(int nLevel)
{
    // The mask after the shift keeps an oversized level from spilling into the neighbouring flags;
    // callers that want a cap must apply it first, as ApplyBulletAttributes does.
    m_wListFlags = static_cast<WORD>((m_wListFlags & ~kListLevelMask) | ((nLevel << kListLevelShift) & kListLevelMask));
}

void CParaInfo::SetRestart(BOOL bRestart)
{
    m_wListFlags = static_cast<WORD>(bRestart ? (m_wListFlags | kListRestart) : (m_wListFlags & ~kListRestart));
}

// Bit 0x1 takes the kind and 0x2 the gap. The rule is left alone, and GetLineGap returns the gap
// set here only when the rule is none of the three it names.
BOOL CParaInfo::SetLineGap(BYTE byKind, int nValue, DWORD dwMask)
{
    if (dwMask & 0x1)
        m_byLineGapKind = byKind;
    if (dwMask & 0x2)
        m_nLineGap = nValue;
    return TRUE;
}

BOOL CParaInfo::GetLineSpacing(int nRowHeight, BYTE* pKind, int* pGap) const
{
    if (pKind != nullptr)
        *pKind = m_byLineGapKind;
    if (pGap != nullptr)
        *pGap = GetLineGap(nRowHeight);
    return TRUE;
}

// The result is what the row needs on top of its own height, not the distance from row to row.
int CParaInfo::GetLineGap(int nRowHeight) const
{
    switch (m_nLineRule) {
    case kLineRuleMultiple: {
        // Rows snap to whole steps of 5.5 mm.
        const int nStep = HundredthsMmToDocUnits(para_info::kLineStepHundredthsMm);
        const int nSnapped = para_info::CeilMultiple(nRowHeight, nStep);
        // The multiple is in tenths of a step. With a step of 550 and a row of 600 the row snaps
        // to 1100; a multiple of 15 asks for 825, so 1100 wins and the gap is 500, while 25 asks
        // for 1375 and gives 775.
        const int nMultiple = static_cast<int>(static_cast<long long>(nStep) * m_nLineMultiple / 10);
        return std::max(nSnapped, nMultiple) - nRowHeight;
    }
    // The amount comes from a stored record: the difference saturates.
    case kLineRuleAtLeast:
        return nRowHeight < m_nLineAmount ? SaturatedInt(static_cast<long long>(m_nLineAmount) - nRowHeight) : 0;
    case kLineRuleExactly:
        // Unlike the rule above, this goes negative for a row taller than the amount: 500 for a
        // row of 600 gives -100.
        return SaturatedInt(static_cast<long long>(m_nLineAmount) - nRowHeight);
    default:
        return m_nLineGap;
    }
}

// Settings 1 and 2 both take half the gap, 250 of 500, and differ only in ChooseBaseline. A
// negative gap gives a negative offset.
int CParaInfo::GetVerticalOffset(int nRowHeight) const
{
    switch (m_byVertical) {
    case 1:
    case 2:
        return GetLineGap(nRowHeight) / 2;
    case 3:
        return GetLineGap(nRowHeight);
    default:
        return 0;
    }
}

int CParaInfo::ChooseBaseline(int a, int b, int c) const
{
    return m_byVertical == 2 ? SaturatedSum(b, c) : a;
}

// The text starts at the hanging indent unless a bullet reaches past it: an indent of 300 with a
// bullet ending at 350 gives 350.
int CParaInfo::GetFirstLineTextStart() const
{
    if (m_nBulletIndex < 0 || m_nHangingIndent >= GetBulletTextEnd())
        return m_nHangingIndent;
    return GetBulletTextEnd();
}

int CParaInfo::NextTabStop(int x, int* pPos) const
{
    for (size_t i = 0; i < m_arrTabs.size(); ++i) {
        // A stop within the tolerance counts as already reached: from 195 a stop at 200 is passed
        // over, from 189 it is taken. The first match is the nearest, as the stops ascend.
        if (m_arrTabs[i].nPosition > x + para_info::kTabTolerance) {
            if (pPos != nullptr)
                *pPos = m_arrTabs[i].nPosition;
            return static_cast<int>(i);
        }
    }
    // Past the last stop the result is -1 and the position comes from the hanging indent if that
    // is still ahead, else from the interval: with 850, x at 900 gives 1700. Without an interval x
    // stays where it is.
    int nPos = x;
    if (x < m_nHangingIndent)
        nPos = m_nHangingIndent;
    else if (m_nTabInterval > 0)
        nPos = para_info::CeilMultiple(x, m_nTabInterval);
    if (pPos != nullptr)
        *pPos = nPos;
    return -1;
}

int CParaInfo::PrevTabStop(int x, int* pPos) const
{
    // Counts down from the end so that the nearest stop to the left is met first; testing before
    // the decrement keeps the unsigned index from wrapping, also when there are no stops.
    for (size_t i = m_arrTabs.size(); i-- > 0;) {
        if (m_arrTabs[i].nPosition + para_info::kTabTolerance < x) {
            if (pPos != nullptr)
                *pPos = m_arrTabs[i].nPosition;
            return static_cast<int>(i);
        }
    }
    int nPos = x;
    if (m_nHangingIndent < x)
        nPos = m_nHangingIndent;
    else if (m_nTabInterval > 0)
        nPos = m_nTabInterval * ((x - para_info::kTabTolerance) / m_nTabInterval);
    if (pPos != nullptr)
        *pPos = nPos;
    return -1;
}

BOOL CParaInfo::IsSameList(const CParaInfo* pOther) const
{
    if (pOther == nullptr)
        return FALSE;
    // The tests for 0 and above keep two paragraphs without bullets, both at -1, from counting as
    // one list.
    return m_nBulletIndex >= 0 && pOther->m_nBulletIndex >= 0 && m_nBulletIndex == pOther->m_nBulletIndex &&
           GetListLevel() == pOther->GetListLevel();
}

CParaInfo* FindPrevParaInList(const CParaListHost& host, int nPara)
{
    const CParaInfo* pPara = host.GetParaAt(nPara);
    if (pPara == nullptr)
        return nullptr;
    const int nLevel = pPara->GetListLevel();
    for (int i = nPara - 1; i >= 0; --i) {
        CParaInfo* pEarlier = host.GetParaAt(i);
        if (pEarlier == nullptr)
            continue;
        if (pPara->IsSameList(pEarlier))
            return pEarlier;
        // A shallower paragraph of the same bullet begins a new branch, so the numbering does not
        // carry over. For the last of levels 0, 1, 0, 1 the search ends here with null; for 0, 1,
        // 2, 1 it passes the 2 and finds the first 1. Paragraphs with other bullets are passed
        // over.
        if (pEarlier->m_nBulletIndex == pPara->m_nBulletIndex && pEarlier->GetListLevel() < nLevel)
            return nullptr;
    }
    return nullptr;
}

// Fills each level above the paragraph's own with the nearest earlier paragraph of the same bullet
// at that level. For the last of levels 0, 1, 1, 2 entry 1 is the third paragraph and entry 0 the
// first. Levels not met stay null, and a paragraph at level 0 gets no parents.
void CollectParentLevelParas(const CParaListHost& host, int nPara, CParaInfo* (&arrParents)[kParaCounters])
{
    std::fill(std::begin(arrParents), std::end(arrParents), nullptr);
    const CParaInfo* pPara = host.GetParaAt(nPara);
    if (pPara == nullptr)
        return;
    const int nLevel = pPara->GetListLevel();
    for (int i = nPara - 1; i >= 0 && nLevel > 0; --i) {
        CParaInfo* pEarlier = host.GetParaAt(i);
        if (pEarlier == nullptr || pEarlier->m_nBulletIndex != pPara->m_nBulletIndex)
            continue;
        const int nEarlierLevel = pEarlier->GetListLevel();
        if (nEarlierLevel < nLevel && arrParents[nEarlierLevel] == nullptr)
            arrParents[nEarlierLevel] = pEarlier;
        // A top-level paragraph opens the branch; what stands before it belongs to another one and
        // must not fill a level left empty.
        if (nEarlierLevel == 0)
            break;
    }
}
