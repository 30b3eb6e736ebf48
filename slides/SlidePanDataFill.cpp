// The start-up fill of the pane data: the layouts of the layout library, the effects of the
// transition library and the design templates of the template folder.

#include "slides/SlidePanData.h"

#include "app/DLLManager.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinApp.h"
#include "plugins/transition/RizivazaroExports.h"

struct LayoutDef;

namespace slide_pan_data_fill {

inline constexpr WCHAR kSettingsSection[] = u"Settings";
inline constexpr WCHAR kTemplatePathEntry[] = u"TemplatePath";
inline constexpr WCHAR kTemplateExtension[] = u".lmt";
inline constexpr WCHAR kAllEntries[] = u"*.*";
constexpr UINT IDS_NO_TEMPLATE_FOUND = 35569;

// The layout library's listing callback and export, as plugins/layouts/MorvathExports.h has them;
// that header's placeholder kinds would clash with the page's own in one translation unit.
using MorvathEnumProc = int (*)(const LayoutDef* pDef, int bGroup, int nId, const WCHAR* pszName, void* pUser);
using EnumMorvathFn = void (*)(MorvathEnumProc, void*);
using EnumTransFn = int (*)(TRANSENUMPROC, void*);

template <class TFunction>
TFunction BindExport(LPCWSTR pszLibrary, LPCSTR pszExport)
{
    CDLLManager* pManager = GetDLLManager();
    return pManager != nullptr ? reinterpret_cast<TFunction>(pManager->GetFunction(pszLibrary, pszExport)) : nullptr;
}

int AddLayoutEntry(const LayoutDef* /*pDef*/, int bGroup, int nId, const WCHAR* pszName, void* pUser)
{
    auto* pData = static_cast<CSlidePanData*>(pUser);
    TaskPaneItem item;
    item.name = pszName != nullptr ? pszName : u"";
    item.isGroupHeader = bGroup != 0 ? 1 : 0;
    item.value = bGroup != 0 ? 0 : nId;
    pData->AddLayout(item);
    return 1;
}

int AddTransitionEntry(int nEffect, const WCHAR* pszName, void* pUser)
{
    auto* pData = static_cast<CSlidePanData*>(pUser);
    TaskPaneItem item;
    item.name = pszName != nullptr ? pszName : u"";
    item.value = nEffect;
    pData->AddTransition(item);
    return 1;
}

// Only the extension decides: a folder named like a template is listed as one.
void AddTemplateEntry(CSlidePanData& data, const CString& strPath)
{
    WCHAR szTitle[_MAX_FNAME] = {};
    WCHAR szExtension[_MAX_EXT] = {};
    _wsplitpath(strPath, nullptr, nullptr, szTitle, szExtension);
    if (CString(szExtension).CompareNoCase(kTemplateExtension) != 0)
        return;
    data.AddTemplate(CString(szTitle), strPath);
}

// The profile's template folder, else the program's folder; with a separator at its end.
CString TemplateFolder()
{
    CString strDefault = lumora::ProgramFolder();
    CString strFolder = strDefault;
    if (CWinApp* pApp = AfxGetApp())
        strFolder = pApp->GetProfileString(kSettingsSection, kTemplatePathEntry, strDefault);
    if (strFolder.IsEmpty() || !lumora::IsPathSeparator(strFolder[strFolder.GetLength() - 1]))
        strFolder += u'\\';
    return strFolder;
}

void FillLayouts(CSlidePanData& data)
{
    static EnumMorvathFn s_pfnEnum = nullptr;
    if (s_pfnEnum == nullptr)
        s_pfnEnum = BindExport<EnumMorvathFn>(u"Morvath", "EnumMorvath");
    if (s_pfnEnum != nullptr)
        s_pfnEnum(&AddLayoutEntry, &data);
}

void FillTransitions(CSlidePanData& data)
{
    static EnumTransFn s_pfnEnum = nullptr;
    if (s_pfnEnum == nullptr)
        s_pfnEnum = BindExport<EnumTransFn>(u"Rizivazaro", "EnumTrans");
    if (s_pfnEnum != nullptr)
        (void)s_pfnEnum(&AddTransitionEntry, &data);
}

void FillTemplates(CSlidePanData& data)
{
    CFileFind finder;
    BOOL bMore = finder.FindFile(TemplateFolder() + kAllEntries);
    while (bMore) {
        bMore = finder.FindNextFile();
        if (!finder.IsDots())
            AddTemplateEntry(data, finder.GetFilePath());
    }
    finder.Close();
    if (data.TEMPLATE.GetSize() == 0) {
        CString strNone;
        strNone.LoadString(IDS_NO_TEMPLATE_FOUND);
        data.AddTemplate(strNone, nullptr);
    }
}

} // namespace slide_pan_data_fill

void FillSlidePanData(CSlidePanData& data)
{
    using namespace slide_pan_data_fill;
    // A second start in one process lists everything once; the template paths stay held, so
    // handles given out before still find theirs.
    data.LAYOUT.RemoveAll();
    data.TRANSITION.RemoveAll();
    data.TEMPLATE.RemoveAll();
    FillLayouts(data);
    FillTransitions(data);
    FillTemplates(data);
}

void FillSlidePanData()
{
    FillSlidePanData(*GetSlidePanData());
}
