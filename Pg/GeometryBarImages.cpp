#include "Pg/GeometryBarImages.h"

#include <memory>
#include <utility>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/shapes/PgTriangleLines.h"
#include "framework/InsertCommands.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "platform/base/Exception.h"

namespace geometry_bar_images {

// The board of a picture, in document units: the elements stand within it.
constexpr RECT kBoard = {0, 0, 1000, 1000};
// The picture's ink keeps this many pixels from the button's edges.
constexpr int kMargin = 1;
// An element drawn out by dragging is pressed here and released there.
constexpr POINT kDragFrom = {100, 150}, kDragTo = {900, 850};
// An element drawn along the drag is dragged across the board, one that fills the dragged box
// down it, as tall as most apparatus stand.
constexpr POINT kAcrossFrom = {350, 500}, kAcrossTo = {650, 500};
constexpr POINT kDownFrom = {250, 0}, kDownTo = {750, 1000};
// A ray starts low on the left and runs out of the board's top right corner.
constexpr POINT kRayFrom = {150, 850}, kRayTo = {1000, 0};
// All of what a board draws, in thousandths of its bounds.
constexpr RECT kWhole = {0, 0, 1000, 1000};
constexpr int kWholeThousandths = 1000;
// The part of rc given in thousandths of it.
RECT PartOf(const RECT& rc, const RECT& rcPart)
{
    const LONG cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    return RECT{rc.left + ::MulDiv(cx, rcPart.left, kWholeThousandths), rc.top + ::MulDiv(cy, rcPart.top, kWholeThousandths),
                rc.left + ::MulDiv(cx, rcPart.right, kWholeThousandths), rc.top + ::MulDiv(cy, rcPart.bottom, kWholeThousandths)};
}
// The element a button makes stands out from the ones it is built on.
constexpr COLORREF kMadeColour = RGB(0, 80, 200);
// Lines of a picture are this wide, in 1/100 mm, so that they read at a button's size.
constexpr DWORD kLineWidth = 60;

// What an element is built on, made first on the picture's board.
enum class Scaffold {
    None,             // drawn out by dragging from one corner of the board to the other
    TwoPoints,        // two free points
    StartPoint,       // a point the element starts at, dragged out from it to the board's far corner
    Centre,           // a point in the middle and one near the edge
    Segment,          // a segment between two points
    PointAndSegment,  // a point above a segment
    TwoSegments,      // two segments that cross
    Circle,           // a circle
    PointAndCircle,   // a point left of a circle
    TwoCircles,       // two circles apart, the left one larger (both sides of what is built on them)
    ThreePoints,      // three free points
    Triangle,         // a triangle's three vertices
};

// A button, what its element is built on and the creation record's fields its command sets.
struct ButtonRecipe {
    UINT nCommand;
    Scaffold scaffold;
    LONG nOption = kPgNoOption;
    LONG nSecond = 0;
    LONG nThird = 0;
    DWORD nDenominator = 0;
};
constexpr ButtonRecipe kButtons[] = {
    {32860, Scaffold::None},                              // a point
    {32861, Scaffold::None},                              // a line
    {32863, Scaffold::None},                              // a circle
    {32864, Scaffold::None},                              // a triangle
    {32875, Scaffold::None},                              // a rectangle
    {32910, Scaffold::TwoPoints},                         // the segment through two points
    {32918, Scaffold::Segment, kPgNoOption, 1, 1, 2},     // a segment's midpoint
    {32911, Scaffold::Segment, kPgNoOption, 1, 1, 3},     // a point dividing a segment
    {32912, Scaffold::TwoSegments},                       // where two lines cross
    {32914, Scaffold::PointAndSegment, 0},                // the perpendicular through a point
    {32915, Scaffold::PointAndSegment},                   // the parallel through a point
    {32931, Scaffold::Centre},                            // the circle about a point through another
    {32953, Scaffold::Circle},                            // a circle's radius
    {32952, Scaffold::Circle},                            // a circle's diameter
    {32917, Scaffold::PointAndCircle, kPgNoOption, 1},    // a tangent from a point outside
    {32960, Scaffold::StartPoint},                        // the ray from a point
    {32923, Scaffold::TwoCircles, 0},                     // two circles' outer common tangents
    {32924, Scaffold::TwoCircles, 1},                     // two circles' inner common tangents
    {32955, Scaffold::ThreePoints},                       // the arc through three points
    {32921, Scaffold::Triangle, 0},                       // the triangle's circumcircle
    {32922, Scaffold::Triangle, 1},                       // the triangle's incircle
    {32956, Scaffold::Triangle, kPgTriangleMedian},       // a median
    {32957, Scaffold::Triangle, kPgTriangleBisector},     // an angle's bisector
    {32959, Scaffold::Triangle, kPgTriangleAltitude},     // an altitude
    {32958, Scaffold::Triangle, 0},                       // a mid-line
};

struct BoardDeleter {
    void operator()(CPgCollect* p) const { DestroyDrawableObject(p); }
};
using BoardPtr = std::unique_ptr<CPgCollect, BoardDeleter>;

// A picture's board: its coordinate system hidden, the elements added in turn.
class CPictureBoard {
public:
    explicit CPictureBoard(CDocumentSite* pDoc) : m_pDoc(pDoc)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc;
        create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
        m_pBoard.reset(dynamic_cast<CPgCollect*>(CreateDrawableObject(pDoc, &create)));
        if (m_pBoard == nullptr)
            return;
        m_pBoard->SetRect(kBoard);
        m_pBoard->SetShown(FALSE);
        m_pBoard->UpdateMapping();
    }

