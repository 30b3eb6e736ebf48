/*
 * Runs the graph object inside a document on a headless host, from the creation drag to saving,
 * hit tests, undo and its modal sheets. The fixture builds the document and slide; tests take
 * graphs from NewGraph, change them, and compare corners, surfaces or the bytes that Saved
 * returns, where equal bytes stand for an unchanged graph. Load and ReadJournal are fed shortened
 * data to show that a failure leaves the target as it was. Tests that open a sheet must queue the
 * user's steps on the host beforehand, because the opening call returns after the sheet has
 * closed.
 */
#include "graph3d/GPGraphic3DIF.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Fun3DDef.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/PageFun3DDlg.h"
#include "platform/ui/WinUser.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"
#include "view/SelectTrackRecord.h"

// Equal when every field is.
static bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

namespace {

// Lets a test choose which object counts as selected by setting the pointer; while it is null no
// graph does.
class CSelectingLink : public CObjectViewLink {
public:
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override { return pObject == m_pSelected; }
    const CDrawableObj* m_pSelected = nullptr;
};

Fun3DDef Definition(const char16_t* pszZ)
{
    Fun3DDef def;
    def.nKind = kSurfaceZOfXY;
    def.strZ = pszZ;
    def.dXMin = def.dYMin = -3;
    def.dXMax = def.dYMax = 3;
    return def;
}

class Graph3DObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CHeadlessHost::Get().Reset();
        // Types may already be registered by the time a test starts, so the fixture registers them
        // at need and remembers it; TearDown then removes just what this test added.
        if (!AreObjectTypesRegistered()) {
            RegisterObjectTypes();
            m_bRegistered = true;
        }
        m_pDoc = new CQLDoc;
        // TearDown deletes the document, so it must not also delete itself.
        m_pDoc->m_bAutoDelete = FALSE;
        SetCurrentDocument(m_pDoc);
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        // Comes after the document is initialised, so the journal starts without entries from
        // that.
        m_pDoc->ResetUndoJournal();
        auto* pSlides = Slides();
        if (pSlides != nullptr && pSlides->GetPageCount() == 0)
            pSlides->InsertEmptyPage(-1);
        SetObjectViewLink(&m_link);
    }
    void TearDown() override
    {
        // The link and the current document are cleared before the delete, so neither global is
        // left pointing at something destroyed.
        SetObjectViewLink(nullptr);
        SetCurrentDocument(nullptr);
        delete m_pDoc;
        // Follows the delete, so the document's objects are destroyed while their types are still
        // registered.
        if (m_bRegistered)
            UnregisterObjectTypes();
        CHeadlessHost::Get().Reset();
    }
    // Null when the slide container is absent or of another class.
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides)); }

    // A graph dragged from one corner to the other, on the slide.
    CGPGraphic3DIF* NewGraph(RECT rc)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = CGPGraphic3DIF::kTypeId;
        // The cast gives null both when creation fails and when the type id yields another class,
        // so one check covers both.
        auto* pGraph = dynamic_cast<CGPGraphic3DIF*>(CreateDrawableObject(m_pDoc, &create));
        EXPECT_NE(pGraph, nullptr);
        if (pGraph == nullptr)
            return nullptr;
        (void)pGraph->BeginDrawing(0, rc.left, rc.top);
        (void)pGraph->TrackDrawing(0, rc.right, rc.bottom);
        (void)pGraph->EndDrawing(0, rc.right, rc.bottom);
        // The drag is finished before the insertion, so the graph enters the slide with its final
        // frame.
        EXPECT_TRUE(Slides()->InsertObject(pGraph));
        return pGraph;
    }
    static std::vector<BYTE> Saved(CGPGraphic3DIF* pGraph)
    {
        CMemFile memory;
        CEasyFile file(&memory);
        EXPECT_TRUE(pGraph->SaveToStream(&file));
        std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
        // Saving leaves the position at the end; without the rewind the read would get nothing.
        memory.SeekToBegin();
        memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // Answers FALSE both for a record the graph refuses and for one whose reading throws, so
    // callers need not tell the two apart.
    BOOL Load(CGPGraphic3DIF* pGraph, const std::vector<BYTE>& bytes)
    {
        CMemFile memory;
        memory.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        memory.SeekToBegin();
        CEasyFile file(&memory);
        // Holds the document in load mode for the length of the call; the scope ends on the return
        // and on the throw alike.
        CLoadModeScope mode(m_pDoc, kLoadModeDocument);
        try {
            return pGraph->LoadFromStream(&file);
        } catch (CException* e) {
            // The exception arrives as a pointer that the handler has to release.
            e->Delete();
            return FALSE;
        }
    }

    // The graph's record with its four corners replaced.
    static std::vector<BYTE> WithCorners(CGPGraphic3DIF* pGraph, std::vector<POINT> arrCorners)
    {
        // Finds the corners by their present values instead of a fixed offset: x and y of corners
        // 0 to 3 as eight LONGs in a row. The first match is overwritten in place, so the record
        // keeps its length and the rest of its bytes.
        std::vector<BYTE> bytes = Saved(pGraph);
        LONG present[8], wanted[8];
        for (int i = 0; i < 4; ++i) {
            present[2 * i] = pGraph->GetCorners()[i].x;
            present[2 * i + 1] = pGraph->GetCorners()[i].y;
            wanted[2 * i] = arrCorners[static_cast<size_t>(i)].x;
            wanted[2 * i + 1] = arrCorners[static_cast<size_t>(i)].y;
        }
        const BYTE* pFrom = reinterpret_cast<const BYTE*>(present);
        auto it = std::search(bytes.begin(), bytes.end(), pFrom, pFrom + sizeof(present));
        // Without a match the test is marked failed and the record comes back unaltered.
        EXPECT_NE(it, bytes.end());
        if (it != bytes.end())
            std::memcpy(&*it, wanted, sizeof(wanted));
        return bytes;
    }

    CQLDoc* m_pDoc = nullptr;
    CSelectingLink m_link;
    bool m_bRegistered = false;
};

