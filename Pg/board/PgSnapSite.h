#pragma once
// What the geometry code asks of the page's selection tool while an element is dragged or
// created: where a point lands on the page (a connection point, an element, a construction),
// an element of any board of the page by its id, and the list of elements whose connections a
// drag changed, which the tool records in one undo step. The selection tool installs its site
// while it is active; without one nothing snaps, nothing is found across boards and nothing is
// recorded.

#include <array>

#include "Pg/board/PgAttachRecord.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CPgBase;

// The snap kinds: the command ids of the snap menu.
constexpr int kSnapFreePoint = 37900;
constexpr int kSnapOnPoint = 37901;
constexpr int kSnapOnAxis = 37902;
constexpr int kSnapOnLine = 37903;
constexpr int kSnapParallel = 37904;
constexpr int kSnapLineMidpoint = 37905;
constexpr int kSnapOneThird = 37906;
constexpr int kSnapTwoThirds = 37907;
constexpr int kSnapOneQuarter = 37908;
constexpr int kSnapThreeQuarters = 37909;
constexpr int kSnapDivision = 37910;
constexpr int kSnapPerpendicularFoot = 37911;
constexpr int kSnapBisector = 37912;
constexpr int kSnapExtensionStart = 37913;
constexpr int kSnapExtensionEnd = 37914;
constexpr int kSnapOnCircle = 37915;
constexpr int kSnapRadius = 37916;
constexpr int kSnapDiameter = 37917;
constexpr int kSnapChord = 37918;
constexpr int kSnapOnEllipse = 37919;
constexpr int kSnapOnPolygon = 37920;
constexpr int kSnapLinesMeet = 37921;
constexpr int kSnapLineCircleFirst = 37922;
constexpr int kSnapLineCircleSecond = 37923;
constexpr int kSnapCirclesFirst = 37924;
constexpr int kSnapCirclesSecond = 37925;
constexpr int kSnapTouchingOutside = 37926;
constexpr int kSnapTouchingInside = 37927;
constexpr int kSnapTangentAtPoint = 37928;
constexpr int kSnapTangentAtPoint2 = 37929;
constexpr int kSnapOuterTangent = 37930;
constexpr int kSnapInnerTangent = 37931;
constexpr int kSnapPerpendicular = 37932;
constexpr int kSnapTangentFromPoint = 37933;
constexpr int kSnapTangentFromPoint2 = 37934;
constexpr int kSnapLastKind = 37934;
constexpr int kSnapMostAlternatives = 32;
constexpr int kSnapContextHasStart = 1;

// The answer of a snap search; the caller applies it.
struct SnapResult {
    CPgBase* pTarget = nullptr;
    int x = 0;
    int y = 0;
    int nKind = 0;
    std::array<int, kSnapMostAlternatives> alternatives = {};
    int nAlternatives = 0;
    // The other element of an intersection; null otherwise.
    CPgBase* pSecond = nullptr;
    // Set by the caller: a flag word, the construction's start element, two words of its state
    // and an option word. The creation tool sets kSnapContextHasStart with the start's x and y
    // in the state words and its armed type in the option.
    int nContextFlags = 0;
    CPgBase* pContextStart = nullptr;
    int nContextState1 = 0;
    int nContextState2 = 0;
    int nContextOption = 0;
    // Set by an attaching apparatus: its attachment record, which the target fills.
    GPAttachRecord* pAttachRecord = nullptr;
};

class CPgSnapSite {
public:
    virtual ~CPgSnapSite() = default;
    // The target the attach search found for the moving element at the point (nonzero), or
    // null; with a result record the construction search may fill it too.
    virtual CPgBase* SnapToConnectionPoint(int nPage, CPgBase* pMoving, int nMode, POINT* pPoint, int nExtra,
                                           SnapResult* pResult) = 0;
    // The element (or sub-element) of that id in the boards of the page; null when none.
    virtual CPgBase* FindGeometryElement(LONG nId, int nPage) = 0;
    // An element whose connection changed during the current drag or creation.
    virtual void AddMovedElement(CPgBase* pElement) = 0;
    // A board finished the element its creation built: the elements set aside for the next
    // construction's selection no longer apply.
    virtual void ForgetPendingSelection() {}
};

// The site is not owned; null removes it.
void SetPgSnapSite(CPgSnapSite* pSite);
// Null while no selection tool is active.
CPgSnapSite* GetPgSnapSite();
