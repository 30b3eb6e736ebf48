/*
 * Routes the command ids and menu updates of CQLView through one ordered table of id ranges.
 * OnViewCommand takes the first row that fits both id and code; a row of the view's own settles
 * the matter, while a family row may decline and pass the id on to a later row. Family rows go
 * through a dispatcher to one handler per family, and Creation commands can also fall back on the
 * registered object types. Handlers, dispatcher and services are plain global pointers that are
 * not owned here, and InstallViewCommandFamilyHandlers has to run before most families answer.
 */
#include "view/QLViewCommandMap.h"

#include "framework/ModuleObjectMap.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/QLViewObjectCommands.h"
#include "view/QLViewSlideCommands.h"
#include "view/QLViewTextInsert.h"

namespace qlview_command_map {

// The kind decides which field of an Entry is read and which runner accepts it. RunCommand takes
// Command, RangeCommand and Ignored, RunUpdate takes Update, AlwaysEnabled and Unchanged, and both
// take Family; a kind given to the wrong runner yields FALSE.
enum class EntryKind {
    Command,        // void (CQLView::*)()
    RangeCommand,   // void (CQLView::*)(UINT)
    Update,         // void (CQLView::*)(CCmdUI*)
    Ignored,        // accepted, nothing happens
    AlwaysEnabled,
    Unchanged,      // the update is answered and the item left as it is
    Family,
};

// One table row. Both ends of the id range are included, and only the pointer that the kind calls
// for is set, so the kind must be checked before a pointer is used.
struct Entry {
    UINT nFirst;
    UINT nLast;
    // Must equal the incoming code exactly. It is CN_COMMAND, the update code or a combo box
    // notification, so one id can have separate rows for its command, its update and its
    // drop-down.
    int nCode;
    EntryKind kind;
    void (CQLView::*pfnCommand)() = nullptr;
    void (CQLView::*pfnRange)(UINT) = nullptr;
    void (CQLView::*pfnUpdate)(CCmdUI*) = nullptr;
    // Read only for rows of kind Family; in the other rows the default has no meaning.
    ViewCommandFamily family = ViewCommandFamily::Creation;
};

constexpr int kUpdate = CN_UPDATE_COMMAND_UI;

constexpr Entry Cmd(UINT nID, void (CQLView::*pfn)())
{
    return Entry{nID, nID, CN_COMMAND, EntryKind::Command, pfn};
}
// For control notifications. Each code needs a row of its own, which is why 33437 is listed once
// for CBN_SELCHANGE and once for CBN_EDITUPDATE.
constexpr Entry Notify(UINT nID, int nCode, void (CQLView::*pfn)())
{
    return Entry{nID, nID, nCode, EntryKind::Command, pfn};
}
// The handler receives the id, so one method can tell the commands of the range apart.
constexpr Entry Range(UINT nFirst, UINT nLast, void (CQLView::*pfn)(UINT))
{
    return Entry{nFirst, nLast, CN_COMMAND, EntryKind::RangeCommand, nullptr, pfn};
}
// The handler receives only the CCmdUI, even for a range, and has to find out from it which item
// is asked about.
constexpr Entry Upd(UINT nFirst, UINT nLast, void (CQLView::*pfn)(CCmdUI*))
{
    return Entry{nFirst, nLast, kUpdate, EntryKind::Update, nullptr, nullptr, pfn};
}
constexpr Entry Upd(UINT nID, void (CQLView::*pfn)(CCmdUI*))
{
    return Upd(nID, nID, pfn);
}
// Swallows the command: it counts as handled and no later row sees it. The code defaults to a
// plain command; 33422 uses CBN_DROPDOWN instead, so its CBN_CLOSEUP still reaches OnFontFace.
constexpr Entry Ignore(UINT nFirst, UINT nLast, int nCode = CN_COMMAND)
{
    return Entry{nFirst, nLast, nCode, EntryKind::Ignored};
}
// Stops the search for an update without touching the item, so a family row further down is not
// asked about it.
constexpr Entry Unchanged(UINT nFirst, UINT nLast)
{
    return Entry{nFirst, nLast, kUpdate, EntryKind::Unchanged};
}
constexpr Entry Enabled(UINT nFirst, UINT nLast)
{
    return Entry{nFirst, nLast, kUpdate, EntryKind::AlwaysEnabled};
}
// Covers one code only. A family that should get both the command and its update needs two rows,
// which VIEW_FAMILY writes.
constexpr Entry Family(UINT nFirst, UINT nLast, ViewCommandFamily family, int nCode = CN_COMMAND)
{
    return Entry{nFirst, nLast, nCode, EntryKind::Family, nullptr, nullptr, nullptr, family};
}
// A family that takes both the command and its update.
#define VIEW_FAMILY(first, last, fam) Family(first, last, fam), Family(first, last, fam, kUpdate)

using F = ViewCommandFamily;
using V = CQLView;

// The first row that matches wins, so the view's own rows come before the families.
const Entry kEntries[] = {
    // ---- Ignored commands and their updates
    Ignore(33210, 33210), Ignore(35226, 35226), Ignore(35249, 35250), Ignore(35336, 35336), Ignore(35450, 35450),
    Ignore(35453, 35453), Ignore(35455, 35455), Ignore(35466, 35466), Ignore(35471, 35473), Ignore(35476, 35477),
    Ignore(35479, 35479), Ignore(35496, 35496), Ignore(35503, 35503), Ignore(35510, 35510), Ignore(35525, 35525),
    Ignore(35536, 35537), Ignore(35539, 35539), Ignore(35541, 35541), Ignore(35543, 35544), Ignore(35723, 35723),
    Ignore(35725, 35725), Ignore(36617, 36617), Ignore(33422, 33422, CBN_DROPDOWN),
    // The current page container is only fetched, and 35295-35296 do nothing.
    Ignore(35540, 35540), Ignore(35295, 35296),
    Unchanged(33212, 33212), Unchanged(35226, 35226), Unchanged(35450, 35450), Unchanged(35499, 35499),
    Unchanged(35503, 35504), Unchanged(35525, 35525), Unchanged(35536, 35537), Unchanged(35539, 35539),
    Unchanged(35543, 35544), Unchanged(42040, 42059),
    Enabled(32878, 32878), Enabled(33035, 33035), Enabled(34034, 34034), Enabled(35220, 35221), Enabled(35224, 35224),
    Enabled(35231, 35231), Enabled(35249, 35249), Enabled(35279, 35296), Enabled(35524, 35524), Enabled(35526, 35526),
    Enabled(35538, 35538), Enabled(35607, 35607), Enabled(35724, 35724), Enabled(37900, 37934), Enabled(57603, 57604),

    // ---- The view's own commands
    Cmd(32768, &V::OnCloseOleItem),
    Cmd(32775, &V::OnRotateSwitch), Upd(32775, &V::OnUpdateRotateSwitch),
    Ignore(32790, 32791),
    Range(32793, 32798, &V::OnArrange),
    Range(32980, 32981, &V::OnShowRuler), Upd(32980, 32981, &V::OnUpdateShowRuler),
    Upd(32982, &V::OnUpdateDrawingProperties),
    Cmd(33027, &V::OnPageSetup),
    Cmd(33035, &V::OnFormulaStyle),
    Cmd(33180, &V::OnShowPictures), Upd(33180, &V::OnUpdateShowPictures),
    Cmd(33199, &V::OnShowHiddenPoints), Upd(33199, &V::OnUpdateShowHiddenPoints),
    Upd(33210, &V::OnUpdateNothingSelected),
    Cmd(33211, &V::OnCreateTextFrame), Upd(33211, &V::OnUpdateCreateTextFrame),
    Cmd(33401, &V::OnContinuousOperation), Upd(33401, &V::OnUpdateContinuousOperation),
    Cmd(33423, &V::OnAutoFormulaStyle), Upd(33423, &V::OnUpdateAutoFormulaStyle),
    Notify(33437, CBN_SELCHANGE, &V::OnZoomBox), Notify(33437, CBN_EDITUPDATE, &V::OnZoomBox),
    Upd(33500, 33505, &V::OnUpdateChemistryTool),
    Upd(33618, &V::OnUpdateCharacterScale),
    Cmd(33902, &V::OnInsertTableTool), Upd(33902, &V::OnUpdateTableTool),
    Range(33919, 33924, &V::OnAlign),
    Cmd(33925, &V::OnParagraphMarks), Upd(33925, &V::OnUpdateParagraphMarks),
    Upd(34035, &V::OnUpdatePlaceLibraryItem),
    Cmd(35227, &V::OnBackupOnSave), Upd(35227, &V::OnUpdateBackupOnSave),
    Cmd(35228, &V::OnAutoSaveSettings), Upd(35228, &V::OnUpdateAutoSaveSettings),
    Cmd(35251, &V::OnGroup), Cmd(35252, &V::OnUngroup),
    Range(35264, 35277, &V::OnArrowStyle),
    Range(35316, 35317, &V::OnGalleryColour),
    Cmd(35448, &V::OnSmartItalic), Upd(35448, &V::OnUpdateSmartItalic),
    Cmd(35457, &V::OnInsertTable),
    Upd(35476, 35476, &V::OnUpdateSingleTable), Upd(35510, 35511, &V::OnUpdateSingleTable),
    Cmd(35478, &V::OnTableDrawMode), Cmd(35506, &V::OnTableEraseMode),
    Upd(35494, &V::OnUpdateFormatPainter),
    Range(35507, 35508, &V::OnLineBoxClosed),
    Cmd(35526, &V::OnLanguage),
    Range(36653, 36656, &V::OnMotionPathCommand),
    Upd(36653, 36656, &V::OnUpdateMotionPathCommand),
    Range(40491, 40497, &V::OnImmediateCreate), Upd(40490, 40498, &V::OnUpdateOneSelected),
    Range(40500, 40664, &V::OnFormulaTemplate), Upd(40500, 40664, &V::OnUpdateFormulaTemplate),
    Upd(41000, 41640, &V::OnUpdateOneSelected),
    Range(42000, 42011, &V::OnLineStyle),
    Range(42020, 42029, &V::OnLineWidth),
    Upd(42030, 42037, &V::OnUpdateCharacterScalePreset),
    Cmd(57609, &V::OnPrintPreview),
    Cmd(57632, &V::OnDelete), Upd(57632, &V::OnUpdateDelete),
    Upd(57634, &V::OnUpdateCopy), Upd(57635, &V::OnUpdateCut),
    Upd(57637, &V::OnUpdatePaste), Upd(57639, &V::OnUpdatePasteSpecial),
    Upd(57643, &V::OnUpdateUndo),
    Cmd(57644, &V::OnRedo), Upd(57644, &V::OnUpdateRedo),
    Cmd(57856, &V::OnInsertOleObject),
    Upd(59140, &V::OnUpdateOverwriteIndicator),
    Cmd(57607, &V::OnFilePrint), Cmd(57608, &V::OnFilePrint),

    // Character formats.
    Notify(33422, CBN_CLOSEUP, &V::OnFontFace), Notify(33441, CBN_CLOSEUP, &V::OnFontSize),
    Cmd(33424, &V::OnBold), Cmd(33425, &V::OnItalic), Cmd(33426, &V::OnUnderline),
    Upd(33424, 33426, &V::OnUpdateCharacterStyle),
    Cmd(35449, &V::OnOverMark), Upd(35449, &V::OnUpdateOverMark),
    Cmd(33438, &V::OnFontColor), Upd(33438, &V::OnUpdateFontColor),
    Cmd(35511, &V::OnShadingColor),
    Range(42030, 42038, &V::OnCharacterScale), Cmd(33618, &V::OnCharacterScaleButton),
    Cmd(33434, &V::OnFontDialog), Upd(33434, &V::OnUpdateFontDialog),
    Cmd(35494, &V::OnFormatPainter),
    // Paragraph formats and lists.
    Range(33427, 33433, &V::OnAlignment), Upd(33427, 33433, &V::OnUpdateAlignment),
    Range(35442, 35445, &V::OnOutlineLevel), Upd(35442, 35445, &V::OnUpdateOutlineLevel),
    Notify(35446, CBN_CLOSEUP, &V::OnOutlineBox),
    Cmd(35638, &V::OnNumberedList), Cmd(35639, &V::OnBulletedList), Upd(35638, 35639, &V::OnUpdateListToggle),
    Cmd(35640, &V::OnBulletsDialog), Upd(35640, 35642, &V::OnUpdateTakesParagraphs),
    Range(35641, 35642, &V::OnIndent),
    Range(35643, 35644, &V::OnNumberingRestart), Upd(35643, 35644, &V::OnUpdateNumberingRestart),
    Upd(32802, &V::OnUpdateParagraphDialog), Upd(32792, &V::OnUpdateObjectLayout),

    // ---- Families handled beside the view
    VIEW_FAMILY(32769, 32769, F::Creation), VIEW_FAMILY(32802, 32802, F::Creation), VIEW_FAMILY(32804, 32804, F::Creation),
    VIEW_FAMILY(32820, 32838, F::Creation), VIEW_FAMILY(32860, 32963, F::Creation), VIEW_FAMILY(32977, 32977, F::Creation),
    VIEW_FAMILY(33177, 33177, F::Creation), VIEW_FAMILY(33179, 33179, F::Creation),
    VIEW_FAMILY(33198, 33198, F::Creation), VIEW_FAMILY(33213, 33400, F::Creation), VIEW_FAMILY(33516, 33516, F::Creation),
    VIEW_FAMILY(34999, 35200, F::Creation), VIEW_FAMILY(35210, 35212, F::Creation), VIEW_FAMILY(35220, 35223, F::Creation),
    VIEW_FAMILY(35231, 35248, F::Creation), VIEW_FAMILY(35261, 35262, F::Creation), VIEW_FAMILY(35279, 35294, F::Creation),
    VIEW_FAMILY(35441, 35441, F::Creation), VIEW_FAMILY(35499, 35501, F::Creation), VIEW_FAMILY(35505, 35505, F::Creation),
    VIEW_FAMILY(35528, 35528, F::Creation), VIEW_FAMILY(35667, 35710, F::Creation), VIEW_FAMILY(35721, 35722, F::Creation),
    VIEW_FAMILY(35724, 35724, F::Creation), VIEW_FAMILY(35726, 35727, F::Creation), VIEW_FAMILY(36611, 36611, F::Creation),
    VIEW_FAMILY(36627, 36627, F::Creation), VIEW_FAMILY(36666, 36668, F::Creation), VIEW_FAMILY(38002, 38002, F::Creation),
    VIEW_FAMILY(40000, 40449, F::Creation),
    Family(35250, 35250, F::Creation, kUpdate), Family(35453, 35479, F::Creation, kUpdate),
    Family(35496, 35496, F::Creation, kUpdate), Family(35723, 35723, F::Creation, kUpdate),
    Family(35725, 35725, F::Creation, kUpdate),
    VIEW_FAMILY(33212, 33212, F::Slides), VIEW_FAMILY(35538, 35538, F::Slides), VIEW_FAMILY(35542, 35542, F::Slides),
    VIEW_FAMILY(35557, 35560, F::Slides), VIEW_FAMILY(35598, 35598, F::Slides), VIEW_FAMILY(35600, 35600, F::Slides),
    VIEW_FAMILY(35602, 35602, F::Slides), VIEW_FAMILY(35604, 35604, F::Slides), VIEW_FAMILY(35608, 35608, F::Slides),
    VIEW_FAMILY(35611, 35611, F::Slides), VIEW_FAMILY(35645, 35657, F::Slides), Cmd(36625, &V::OnCustomShows), Cmd(36626, &V::OnShowSetup),
    Cmd(36632, &V::OnSlideShowFromCurrent), VIEW_FAMILY(36632, 36632, F::Slides),
    Cmd(57634, &V::OnEditCopy), Cmd(57635, &V::OnEditCut), Cmd(57637, &V::OnEditPaste),
    Cmd(57639, &V::OnEditPasteSpecial), Cmd(57643, &V::OnEditUndo),
    VIEW_FAMILY(34034, 34036, F::GraphicLibrary),
    VIEW_FAMILY(33514, 33514, F::TextInsertion), VIEW_FAMILY(35258, 35258, F::TextInsertion),
    VIEW_FAMILY(38014, 38014, F::TextInsertion), VIEW_FAMILY(35504, 35504, F::TextInsertion),
    VIEW_FAMILY(57642, 57642, F::TextInsertion), VIEW_FAMILY(33918, 33918, F::TextInsertion),
    Family(41000, 41640, F::TextInsertion),
    Family(32982, 32982, F::ObjectCommands), VIEW_FAMILY(35253, 35256, F::ObjectCommands),
    Family(32790, 32798, F::ObjectCommands, kUpdate), Family(33919, 33924, F::ObjectCommands, kUpdate),
    Family(35251, 35252, F::ObjectCommands, kUpdate), Family(35297, 35297, F::ObjectCommands, kUpdate),
    Family(35316, 35317, F::ObjectCommands, kUpdate), Family(35371, 35371, F::ObjectCommands, kUpdate),
    Family(35437, 35437, F::ObjectCommands, kUpdate), VIEW_FAMILY(35278, 35278, F::ObjectCommands),
    VIEW_FAMILY(35368, 35368, F::ObjectCommands), VIEW_FAMILY(35451, 35493, F::ObjectCommands),
    VIEW_FAMILY(35545, 35545, F::ObjectCommands), VIEW_FAMILY(35607, 35607, F::ObjectCommands),
    Family(36617, 36617, F::ObjectCommands, kUpdate), VIEW_FAMILY(36619, 36623, F::ObjectCommands), VIEW_FAMILY(36634, 36647, F::ObjectCommands),
    VIEW_FAMILY(38001, 38001, F::ObjectCommands), VIEW_FAMILY(38004, 38004, F::ObjectCommands),
    VIEW_FAMILY(42040, 42059, F::ObjectCommands),
    Family(35336, 35336, F::ObjectCommands, kUpdate), Family(35506, 35506, F::ObjectCommands, kUpdate),
};
#undef VIEW_FAMILY

// The first row after pAfter (null: from the start) that matches.
const Entry* FindEntry(UINT nID, int nCode, const Entry* pAfter = nullptr)
{
    const Entry* pEnd = kEntries + sizeof(kEntries) / sizeof(Entry);
    // Table order is precedence. The command 35279 reaches the Creation family, but its update
    // stops at the earlier Enabled row for 35279-35296. Passing the last row found resumes right
    // behind it, so pAfter must point into kEntries.
    for (const Entry* pEntry = pAfter != nullptr ? pAfter + 1 : kEntries; pEntry < pEnd; ++pEntry) {
        if (pEntry->nCode == nCode && nID >= pEntry->nFirst && nID <= pEntry->nLast)
            return pEntry;
    }
    return nullptr;
}

// The family fallback of the creation commands: the type registered for the command arms the
// creation tool.
BOOL IsRegisteredCreation(UINT nID, WORD* pwType)
{
    WORD wType = 0;
    // The output is written only on success; callers must not use it after FALSE.
    if (!g_commandTypeMap.Lookup(nID, wType))
        return FALSE;
    *pwType = wType;
    return TRUE;
}

// Answers whether RunFamilyCommand would have something to run, without running it. Both try the
// family's handler first and the registered type second, so a change to one belongs in the other
// too.
BOOL HasFamilyCommand(const Entry& entry, UINT nID)
{
    if (GetViewCommandFamilies()->HasCommand(entry.family, nID))
        return TRUE;
    WORD wType = 0;
    return entry.family == ViewCommandFamily::Creation && IsRegisteredCreation(nID, &wType);
}

BOOL RunFamilyCommand(const Entry& entry, CQLView* pView, UINT nID)
{
    // The handler goes first, so it can take over an id that also has a registered type. The tool
    // is armed only when the handler declines.
    if (GetViewCommandFamilies()->OnCommand(entry.family, pView, nID))
        return TRUE;
    WORD wType = 0;
    if (entry.family != ViewCommandFamily::Creation || !IsRegisteredCreation(nID, &wType))
        return FALSE;
    // The command id travels along with the type, so the tool knows which command armed it.
    pView->ArmTool(wType, static_cast<int>(nID), /*bToggle=*/FALSE);
    return TRUE;
}

// Runs one update row. TRUE means the update is answered, even where the item was left alone;
// FALSE from a family lets OnViewCommand try the next matching row.
BOOL RunUpdate(const Entry& entry, CQLView* pView, CCmdUI* pCmdUI)
{
    switch (entry.kind) {
    case EntryKind::Update:
        (pView->*entry.pfnUpdate)(pCmdUI);
        return TRUE;
    case EntryKind::AlwaysEnabled:
        pCmdUI->Enable(TRUE);
        return TRUE;
    case EntryKind::Unchanged:
        return TRUE;
    case EntryKind::Family:
        // Updates have no fallback on the registered types, unlike commands: without a handler
        // that answers, a Creation row declines here.
        return GetViewCommandFamilies()->OnUpdate(entry.family, pView, pCmdUI);
    default:
        return FALSE;
    }
}

// Runs one row for a command or a control notification. A view method returns nothing, so calling
// it counts as handled whatever it did.
BOOL RunCommand(const Entry& entry, CQLView* pView, UINT nID)
{
    switch (entry.kind) {
    case EntryKind::Command:
        (pView->*entry.pfnCommand)();
        return TRUE;
    case EntryKind::RangeCommand:
        (pView->*entry.pfnRange)(nID);
        return TRUE;
    case EntryKind::Ignored:
        // Reporting the command as handled is the whole effect of an ignored row.
        return TRUE;
    case EntryKind::Family:
        return RunFamilyCommand(entry, pView, nID);
    default:
        return FALSE;
    }
}

// Looks at the rows of one kind only and pays no heed to precedence, so it tells whether an id is
// listed that way, not which row would win in FindEntry.
BOOL IsListed(UINT nID, int nCode, EntryKind kind)
{
    for (const Entry& entry : kEntries) {
        if (entry.kind == kind && entry.nCode == nCode && nID >= entry.nFirst && nID <= entry.nLast)
            return TRUE;
    }
    return FALSE;
}

// Null selects the built-in dispatcher in GetViewCommandFamilies.
CViewCommandFamilies* g_pFamilies = nullptr;
// One slot for each family, indexed by the enum's value. An empty slot makes the built-in
// dispatcher decline everything for that family.
CViewCommandFamilyHandler* g_arrFamilyHandlers[kViewCommandFamilyCount] = {};

// Null for an empty slot and also for a value outside the enum's range, so callers have a single
// case to test.
CViewCommandFamilyHandler* HandlerOf(ViewCommandFamily family)
{
    const int nIndex = static_cast<int>(family);
    return nIndex >= 0 && nIndex < kViewCommandFamilyCount ? g_arrFamilyHandlers[nIndex] : nullptr;
}
// Null selects the fallback object in GetViewCommandServices.
CViewCommandServices* g_pServices = nullptr;

} // namespace qlview_command_map