TEST_F(Graph3DObjectTest, TheCreationDragKeepsTheLeastSquareAndTheNameCarriesTheId)
{
    // The drag spans 100 by 50, and both sides come out as 200. The second graph keeps its width
    // of 150 beside a height of 300, so one short side alone is not stretched.
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 1100, 1050});
    ASSERT_NE(pGraph, nullptr);
    EXPECT_EQ(pGraph->GetBoundsRect(), (RECT{1000, 1000, 1200, 1200}));
    EXPECT_EQ(pGraph->GetCoordinate()->GetFrameRect(), (RECT{1000, 1000, 1200, 1200}));
    EXPECT_EQ(pGraph->GetCapabilities(), kGraph3DCapabilities);
    CGPGraphic3DIF* pTall = NewGraph(RECT{0, 0, 150, 300});
    EXPECT_EQ(pTall->GetBoundsRect(), (RECT{0, 0, 150, 300}));
    pTall->SetObjectIdDirect(7);
    CString strName;
    pTall->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"三维图形 7"));
}

TEST_F(Graph3DObjectTest, ResizingMapsEachCornerFromTheSavedBoundsRoundingHalvesAway)
{
    // A sheared frame within the bounds 0..1000: one corner at x 333.
    CGPGraphic3DIF* pGraph = NewGraph(RECT{0, 0, 1000, 1000});
    ASSERT_TRUE(Load(pGraph, WithCorners(pGraph, {{333, 0}, {1000, 0}, {667, 1000}, {0, 1000}})));
    ASSERT_EQ(pGraph->GetBoundsRect(), (RECT{0, 0, 1000, 1000}));
    // Kind 5 with 500 moves the right side, so x grows by 1500/1000. Corner 0 goes from 333 to
    // 499.5 and corner 2 from 667 to 1000.5; rounding halves to even would give 1000 for the
    // second, truncation 499 and 1000.
    pGraph->TransformPoints(5, 500, 0);
    EXPECT_EQ(pGraph->GetBoundsRect(), (RECT{0, 0, 1500, 1000}));
    EXPECT_EQ(pGraph->GetCorners()[0].x, 500);   // 499.5, away from zero
    EXPECT_EQ(pGraph->GetCorners()[2].x, 1001);  // 1000.5
    // A track from a saved width of 0 divides by 1: the corners keep their x.
    CGPGraphic3DIF* pThin = NewGraph(RECT{0, 0, 1000, 1000});
    ASSERT_TRUE(Load(pThin, WithCorners(pThin, {{400, 0}, {400, 0}, {400, 1000}, {400, 1000}})));
    SelectTrackRecord track;
    track.nKind = 5;
    track.dxTotal = 300;
    // Must precede TrackResize, which maps from the bounds saved at the start of the track.
    pThin->BeginResizeTrack(reinterpret_cast<LPARAM>(&track));
    pThin->TrackResize(reinterpret_cast<LPARAM>(&track));
    // The corners lie 0 from the left side, and 0 times whatever factor the 300 gives is still 0,
    // so x stays 400.
    EXPECT_EQ(pThin->GetBoundsRect(), (RECT{400, 0, 400, 1000}));
    // A vertical shear of kind 12 moves y only.
    const POINT ptOrigin{0, 0};
    const double dFactor = 0.5;
    CGPGraphic3DIF* pSheared = NewGraph(RECT{0, 0, 1000, 1000});
    pSheared->ShearBy(12, reinterpret_cast<LPARAM>(&ptOrigin), reinterpret_cast<LPARAM>(&dFactor), 0, 0);
    // The corner at 1000, 0 drops by 0.5 * 1000. Corners 1 and 2 then lie at y 500 and 1500, so
    // the height runs from 0 to 1500 and its centre is 750.
    EXPECT_EQ(pSheared->GetCorners()[1], (POINT{1000, 500}));
    EXPECT_EQ(pSheared->GetRotationCentre(), (POINT{500, 750}));
}

