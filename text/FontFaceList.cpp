/*
 * Keeps the list of installed faces and a map from each requested face to the face used in its
 * place, both shared by the whole program. LoadInstalledFontFaces rebuilds the list: GDI's
 * enumeration feeds RegisterFontFace and AddFontFace, the faces are entered in the coverage table,
 * and the list is then ordered for the UI language. ResolveFontFace answers from the map and
 * searches the list only for a face not yet in it. Since map entries depend on the list, they are
 * dropped at the end of each rebuild.
 */
#include "text/FontFaceList.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gdi/FontList.h"
#include "text/FontCoverage.h"
#include "text/FontInfo.h"

namespace font_face_list {

constexpr WCHAR kVerticalFacePrefix = u'@';
constexpr LPCWSTR kSymbolFace = u"Symbol";
constexpr LPCWSTR kMathFaces[] = {u"TVL Math", u"TVL Math CN"};
constexpr int kFaceUnits = 32;

std::vector<FONTFACEENTRY>& Entries()
{
    static std::vector<FONTFACEENTRY> s_entries;
    return s_entries;
}

// Requested face -> face used for it.
std::unordered_map<std::u16string, std::u16string>& Substitutes()
{
    static std::unordered_map<std::u16string, std::u16string> s_substitutes;
    return s_substitutes;
}

std::u16string FaceOf(const WCHAR* psz)
{
    size_t n = 0;
    while (n < kFaceUnits && psz[n] != 0)
        ++n;
    return std::u16string(psz, n);
}

// The target must hold kFaceUnits units; a longer name is cut to 31 and the terminator.
void StoreFace(WCHAR* pszFace, const std::u16string& strFace)
{
    const size_t n = std::min<size_t>(strFace.size(), kFaceUnits - 1);
    std::memcpy(pszFace, strFace.data(), n * sizeof(WCHAR));
    pszFace[n] = 0;
}

bool IsEastAsianUICodePage(UINT nCodePage)
{
    return nCodePage == 932 || nCodePage == 936 || nCodePage == 949 || nCodePage == 950;
}

struct EnumContext {
    WORD wExtraKind;
};

int RegisterEnumeratedFace(const LOGFONTW* plf, const TEXTMETRICW* /*ptm*/, DWORD dwFontType, LPARAM lParam)
{
    const auto* pContext = reinterpret_cast<const EnumContext*>(lParam);
    const bool bRaster = (dwFontType & RASTER_FONTTYPE) != 0;
    const bool bDeviceOrTrueType = (dwFontType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) != 0;
    // Pure raster fonts are skipped. Returning 1 keeps the enumeration going, as 0 would end it.
    if (bRaster && !bDeviceOrTrueType)
        return 1;
    if (plf->lfCharSet == MAC_CHARSET)
        return 1;
    // LOGFONTW is the first member of ENUMLOGFONTEXW, and the extended enumeration passes the
    // larger structure, so the script name can be reached from plf.
    const auto* pElf = reinterpret_cast<const ENUMLOGFONTEXW*>(plf);
    RegisterFontFace(plf->lfFaceName, pElf->elfScript, plf->lfPitchAndFamily,
                     static_cast<WORD>(dwFontType | pContext->wExtraKind));
    return 1;
}

// The face the list resolves a requested face to: itself when listed, else the fallback face.
std::u16string ResolvedByList(const std::u16string& strFace)
{
    for (const FONTFACEENTRY& entry : Entries()) {
        // The comparison is case-sensitive, while AddFontFace treats names differing only in case
        // as one face.
        if (entry.strName.Compare(strFace.c_str()) == 0)
            return strFace;
    }
    CString strFallback;
    strFallback.LoadString(kFallbackFaceStringId);
    return std::u16string(strFallback.GetString(), static_cast<size_t>(strFallback.GetLength()));
}

// After the list is rebuilt, every face resolves anew; those now resolved otherwise also lose
// the metrics measured with the face they had.
void ForgetResolutions()
{
    // Compares each remembered answer with what the new list gives, so it must run once the list
    // is complete. Faces whose answer is unchanged keep their metrics.
    std::vector<std::u16string> arrChanged;
    for (const auto& [strRequested, strUsed] : Substitutes()) {
        if (ResolvedByList(strRequested) != strUsed)
            arrChanged.push_back(strRequested);
    }
    Substitutes().clear();
    if (!arrChanged.empty())
        CFontMetricsTable::Instance().ForgetFaces(arrChanged);
}

} // namespace font_face_list

void ResetFontFaceList()
{
    font_face_list::Entries().clear();
}

BOOL RegisterFontFace(LPCWSTR pszName, LPCWSTR /*pszScript*/, WORD wPitchAndFamily, WORD wKindFlags)
{
    // Names starting with '@' are the vertical variants of faces and stay out of the list.
    if (pszName == nullptr || pszName[0] == font_face_list::kVerticalFacePrefix)
        return FALSE;
    return AddFontFace(pszName, wPitchAndFamily, wKindFlags);
}