// Written out by hand from the Ignored rows for plain commands, with ranges expanded: 35471-35473
// appears as three ids. 33422 is absent because its row concerns a notification. Nothing ties the
// list to the table, so a change to one must be made in both.
const UINT kViewIgnoredCommands[] = {33210, 35226, 35249, 35250, 35336, 35450, 35453, 35455, 35466, 35471,
                                     35472, 35473, 35476, 35477, 35479, 35496, 35503, 35510, 35525, 35536,
                                     35537, 35539, 35540, 35541, 35543, 35544, 35723, 35725, 36617, 35295,
                                     35296, 32790, 32791};
const int kViewIgnoredCommandCount = static_cast<int>(sizeof(kViewIgnoredCommands) / sizeof(UINT));
// Follows the Enabled rows, but long ranges appear only by some of their ids: 37900-37934 is given
// by its two ends. IsAlwaysEnabled tests the full ranges.
const UINT kViewAlwaysEnabledUpdates[] = {32878, 33035, 34034, 35220, 35221, 35224, 35231, 35249, 35279, 35294,
                                          35295, 35296, 35524, 35526, 35538, 35607, 35724, 37900, 37934, 57603,
                                          57604};
const int kViewAlwaysEnabledUpdateCount = static_cast<int>(sizeof(kViewAlwaysEnabledUpdates) / sizeof(UINT));

