/*
 * Sets up a document with its data, four default fonts and drawing defaults, and then answers
 * questions about ids, containers and stored versions mostly by asking the document data it owns.
 * New ids come from the data being set up when there is one, otherwise from the owned data, so
 * objects are numbered by the data they are built for. Taking new data swaps it in, empties the
 * undo journal and then moves the views over, in that order. The font records keep a fixed order,
 * text at 0 and 1, symbols at 2 and 3, and are realized again after each change.
 */
#include "app/QLDoc.h"

#include "app/DrawingDefaults.h"
#include "app/QLDocUndoSite.h"
#include "app/UiLanguage.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "slides/RichTextObj.h"
#include "framework/ModuleObjectMap.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "platform/base/Resource.h"
#include "text/FontInfo.h"

namespace {

// BuildDefaultFonts repeats these three face names as its fallbacks, so a change here belongs
// there too.
const StringTableEntry kDocStrings[] = {
    {1267, u"Times New Roman"},
    {1423, u"Symbol"},
    {1424, u"QX Extra"},
    {kIdsSaveDialogTitle, u"存盘"},
};
LUMORA_REGISTER_STRINGS(kDocStrings);

constexpr int kSymbolCharset = 2;
// 18 points at 72 to the inch is a quarter inch, so 256 units means 1024 units to the inch.
constexpr int kFallbackFontHeight = -256;  // 18 points in document units

CString LoadFaceText(UINT nId, LPCWSTR pszFallback)
{
    CString str;
    // An entry that loads but is empty counts as missing, so a font never starts with an empty
    // face through this path.
    if (!str.LoadString(nId) || str.IsEmpty())
        str = pszFallback;
    return str;
}

int DefaultFontHeight()
{
    const int nSize = GetFontSizeByName(u"18");
    // Heights are kept negative, so a size found by name changes sign; zero or less means the name
    // gave no size.
    return nSize > 0 ? -nSize : kFallbackFontHeight;
}

} // namespace

IMPLEMENT_DYNCREATE(CQLDoc, COleDocumentEx)

CQLDoc::CQLDoc()
    : m_pDocData(std::make_unique<CDocData>(this)), m_pDrawingDefaults(std::make_unique<DrawingDefaults>())
{
    BuildDefaultFonts();
    LoadDrawingDefaults();
}

CQLDoc::~CQLDoc() = default;

void CQLDoc::BuildDefaultFonts()
{
    const UINT nCharset = CodePageToCharset(GetSystemCodePage()) & 0xFF;
    // The faces and the charsets below are matched by index and must stay in the same order.
    const CString arrFaces[kDefaultFontCount] = {
        LoadFaceText(1267, u"Times New Roman"), GetDefaultFontFace(nCharset), LoadFaceText(1423, u"Symbol"),
        LoadFaceText(1424, u"QX Extra")};
    const int arrCharsets[kDefaultFontCount] = {0, static_cast<int>(nCharset), kSymbolCharset, kSymbolCharset};
    const int nHeight = DefaultFontHeight();
    for (int i = 0; i < kDefaultFontCount; ++i) {
        auto pFont = std::make_unique<CFontInfo>();
        pFont->InitFont(arrFaces[i], arrCharsets[i], nHeight, 0, 0, 0, 0, 0, 0);
        (void)pFont->Realize();
        // All four records are filled during construction, which is why the setters use them
        // without a null test.
        m_arrDefaultFonts[i] = std::move(pFont);
    }
    // Record 1 carries the face and charset of the system code page, so typing starts there on
    // East Asian systems and with record 0 elsewhere.
    m_nTypingFont = IsEastAsianCodePage(GetSystemCodePage()) ? 1 : 0;
}

std::unique_ptr<CDocData> CQLDoc::ReplaceDocData(std::unique_ptr<CDocData> pData)
{
    if (pData == nullptr)
        return nullptr;
    // After the swap pData holds the previous data, which keeps it alive through the two calls
    // below and hands it to the caller.
    m_pDocData.swap(pData);
    ResetUndoJournal();
    // The views leave the old containers while they still exist.
    ShowCurrentContainerInViews();
    return pData;
}

LONG CQLDoc::NewObjectId()
{
    // Refusing here leaves the counter alone, so loading uses up no ids.
    if (m_nLoadMode != kLoadModeNormal || m_bLoading)
        return -1;
    CDocData* pData = m_pDataBeingSetUp != nullptr ? m_pDataBeingSetUp : m_pDocData.get();
    const LONG nId = pData->GetNextObjectId();
    // With the counter at 7 the caller gets 7 and the next call gets 8.
    pData->SetNextObjectId(nId + 1);
    return nId;
}

LONG CQLDoc::GetNextObjectId() const
{
    // Reads the owned data even while other data is being set up, unlike NewObjectId.
    return m_pDocData->GetNextObjectId();
}

void CQLDoc::SetNextObjectId(LONG nId)
{
    m_pDocData->SetNextObjectId(nId);
}

// ---- Page containers

int CQLDoc::GetCurrentKind() const
{
    return m_pDocData->GetCurrentKind();
}

CDocPageContainer* CQLDoc::GetPageContainer(int nKind) const
{
    // Kind 1 also takes this branch and comes out unchanged; 0 and 6 become slides as well.
    if (nKind < kPageKindSlides + 1 || nKind > kPageKindCount)
        nKind = kPageKindSlides;
    return m_pDocData->GetContainer(nKind);
}

