#pragma once
// What the board's commands ask of the editing view and of the analytic pages: the creation
// and selection tools that the snap menu drives, the view's construction commands, and the
// analytic sheets of a point, a line, a circle and an ellipse. Each is a small interface with a
// process-wide binding; the fallback answers as a view with no tools, and with the analytic
// pages' own sheets.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPgBase;
class CPgCollect;
class CPgInterface;

// The view's creation and selection tools and its construction commands, as the snap menu's
// commands use them.
// The creation tool binds it while it releases a snapped element, the only time the snap
// menu's commands run; its constructions go through the view's construction commands. The
// fallback makes nothing and answers the operand's board's last element.
class CPgToolCommandSite {
public:
    virtual ~CPgToolCommandSite() = default;
    // The board the creation tool works on; null without one.
    virtual CPgCollect* GetCreationBoard() { return nullptr; }
    virtual void SetCreationBoard(CPgCollect* /*pBoard*/) {}
    // The creation tool is armed for a board element of the class.
    virtual void ArmCreationTool(WORD /*wClass*/) {}
    virtual void SetCreationToolState(int /*nState*/) {}
    virtual void ReleaseMouseCapture() {}
    // The select tool's operand list becomes the elements, and the tool selects them.
    virtual void SetOperands(const std::vector<CPgBase*>& /*arrOperands*/) {}
    // The construction command armed, then a press, a move and a release at the device point.
    virtual void ArmConstructionAt(UINT /*nCommand*/, POINT /*ptDevice*/) {}
    // The construction command run on the operands with its variant.
    virtual void RunConstruction(UINT /*nCommand*/, int /*nVariant*/) {}
};
CPgToolCommandSite* GetPgToolCommandSite();
// Null restores the fallback.
void SetPgToolCommandSite(CPgToolCommandSite* pSite);

// The analytic sheet of one element by its family; 1 when the element changed, else 0. By
// default the analytic pages' sheets (CAgPointDlg, CAgLineABCDlg, CAgCircleDlg, CAgEllipseDlg).
class CPgAnalyticSheetSite {
public:
    virtual ~CPgAnalyticSheetSite() = default;
    virtual int ShowPointSheet(CPgInterface* pPoint);
    virtual int ShowLineSheet(CPgInterface* pLine);
    virtual int ShowCircleSheet(CPgInterface* pCircle);
    virtual int ShowEllipseSheet(CPgInterface* pEllipse);
};
CPgAnalyticSheetSite* GetPgAnalyticSheetSite();
void SetPgAnalyticSheetSite(CPgAnalyticSheetSite* pSite);

// The snap menu's commands.
constexpr UINT kPgSnapFreePoint = 37900;
constexpr UINT kPgSnapToPoint = 37901;
constexpr UINT kPgSnapToSegment = 37903;
constexpr UINT kPgSnapMidpoint = 37905;
constexpr UINT kPgSnapDivision = 37910;
constexpr UINT kPgSnapToCircle = 37915;
constexpr UINT kPgSnapToEllipse = 37919;
constexpr UINT kPgSnapSegmentsCross = 37921;
constexpr UINT kPgSnapSegmentCircleFirst = 37922;
constexpr UINT kPgSnapSegmentCircleSecond = 37923;
constexpr UINT kPgSnapCirclesFirst = 37924;
constexpr UINT kPgSnapCirclesSecond = 37925;
// The view's construction commands the snap commands run.
constexpr UINT kPgConstructPointOnLine = 32962;
constexpr UINT kPgConstructPointOnCircle = 32951;
constexpr UINT kPgConstructMidpoint = 32918;
constexpr UINT kPgConstructDivision = 32911;
constexpr UINT kPgConstructLinesCross = 32912;
constexpr UINT kPgConstructLineCircleCross = 32932;
constexpr UINT kPgConstructCirclesCross = 32933;

// The snap menu's command c for the point P (document units) with the default result D, the
// element E and the second element E2; the element made or found, or null.
CPgBase* OnPgToolCommand(CPgBase* pDefault, CPgBase* pElement, CPgBase* pSecond, POINT pt, UINT nCommand, UINT nFlags);