// Serves three kinds of call: with pHandlerInfo it only asks whether a handler exists, with the
// update code it refreshes an item, and otherwise it runs the command. FALSE means that the view
// did not take the id.
BOOL CQLViewCommandMap::OnViewCommand(CQLView* pView, UINT nID, int nCode, void* pExtra,
                                      AFX_CMDHANDLERINFO* pHandlerInfo)
{
    using namespace qlview_command_map;
    if (pView == nullptr)
        return FALSE;
    // A family that declines leaves the id to the next row that names it.
    for (const Entry* pEntry = FindEntry(nID, nCode); pEntry != nullptr; pEntry = FindEntry(nID, nCode, pEntry)) {
        BOOL bHandled = FALSE;
        // Tested before the code, so a query runs no handler and changes no item. Rows of the
        // view's own count as present, ignored ones included; family rows are asked through
        // HasFamilyCommand.
        if (pHandlerInfo != nullptr) {
            // Only asked whether a handler exists.
            bHandled = pEntry->kind != EntryKind::Family || HasFamilyCommand(*pEntry, nID);
            if (bHandled)
                pHandlerInfo->pTarget = pView;
        } else if (nCode == CN_UPDATE_COMMAND_UI) {
            // An update needs its CCmdUI in pExtra; without one it stays unhandled.
            bHandled = pExtra != nullptr && RunUpdate(*pEntry, pView, static_cast<CCmdUI*>(pExtra));
        } else {
            // Control notifications come this way too, since FindEntry has already matched their
            // code.
            bHandled = RunCommand(*pEntry, pView, nID);
        }
        // Only a declining family lets the search go on. The update of 35453 first asks Creation
        // and, if that declines, ObjectCommands. A row of another kind ends the search even with
        // FALSE.
        if (bHandled || pEntry->kind != EntryKind::Family)
            return bHandled;
    }
    return FALSE;
}

