/*
 * Builds a cached list of the font faces that can be named and answers enumeration, listing and
 * lookup from it. Each query locks the cache and calls EnsureBuilt, which rebuilds the list when
 * the engine's font generation has changed. A build adds the listed aliases, then the installed
 * families, then an "@" copy of each East Asian face; AddEntry refuses a name already present, so
 * an alias wins over a family of the same name. Enumeration works on copies with the cache
 * unlocked and measures each face again for the requested resolution.
 */
#include "platform/gdi/FontList.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/gdi/FontEngineImpl.h"

namespace fontlist_detail {

// A face whose signature has one or more of these code page bits also gets a vertical "@" entry.
constexpr DWORD kCjkCodePages = FS_JISJAPAN | FS_CHINESESIMP | FS_WANSUNG | FS_CHINESETRAD | FS_JOHAB;

// The mutex guards all the other members. An entry and its face share an index, so the two vectors
// must grow together and neither may be sorted alone.
struct ListCache {
    std::mutex mutex;
    bool bBuilt = false;
    std::uint64_t nGeneration = 0;
    std::vector<FontListEntry> arrEntries;
    std::vector<std::shared_ptr<CFontFace>> arrFaces;  // parallel to arrEntries
};

// The cache is created on first use and not destroyed at exit, so destructors of static objects
// can still reach it.
ListCache& Cache()
{
    static ListCache* s_pCache = new ListCache();
    return *s_pCache;
}

struct ScriptName {
    BYTE nCharSet;
    const char16_t* pszName;
};
const ScriptName kScriptNames[] = {
    {ANSI_CHARSET, u"Western"},        {EASTEUROPE_CHARSET, u"Central European"}, {RUSSIAN_CHARSET, u"Cyrillic"},
    {GREEK_CHARSET, u"Greek"},         {TURKISH_CHARSET, u"Turkish"},      {HEBREW_CHARSET, u"Hebrew"},
    {ARABIC_CHARSET, u"Arabic"},       {BALTIC_CHARSET, u"Baltic"},        {VIETNAMESE_CHARSET, u"Vietnamese"},
    {THAI_CHARSET, u"Thai"},           {SHIFTJIS_CHARSET, u"Japanese"},    {GB2312_CHARSET, u"CHINESE_GB2312"},
    {HANGUL_CHARSET, u"Hangul"},       {CHINESEBIG5_CHARSET, u"CHINESE_BIG5"}, {JOHAB_CHARSET, u"Johab"},
    {SYMBOL_CHARSET, u"Symbol"},
};

// A charset without a row gives an empty script name.
std::u16string_view ScriptOf(BYTE nCharSet)
{
    for (const ScriptName& s : kScriptNames) {
        if (s.nCharSet == nCharSet)
            return s.pszName;
    }
    return u"";
}

// Fills the rest of the array with zeros and copies at most N - 1 units, so the result is always
// terminated; a 32-unit face name keeps 31 characters.
template <size_t N> void CopyName(WCHAR (&dest)[N], std::u16string_view str)
{
    std::memset(dest, 0, sizeof(dest));
    std::copy_n(str.begin(), std::min(str.size(), N - 1), dest);
}

// Appends one face to both vectors, or returns false and leaves them alone when nothing was
// resolved or the name is taken, ignoring ASCII case. Earlier calls therefore have priority.
bool AddEntry(std::vector<FontListEntry>& arr, std::vector<std::shared_ptr<CFontFace>>& faces,
              const std::u16string& strFace, const ResolvedFace& resolved)
{
    if (!resolved.pFace)
        return false;
    for (const FontListEntry& e : arr) {
        if (FaceNamesEqual(e.m_strFace, strFace))
            return false;
    }
    const FontFaceTables& t = resolved.pFace->GetTables();
    // A face with a code map counts as a symbol face even when the font behind it has an ordinary
    // Unicode character map.
    const bool bSymbol = resolved.codeMap != FaceCodeMap::None || t.bSymbolCmap;
    FontListEntry entry;
    entry.m_strFace = strFace;
    entry.m_strFamily = resolved.pFace->GetFamilyName();
    entry.m_signature = ComputeFontSignature(t, *resolved.pRanges, bSymbol);
    entry.m_arrCharSets = CharSetsOfSignature(entry.m_signature);
    // Enumeration reports a face once per charset, so with an empty list it would not be reported
    // at all.
    if (entry.m_arrCharSets.empty())
        entry.m_arrCharSets.push_back(ANSI_CHARSET);
    // The face's own charset first.
    if (resolved.nAliasCharSet >= 0) {
        auto it = std::find(entry.m_arrCharSets.begin(), entry.m_arrCharSets.end(), resolved.nAliasCharSet);
        // Moves the one charset to the front and keeps the order of the others: 0, 134, 136 with
        // own charset 134 becomes 134, 0, 136.
        if (it != entry.m_arrCharSets.end())
            std::rotate(entry.m_arrCharSets.begin(), it, it + 1);
    }
    // These metrics serve only for the family bits, so the request has no size. The low bits of
    // tmPitchAndFamily are masked off because TEXTMETRIC gives them another meaning than LOGFONT
    // does; the pitch comes from the face tables.
    LOGFONTW lf{};
    MetricsRequest request;
    request.pLogFont = &lf;
    request.bSymbolFace = bSymbol;
    request.pRanges = resolved.pRanges.get();
    RealizedMetrics metrics;
    ComputeFontMetrics(t, request, metrics);
    entry.m_nPitchAndFamily =
        static_cast<BYTE>((t.bFixedPitch ? FIXED_PITCH : VARIABLE_PITCH) | (metrics.tm.tmPitchAndFamily & 0xF0));
    arr.push_back(entry);
    faces.push_back(resolved.pFace);
    return true;
}

// Lists the scalable families known to fontconfig and adds those that resolve at normal weight.
// EnsureBuilt calls it with the engine mutex held.
void AddInstalledFamilies(CFontEngine::Impl& engine, std::vector<FontListEntry>& arr,
                          std::vector<std::shared_ptr<CFontFace>>& faces)
{
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddBool(pPattern, FC_SCALABLE, FcTrue);
    FcObjectSet* pObjects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* pSet = FcFontList(engine.m_pConfig, pPattern, pObjects);
    FcObjectSetDestroy(pObjects);
    FcPatternDestroy(pPattern);
    if (!pSet)
        return;
    std::vector<std::string> arrFamilies;
    for (int i = 0; i < pSet->nfont; ++i) {
        FcChar8* pszFamily = nullptr;
        // Takes the first family name of each font. The string belongs to the font set, so it is
        // copied before the set is destroyed.
        if (FcPatternGetString(pSet->fonts[i], FC_FAMILY, 0, &pszFamily) == FcResultMatch)
            arrFamilies.emplace_back(reinterpret_cast<const char*>(pszFamily));
    }
    FcFontSetDestroy(pSet);
    // Sorting brings equal names together, which unique needs, and makes the order of the list
    // independent of fontconfig's.
    std::sort(arrFamilies.begin(), arrFamilies.end());
    arrFamilies.erase(std::unique(arrFamilies.begin(), arrFamilies.end()), arrFamilies.end());
    for (const std::string& strFamily : arrFamilies) {
        ResolvedFace resolved;
        if (engine.ResolveFamily(strFamily, FW_NORMAL, false, resolved))
            AddEntry(arr, faces, FontUtf8ToUtf16(strFamily), resolved);
    }
}

}  // namespace fontlist_detail

