/*
 * Turns a LOGFONTW and a resolution into a shared, ready-to-draw font. A request goes to
 * RealizeInternal, which looks in the cache and otherwise has Resolve pick a face through aliases,
 * installed families, a fallback name and lastly the link families. fontconfig lists the installed
 * files and FreeType opens the chosen one, after which metrics, transform and size are worked out
 * once and stored with the font. The font cache, the opened faces and the configuration are shared
 * state under the engine's mutex. Adding, removing or reloading fonts empties the font cache and
 * raises the generation number.
 */
#include "platform/gdi/FontEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/Path.h"
#include "platform/gdi/FontEngineImpl.h"

#if defined(__SANITIZE_ADDRESS__)
#define LUMORA_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMORA_LEAK_CHECKS 1
#endif
#endif
#ifdef LUMORA_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

namespace fontengine_detail {

// A soft limit: at this size, adding a font first drops those held by the cache alone, so fonts in
// use can push the count past it.
constexpr size_t kMaxCachedFonts = 2048;
// A 16.16 fixed-point value: 0x366A is 13930, and 13930 / 65536 is about 0.2126, the tangent of 12
// degrees.
constexpr FT_Fixed kObliqueShear = 0x0366A;  // about 12 degrees
constexpr int kDefaultWeight = FW_NORMAL;
constexpr int kSynthBoldMinWeight = FW_SEMIBOLD;
constexpr int kSynthBoldWeightGap = 200;

const char* const kSystemFontFolders[] = {"/usr/share/fonts", "/usr/local/share/fonts"};
constexpr const char* kSystemFontCache = "/var/cache/fontconfig";

// The key is the raw bytes of the structure plus the three extra values, so it is binary data with
// embedded zeros and not printable text. Names that differ just in letter case get separate
// entries.
std::string CacheKey(const LOGFONTW& lf, int nDpiX, int nDpiY, bool bAllowLinks)
{
    LOGFONTW key = lf;
    bool bEnded = false;
    // Whatever follows the terminator in the name buffer is leftover data. Without clearing it,
    // two requests for the same font could miss each other's cache entry.
    for (WCHAR& c : key.lfFaceName) {
        if (bEnded)
            c = 0;
        else if (c == 0)
            bEnded = true;
    }
    // A name that fills the whole buffer is cut to LF_FACESIZE - 1 characters, the same limit
    // FaceNameOf applies, so the key and the lookup agree.
    key.lfFaceName[LF_FACESIZE - 1] = 0;
    std::string str(reinterpret_cast<const char*>(&key), sizeof(key));
    const int extra[3] = {nDpiX, nDpiY, bAllowLinks ? 1 : 0};
    str.append(reinterpret_cast<const char*>(extra), sizeof(extra));
    return str;
}

std::u16string FaceNameOf(const LOGFONTW& lf)
{
    size_t n = 0;
    while (n < LF_FACESIZE - 1 && lf.lfFaceName[n] != 0)
        ++n;
    return std::u16string(lf.lfFaceName, n);
}

// The face the font mapper takes when the requested one cannot be found.
std::u16string_view FallbackFaceName(const LOGFONTW& lf)
{
    // The character set decides before pitch and family do: a fixed-pitch request with
    // DEFAULT_CHARSET gets the Chinese face here and never reaches the Courier New test.
    switch (lf.lfCharSet) {
    case SYMBOL_CHARSET:
        return u"Symbol";
    case GB2312_CHARSET:
    case CHINESEBIG5_CHARSET:
    case SHIFTJIS_CHARSET:
    case HANGUL_CHARSET:
    case DEFAULT_CHARSET:
        return u"宋体";
    default:
        break;
    }
    // The high four bits hold the family and the low two the pitch, so each part is masked out
    // before it is compared.
    const BYTE nFamily = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH || nFamily == FF_MODERN)
        return u"Courier New";
    if (nFamily == FF_ROMAN)
        return u"Times New Roman";
    if (nFamily == FF_SWISS || lf.lfCharSet == ANSI_CHARSET)
        return u"Arial";
    return u"宋体";
}