// Tests plain commands only, so the ignored drop-down notification of 33422 does not count.
BOOL CQLViewCommandMap::IsIgnoredCommand(UINT nID)
{
    return qlview_command_map::IsListed(nID, CN_COMMAND, qlview_command_map::EntryKind::Ignored);
}

// Concerns updates alone: 35249 is always enabled here and yet its command is an ignored one.
BOOL CQLViewCommandMap::IsAlwaysEnabled(UINT nID)
{
    return qlview_command_map::IsListed(nID, CN_UPDATE_COMMAND_UI, qlview_command_map::EntryKind::AlwaysEnabled);
}

CQLViewCommandMap* GetQLViewCommandMap()
{
    static CQLViewCommandMap s_map;
    return &s_map;
}

// A family without a handler has no commands. HasFamilyCommand may still find a registered type
// for Creation afterwards.
BOOL CViewCommandFamilies::HasCommand(ViewCommandFamily family, UINT nID)
{
    CViewCommandFamilyHandler* pHandler = qlview_command_map::HandlerOf(family);
    return pHandler != nullptr && pHandler->HasCommand(nID);
}

// FALSE, from a missing handler or from one that declines, sends the id on to the Creation
// fallback or the next matching row.
BOOL CViewCommandFamilies::OnCommand(ViewCommandFamily family, CQLView* pView, UINT nID)
{
    CViewCommandFamilyHandler* pHandler = qlview_command_map::HandlerOf(family);
    return pHandler != nullptr && pHandler->OnCommand(pView, nID);
}