CFontList& CFontList::Instance()
{
    static CFontList* s_pList = new CFontList();
    return *s_pList;
}

namespace fontlist_detail {

// Builds the list once per font generation; the caller holds the cache mutex.
void EnsureBuilt(CFontEngine::Impl& engine, ListCache& cache)
{
    // Read before the build starts: if the generation advances meanwhile, the older number is
    // stored and the next query builds again.
    const std::uint64_t nGeneration = engine.m_nGeneration.load();
    if (cache.bBuilt && cache.nGeneration == nGeneration)
        return;
    cache.arrEntries.clear();
    cache.arrFaces.clear();
    // The order is cache mutex first, then engine mutex. Code that already holds the engine mutex
    // must not query the list, or it can deadlock.
    std::lock_guard<std::mutex> lock(engine.m_mutex);
    for (const FontFaceAlias& alias : GetFontFaceAliases()) {
        ResolvedFace resolved;
        if (alias.bListed && engine.ResolveAlias(alias, FW_NORMAL, false, resolved))
            AddEntry(cache.arrEntries, cache.arrFaces, std::u16string(alias.strFace), resolved);
    }
    AddInstalledFamilies(engine, cache.arrEntries, cache.arrFaces);
    // The count is fixed before the loop because the loop appends to the same vector; the new "@"
    // entries must not be visited in turn.
    const size_t nCount = cache.arrEntries.size();
    for (size_t i = 0; i < nCount; ++i) {
        if (!(cache.arrEntries[i].m_signature.fsCsb[0] & kCjkCodePages))
            continue;
        FontListEntry vertical = cache.arrEntries[i];
        vertical.m_strFace = u"@" + vertical.m_strFace;
        vertical.m_bVertical = true;
        cache.arrEntries.push_back(vertical);
        cache.arrFaces.push_back(cache.arrFaces[i]);
    }
    // Set after both vectors are complete, so a build ended by an exception is repeated by the
    // next query.
    cache.bBuilt = true;
    cache.nGeneration = nGeneration;
}

void FillRecords(const FontListEntry& entry, const CFontFace& face, BYTE nCharSet, int nDpiY, ENUMLOGFONTEXW& elf,
                 NEWTEXTMETRICEXW& ntm)
{
    const FontFaceTables& t = face.GetTables();
    LOGFONTW lfRequest{};
    // A negative height asks for the em size rather than the cell height. With 2048 units per em
    // the request is -2048, which keeps the metrics at the scale of the design units.
    lfRequest.lfHeight = -t.nUnitsPerEm;
    MetricsRequest request;
    request.pLogFont = &lfRequest;
    request.nDpiX = nDpiY;
    request.nDpiY = nDpiY;
    request.nCharSet = nCharSet;
    request.bSymbolFace = nCharSet == SYMBOL_CHARSET;
    RealizedMetrics metrics;
    ComputeFontMetrics(t, request, metrics);
    const TEXTMETRICW& tm = metrics.tm;

    elf = ENUMLOGFONTEXW{};
    LOGFONTW& lf = elf.elfLogFont;
    lf.lfHeight = tm.tmHeight;
    lf.lfWidth = tm.tmAveCharWidth;
    lf.lfWeight = tm.tmWeight;
    lf.lfItalic = tm.tmItalic;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = entry.m_nPitchAndFamily;
    CopyName(lf.lfFaceName, entry.m_strFace);
    const std::u16string strStyle = FontUtf8ToUtf16(face.GetStyleName());
    // A style other than Regular is appended, so "Arial" with style "Bold" gives "Arial Bold".
    CopyName(elf.elfFullName, strStyle.empty() || strStyle == u"Regular" ? entry.m_strFace
                                                                           : entry.m_strFace + u" " + strStyle);
    CopyName(elf.elfStyle, strStyle);
    CopyName(elf.elfScript, ScriptOf(nCharSet));

    ntm = NEWTEXTMETRICEXW{};
    // NEWTEXTMETRICW starts with the same fields as TEXTMETRICW, which also lets the callback read
    // the record through a TEXTMETRICW pointer.
    std::memcpy(&ntm.ntmTm, &tm, sizeof(TEXTMETRICW));
    ntm.ntmTm.ntmFlags = (tm.tmItalic ? NTM_ITALIC : 0) | (tm.tmWeight >= FW_BOLD ? NTM_BOLD : 0);
    if (!ntm.ntmTm.ntmFlags)
        ntm.ntmTm.ntmFlags = NTM_REGULAR;
    ntm.ntmTm.ntmSizeEM = static_cast<UINT>(t.nUnitsPerEm);
    // Unscaled font units: an ascent of 1800 and a descent of 400 give 2200. The lower bound of 0
    // stops a negative sum from turning into a huge unsigned value.
    ntm.ntmTm.ntmCellHeight = static_cast<UINT>(std::max(0, t.nWinAscent + t.nWinDescent));
    ntm.ntmTm.ntmAvgWidth = static_cast<UINT>(std::max(0, t.nAvgCharWidth));
    ntm.ntmFontSig = entry.m_signature;
}

}  // namespace fontlist_detail

