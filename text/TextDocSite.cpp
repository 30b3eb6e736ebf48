/*
 * Holds the process-wide bindings through which the text engine reaches the document, the editing
 * view, the running show, the mark painter and the bullet maker. A site getter returns a static
 * fallback while its pointer is null, so callers use a site without testing it; the painter and
 * bullet maker getters can return null and need the test. The setters keep plain pointers and take
 * no ownership, so whoever binds an object must rebind or pass null before that object dies.
 */
#include "text/TextDocSite.h"

#include "framework/PasteFormatQuery.h"
#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "platform/base/ShellOpen.h"
#include "text/TextShowSite.h"
#include "text/TextState.h"

namespace text_site {

// Until the document class binds its site, texts have no document data to draw on.
class CNoDocSite : public CTextDocSite {
public:
    CDocData* GetDocData(CDocumentSite* /*pDoc*/) override { return nullptr; }
    int GetLoadMode(CDocumentSite* /*pDoc*/) override { return kTextLoadModeNormal; }
    void SetLoadMode(CDocumentSite* /*pDoc*/, int /*nMode*/) override {}
    void UpdateAllViews(CDocumentSite* /*pDoc*/, LPARAM /*lHint*/, CObject* /*pHint*/) override {}
    // Writes all three outputs, with -1 as the unset font index, so callers need not initialise
    // them.
    void GetDefaultAttributes(CDocumentSite* /*pDoc*/, int* pLatin, int* pAsian, int* pColor) override
    {
        *pLatin = -1;
        *pAsian = -1;
        *pColor = 0;
    }
    LONG NewAnimationId(CDocumentSite* /*pDoc*/) override { return -1; }
};

// While no editing view is bound every switch is off and nothing is shown.
class CNoViewSite : public CTextViewSite {
};

// Constant initialisation guarantees that no start-up code runs later and wipes a painter bound by
// another static initialiser.
constinit TextMarkPainter g_pfnMarkPainter = nullptr;

CTextDocSite* g_pDocSite = nullptr;
CTextViewSite* g_pViewSite = nullptr;

constexpr LANGID kLangChineseTaiwan = 1028;
constexpr LANGID kLangJapanese = 1041;
constexpr LANGID kLangKorean = 1042;
constexpr LANGID kLangEnglishUs = 1033;
constexpr UINT kCodePageGbk = 936;

} // namespace text_site

TEXTCURRENTFORMAT* CTextDocSite::GetCurrentFormat(CDocumentSite* /*pDoc*/)
{
    // The pointer stays valid until the program ends, and what one caller writes is seen by the
    // next, whichever document it names.
    static TEXTCURRENTFORMAT format;
    return &format;
}

BOOL CTextViewSite::IsQuintorPasteFormat()
{
    return IsPastingQuintorFormat();
}

void CTextViewSite::DrawMark(CDC* pDC, int x, int y, WCHAR ch, COLORREF color, BOOL bShow)
{
    if (bShow && pDC != nullptr && text_site::g_pfnMarkPainter != nullptr)
        text_site::g_pfnMarkPainter(pDC, x, y, ch, color);
}

void SetTextMarkPainter(TextMarkPainter pfnPainter)
{
    text_site::g_pfnMarkPainter = pfnPainter;
}

TextMarkPainter GetTextMarkPainter()
{
    return text_site::g_pfnMarkPainter;
}

POINT CTextViewSite::GetRememberedCaretPoint()
{
    return CCaret::Shared().ptRemembered;
}

CTextDocSite* GetTextDocSite()
{
    // Built on first use, so it also serves calls made during static initialisation. It carries
    // its own caret-follow switch: a value set here does not pass to a site bound later.
    static text_site::CNoDocSite fallback;
    return text_site::g_pDocSite != nullptr ? text_site::g_pDocSite : &fallback;
}

void SetTextDocSite(CTextDocSite* pSite)
{
    text_site::g_pDocSite = pSite;
}

CTextViewSite* GetTextViewSite()
{
    // Insert mode toggled on this fallback likewise stays with it when a real view is bound.
    static text_site::CNoViewSite fallback;
    return text_site::g_pViewSite != nullptr ? text_site::g_pViewSite : &fallback;
}

void SetTextViewSite(CTextViewSite* pSite)
{
    text_site::g_pViewSite = pSite;
}

UINT GetTextUICodePage()
{
    return GetTextDocSite()->GetUICodePage();
}

UINT DefaultUICodePage()
{
    switch (GetUserDefaultUILanguage()) {
    case text_site::kLangChineseTaiwan:
        return 950;
    case text_site::kLangJapanese:
        return 932;
    case text_site::kLangKorean:
        return 949;
    case text_site::kLangEnglishUs:
        // English is split by the system's ANSI code page: with GetACP() at 936 the result is 936,
        // which makes a new text start with its Asian font; with 1252 it is 437 and the Latin font
        // is taken.
        return GetACP() == text_site::kCodePageGbk ? text_site::kCodePageGbk : 437;
    default:
        return text_site::kCodePageGbk;
    }
}

namespace text_site {

class CNoShowSite : public CTextShowSite {
};

CTextShowSite* g_pShowSite = nullptr;

} // namespace text_site

BOOL CTextShowSite::OpenWithDesktop(const CString& strTarget)
{
    // The address test comes first; whatever fails it is opened as a document.
    return IsDesktopAddress(strTarget) ? OpenAddressWithDesktop(strTarget) : OpenDocumentWithDesktop(strTarget);
}

CTextShowSite* GetTextShowSite()
{
    static text_site::CNoShowSite fallback;
    return text_site::g_pShowSite != nullptr ? text_site::g_pShowSite : &fallback;
}

void SetTextShowSite(CTextShowSite* pSite)
{
    text_site::g_pShowSite = pSite;
}

namespace text_site {

MultiLevelBulletMaker g_pfnMultiLevelMaker = nullptr;

} // namespace text_site

MultiLevelBulletMaker GetMultiLevelBulletMaker()
{
    return text_site::g_pfnMultiLevelMaker;
}

void SetMultiLevelBulletMaker(MultiLevelBulletMaker pfnMaker)
{
    text_site::g_pfnMultiLevelMaker = pfnMaker;
}