// Weights here are on the OpenType scale, like lfWeight. The pCharSet pointer is borrowed from the
// fontconfig font set and is valid only until that set is destroyed.
struct FamilyCandidate {
    std::string strPath;
    int nIndex = 0;
    double dWeight = kDefaultWeight;
    int nSlant = FC_SLANT_ROMAN;
    int nWidth = FC_WIDTH_NORMAL;
    int nVersion = 0;
    FcCharSet* pCharSet = nullptr;
};

// Lower is better: weight first, then slant, width, the newest version, then the path.
bool IsBetterCandidate(const FamilyCandidate& a, const FamilyCandidate& b, int nWeight, bool bItalic)
{
    const double da = std::fabs(a.dWeight - nWeight), db = std::fabs(b.dWeight - nWeight);
    // For a request of 600, a 700 face beats a 400 one, being 100 away against 200. For 550, faces
    // of 500 and 600 tie, and the slant decides.
    if (da != db)
        return da < db;
    // Italic and oblique count alike: any slant other than roman satisfies an italic request.
    const bool sa = (a.nSlant != FC_SLANT_ROMAN) == bItalic, sb = (b.nSlant != FC_SLANT_ROMAN) == bItalic;
    if (sa != sb)
        return sa;
    const int wa = std::abs(a.nWidth - FC_WIDTH_NORMAL), wb = std::abs(b.nWidth - FC_WIDTH_NORMAL);
    if (wa != wb)
        return wa < wb;
    if (a.nVersion != b.nVersion)
        return a.nVersion > b.nVersion;
    // Path and index settle the remaining ties, so the winner does not depend on the order in
    // which fontconfig lists the files.
    if (a.strPath != b.strPath)
        return a.strPath < b.strPath;
    return a.nIndex < b.nIndex;
}

