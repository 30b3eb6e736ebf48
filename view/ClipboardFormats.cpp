/*
 * Registers the program's clipboard formats by name and answers which of them a paste or the
 * clipboard itself has. RegisterClipboardFormats must run first: it fills the global ids through
 * kSlots, and until then they are 0, which the checks below treat as no format. The paste
 * predicates compare against the one format stored by SetPasteFormat and do not touch the
 * clipboard, whereas ClipboardHasProgramData and ClipboardCanPastePages open it and ask the
 * system.
 */
#include "view/ClipboardFormats.h"

#include <array>

#include "framework/PasteFormatQuery.h"
#include "platform/ui/Clipboard.h"

UINT g_cfSlidePage = 0;
UINT g_cfMasterPage = 0;
UINT g_cfObject = 0;
UINT g_cfText = 0;
UINT g_cfRichText = 0;
UINT g_cfOldKvh = 0;
UINT g_cfLmrKvh = 0;
UINT g_cfQxKvh = 0;
UINT g_cfQxObject = 0;
UINT g_cfQxText = 0;
UINT g_cfQxObject550 = 0;
UINT g_cfQxText550 = 0;

namespace clipboard_formats {

struct FormatSlot {
    LPCWSTR pszName;
    UINT* pId;
};

// GetProgramClipboardFormat and GetProgramClipboardFormatName index this table with the enum
// value, so the rows must stay in the order of ProgramClipboardFormat.
const std::array<FormatSlot, kProgramClipboardFormatCount> kSlots = {{
    {u"LMR_SLIDE_PAGE", &g_cfSlidePage},
    {u"LMR_MASTER_PAGE", &g_cfMasterPage},
    {u"LMR_OBJ_400", &g_cfObject},
    {u"LMR_TEXT_400", &g_cfText},
    {u"Rich Text Format", &g_cfRichText},
    {u"TVL_OLD_KVH", &g_cfOldKvh},
    {u"TVL_LMR_KVH", &g_cfLmrKvh},
    {u"TVL_QX_KVH", &g_cfQxKvh},
    {u"QX_OBJ", &g_cfQxObject},
    {u"QX_TEXT", &g_cfQxText},
    {u"QX_OBJ_550", &g_cfQxObject550},
    {u"QX_TEXT_550", &g_cfQxText550},
}};

// The format the paste predicates test, shared by the whole program; 0 means none.
UINT g_nPasteFormat = 0;

// An id of 0 is a registration that failed: it stands for no format and matches nothing,
// not even the empty marker.
BOOL IsPasteFormatOneOf(std::initializer_list<UINT> ids)
{
    if (g_nPasteFormat == 0)
        return FALSE;
    for (UINT nId : ids) {
        if (nId != 0 && nId == g_nPasteFormat)
            return TRUE;
    }
    return FALSE;
}

BOOL IsOffered(UINT nId)
{
    return nId != 0 && ::IsClipboardFormatAvailable(nId);
}

// Opens the clipboard for the checks and closes it in every case.
class CClipboardProbe {
public:
    // Opening fails while another window holds the clipboard open; the callers then answer FALSE
    // without a check.
    CClipboardProbe() : m_bOpen(::OpenClipboard(nullptr)) {}
    ~CClipboardProbe()
    {
        if (m_bOpen)
            ::CloseClipboard();
    }
    // A copy would close the clipboard a second time.
    CClipboardProbe(const CClipboardProbe&) = delete;
    CClipboardProbe& operator=(const CClipboardProbe&) = delete;
    BOOL IsOpen() const { return m_bOpen; }

private:
    BOOL m_bOpen;
};

// The readers below the view ask through the framework's query.
struct PredicateBinding {
    PredicateBinding() { BindPasteFormatPredicates(&::IsQuintorPasteFormat, &::IsQuintorNewPasteFormat); }
};
// Exists for its constructor, which binds the predicates during static initialisation, with no
// call needed elsewhere.
const PredicateBinding g_predicateBinding;

} // namespace clipboard_formats

LPCWSTR GetProgramClipboardFormatName(ProgramClipboardFormat format)
{
    // The unsigned index also rejects a negative value, which turns into a very large number.
    const auto nIndex = static_cast<size_t>(format);
    return nIndex < clipboard_formats::kSlots.size() ? clipboard_formats::kSlots[nIndex].pszName : nullptr;
}

UINT GetProgramClipboardFormat(ProgramClipboardFormat format)
{
    const auto nIndex = static_cast<size_t>(format);
    return nIndex < clipboard_formats::kSlots.size() ? *clipboard_formats::kSlots[nIndex].pId : 0;
}

void RegisterClipboardFormats()
{
    for (const clipboard_formats::FormatSlot& slot : clipboard_formats::kSlots)
        *slot.pId = ::RegisterClipboardFormatW(slot.pszName);
}

UINT GetPasteFormat()
{
    return clipboard_formats::g_nPasteFormat;
}

UINT SetPasteFormat(UINT nFormat)
{
    const UINT nPrevious = clipboard_formats::g_nPasteFormat;
    clipboard_formats::g_nPasteFormat = nFormat;
    // The former format goes back to the caller so that it can be restored.
    return nPrevious;
}

BOOL IsQuintorNewPasteFormat()
{
    return clipboard_formats::IsPasteFormatOneOf({g_cfQxText550, g_cfQxObject550, g_cfQxKvh});
}

BOOL IsQuintorOldPasteFormat()
{
    return clipboard_formats::IsPasteFormatOneOf({g_cfQxText, g_cfQxObject});
}

BOOL IsQuintorPasteFormat()
{
    return IsQuintorNewPasteFormat() || IsQuintorOldPasteFormat() ? TRUE : FALSE;
}

BOOL ClipboardHasProgramData()
{
    clipboard_formats::CClipboardProbe probe;
    if (!probe.IsOpen())
        return FALSE;
    // Rich text and the three KVH ids are left out, so a clipboard with only those counts as
    // having no program data.
    for (UINT nId : {g_cfObject, g_cfText, g_cfQxObject, g_cfQxText, g_cfQxObject550, g_cfQxText550, g_cfSlidePage,
                     g_cfMasterPage}) {
        if (clipboard_formats::IsOffered(nId))
            return TRUE;
    }
    return FALSE;
}

BOOL ClipboardCanPastePages(int nContainerKind)
{
    constexpr int kKindSlides = 1;
    constexpr int kKindSlideMasters = 2;
    clipboard_formats::CClipboardProbe probe;
    if (!probe.IsOpen())
        return FALSE;
    if (nContainerKind == kKindSlides)
        return clipboard_formats::IsOffered(g_cfSlidePage);
    if (nContainerKind == kKindSlideMasters)
        return clipboard_formats::IsOffered(g_cfMasterPage);
    return FALSE;
}