TEST_F(Graph3DObjectTest, HitTestsAnswerTheCornersEdgesCoordinateSystemAndEdgeBand)
{
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 5000, 5000});
    const POINT ptInside{1500, 4500};
    // Here -1 means the graph itself is hit and 0 means nothing is.
    EXPECT_EQ(pGraph->HitTestHandles(&ptInside, 0), -1);
    // Passing the flag twice sets it, and 0 with the flag clears it further down. While it is set
    // the inside point misses, but 1020, 3000, which is 20 units in from the left edge, still
    // hits.
    pGraph->ModifyFlags(kObjStateEdgesOnly, kObjStateEdgesOnly);
    EXPECT_EQ(pGraph->HitTestHandles(&ptInside, 0), 0);
    const POINT ptEdge{1020, 3000};
    EXPECT_EQ(pGraph->HitTestHandles(&ptEdge, 0), -1);
    pGraph->ModifyFlags(0, kObjStateEdgesOnly);
    // The answers from here on are those for a selected graph.
    m_link.m_pSelected = pGraph;
    POINT ptCentre{};
    pGraph->GetCoordinate()->GetCenter(&ptCentre);
    EXPECT_EQ(pGraph->HitTestHandles(&ptCentre, 0), kCoord3DHit);
    // The return value names the coordinate system as a whole; which part was hit is kept there as
    // a side result of the hit test.
    EXPECT_EQ(pGraph->GetCoordinate()->GetHitPart(), kCoord3DHitOrigin);
    // Ten units above the bottom edge: for a selected graph the edge band has its own answer
    // instead of the plain -1.
    const POINT ptOnEdge{1500, 4990};
    EXPECT_EQ(pGraph->HitTestHandles(&ptOnEdge, 0), kGraph3DHitEdge);
    // Outside the bounds only the corner handles resize; the side handles are disabled.
    int nCorner = 0, nSide = 0;
    // The reach of a handle is not assumed: the points walk outward from the top left corner and
    // from the middle of the top side, and the first matching answer sticks.
    for (int d = 1; d < 400; ++d) {
        const POINT ptCorner{1000 - d, 1000 - d};
        const POINT ptSide{3000, 1000 - d};
        nCorner = nCorner != 0 ? nCorner : pGraph->HitTestHandles(&ptCorner, 0) == (1 << 20);
        nSide = nSide != 0 ? nSide : pGraph->HitTestHandles(&ptSide, 0) == kHitHandleDisabled;
    }
    EXPECT_TRUE(nCorner);
    EXPECT_TRUE(nSide);
    POINT ptAnchor{};
    pGraph->GetShearAnchor(&ptAnchor, 11);
    EXPECT_EQ(ptAnchor, (POINT{0, 0}));
    // Kind 12 is anchored at the top right corner. For kind 11 the point reads 0, 0, which is also
    // what it held before the call.
    pGraph->GetShearAnchor(&ptAnchor, 12);
    EXPECT_EQ(ptAnchor, (POINT{5000, 1000}));
}