// Passes on the handler's own answer, so a handler must return FALSE for items it does not know or
// later rows will not be asked.
BOOL CViewCommandFamilies::OnUpdate(ViewCommandFamily family, CQLView* pView, CCmdUI* pCmdUI)
{
    CViewCommandFamilyHandler* pHandler = qlview_command_map::HandlerOf(family);
    return pHandler != nullptr && pHandler->OnUpdate(pView, pCmdUI);
}

// Reads the slot directly, past the dispatcher in use, and may return null.
CViewCommandFamilyHandler* GetViewCommandFamilyHandler(ViewCommandFamily family)
{
    return qlview_command_map::HandlerOf(family);
}

// Null empties the slot. The previous handler is overwritten and not deleted, so its lifetime
// stays with its owner, and it must outlive its time in the slot. A family outside the range is
// ignored.
void SetViewCommandFamilyHandler(ViewCommandFamily family, CViewCommandFamilyHandler* pHandler)
{
    const int nIndex = static_cast<int>(family);
    if (nIndex >= 0 && nIndex < kViewCommandFamilyCount)
        qlview_command_map::g_arrFamilyHandlers[nIndex] = pHandler;
}

CViewCommandFamilies* GetViewCommandFamilies()
{
    static CViewCommandFamilies s_dispatcher;
    // Returns a dispatcher in every case. While a replacement is set, the handler slots matter
    // only if the replacement consults them.
    return qlview_command_map::g_pFamilies != nullptr ? qlview_command_map::g_pFamilies : &s_dispatcher;
}

