#pragma once
// The editing view's command map: which command ids, control notifications and update
// requests the view answers, and with what. Each row of the table names one range of ids and
// what answers it: one of the view's own handlers, an empty handler (accepted and ignored), an
// update that always enables or leaves the item as it is, or a family of commands whose
// handlers live beside the view and are reached through CViewCommandFamilies. The first row
// that names an id answers it; a family that declines leaves the id to the next row that names
// it. The view asks the map before the page view's own routing.

#include "platform/base/WinTypes.h"
#include "view/QLViewSites.h"

class CCmdUI;
class CDocData;
class CDrawableObj;
class CQLView;

// The families of commands whose handlers live beside the view.
enum class ViewCommandFamily {
    Creation,          // geometry, apparatus, chemistry, 3-D, variables, motions
    Slides,            // slides, masters, show, media
    GraphicLibrary,
    TextInsertion,     // numbers, pinyin, hyperlinks, symbols, select all, text box fit
    ObjectCommands,    // objects, tables, line dialogs, show, background, motion console, units
};
constexpr int kViewCommandFamilyCount = static_cast<int>(ViewCommandFamily::ObjectCommands) + 1;

// The handler of one command family. An answer of FALSE leaves the command to the rest of
// the routing (page view, document, frame, application).
class CViewCommandFamilyHandler {
public:
    virtual ~CViewCommandFamilyHandler() = default;
    // Whether the family answers the command; asked without running anything.
    virtual BOOL HasCommand(UINT nID) = 0;
    virtual BOOL OnCommand(CQLView* pView, UINT nID) = 0;
    virtual BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) = 0;
};
CViewCommandFamilyHandler* GetViewCommandFamilyHandler(ViewCommandFamily family);
// Null takes the family's handler away.
void SetViewCommandFamilyHandler(ViewCommandFamily family, CViewCommandFamilyHandler* pHandler);

// The dispatcher of the command families: each family goes to the handler registered for it.
// A family without a handler answers nothing here; the command map then arms the type
// registered for a creation command, and every other command goes on through the routing.
// The geometry commands reach their rows (view/GeometryCommandDispatch.h) through the creation
// family's handler.
// FIXME: the graphic library registers its handler when it lands.
class CViewCommandFamilies {
public:
    virtual ~CViewCommandFamilies() = default;
    virtual BOOL HasCommand(ViewCommandFamily family, UINT nID);
    virtual BOOL OnCommand(ViewCommandFamily family, CQLView* pView, UINT nID);
    virtual BOOL OnUpdate(ViewCommandFamily family, CQLView* pView, CCmdUI* pCmdUI);
};
CViewCommandFamilies* GetViewCommandFamilies();
// Null restores the dispatcher.
void SetViewCommandFamilies(CViewCommandFamilies* pFamilies);

// Registers the view's own family handlers (text insertion, object commands, slides); called at
// start-up, and again is harmless. Removing takes them away.
void InstallViewCommandFamilyHandlers();
void RemoveViewCommandFamilyHandlers();

// What the view's own handlers need of the frame's boxes and of dialogs that other subsystems
// build. The application answers for the zoom box, the colour buttons, the print preview and
// the insert-object dialog.
// FIXME: the chemistry structures bind their current tool and the motion console its state;
// until then there is no chemistry tool and the console has no target. The application answers
// the line boxes and the insert-table dialog. The Parts check 33902 against "the frame's current
// table tool" without saying what the frame keeps there, so that answer stays 0.
class CViewCommandServices {
public:
    virtual ~CViewCommandServices() = default;
    // The zoom word the frame's zoom box holds (GetChosenZoom); -1 without a zoom box.
    virtual int GetChosenZoom(BOOL /*bPageBrowse*/) { return -1; }
    // The entry chosen in the line style (35507) or line width (35508) box; -1 none.
    virtual int GetChosenLineEntry(UINT /*nBoxId*/) { return -1; }
    // The gallery's last chosen fill (35316), pen (35317), font (33438) or shading (35511)
    // colour; FALSE when there is none.
    virtual BOOL GetGalleryColour(UINT /*nID*/, COLORREF* /*pColour*/) { return FALSE; }
    // The frame's current chemistry and table tool commands; 0 none.
    virtual UINT GetCurrentChemistryTool() { return 0; }
    virtual UINT GetCurrentTableTool() { return 0; }
    // The formula style dialog over the program's 11 formula style records and the document's
    // automatic switch; TRUE on OK, after the records were stored and the switch taken.
    virtual BOOL EditFormulaStyles(CQLView* /*pView*/, CDocData* /*pData*/) { return FALSE; }
    // The insert-table dialog; TRUE on OK with the counts.
    virtual BOOL AskTableSize(CQLView* /*pView*/, int* /*pnRows*/, int* /*pnColumns*/) { return FALSE; }
    virtual void RunPrintPreview(CQLView* /*pView*/) {}
    // The insert-object dialog: null when cancelled; *pbFailed is set when the chosen object
    // could not be created.
    virtual CDrawableObj* InsertOleObject(CQLView* /*pView*/, BOOL* pbFailed)
    {
        *pbFailed = FALSE;
        return nullptr;
    }
};
CViewCommandServices* GetViewCommandServices();
void SetViewCommandServices(CViewCommandServices* pServices);

// The view's command map.
class CQLViewCommandMap : public CViewCommandMap {
public:
    BOOL OnViewCommand(CQLView* pView, UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Commands with an empty handler.
    static BOOL IsIgnoredCommand(UINT nID);
    // Update requests that always enable.
    static BOOL IsAlwaysEnabled(UINT nID);
};
CQLViewCommandMap* GetQLViewCommandMap();

// The ids the view accepts and ignores, and those it always enables, in the map's order.
extern const UINT kViewIgnoredCommands[];
extern const int kViewIgnoredCommandCount;
extern const UINT kViewAlwaysEnabledUpdates[];
extern const int kViewAlwaysEnabledUpdateCount;