BOOL AddFontFace(LPCWSTR pszName, WORD wPitchAndFamily, WORD wKindFlags)
{
    if (pszName == nullptr)
        return FALSE;
    // The symbol face is drawn through its own table and never offered in the pickers.
    if (CString(pszName).CompareNoCase(font_face_list::kSymbolFace) == 0)
        return TRUE;
    // Finds the insertion point by a linear scan that relies on case-insensitive name order: with
    // A and C listed, B stops at C and goes in before it. OrderFontFacesForLanguage breaks that
    // order, so a refill starts from an emptied list.
    std::vector<FONTFACEENTRY>& entries = font_face_list::Entries();
    auto it = entries.begin();
    for (; it != entries.end(); ++it) {
        const int nOrder = it->strName.CompareNoCase(pszName);
        if (nOrder == 0) {
            // A face enumerated again keeps its first spelling and pitch; only the TrueType flag
            // is added to it.
            if (wKindFlags & TRUETYPE_FONTTYPE)
                it->wKindFlags = static_cast<WORD>(it->wKindFlags | TRUETYPE_FONTTYPE);
            return FALSE;
        }
        if (nOrder > 0)
            break;
    }
    FONTFACEENTRY entry;
    entry.strName = pszName;
    entry.wPitchAndFamily = wPitchAndFamily;
    entry.wKindFlags = wKindFlags;
    entries.insert(it, std::move(entry));
    return TRUE;
}

void OrderFontFacesForLanguage(UINT nUICodePage)
{
    if (!font_face_list::IsEastAsianUICodePage(nUICodePage))
        return;
    std::vector<FONTFACEENTRY>& entries = font_face_list::Entries();
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    // Faces with the CJK probe character move to the front, and both groups keep their name order:
    // A, B, C with only B East Asian becomes B, A, C. A face the coverage table lacks has its font
    // made here.
    std::stable_partition(entries.begin(), entries.end(), [&coverage](const FONTFACEENTRY& entry) {
        return coverage.IsEastAsianFace(entry.strName) != FALSE;
    });
}

void AddListedFacesToCoverage()
{
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    for (const FONTFACEENTRY& entry : font_face_list::Entries())
        coverage.FindOrAddFace(entry.strName);
}

int EnumFontFaces(FONTFACEENUMPROC pfn, LPARAM lParam)
{
    // The result is that of the last callback, so 0 means either that a callback stopped the walk
    // or that the list is empty.
    int nResult = 0;
    for (const FONTFACEENTRY& entry : font_face_list::Entries()) {
        nResult = pfn(&entry, entry.wKindFlags, lParam);
        if (nResult == 0)
            break;
    }
    return nResult;
}

int GetFontFaceCount()
{
    return static_cast<int>(font_face_list::Entries().size());
}

const FONTFACEENTRY* GetFontFaceAt(int nIndex)
{
    std::vector<FONTFACEENTRY>& entries = font_face_list::Entries();
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= entries.size())
        return nullptr;
    // Points into the vector, so it is good only until the list is next added to, reordered or
    // cleared.
    return &entries[static_cast<size_t>(nIndex)];
}

void LoadInstalledFontFaces(UINT nUICodePage, int nPrinterDpiY)
{
    ResetFontFaceList();
    LOGFONTW lf = {};
    lf.lfCharSet = DEFAULT_CHARSET;
    // A nonzero printer resolution marks every face of this enumeration as a printer face and
    // replaces the screen resolution.
    font_face_list::EnumContext context = {static_cast<WORD>(nPrinterDpiY != 0 ? kFontKindPrinter : 0)};
    CFontList::Instance().EnumFontFamiliesEx(lf, font_face_list::RegisterEnumeratedFace,
                                             reinterpret_cast<LPARAM>(&context),
                                             nPrinterDpiY != 0 ? nPrinterDpiY : kScreenDpi);
    // FindFaceForChar takes the first match in coverage order, so on a first load the math faces
    // are preferred, then the others by name. Entering the faces before the list is reordered
    // keeps the UI language out of that preference.
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    for (LPCWSTR pszFace : font_face_list::kMathFaces)
        coverage.FindOrAddFace(pszFace);
    AddListedFacesToCoverage();
    OrderFontFacesForLanguage(nUICodePage);
    font_face_list::ForgetResolutions();
}

// Rewrites the name in place, so the buffer must hold kFaceUnits units even when the name is
// short. The symbol face is never listed and would otherwise be replaced by the fallback, so it
// returns early.
void ResolveFontFace(WCHAR* pszFace)
{
    if (pszFace == nullptr)
        return;
    const std::u16string strFace = font_face_list::FaceOf(pszFace);
    if (CString(strFace.c_str()).CompareNoCase(font_face_list::kSymbolFace) == 0)
        return;
    auto& substitutes = font_face_list::Substitutes();
    if (auto it = substitutes.find(strFace); it != substitutes.end()) {
        font_face_list::StoreFace(pszFace, it->second);
        return;
    }
    const std::u16string strUsed = font_face_list::ResolvedByList(strFace);
    // Listed faces are remembered too, mapped to themselves. If X is unlisted and the fallback is
    // F, X maps to F and the next request for X skips the list search.
    substitutes.emplace(strFace, strUsed);
    if (strUsed != strFace)
        font_face_list::StoreFace(pszFace, strUsed);
}

void ResetFontFaceSubstitutes()
{
    // Unlike ForgetResolutions, this leaves the measured metrics alone.
    font_face_list::Substitutes().clear();
}