int CFontList::EnumFontFamiliesEx(const LOGFONTW& lf, FONTENUMPROCW pfnProc, LPARAM lParam, int nDpiY) const
{
    using namespace fontlist_detail;
    if (!pfnProc)
        return 0;
    size_t nName = 0;
    // A name may fill the whole array without a terminator, so the length is bounded as well.
    while (nName < LF_FACESIZE && lf.lfFaceName[nName] != 0)
        ++nName;
    const std::u16string_view strWanted(lf.lfFaceName, nName);

    // Copy what is needed, so that the callback may call back into the font engine.
    std::vector<FontListEntry> arrEntries;
    // The copied pointers keep the faces alive even if a callback causes the list to be rebuilt.
    std::vector<std::shared_ptr<CFontFace>> arrFaces;
    {
        ListCache& cache = Cache();
        std::lock_guard<std::mutex> lock(cache.mutex);
        EnsureBuilt(*CFontEngine::Instance().m_pImpl, cache);
        arrEntries = cache.arrEntries;
        arrFaces = cache.arrFaces;
    }
    int nResult = 1;
    for (size_t i = 0; i < arrEntries.size(); ++i) {
        const FontListEntry& entry = arrEntries[i];
        // Ignores ASCII case, but the "@" counts: a vertical face is reported only for its "@"
        // name or for an empty one.
        if (!strWanted.empty() && !FaceNamesEqual(entry.m_strFace, strWanted))
            continue;
        for (BYTE nCharSet : entry.m_arrCharSets) {
            if (lf.lfCharSet != DEFAULT_CHARSET && lf.lfCharSet != nCharSet)
                continue;
            // The records are filled anew for each call and last only until the callback returns,
            // so it must copy what it wants to keep.
            ENUMLOGFONTEXW elf;
            NEWTEXTMETRICEXW ntm;
            FillRecords(entry, *arrFaces[i], nCharSet, nDpiY, elf, ntm);
            nResult = pfnProc(&elf.elfLogFont, reinterpret_cast<const TEXTMETRICW*>(&ntm), TRUETYPE_FONTTYPE, lParam);
            if (nResult == 0)
                return 0;
        }
    }
    return nResult;
}

std::vector<FontListEntry> CFontList::GetEntries() const
{
    using namespace fontlist_detail;
    ListCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    EnsureBuilt(*CFontEngine::Instance().m_pImpl, cache);
    std::vector<FontListEntry> arr = cache.arrEntries;
    // Sorts the copy, since the cached entries must stay in step with their faces. Names compare
    // by UTF-16 code unit, which puts "@" names before those starting with a Latin letter.
    std::stable_sort(arr.begin(), arr.end(),
                     [](const FontListEntry& a, const FontListEntry& b) { return a.m_strFace < b.m_strFace; });
    return arr;
}

// Unlike enumeration this respects case: "arial" is not found when the list holds "Arial".
bool CFontList::HasFace(const std::u16string& strFace) const
{
    using namespace fontlist_detail;
    ListCache& cache = Cache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    EnsureBuilt(*CFontEngine::Instance().m_pImpl, cache);
    for (const FontListEntry& entry : cache.arrEntries) {
        if (entry.m_strFace == strFace)
            return true;
    }
    return false;
}
