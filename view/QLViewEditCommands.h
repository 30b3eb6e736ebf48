#pragma once
// The editing view's editing commands: the insert commands that arm the creation tool (plain
// objects, boards, pictures, 3-D solids and graphs, vertical arithmetic, chemistry tools,
// labels and templates), the chemical structure's label scripts and template files, the
// drawing mode, the stroke animation, the motion console and animation commands, the hidden
// and trace flags of geometry elements and the merge of boards and structures. Every other
// command of the creation family goes through the type registry: a command with a registered
// type arms the creation tool with it, any other shows the system's message.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/WinMessages.h"
#include "view/QLViewCommandMap.h"

class CDrawableObj;
class CFile;
class CQLView;
class CWnd;

// The command ids these handlers answer.
constexpr UINT ID_CREATE_RECT_OBJECT = 32769;
constexpr UINT ID_CREATE_COORDINATE_BOARD = 32804;
constexpr UINT ID_CREATE_SOLID_FIRST = 35280;
constexpr UINT ID_CREATE_SOLID_LAST = 35293;
constexpr UINT ID_CREATE_GRAPH3D = 35222;
constexpr UINT ID_GRAPH3D_GENERAL_FORM = 35223;
constexpr UINT ID_CREATE_VERTICAL_ARITHMETIC = 35528;
constexpr UINT ID_CHEM_MARK = 35231;
constexpr UINT ID_CHEM_TOOL_FIRST = 34999;
constexpr UINT ID_CHEM_TOOL_LAST = 35200;
constexpr UINT ID_CHEM_POLYGON = 35065;
constexpr UINT ID_CHEM_LABEL_FIRST = 35232;
constexpr UINT ID_CHEM_LABEL_LAST = 35248;
constexpr UINT ID_CHEM_TEMPLATE_FIRST = 40000;
constexpr UINT ID_CHEM_TEMPLATE_LAST = 40449;
constexpr UINT ID_CHEM_TEMPLATE_OPEN = 35221;
constexpr UINT ID_CHEM_TEMPLATE_SAVE = 35220;
constexpr UINT ID_CHEM_SUBSCRIPT = 35210;
constexpr UINT ID_CHEM_SUPERSCRIPT = 35211;
constexpr UINT ID_CHEM_DIGIT_SUBSCRIPT = 35212;
constexpr UINT ID_DRAWING_MODE = 33516;
constexpr UINT ID_PLAY_STROKES = 35261;
constexpr UINT ID_STROKE_ORDER_MANAGER = 35262;
constexpr UINT ID_STROKE_ORDER_MANAGER2 = 35441;
constexpr UINT ID_CREATE_OBJECT_ANIMATION = 36611;
constexpr UINT ID_ANIMATION_SETTINGS = 36627;
constexpr UINT ID_SHOW_MOTION_CONSOLE = 35727;
constexpr UINT ID_CLEAR_TRACES = 35726;
constexpr UINT ID_HIDE_ELEMENTS = 35721;
constexpr UINT ID_TRACE_ELEMENTS = 35722;
constexpr UINT ID_SHOW_ALL_HIDDEN = 35724;
constexpr UINT ID_SHOW_AXES = 35500;
constexpr UINT ID_ANALYTIC_PROPERTIES = 35505;

// The types the commands arm.
constexpr WORD kTypeIdRectObject = 60000;
constexpr WORD kTypeIdGraph3DObject = 60010;
constexpr WORD kTypeIdVerticalArithmetic = 60020;
constexpr WORD kTypeIdChemRing = 27012;
constexpr WORD kTypeIdChemLabel = 27030;
// The handle type of a plain drawable object of the record's class.
constexpr LONG kPgCreatePlainObject = 9998;
// The stroke timer of the view.
constexpr UINT_PTR kStrokeTimerId = 3122;
// The template index of a structure read from a file.
constexpr LONG kChemTemplateFromFile = 10000;
// The size of the vertical arithmetic record the creation tool hands on.
constexpr size_t kVerticalArithmeticRecordSize = 1252;
// WM_USER+498: select one geometry element and remember a point.
constexpr UINT kMsgSelectGeometryElement = WM_USER + 498;
// The anchor point while none is pending.
constexpr int kNoAnchor = static_cast<int>(0x80000001u);

// Looks the command's type up in the type registry; shows "this button has not impletement!"
// and answers FALSE when the command has no row there.
BOOL LookupCommandTypeId(int nCommandId, WORD* pwTypeId, BOOL bShowMessage);
// The system's message for a command that does nothing here.
void ShowNotImplementedMessage();
// The solid file of a 3-D solid command (35280..35293), relative to the program folder;
// empty for any other command.
CString GetSolidFileName(UINT nCommand);
// The timer interval of a stroke animation: (speed / 2 + 1000) / speed milliseconds, with a
// speed of at least 1.
UINT GetStrokeTimerInterval(int nSpeed);

// What the commands need of the subsystems around them: the dialogs they ask with, and the
// operations of 3-D graphs, vertical arithmetic, chemical structures, stroke animations,
// motions and boards. The dialogs default to the program's own file dialogs.
// The general form of 3-D graphs goes to the runner the 3-D graphs install
// (SetGraph3DGeneralForm).
// Structure templates are written through the structure site (view/SelectToolSites.h).
class CEditCommandSite {
public:
    virtual ~CEditCommandSite() = default;