TEST_F(Graph3DObjectTest, ARecordReloadsToTheSameBytesAndADamagedOneLeavesTheGraph)
{
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 5000, 4000});
    ASSERT_NE(pGraph->AddSurface(Definition(u"sin(x)*cos(y)")), nullptr);
    ASSERT_NE(pGraph->AddSurface(Definition(u"x*y/9")), nullptr);
    // Adding a surface makes it the current one, so index 1 would be current here. Choosing 0
    // shows that the index is read from the record.
    pGraph->GetCoordinate()->SetCurrent(0);
    const std::vector<BYTE> bytes = Saved(pGraph);
    // Drawn with another size, so the frame checked below can only come from the record.
    CGPGraphic3DIF* pRead = NewGraph(RECT{0, 0, 300, 300});
    ASSERT_TRUE(Load(pRead, bytes));
    EXPECT_EQ(pRead->GetBoundsRect(), (RECT{1000, 1000, 5000, 4000}));
    EXPECT_EQ(pRead->GetCoordinate()->GetFrameRect(), (RECT{1000, 1000, 5000, 4000}));
    EXPECT_EQ(pRead->GetCoordinate()->GetCount(), 2);
    EXPECT_EQ(pRead->GetCoordinate()->GetCurrent(), 0);
    // Comparing the bytes also covers fields that have no check of their own above.
    EXPECT_EQ(Saved(pRead), bytes);
    // Cut anywhere inside the coordinate system's record: the load fails, the graph stays.
    CGPGraphic3DIF* pVictim = NewGraph(RECT{0, 0, 300, 300});
    // One victim serves for all four cuts, so a trace left by one failed load would also show in
    // the comparisons after it.
    const std::vector<BYTE> before = Saved(pVictim);
    for (size_t nCut : {size_t(10), size_t(100), bytes.size() / 2, bytes.size() - 3}) {
        SCOPED_TRACE(nCut);
        EXPECT_FALSE(Load(pVictim, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nCut))));
        EXPECT_EQ(Saved(pVictim), before);
    }
}

TEST_F(Graph3DObjectTest, AJournalEntryCutAnywhereLeavesTheGraphAsItWas)
{
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 5000, 4000});
    ASSERT_NE(pGraph->AddSurface(Definition(u"sin(x)*cos(y)")), nullptr);
    CMemFile file;
    CEasyFile stream(&file);
    // Writes the undo side of a change; the reads below must pass the same two arguments to take
    // the entry in the same form.
    pGraph->WriteJournal(&stream, /*bRedo=*/FALSE, kUndoKindChanged);
    std::vector<BYTE> entry(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(entry.data(), static_cast<UINT>(entry.size()));
    CGPGraphic3DIF* pVictim = NewGraph(RECT{0, 0, 300, 300});
    const std::vector<BYTE> before = Saved(pVictim);
    // Cut in the undo state, in the record and just before the current surface's index.
    for (size_t nCut : {size_t(6), entry.size() / 2, entry.size() - 4, entry.size() - 1}) {
        SCOPED_TRACE(nCut);
        // The file ends after nCut bytes, so reading runs out at the cut. ReadJournal returns no
        // result, and the failure shows as an exception.
        CMemFile cut(entry.data(), static_cast<UINT>(nCut));
        CEasyFile in(&cut);
        bool bThrown = false;
        try {
            pVictim->ReadJournal(&in, /*bRedo=*/FALSE, kUndoKindChanged);
        } catch (CException* pError) {
            pError->Delete();
            bThrown = true;
        }
        EXPECT_TRUE(bThrown);
        EXPECT_EQ(Saved(pVictim), before);
    }
    // The uncut entry goes into the same victim, which shows that the cuts alone caused the
    // failures and that the victim is still usable after them.
    CMemFile whole(entry.data(), static_cast<UINT>(entry.size()));
    CEasyFile in(&whole);
    pVictim->ReadJournal(&in, /*bRedo=*/FALSE, kUndoKindChanged);
    EXPECT_EQ(pVictim->GetCoordinate()->GetCount(), 1);
    EXPECT_EQ(pVictim->GetBoundsRect(), (RECT{1000, 1000, 5000, 4000}));
}