void SetViewCommandFamilies(CViewCommandFamilies* pFamilies)
{
    // Null brings back the built-in dispatcher. The object is not owned and must stay alive while
    // it is set.
    qlview_command_map::g_pFamilies = pFamilies;
}

// Not null even before services are set, so callers can use the result directly; the fallback is
// created on the first call.
CViewCommandServices* GetViewCommandServices()
{
    static CViewCommandServices s_fallback;
    return qlview_command_map::g_pServices != nullptr ? qlview_command_map::g_pServices : &s_fallback;
}

// Null returns to the fallback. The pointer is stored without taking ownership.
void SetViewCommandServices(CViewCommandServices* pServices)
{
    qlview_command_map::g_pServices = pServices;
}

// Fills four slots and makes two bindings that go with them. The GraphicLibrary slot is not
// touched here or in the removal, so its handler is set separately. Calling this again just stores
// the handlers anew.
void InstallViewCommandFamilyHandlers()
{
    SetViewCommandFamilyHandler(ViewCommandFamily::TextInsertion, GetViewTextInsertCommands());
    CViewTextInsertCommands::BindPinYinDialogs(TRUE);
    SetViewCommandFamilyHandler(ViewCommandFamily::ObjectCommands, GetViewObjectCommands());
    SetViewCommandFamilyHandler(ViewCommandFamily::Creation, GetViewEditCommands());
    SetViewCommandFamilyHandler(ViewCommandFamily::Slides, GetViewSlideCommands());
    InstallSlideCommandsShowSite(TRUE);
}

// Undoes InstallViewCommandFamilyHandlers step by step, so a handler or binding added there needs
// its counterpart here. The slots are cleared whoever filled them. Creation commands with a
// registered type still arm the tool afterwards, since that fallback needs no handler.
void RemoveViewCommandFamilyHandlers()
{
    SetViewCommandFamilyHandler(ViewCommandFamily::TextInsertion, nullptr);
    CViewTextInsertCommands::BindPinYinDialogs(FALSE);
    SetViewCommandFamilyHandler(ViewCommandFamily::ObjectCommands, nullptr);
    SetViewCommandFamilyHandler(ViewCommandFamily::Creation, nullptr);
    SetViewCommandFamilyHandler(ViewCommandFamily::Slides, nullptr);
    InstallSlideCommandsShowSite(FALSE);
}