    // ---- Dialogs
    // The picture browser; the chosen path, or empty when it was cancelled.
    virtual CString AskPictureFile(CQLView* pView);
    // The open (bOpen) or save dialog over all files; FALSE when cancelled.
    virtual BOOL AskAnyFile(CQLView* pView, BOOL bOpen, CString* pstrPath);
    // The regular polygon sheet ("正多边形") with its number-of-sides page, 6 at first; FALSE on
    // Cancel.
    virtual BOOL AskPolygonSides(CQLView* pView, int* pnSides);
    // The vertical arithmetic sheet over a record with its defaults, asked again until the
    // record validates; FALSE on Cancel. The formula editor's sheet serves (see
    // SetVerticalArithmeticEditor).
    virtual BOOL EditVerticalArithmetic(CQLView* pView, BYTE* pRecord);

    // ---- Objects
    virtual void RunGeneralForm(CDrawableObj* pGraph);
    // The structure writes its template record; FALSE when it cannot (after saying why).
    virtual BOOL WriteStructureTemplate(CDrawableObj* pStructure, CFile* pFile);
    // The script mode of the label a structure edits: 1 normal, 2 superscript, 3 subscript,
    // 4 automatic digit subscript.
    // The structure's label site answers.
    virtual int GetLabelScriptMode(CDrawableObj* pStructure);
    virtual void SetLabelScriptMode(CDrawableObj* pStructure, int nMode);

    // ---- Stroke animations
    // Starts the element's strokes at their first frame; its frequency (frames per second).
    virtual int ResetStrokeItem(CDrawableObj* pElement);
    // Ends the element's animation: it shows its character as its display mode says.
    virtual void FinishStrokeItem(CDrawableObj* pElement);
    virtual TIMERPROC GetStrokeTimerProc();
    // The stroke-order manager, modal and without a parent.
    virtual void RunStrokeOrderManager(CQLView* pView);

    // ---- Motions and boards
    // A geometry element that a motion can move.
    virtual BOOL CanDriveMotion(CDrawableObj* pElement);
    // New motions for the selected drivable elements, started from where they stand.
    virtual void CreateSelectionAnimation(CQLView* pView);
    // The board's animation settings dialog for its element; TRUE when it changed something.
    virtual BOOL EditAnimationSettings(CDrawableObj* pBoard, CDrawableObj* pElement);
    // A geometry board whose coordinate system is shown.
    virtual BOOL HasCoordinateSystem(CDrawableObj* pBoard);
};
CEditCommandSite* GetEditCommandSite();
// Null restores the default.
void SetEditCommandSite(CEditCommandSite* pSite);

// The formula editor's vertical arithmetic sheet: fills the record (kVerticalArithmeticRecordSize
// bytes) of a new object and answers TRUE on OK with a valid expression. The formula editor
// installs it at start-up; without it the command shows the system's message.
using VerticalArithmeticEditor = BOOL (*)(CWnd* pParent, BYTE* pRecord);
// Installs the editor and returns the one it replaces.
VerticalArithmeticEditor SetVerticalArithmeticEditor(VerticalArithmeticEditor pfnEditor);

// Command 35223 on the one selected 3-D graph: adds a surface from its sheet. The 3-D graphs
// install it at start-up; without it the command shows the system's message.
using Graph3DGeneralForm = void (*)(CDrawableObj* pGraph);
// Installs the runner and returns the one it replaces.
Graph3DGeneralForm SetGraph3DGeneralForm(Graph3DGeneralForm pfnRunner);

// The creation family's handler. The geometry commands go first to the rows registered with
// the geometry dispatch (view/GeometryCommandDispatch.h); a command no row takes arms its
// registered type alone.
class CViewEditCommands : public CViewCommandFamilyHandler {
public:
    BOOL HasCommand(UINT nID) override;
    BOOL OnCommand(CQLView* pView, UINT nID) override;
    BOOL OnUpdate(CQLView* pView, CCmdUI* pCmdUI) override;

    // (QLViewCreationCommands.cpp)
    static BOOL RunInsertCommand(CQLView* pView, UINT nID);
    static BOOL UpdateInsertCommand(CQLView* pView, CCmdUI* pCmdUI);
    // A registered command arms its type; any other shows the system's message.
    static void ArmRegisteredType(CQLView* pView, UINT nID);
    // (QLViewChemistryCommands.cpp)
    static BOOL RunChemistryCommand(CQLView* pView, UINT nID);
    static BOOL UpdateChemistryCommand(CQLView* pView, CCmdUI* pCmdUI);
    // (QLViewElementFlags.cpp)
    static void ToggleElementFlags(CQLView* pView, UINT nID);
    static void UpdateElementFlags(CQLView* pView, CCmdUI* pCmdUI);
    // (QLViewMergeCommand.cpp)
    static BOOL CanMergeSelection(CQLView* pView);
    static void MergeSelection(CQLView* pView);
    // Every structure after the first joins the first, in one undo step (kind 22).
    static void MergeStructures(CQLView* pView, const std::vector<CDrawableObj*>& arrStructures);
    // (QLViewBoardCommands.cpp) The selected board's axes and its element's analytic sheet.
    static BOOL RunBoardCommand(CQLView* pView, UINT nID);
    static BOOL UpdateBoardCommand(CQLView* pView, CCmdUI* pCmdUI);
    // (QLViewMotionCommands.cpp)
    static BOOL RunMotionCommand(CQLView* pView, UINT nID);
    static BOOL UpdateMotionCommand(CQLView* pView, CCmdUI* pCmdUI);
};
CViewEditCommands* GetViewEditCommands();