    CPgCollect* Board() { return m_pBoard.get(); }

    // The board drawn by its own drawing, fitted to what its elements cover (which may reach
    // beyond it), or to the part of that given in thousandths, in a square of the size; empty
    // when it draws nothing.
    CImageData Picture(int nSize, const RECT& rcPart = kWhole)
    {
        m_pBoard->RecomputeAll();
        RECT rcBounds;
        m_pBoard->GetBounds(&rcBounds);
        const RECT rcDrawn = PartOf(rcBounds, rcPart);
        CBarImageSquare overWhite(nSize, RGB(255, 255, 255)), overBlack(nSize, RGB(0, 0, 0));
        for (CBarImageSquare* pSquare : {&overWhite, &overBlack}) {
            if (!pSquare->IsValid())
                return CImageData();
            CBarImageFit fit(*pSquare, rcDrawn, kMargin);
            m_pBoard->Draw(pSquare->DC(), fit.Mapper(), 0);
        }
        return overWhite.HasInk() ? overWhite.CombinedWith(overBlack) : CImageData();
    }

    CPgBase* Add(PgCreateParams params, std::initializer_list<CPgBase*> parents)
    {
        if (m_pBoard == nullptr)
            return nullptr;
        CPtrArray arrParents;
        for (CPgBase* pParent : parents) {
            if (pParent == nullptr)
                return nullptr;
            arrParents.Add(pParent);
        }
        if (parents.size() != 0)
            params.pParents = &arrParents;
        // A record the class cannot build from makes no element.
        CPgBase* pHandle = nullptr;
        try {
            pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc, m_pBoard.get());
        } catch (CException* e) {
            e->Delete();
        }
        if (PgImplOf(pHandle) == nullptr)
            return nullptr;
        PgImplOf(pHandle)->GetLineStyle()->nWidth = kLineWidth;
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    CPgBase* Add(WORD wClass, std::initializer_list<CPgBase*> parents)
    {
        PgCreateParams params;
        params.wImplClass = wClass;
        return Add(params, parents);
    }
    // Drawn out as the mouse would, pressed at ptFrom and released at ptTo.
    CPgBase* Drag(WORD wClass, POINT ptFrom, POINT ptTo)
    {
        PgCreateParams params;
        params.wImplClass = wClass;
        return Drag(params, ptFrom, ptTo);
    }
    CPgBase* Drag(const PgCreateParams& params, POINT ptFrom, POINT ptTo) { return DragOut(Add(params, {}), ptFrom, ptTo); }
    // The element's creation as the mouse would make it, pressed at ptFrom and released at ptTo.
    static CPgBase* DragOut(CPgBase* pHandle, POINT ptFrom, POINT ptTo)
    {
        CPgInterface* pImpl = PgImplOf(pHandle);
        if (pImpl == nullptr)
            return nullptr;
        (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
        (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
        (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
        return pHandle;
    }
    CPgBase* Point(POINT pt)
    {
        CPgBase* pHandle = Add(static_cast<WORD>(CPgPointIF::kTypeId), {});
        auto* pPoint = dynamic_cast<CPgPointIF*>(PgImplOf(pHandle));
        if (pPoint == nullptr)
            return nullptr;
        pPoint->SetPos(pt.x, pt.y);
        return pHandle;
    }
    CPgBase* Segment(POINT a, POINT b) { return Add(kSegmentClass, {Point(a), Point(b)}); }
    CPgBase* Circle(POINT ptCentre, int nRadius)
    {
        return Drag(kCircleClass, ptCentre, POINT{ptCentre.x + nRadius, ptCentre.y});
    }

    static constexpr WORD kSegmentClass = 10203;
    static constexpr WORD kCircleClass = 10301;
    static constexpr WORD kTriangleClass = 10402;

private:
    CDocumentSite* m_pDoc;
    BoardPtr m_pBoard;
};

// The scaffold's elements, the parents of the button's element in the order its class expects
// them, and where a click on the scaffold would be.
struct Parents {
    std::vector<CPgBase*> arr;
    POINT ptClick = {0, 0};
};

bool BuildScaffold(CPictureBoard& board, Scaffold scaffold, Parents& parents)
{
    switch (scaffold) {
    case Scaffold::None:
        return true;
    case Scaffold::TwoPoints:
        parents.arr = {board.Point({250, 700}), board.Point({750, 300})};
        break;
    case Scaffold::StartPoint:
        parents.arr = {board.Point(kRayFrom)};
        parents.ptClick = kRayFrom;
        break;
    case Scaffold::Centre:
        parents.arr = {board.Point({500, 500}), board.Point({820, 180})};
        break;
    case Scaffold::Segment:
        parents.arr = {board.Segment({100, 750}, {900, 250})};
        break;
    case Scaffold::PointAndSegment: {
        CPgBase* pSegment = board.Segment({50, 800}, {950, 800});
        parents.arr = {board.Point({400, 150}), pSegment};
        break;
    }
    case Scaffold::TwoSegments: {
        CPgBase* pFirst = board.Segment({100, 800}, {900, 200});
        parents.arr = {pFirst, board.Segment({100, 200}, {900, 800})};
        break;
    }
    case Scaffold::Circle:
        parents.arr = {board.Circle({500, 500}, 450)};
        parents.ptClick = POINT{950, 500};
        break;
    case Scaffold::PointAndCircle: {
        CPgBase* pCircle = board.Circle({650, 500}, 330);
        parents.arr = {board.Point({50, 500}), pCircle};
        break;
    }
    case Scaffold::TwoCircles: {
        CPgBase* pLeft = board.Circle({180, 500}, 170);
        parents.arr = {pLeft, board.Circle({840, 500}, 110)};
        break;
    }
    case Scaffold::ThreePoints:
        parents.arr = {board.Point({100, 700}), board.Point({500, 250}), board.Point({900, 700})};
        break;
    case Scaffold::Triangle: {
        // Its sides unequal, so that its medians, bisectors and altitudes differ.
        CPgBase* pA = board.Point({180, 80});
        CPgBase* pB = board.Point({50, 920});
        CPgBase* pC = board.Point({950, 920});
        for (const auto& side : {std::pair{pA, pB}, std::pair{pB, pC}, std::pair{pC, pA}})
            if (board.Add(CPictureBoard::kSegmentClass, {side.first, side.second}) == nullptr)
                return false;
        parents.arr = {pA, pB, pC};
        break;
    }
    }
    for (CPgBase* pParent : parents.arr)
        if (pParent == nullptr)
            return false;
    return true;
}

// The button's element on its scaffold; null when it cannot be made.
CPgBase* BuildElement(CPictureBoard& board, const ButtonRecipe& recipe, WORD wClass)
{
    Parents parents;
    if (!BuildScaffold(board, recipe.scaffold, parents))
        return nullptr;
    CPgBase* pMade = nullptr;
    if (recipe.scaffold == Scaffold::None) {
        if (wClass == CPgPointIF::kTypeId)
            pMade = board.Point({500, 500});
        else if (wClass == CPictureBoard::kCircleClass)
            pMade = board.Circle({500, 500}, 450);
        else
            pMade = board.Drag(wClass, kDragFrom, kDragTo);
    } else {
        PgCreateParams params;
        params.wImplClass = wClass;
        params.nOption = recipe.nOption;
        params.nSecond = recipe.nSecond;
        params.nThird = recipe.nThird;
        params.nDenominator = recipe.nDenominator;
        params.ptClick = parents.ptClick;
        CPtrArray arrParents;
        for (CPgBase* pParent : parents.arr)
            arrParents.Add(pParent);
        params.pParents = &arrParents;
        pMade = board.Add(params, {});
        if (pMade != nullptr && recipe.scaffold == Scaffold::StartPoint)
            pMade = board.DragOut(pMade, kRayFrom, kRayTo);
        if (pMade != nullptr)
            PgImplOf(pMade)->GetLineStyle()->crColor = kMadeColour;
        // A pair of common tangents shows both of its sides, which tells the outer from the inner.
        if (pMade != nullptr && recipe.scaffold == Scaffold::TwoCircles) {
            params.nSecond = 1 - recipe.nSecond;
            CPgBase* pOther = board.Add(params, {});
            if (pOther != nullptr)
                PgImplOf(pOther)->GetLineStyle()->crColor = kMadeColour;
        }
    }
    return pMade;
}

} // namespace geometry_bar_images

std::vector<UINT> GetGeometryBarPicturedCommands()
{
    std::vector<UINT> arr;
    for (const geometry_bar_images::ButtonRecipe& recipe : geometry_bar_images::kButtons)
        arr.push_back(recipe.nCommand);
    return arr;
}

std::vector<BarImage> DrawGeometryBarImages(CDocumentSite* pDoc, int nSize)
{
    using namespace geometry_bar_images;
    std::vector<BarImage> arr;
    for (const ButtonRecipe& recipe : kButtons) {
        const InsertCommandEntry* pEntry = FindInsertCommand(recipe.nCommand);
        CPictureBoard board(pDoc);
        const bool bMade = pEntry != nullptr && board.Board() != nullptr && BuildElement(board, recipe, pEntry->wTypeId) != nullptr;
        arr.push_back({recipe.nCommand, bMade ? board.Picture(nSize) : CImageData()});
    }
    return arr;
}

CImageData DrawDraggedElementPicture(CDocumentSite* pDoc, const DraggedElementRecipe& recipe, int nSize)
{
    using namespace geometry_bar_images;
    CPictureBoard board(pDoc);
    PgCreateParams params;
    params.wImplClass = recipe.wClass;
    params.nOption = recipe.nOption;
    params.nSecond = recipe.nSecond;
    params.nThird = recipe.nThird;
    if (recipe.nCount >= 0)
        params.nClassWord = recipe.nCount;
    POINT ptFrom = recipe.bAlongTheDrag ? kAcrossFrom : kDownFrom, ptTo = recipe.bAlongTheDrag ? kAcrossTo : kDownTo;
    const RECT& rcDrag = recipe.rcDrag;
    if (rcDrag.left != rcDrag.right || rcDrag.top != rcDrag.bottom) {
        ptFrom = POINT{rcDrag.left, rcDrag.top};
        ptTo = POINT{rcDrag.right, rcDrag.bottom};
    }
    // An element made between two ends (a line with arrows) takes them from the record.
    params.ptClick = ptFrom;
    params.ptSecond = ptTo;
    CPgBase* pMade = board.Drag(params, ptFrom, ptTo);
    if (pMade == nullptr)
        return CImageData();
    if (recipe.adjust)
        recipe.adjust(pMade);
    return board.Picture(nSize, recipe.rcShown);
}