CObjectEx* CQLDoc::GetCurrentPageContainer() const
{
    return m_pDocData->GetCurrentPageContainer();
}

CDrawableObj* CQLDoc::FindObjectById(LONG nId) const
{
    for (int nKind = kPageKindSlides; nKind <= kPageKindCount; ++nKind) {
        CDocPageContainer* pContainer = m_pDocData->GetContainer(nKind);
        if (pContainer == nullptr)
            continue;
        CDrawableObj* pDrawable = pContainer->GetContainerDrawable();
        if (pDrawable != nullptr && pDrawable->GetObjectId() == nId)
            return pDrawable;
        // The cast gives null for a missing drawable, so that case simply moves on to the next
        // kind. The first match in kind order wins.
        if (auto* pPages = dynamic_cast<CRichTextObj*>(pDrawable))
            if (auto* pFound = dynamic_cast<CDrawableObj*>(pPages->FindObjectById(nId)))
                return pFound;
    }
    return nullptr;
}

// ---- Typing defaults

CFontInfo* CQLDoc::GetDefaultFont(int nIndex) const
{
    if (nIndex < 0 || nIndex >= kDefaultFontCount)
        nIndex = 0;
    return m_arrDefaultFonts[nIndex].get();
}

void CQLDoc::SetDefaultFontFace(LPCWSTR pszFace, int nIndex)
{
    // A bad index changes nothing here, whereas GetDefaultFont would turn it into record 0 and the
    // wrong font would be renamed.
    if (nIndex < 0 || nIndex >= kDefaultFontCount || pszFace == nullptr)
        return;
    m_arrDefaultFonts[nIndex]->SetFaceName(pszFace);
    (void)m_arrDefaultFonts[nIndex]->Realize();
    // Only the two text records can be typed with.
    if (nIndex <= 1)
        m_nTypingFont = nIndex;
}

void CQLDoc::SetDefaultFontSize(int nHeight)
{
    // Record 3 keeps its height; ApplyFontToDefaults, by contrast, reaches all four records.
    for (int i = 0; i < 3; ++i) {
        m_arrDefaultFonts[i]->SetSize(nHeight, 0);
        (void)m_arrDefaultFonts[i]->Realize();
    }
}

void CQLDoc::ApplyFontToDefaults(const CFontInfo& font, DWORD dwMask)
{
    for (auto& pFont : m_arrDefaultFonts) {
        pFont->ApplyAttributes(font, dwMask);
        (void)pFont->Realize();
    }
}

void CQLDoc::ApplyFontToAllDefaults(const CFontInfo& font)
{
    ApplyFontToDefaults(font, kFontApplyAll);
}

CString CQLDoc::GetCurrentTextFontFace() const
{
    return GetCurrentTextFont()->GetFaceName();
}

int CQLDoc::GetCurrentTextFontHeight() const
{
    return GetCurrentTextFont()->GetHeight();
}

void CQLDoc::ToggleParagraphMarks()
{
    m_bParagraphMarks = !m_bParagraphMarks;
    // A null sender leaves no view out of the update.
    UpdateAllViews(nullptr);
}

// ---- Kind and class versions

int CQLDoc::GetKindFromExtension(LPCWSTR pszPath)
{
    const CString strPath = pszPath != nullptr ? pszPath : u"";
    const int nDot = strPath.ReverseFind(u'.');
    const int nSlash = std::max(strPath.ReverseFind(u'/'), strPath.ReverseFind(u'\\'));
    // A dot before the last slash belongs to a folder: in "C:\a.lmd\file" the dot is at 4 and the
    // slash at 8, so the kind is unknown.
    if (nDot < 0 || nDot < nSlash)
        return kDocKindUnknown;
    const CString strExtension = strPath.Mid(nDot);
    if (strExtension.CompareNoCase(u".lmd") == 0)
        return kDocKindDocument;
    if (strExtension.CompareNoCase(u".lmt") == 0)
        return kDocKindTemplate;
    return kDocKindUnknown;
}

int CQLDoc::GetStoredObjectVersion(WORD wTypeId, DWORD* pdwVersion, DWORD* pdwVersion2) const
{
    // Starting from zero gives the caller defined versions even if the lookup stores nothing.
    DWORD dwVersion = 0;
    DWORD dwVersion2 = 0;
    const int nResult = m_pDocData->LookupFileClassVersion(wTypeId, &dwVersion, &dwVersion2);
    if (pdwVersion != nullptr)
        *pdwVersion = dwVersion;
    if (pdwVersion2 != nullptr)
        *pdwVersion2 = dwVersion2;
    return nResult;
}

int CQLDoc::CanLoadObjectVersion(WORD wTypeId) const
{
    return m_pDocData->CanLoadObjectVersion(wTypeId);
}

// ---- CRecoveryDocument

void CQLDoc::SetRecovered(BOOL bRecovered, LPCWSTR pszPreviousPath)
{
    m_bRecovered = bRecovered;
    if (pszPreviousPath != nullptr)
        m_strPreviousPath = pszPreviousPath;
}

void CQLDoc::SetRecoveredPathName(LPCWSTR pszPathName)
{
    // The recovered name is no file the user saved: it stays out of the recent-file list, and
    // the copy it came from stays the previous path.
    const CString strPrevious = m_strPreviousPath;
    // Naming the base class keeps this document's own SetPathName override from running.
    CDocument::SetPathName(pszPathName, FALSE);
    m_strPreviousPath = strPrevious;
}