TEST_F(Graph3DObjectTest, DeleteTakesTheCurrentSurfaceInOneEntryThatUndoBringsBack)
{
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 5000, 4000});
    ASSERT_NE(pGraph->AddSurface(Definition(u"sin(x)*cos(y)")), nullptr);
    ASSERT_NE(pGraph->AddSurface(Definition(u"x*y/9")), nullptr);
    ASSERT_EQ(pGraph->GetCoordinate()->GetCurrent(), 1);
    CUndoRedo* pJournal = GetUndoRedo(m_pDoc);
    ASSERT_NE(pJournal, nullptr);
    // The index is compared relative to this value, so entries journalled by the steps above do
    // not matter.
    const int nIndex = pJournal->GetUndoIndex();
    EXPECT_TRUE(pGraph->OnKeyDown(kKeyDeleteSurface, 0, 0));
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 1);
    EXPECT_EQ(pJournal->GetUndoIndex(), nIndex + 1);
    pJournal->Undo();
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 2);
    // Undo restores the choice of the current surface along with the surface, at its old index.
    EXPECT_EQ(pGraph->GetCoordinate()->GetCurrent(), 1);
    EXPECT_EQ(pGraph->GetCoordinate()->GetAt(1)->GetDefinition().strZ, CString(u"x*y/9"));
    pJournal->Redo();
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 1);
    // With no current surface the key is left to the view and nothing is committed.
    pGraph->GetCoordinate()->SetCurrent(-1);
    EXPECT_FALSE(pGraph->OnKeyDown(kKeyDeleteSurface, 0, 0));
    EXPECT_FALSE(pGraph->OnKeyDown('A', 0, 0));
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 1);
    // The step to undo is still the deletion.
    pJournal->Undo();
    // Had the refused keys committed an entry, this Undo would have taken that one and the count
    // would have stayed at 1.
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 2);
}

// The visible function field of the sheet being shown: a 44050 beside the function list.
HWND FindFunctionField(HWND hRoot)
{
    // Searches depth first, looking at a child before the windows inside it; a window without
    // children ends the recursion with null.
    for (HWND h = ::GetWindow(hRoot, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // The id alone is not enough, since a hidden page can hold a field with the same one. A
        // window counts as visible only when its parents are too.
        if (::GetDlgCtrlID(h) == static_cast<int>(IDC_FUN3D_FIRST_FIELD) && ::IsWindowVisible(h) &&
            ::GetDlgItem(::GetParent(h), static_cast<int>(IDC_FUN3D_FUNCTIONS)) != nullptr)
            return h;
        if (HWND hFound = FindFunctionField(h))
            return hFound;
    }
    return nullptr;
}

HWND FindShownFunctionField()
{
    // Walks the top-level windows from the front of the z-order, so with two sheets open the one
    // in front is found.
    for (HWND h = ::GetTopWindow(nullptr); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::IsWindowVisible(h))
            if (HWND hFound = FindFunctionField(h))
                return hFound;
    }
    return nullptr;
}

