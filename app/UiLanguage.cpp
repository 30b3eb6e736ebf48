/*
 * Keeps two process-wide language ids and derives the code page, character set and default font
 * face from them. InitUiLanguage drives the start-up order: the system id is recorded first,
 * because it is the fallback for an unset profile value, and then the per-library language files
 * are loaded and handed over row by row. The main language library comes last, because its path is
 * built from the UI id that the preceding step sets.
 */
#include "app/UiLanguage.h"

#include "app/DLLManager.h"
#include "app/MessageLibrary.h"
#include "platform/base/CodePage.h"
#include "platform/base/Module.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/WinAppProfile.h"

namespace {

// Until start-up reads them, both are the language of the program's own resources.
LANGID g_wSystemLanguage = kProgramLanguageId;
LANGID g_wUILanguage = kProgramLanguageId;
HMODULE g_hTransitionResource = nullptr;
HMODULE g_hLayoutResource = nullptr;
HMODULE g_hAnimationResource = nullptr;

using SETDLLUIRESFUNC = HMODULE (*)(HMODULE);

// One library that takes a language library through its SetDLLUIRes.
struct LanguageRow {
    // The decimal language id replaces %d, so 2052 turns the first row into
    // Language/LMRST2052.dll.
    const char16_t* pszFileFormat;
    const char16_t* pszLibrary;
    HMODULE* phModule;
    FARPROC pfnSetUIRes;
};

LanguageRow g_arrRows[] = {
    {u"Language/LMRST%d.dll", u"Rizivazaro", &g_hTransitionResource, nullptr},
    {u"Language/LMRSL%d.dll", u"Morvath", &g_hLayoutResource, nullptr},
    {u"Language/LMRCA%d.dll", u"Animation", &g_hAnimationResource, nullptr},
};

HMODULE LoadLanguageLibraryFile(LPCWSTR pszFormat, LANGID wLanguage)
{
    CString strName;
    strName.Format(pszFormat, static_cast<int>(wLanguage));
    return ::LoadLibrary(lumora::ProgramFolder() + u"/" + strName);
}

void HandOverLanguageLibrary(LanguageRow& row, HMODULE hResource)
{
    // The export is looked up at the first handover and cached in the row; a failed lookup leaves
    // null and is tried again next time. A library without the export is passed over, yet the
    // handle is still recorded for the getters.
    if (row.pfnSetUIRes == nullptr)
        row.pfnSetUIRes = GetDLLManager()->GetFunction(row.pszLibrary, "SetDLLUIRes");
    if (row.pfnSetUIRes != nullptr)
        (void)reinterpret_cast<SETDLLUIRESFUNC>(row.pfnSetUIRes)(hResource);
    *row.phModule = hResource;
}

} // namespace

void SetSystemLanguage(LANGID wLanguage) { g_wSystemLanguage = wLanguage; }
LANGID GetSystemLanguage() { return g_wSystemLanguage; }
LANGID GetUILanguage() { return g_wUILanguage; }

UINT GetUICodePage()
{
    // Id 2052 has no case of its own: it shares 936 with every unlisted language.
    switch (g_wUILanguage) {
    case 1028: return 950;
    case 1033: return 437;
    case 1041: return 932;
    case 1042: return 949;
    default: return 936;
    }
}

UINT GetSystemCodePage()
{
    switch (g_wSystemLanguage) {
    case 1028: return 950;
    // An English system whose ANSI code page is 936 is treated as Chinese; with any other ANSI
    // code page it gives 437.
    case 1033: return GetACP() == 936 ? 936 : 437;
    case 1041: return 932;
    case 1042: return 949;
    default: return 936;
    }
}

UINT CodePageToCharset(UINT nCodePage)
{
    switch (nCodePage) {
    case 932: return 128;
    case 936: return 134;
    case 949: return 129;
    case 950: return 136;
    // Code page 437 ends here, so UI language 1033 leads to 437, then 0, then Times New Roman.
    default: return 0;
    }
}

BOOL IsEastAsianCodePage(UINT nCodePage)
{
    return nCodePage == 932 || nCodePage == 936 || nCodePage == 949 || nCodePage == 950;
}

// The Hangul and Big5 faces are the program's stored names; they name no installed face, so
// font creation falls back to the character set's default face.
CString GetDefaultFontFace(UINT nCharset)
{
    // Higher bits are masked off before the choice: 390 is 0x186, whose low byte 134 selects the
    // second face.
    switch (nCharset & 0xFF) {
    case 128: return u"SimSun";
    case 134: return u"宋体";
    case 129: return u"\u5954\u8986";
    case 136: return u"\u7A5D\u707F\uE80B\u7830";
    default: return u"Times New Roman";
    }
}

HMODULE* GetTransitionResourceModule() { return &g_hTransitionResource; }
HMODULE* GetLayoutResourceModule() { return &g_hLayoutResource; }
HMODULE* GetAnimationResourceModule() { return &g_hAnimationResource; }

int GetMainLanguageLibraryPath(CString& strPath)
{
    strPath.Format(u".\\Language\\LMR%d.dll", static_cast<int>(g_wUILanguage));
    return 1;
}

void LoadUiLanguageLibraries(LANGID wLanguage) { LoadUiLanguageLibraries(wLanguage, GetMessageLibrary()); }

void LoadUiLanguageLibraries(LANGID wLanguage, CMessageLibrary* pMessageLibrary)
{
    for (LanguageRow& row : g_arrRows)
        if (HMODULE hResource = LoadLanguageLibraryFile(row.pszFileFormat, wLanguage))
            HandOverLanguageLibrary(row, hResource);
    // This library is outside the table because it takes the handle through a method of an object,
    // not through an export. The pointer is used only when the file loads, and must not be null
    // then.
    if (HMODULE hResource = LoadLanguageLibraryFile(u"Language/HALVEX%d.dll", wLanguage))
        pMessageLibrary->SetMessageLibraryUIRes(hResource);
    // Set even if no file loaded, so the id tells what was requested.
    g_wUILanguage = wLanguage;
}

// The path is given relative to the current folder, but a library is only ever taken from the
// program folder: the module layer resolves a relative name there.
HMODULE LoadMainLanguageLibrary()
{
    CString strPath;
    (void)GetMainLanguageLibraryPath(strPath);
    HMODULE hModule = ::LoadLibrary(strPath);
    if (hModule != nullptr)
        AfxSetResourceHandle(hModule);
    return hModule;
}

void InitUiLanguage(CWinAppProfile& profile)
{
    SetSystemLanguage(GetSystemDefaultLangID());
    auto nLanguage = static_cast<int>(profile.GetProfileInt(u"UI\\Settings", u"UILang", 0));
    // A missing value reads as 0, and a negative one also counts as unset. Writing the system id
    // back fixes the choice: after a first start on a 1033 system, 1033 stays in force even if the
    // system language changes later.
    if (nLanguage <= 0) {
        nLanguage = GetSystemLanguage();
        profile.WriteProfileInt(u"UI\\Settings", u"UILang", nLanguage);
    }
    LoadUiLanguageLibraries(static_cast<LANGID>(nLanguage));
    (void)LoadMainLanguageLibrary();
}