// Empty pieces are dropped, so "A,,B" gives A and B. Spaces around a comma are not trimmed and
// would become part of the family name.
std::vector<std::string> SplitFamilies(const char* psz)
{
    std::vector<std::string> arr;
    std::string str(psz);
    size_t nStart = 0;
    while (nStart <= str.size()) {
        size_t nEnd = str.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = str.size();
        if (nEnd > nStart)
            arr.push_back(str.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    return arr;
}

// A face that draws 8-bit codes covers those codes and their private-use forms.
FontRanges MappedFaceRanges(FaceCodeMap map, const FontRanges& own)
{
    // A covered code 0x41 adds both 0x41 and 0xF041, so text written either way is found in the
    // result. Codes whose mapped character the face lacks are left out of both lists.
    FontRanges low, high;
    for (UINT nCode = 0x20; nCode <= 0xFF; ++nCode) {
        if (!RangesCover(own, MapFaceCode(map, nCode)))
            continue;
        low.push_back({static_cast<WCHAR>(nCode), 1});
        high.push_back({static_cast<WCHAR>(0xF000 + nCode), 1});
    }
    return MergeRanges(low, high);
}

}  // namespace fontengine_detail

std::u16string FontUtf8ToUtf16(const std::string& str)
{
    std::u16string out;
    out.reserve(str.size());
    size_t i = 0;
    while (i < str.size()) {
        const unsigned char c = static_cast<unsigned char>(str[i]);
        // A byte that starts no sequence, or a lead byte whose sequence runs past the end of the
        // string, keeps these defaults: it becomes U+FFFD and the loop moves on by one byte.
        UINT cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < str.size()) {
            cp = ((c & 0x1F) << 6) | (str[i + 1] & 0x3F);
            n = 2;
        } else if ((c >> 4) == 0xE && i + 2 < str.size()) {
            cp = ((c & 0x0F) << 12) | ((str[i + 1] & 0x3F) << 6) | (str[i + 2] & 0x3F);
            n = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < str.size()) {
            cp = ((c & 0x07) << 18) | ((str[i + 1] & 0x3F) << 12) | ((str[i + 2] & 0x3F) << 6) | (str[i + 3] & 0x3F);
            n = 4;
        }
        i += n;
        // Characters above U+FFFF need a surrogate pair: U+1F600 less 0x10000 is 0xF600, which
        // splits into 0xD83D and 0xDE00.
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string FontUtf16ToUtf8(std::u16string_view str)
{
    std::string out;
    for (size_t i = 0; i < str.size(); ++i) {
        UINT cp = str[i];
        // A high surrogate counts as half of a pair only when a low one follows, and the extra
        // step then skips that second half. A surrogate on its own becomes U+FFFD, since UTF-8
        // cannot carry it.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < str.size() && str[i + 1] >= 0xDC00 && str[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (str[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+5B8B becomes E5 AE 8B.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

// The first call builds the engine, including the scan of the font folders. C++ makes other
// threads that arrive meanwhile wait for that one construction.
CFontEngine& CFontEngine::Instance()
{
    // Never destroyed: realised fonts held by other statics may outlive any destruction order.
    static CFontEngine* s_pEngine = new CFontEngine();
    return *s_pEngine;
}

CFontEngine::CFontEngine() : m_pImpl(std::make_unique<Impl>())
{
    {
        // fontconfig keeps its default configuration for the life of the process, reachable
        // only through its own tagged pointers: the leak checker is told to ignore it.
#ifdef LUMORA_LEAK_CHECKS
        __lsan::ScopedDisabler ignoreDefaultConfiguration;
#endif
        FcInit();
    }
    FT_Init_FreeType(&m_pImpl->m_library);
    // Runs without the mutex, which is fine only here: no other thread can reach the object before
    // the constructor returns.
    m_pImpl->BuildConfig();
}

CFontEngine::~CFontEngine()
{
    // The order matters: fonts hold references to faces, and FT_Done_FreeType destroys the faces
    // still open in the library, so both caches must let go first.
    m_pImpl->m_fonts.clear();
    m_pImpl->m_faces.clear();
    if (m_pImpl->m_pConfig)
        FcConfigDestroy(m_pImpl->m_pConfig);
    if (m_pImpl->m_library)
        FT_Done_FreeType(m_pImpl->m_library);
}

// A configuration of our own over the system font folders and the user's font folder, with
// none of the user's matching rules, so that the same packages give the same fonts.
void CFontEngine::Impl::BuildConfig()
{
    using namespace fontengine_detail;
    // fontconfig keeps blocks of its own past the configuration it builds here (from the first
    // scan of a font folder that has no cache yet), reachable through nothing of ours: the leak
    // checker is told to ignore what it allocates while the configuration is built.
#ifdef LUMORA_LEAK_CHECKS
    __lsan::ScopedDisabler ignoreFolderScans;
#endif
    // Also called again on a reload or a removal, when the old configuration is thrown away and
    // everything below is put together anew.
    if (m_pConfig)
        FcConfigDestroy(m_pConfig);
    m_pConfig = FcConfigCreate();
    std::string xml = "<?xml version=\"1.0\"?><fontconfig>";
    for (const char* pszFolder : kSystemFontFolders)
        xml += std::string("<dir>") + pszFolder + "</dir>";
    xml += std::string("<cachedir>") + kSystemFontCache + "</cachedir></fontconfig>";
    FcConfigParseAndLoadFromMemory(m_pConfig, reinterpret_cast<const FcChar8*>(xml.c_str()), FcFalse);
    // Scans the folders the configuration names at this point, so the XML has to be parsed first.
    FcConfigBuildFonts(m_pConfig);

    const char* pszData = std::getenv(lumora::kEnvUserDataFolder);
    const char* pszHome = std::getenv("HOME");
    // The environment variable wins over HOME when it is set and not empty: a value of /data gives
    // /data/Lumora/Fonts. Both are read on each build, so a reload follows a changed environment.
    if (pszData && *pszData)
        m_strUserFolder = std::string(pszData) + "/Lumora/Fonts";
    else if (pszHome && *pszHome)
        m_strUserFolder = std::string(pszHome) + "/.local/share/Lumora/Fonts";
    if (!m_strUserFolder.empty())
        FcConfigAppFontAddDir(m_pConfig, reinterpret_cast<const FcChar8*>(m_strUserFolder.c_str()));
    // The new configuration knows nothing of files registered earlier through AddFontResource, so
    // they are added again from the engine's own list.
    for (const std::string& strFile : m_arrAddedFiles)
        FcConfigAppFontAddFile(m_pConfig, reinterpret_cast<const FcChar8*>(strFile.c_str()));
}

// The index is part of the key because one collection file can hold several faces. A failed open
// is not remembered, so the next request for that face tries the file again.
std::shared_ptr<CFontFace> CFontEngine::Impl::OpenFace(const std::string& strPath, int nIndex)
{
    auto key = std::make_pair(strPath, nIndex);
    auto it = m_faces.find(key);
    if (it != m_faces.end())
        return it->second;
    std::shared_ptr<CFontFace> pFace = CFontFace::Open(m_library, strPath, nIndex);
    if (pFace)
        m_faces.emplace(key, pFace);
    return pFace;
}

// Fills the face, its ranges and the synthetic style flags; the name and the links are left to the
// caller. On failure resolved is untouched, so callers can go on to the next family with the same
// object. The caller must hold the engine's mutex.
bool CFontEngine::Impl::ResolveFamily(const std::string& strFamily, int nWeight, bool bItalic,
                                      ResolvedFace& resolved)
{
    using namespace fontengine_detail;
    FcPattern* pPattern = FcPatternCreate();
    FcPatternAddString(pPattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(strFamily.c_str()));
    // Leaves bitmap-only fonts out of the list.
    FcPatternAddBool(pPattern, FC_SCALABLE, FcTrue);
    FcObjectSet* pObjects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_FONTVERSION,
                                             FC_CHARSET, nullptr);
    // FcFontList returns real matches only, where FcFontMatch would substitute another font. An
    // unknown family therefore gives no candidates, and the caller's own fallback order applies.
    FcFontSet* pSet = FcFontList(m_pConfig, pPattern, pObjects);
    FcObjectSetDestroy(pObjects);
    FcPatternDestroy(pPattern);
    if (!pSet)
        return false;

    bool bFound = false;
    FamilyCandidate best;
    for (int i = 0; i < pSet->nfont; ++i) {
        FcPattern* pFont = pSet->fonts[i];
        FcChar8* pszFile = nullptr;
        if (FcPatternGetString(pFont, FC_FILE, 0, &pszFile) != FcResultMatch)
            continue;
        FamilyCandidate c;
        c.strPath = reinterpret_cast<const char*>(pszFile);
        FcPatternGetInteger(pFont, FC_INDEX, 0, &c.nIndex);
        // If the weight can be read neither as a double nor as an integer, the candidate counts as
        // regular.
        double dWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetDouble(pFont, FC_WEIGHT, 0, &dWeight) != FcResultMatch) {
            int nFcWeight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(pFont, FC_WEIGHT, 0, &nFcWeight);
            dWeight = nFcWeight;
        }
        // fontconfig has its own weight scale, on which regular is 80 and bold is 200; converted
        // they are 400 and 700 and can be compared with lfWeight.
        c.dWeight = FcWeightToOpenTypeDouble(dWeight);
        FcPatternGetInteger(pFont, FC_SLANT, 0, &c.nSlant);
        FcPatternGetInteger(pFont, FC_WIDTH, 0, &c.nWidth);
        FcPatternGetInteger(pFont, FC_FONTVERSION, 0, &c.nVersion);
        FcPatternGetCharSet(pFont, FC_CHARSET, 0, &c.pCharSet);
        if (!bFound || IsBetterCandidate(c, best, nWeight, bItalic)) {
            best = c;
            bFound = true;
        }
    }
    // Only the best candidate is opened. If that fails, the family counts as not found and the
    // runners-up are not tried.
    std::shared_ptr<CFontFace> pFace = bFound ? OpenFace(best.strPath, best.nIndex) : nullptr;
    if (pFace) {
        resolved.pFace = pFace;
        // A request for 700 met by a 400 face is emboldened, as 400 + 200 does not exceed 700. A
        // 600 face is close enough and is drawn as it is.
        resolved.bSynthBold = nWeight >= kSynthBoldMinWeight && best.dWeight + kSynthBoldWeightGap <= nWeight;
        resolved.bSynthItalic = bItalic && best.nSlant == FC_SLANT_ROMAN;
        auto key = std::make_pair(best.strPath, best.nIndex);
        // Ranges are worked out once for each face and shared by the fonts that use it. This has
        // to happen before the font set is destroyed below, because the character set belongs to
        // it.
        auto it = m_ranges.find(key);
        if (it == m_ranges.end())
            it = m_ranges.emplace(key, std::make_shared<const FontRanges>(RangesFromCharSet(best.pCharSet))).first;
        resolved.pRanges = it->second;
    }
    FcFontSetDestroy(pSet);
    return pFace != nullptr;
}

bool CFontEngine::Impl::ResolveAlias(const FontFaceAlias& alias, int nWeight, bool bItalic, ResolvedFace& resolved)
{
    const std::vector<std::string> arrFamilies = fontengine_detail::SplitFamilies(alias.pszFamilies);
    // The first family that resolves becomes the face and those after it become its links. With
    // "A,B,C" and A not installed, B is the face and C the only link.
    for (size_t i = 0; i < arrFamilies.size(); ++i) {
        if (!ResolveFamily(arrFamilies[i], nWeight, bItalic, resolved))
            continue;
        resolved.codeMap = alias.codeMap;
        // Makes a new object rather than changing the ranges in place, since the current ones are
        // shared through m_ranges with other fonts on the same face.
        if (alias.codeMap != FaceCodeMap::None)
            resolved.pRanges = std::make_shared<const FontRanges>(fontengine_detail::MappedFaceRanges(alias.codeMap, *resolved.pRanges));
        resolved.nAliasCharSet = alias.nCharSet;
        resolved.arrLinkFamilies.assign(arrFamilies.begin() + static_cast<long>(i) + 1, arrFamilies.end());
        // The reported coverage then includes what the link families can draw. Links that do not
        // resolve are passed over and stay in the list.
        if (alias.bLinksCover) {
            FontRanges merged = *resolved.pRanges;
            for (const std::string& strLink : resolved.arrLinkFamilies) {
                ResolvedFace link;
                if (ResolveFamily(strLink, nWeight, bItalic, link))
                    merged = MergeRanges(merged, *link.pRanges);
            }
            resolved.pRanges = std::make_shared<const FontRanges>(std::move(merged));
        }
        return true;
    }
    return false;
}

ResolvedFace CFontEngine::Impl::Resolve(const LOGFONTW& lf)
{
    using namespace fontengine_detail;
    std::u16string strRequested = FaceNameOf(lf);
    // A leading @ asks for the vertical form of a face. It is taken off for the lookups and put
    // back on the resolved name at the end.
    const bool bVertical = !strRequested.empty() && strRequested[0] == u'@';
    std::u16string strFace = bVertical ? strRequested.substr(1) : strRequested;
    // Zero or less means the caller has no preference and gives normal weight; larger values are
    // capped at 1000, the top of the scale.
    const int nWeight = lf.lfWeight <= 0 ? kDefaultWeight : std::min<int>(lf.lfWeight, 1000);
    const bool bItalic = lf.lfItalic != 0;

    ResolvedFace resolved;
    bool bDone = false;
    if (!strFace.empty()) {
        // A name in the alias table is looked up through its alias alone. If none of the alias's
        // families is installed, the name itself is not tried as a family, and the fallback face
        // comes next.
        if (const FontFaceAlias* pAlias = FindFontFaceAlias(strFace)) {
            bDone = ResolveAlias(*pAlias, nWeight, bItalic, resolved);
            if (bDone)
                resolved.strFaceName = std::u16string(pAlias->strFace);
            resolved.bLargeOperators = bDone && HasLargeOperators(pAlias->strFace);
        } else if (ResolveFamily(FontUtf16ToUtf8(strFace), nWeight, bItalic, resolved)) {
            bDone = true;
            resolved.strFaceName = strFace;
        }
    }
    if (!bDone) {
        std::u16string_view strFallback = FallbackFaceName(lf);
        if (const FontFaceAlias* pAlias = FindFontFaceAlias(strFallback)) {
            bDone = ResolveAlias(*pAlias, nWeight, bItalic, resolved);
            resolved.strFaceName = std::u16string(strFallback);
        }
    }
    // Last resort: any installed link family will do, and the font then reports that family's
    // name.
    if (!bDone) {
        for (const char* pszFamily : GetFontLinkFamilies()) {
            if (ResolveFamily(pszFamily, nWeight, bItalic, resolved)) {
                resolved.strFaceName = FontUtf8ToUtf16(pszFamily);
                bDone = true;
                break;
            }
        }
    }
    if (bDone && bVertical)
        resolved.strFaceName = u"@" + resolved.strFaceName;
    // RealizeInternal dereferences the ranges without a check, so they must exist even when no
    // face was found.
    if (!resolved.pRanges)
        resolved.pRanges = std::make_shared<const FontRanges>();
    const std::string strOwnFamily = resolved.pFace ? resolved.pFace->GetFamilyName() : std::string();
    // The common link families go behind those the alias brought, which keep their earlier place.
    // The face's own family and names already listed are skipped, so no family is tried twice.
    for (const char* pszLink : GetFontLinkFamilies()) {
        auto& arr = resolved.arrLinkFamilies;
        if (strOwnFamily != pszLink && std::find(arr.begin(), arr.end(), pszLink) == arr.end())
            arr.push_back(pszLink);
    }
    return resolved;
}

RealizedFontPtr CFontEngine::Realize(const LOGFONTW& lf, int nDpiX, int nDpiY)
{
    // RealizeInternal takes the mutex itself, and a std::mutex must not be locked twice by one
    // thread, so no lock is taken here.
    return m_pImpl->RealizeInternal(lf, nDpiX, nDpiY, /*bAllowLinks=*/true);
}

std::string CFontEngine::GetUserFontFolder() const
{
    // BuildConfig can rewrite this string during a reload, so it is copied out under the lock.
    std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
    return m_pImpl->m_strUserFolder;
}

void CFontEngine::ReloadFonts()
{
    std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
    // Fonts already handed out live on through their holders' shared pointers; clearing the cache
    // only makes later requests resolve against the new set.
    m_pImpl->m_fonts.clear();
    m_pImpl->m_ranges.clear();
    m_pImpl->BuildConfig();
    ++m_pImpl->m_nGeneration;
}

int CFontEngine::AddFontResource(const std::string& strPath)
{
    std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
    int nFaces = 0;
    FcFontSet* pSet = FcFontSetCreate();
    // The scan counts the faces in the file. A file that yields none is neither listed nor
    // registered, and the result is 0.
    if (FcFileScan(pSet, nullptr, nullptr, nullptr, reinterpret_cast<const FcChar8*>(strPath.c_str()), FcTrue))
        nFaces = pSet->nfont;
    FcFontSetDestroy(pSet);
    if (nFaces <= 0)
        return 0;
    // A path is listed once however often it is added, so a single RemoveFontResource undoes
    // repeated additions.
    if (std::find(m_pImpl->m_arrAddedFiles.begin(), m_pImpl->m_arrAddedFiles.end(), strPath) ==
        m_pImpl->m_arrAddedFiles.end())
        m_pImpl->m_arrAddedFiles.push_back(strPath);
    FcConfigAppFontAddFile(m_pImpl->m_pConfig, reinterpret_cast<const FcChar8*>(strPath.c_str()));
    // A name that fell back to another face before may now be found in the new file, so cached
    // results can no longer be used.
    m_pImpl->m_fonts.clear();
    ++m_pImpl->m_nGeneration;
    return nFaces;
}

bool CFontEngine::RemoveFontResource(const std::string& strPath)
{
    std::lock_guard<std::mutex> lock(m_pImpl->m_mutex);
    auto& arr = m_pImpl->m_arrAddedFiles;
    auto it = std::find(arr.begin(), arr.end(), strPath);
    if (it == arr.end())
        return false;
    arr.erase(it);
    m_pImpl->m_fonts.clear();
    m_pImpl->m_ranges.clear();
    // The path is already off the list, so the rebuilt configuration registers the remaining files
    // without it.
    m_pImpl->BuildConfig();
    ++m_pImpl->m_nGeneration;
    return true;
}

// The counter is read atomically, without waiting for the engine's mutex.
std::uint64_t CFontEngine::GetGlyphLoadCount() const { return m_pImpl->m_nGlyphLoads.load(); }

RealizedFontPtr CFontEngine::Impl::RealizeInternal(const LOGFONTW& lf, int nDpiX, int nDpiY, bool bAllowLinks)
{
    using namespace fontengine_detail;
    // Done before the key is built, so a missing resolution and an explicit screen resolution
    // share one cache entry.
    nDpiX = nDpiX > 0 ? nDpiX : kScreenDpi;
    nDpiY = nDpiY > 0 ? nDpiY : kScreenDpi;
    const std::string strKey = CacheKey(lf, nDpiX, nDpiY, bAllowLinks);
    // Held from the lookup to the insertion, so two threads that ask for the same font get the
    // same object. Resolve and the methods it calls rely on this lock.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_fonts.find(strKey);
    if (it != m_fonts.end())
        return it->second;

    auto pImpl = std::make_unique<CRealizedFont::Impl>();
    pImpl->pEngine = this;
    pImpl->logFont = lf;
    pImpl->nDpiX = nDpiX;
    pImpl->nDpiY = nDpiY;
    pImpl->face = Resolve(lf);
    pImpl->bAllowLinks = bAllowLinks;
    if (!bAllowLinks)
        pImpl->face.arrLinkFamilies.clear();
    // Both arrays run parallel to arrLinkFamilies, one slot for each family, so they are sized
    // only after the list is final.
    pImpl->arrLinks.resize(pImpl->face.arrLinkFamilies.size());
    pImpl->arrLinkTried.assign(pImpl->face.arrLinkFamilies.size(), false);

    const bool bSymbolFace = pImpl->face.codeMap != FaceCodeMap::None ||
                             (pImpl->face.pFace && pImpl->face.pFace->GetTables().bSymbolCmap);
    // With no face at all, the signature and metrics are still computed from these default tables,
    // so the caller gets a usable font object rather than null.
    FontFaceTables emptyTables;
    const FontFaceTables& tables = pImpl->face.pFace ? pImpl->face.pFace->GetTables() : emptyTables;
    const FONTSIGNATURE signature = ComputeFontSignature(tables, *pImpl->face.pRanges, bSymbolFace);
    BYTE nCharSet = lf.lfCharSet;
    // A symbol face reports SYMBOL_CHARSET whatever was asked. Otherwise a character set the
    // face's signature lacks is replaced: a HANGUL_CHARSET request on a purely Latin face ends up
    // as ANSI_CHARSET.
    if (bSymbolFace)
        nCharSet = SYMBOL_CHARSET;
    else if (nCharSet == DEFAULT_CHARSET || !(signature.fsCsb[0] & CodePageBitOfCharSet(nCharSet)))
        nCharSet = (signature.fsCsb[0] & FS_CHINESESIMP) ? GB2312_CHARSET : ANSI_CHARSET;

    MetricsRequest request;
    request.pLogFont = &lf;
    request.nDpiX = nDpiX;
    request.nDpiY = nDpiY;
    request.bSynthBold = pImpl->face.bSynthBold;
    request.bSynthItalic = pImpl->face.bSynthItalic;
    request.bSymbolFace = bSymbolFace;
    request.nCharSet = nCharSet;
    request.pRanges = pImpl->face.pRanges.get();
    ComputeFontMetrics(tables, request, pImpl->metrics);

    // Escapement is in tenths of a degree. The remainder of a negative number is negative in C++,
    // hence the second step: -900 becomes 2700, and 3600 becomes 0.
    const int nEscapement = ((lf.lfEscapement % 3600) + 3600) % 3600;
    const double dAngle = nEscapement * M_PI / 1800.0;
    if (pImpl->face.bSynthItalic) {
        // The xy term moves a point sideways in proportion to its height: a point 1000 units above
        // the baseline shifts right by about 213.
        pImpl->obliqueMatrix.xy = kObliqueShear;
        pImpl->glyphMatrix = pImpl->obliqueMatrix;
        pImpl->bTransform = true;
    }
    if (nEscapement != 0) {
        const FT_Fixed c = static_cast<FT_Fixed>(std::lround(std::cos(dAngle) * 65536.0));
        const FT_Fixed s = static_cast<FT_Fixed>(std::lround(std::sin(dAngle) * 65536.0));
        FT_Matrix rotation{c, -s, s, c};
        // FT_Matrix_Multiply stores rotation times glyphMatrix in its second argument, so the
        // slant is applied first and the rotation after it. The other order would shear the text
        // that is already turned.
        FT_Matrix_Multiply(&rotation, &pImpl->glyphMatrix);
        pImpl->bTransform = true;
    }

    if (pImpl->face.pFace) {
        CFontFace& face = *pImpl->face.pFace;
        pImpl->strFamily = face.GetFamilyName();
        pImpl->strPath = face.GetPath();
        // Fonts of different sizes share one face, so changes to it need the face's own mutex. It
        // is taken while the engine's mutex is held; code that holds a face mutex must not call
        // Realize, or two threads could block each other.
        std::lock_guard<std::mutex> faceLock(face.GetMutex());
        if (FT_New_Size(face.GetFace(), &pImpl->size) == 0) {
            // FT_Set_Char_Size changes whichever size is active on the face, so this font's own
            // size is activated first.
            FT_Activate_Size(pImpl->size);
            // Sizes are in 1/64 units, and at 72 dpi a point equals a pixel, so an em of 12 pixels
            // is 768. The minimum of 1 matters because FreeType reads a zero dimension as a copy
            // of the other one.
            const FT_F26Dot6 nHeight26 = std::max<FT_F26Dot6>(1, std::lround(pImpl->metrics.dEm * 64.0));
            const double dWidth = pImpl->metrics.dScaleX * tables.nUnitsPerEm;
            const FT_F26Dot6 nWidth26 = std::max<FT_F26Dot6>(1, std::lround(dWidth * 64.0));
            FT_Set_Char_Size(face.GetFace(), nWidth26, nHeight26, 72, 72);
        } else {
            pImpl->size = nullptr;
        }
    }

    std::shared_ptr<CRealizedFont> pFont(new CRealizedFont(std::move(pImpl)));
    CRealizedFont& font = *pFont;
    // pImpl is empty after the move above, so from here on the data is read through the font
    // object.
    const CRealizedFont::Impl& impl = *font.m_pImpl;
    font.m_logFont = lf;
    font.m_textMetrics = impl.metrics.tm;
    font.m_strFaceName = impl.face.strFaceName;
    font.m_nEmHeight = impl.metrics.nEm;
    font.m_nEscapement = nEscapement;
    font.m_dBaselineDx = std::cos(dAngle);
    // Device y grows downwards while escapement turns anticlockwise, hence the minus sign: 900
    // gives a baseline direction of (0, -1), straight up.
    font.m_dBaselineDy = -std::sin(dAngle);
    font.m_bSymbol = bSymbolFace;
    font.m_nUnderlinePosition = impl.metrics.nUnderlinePosition;
    font.m_nUnderlineThickness = impl.metrics.nUnderlineThickness;
    font.m_nStrikeOutPosition = impl.metrics.nStrikeOutPosition;
    font.m_nStrikeOutThickness = impl.metrics.nStrikeOutThickness;

    if (m_fonts.size() >= kMaxCachedFonts) {
        // A use count of 1 means the cache is the only holder. The new font is not in the map yet,
        // so this pass cannot drop it.
        for (auto itOld = m_fonts.begin(); itOld != m_fonts.end();)
            itOld = itOld->second.use_count() == 1 ? m_fonts.erase(itOld) : std::next(itOld);
    }
    m_fonts.emplace(strKey, pFont);
    return pFont;
}