// Types the formula into the shown function field, leaves it and presses the sheet's button.
void EnterFormulaAndPress(LPCWSTR pszFormula, int nButton)
{
    HWND hField = FindShownFunctionField();
    ASSERT_NE(hField, nullptr);
    ::SetWindowTextW(hField, pszFormula);
    // Setting text from code moves no focus, so the page is sent EN_KILLFOCUS by hand. That
    // message makes it check and take the formula, and it has to come before the button.
    HWND hPage = ::GetParent(hField);
    ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(IDC_FUN3D_FIRST_FIELD, EN_KILLFOCUS), reinterpret_cast<LPARAM>(hField));
    // The button belongs to the sheet and not to the page, hence the climb to the root window.
    HWND hSheet = ::GetAncestor(hPage, GA_ROOT);
    ::SendMessageW(hSheet, WM_COMMAND, MAKEWPARAM(nButton, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(hSheet, nButton)));
}

TEST_F(Graph3DObjectTest, TheGeneralFormAddsTheSheetsSurfaceInOneEntryThatUndoTakesAway)
{
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 5000, 4000});
    ASSERT_NE(pGraph->AddSurface(Definition(u"sin(x)*cos(y)")), nullptr);
    // Queued first, because AddFunctionSurface runs the sheet and comes back once the step has
    // pressed its button.
    CHeadlessHost::Get().QueueStep([] { EnterFormulaAndPress(u"x*y", IDOK); });
    pGraph->AddFunctionSurface();
    ASSERT_EQ(pGraph->GetCoordinate()->GetCount(), 2);
    CGraphic3D* pAdded = pGraph->GetCoordinate()->GetAt(1);
    EXPECT_EQ(pAdded->GetDefinition().strZ, CString(u"x*y"));
    EXPECT_EQ(pAdded->GetRows(), 24);
    EXPECT_EQ(pAdded->GetFillMode(), kSurfaceFillRamp);
    EXPECT_EQ(pAdded->GetPaletteColor(), static_cast<COLORREF>(0xFF0080));
    EXPECT_EQ(pGraph->GetCoordinate()->GetCurrent(), 1);
    GetUndoRedo(m_pDoc)->Undo();
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 1);
    // Taking the new surface away also hands the current index back to the earlier one.
    EXPECT_EQ(pGraph->GetCoordinate()->GetCurrent(), 0);
    GetUndoRedo(m_pDoc)->Redo();
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 2);
    // Cancel adds nothing.
    CHeadlessHost::Get().QueueStep([] { EnterFormulaAndPress(u"x-y", IDCANCEL); });
    pGraph->AddFunctionSurface();
    EXPECT_EQ(pGraph->GetCoordinate()->GetCount(), 2);
}

TEST_F(Graph3DObjectTest, ThePropertySheetRefusesABadFormulaAndCancelLeavesTheBytes)
{
    CGPGraphic3DIF* pGraph = NewGraph(RECT{1000, 1000, 5000, 4000});
    ASSERT_NE(pGraph->AddSurface(Definition(u"sin(x)*cos(y)")), nullptr);
    const std::vector<BYTE> before = Saved(pGraph);
    // Empties the list, so the single box counted at the end comes from this sheet.
    CHeadlessHost::Get().ClearMessageBoxes();
    int nShown = 0;
    CHeadlessHost::Get().QueueStep([&] {
        ++nShown;
        EnterFormulaAndPress(u"x/(", IDOK);
        // Queued from within the first step, so it runs when the refused sheet appears for the
        // second time.
        CHeadlessHost::Get().QueueStep([&] {
            // Shown again as it was left.
            ++nShown;
            HWND hField = FindShownFunctionField();
            ASSERT_NE(hField, nullptr);
            WCHAR sz[32] = {};
            ::GetWindowTextW(hField, sz, 32);
            EXPECT_EQ(CString(sz), CString(u"x/("));
            // The formula is valid this time, so the unchanged bytes at the end are due to Cancel
            // and not to another refusal.
            EnterFormulaAndPress(u"x+y", IDCANCEL);
        });
    });
    // Both steps run inside this call, so the locals they capture by reference are still alive.
    EXPECT_EQ(pGraph->OnRButtonDown(0, 2000, 2000), 1);
    EXPECT_EQ(nShown, 2);
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"表达式有误\r\n"));
    EXPECT_EQ(Saved(pGraph), before);
}

} // namespace
