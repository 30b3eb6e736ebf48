// A structure of 100 fused six-rings (402 atoms, 501 bonds, 3-D display on) drawn at 1280 x 960
// by the structure itself and by RDKit's cairo drawer on the same atoms, bonds and coordinates,
// alternated in one process. Before any timing both pictures must show ink within 2 pixels of
// every bond's midpoint, each side's midpoints through its own transform. Then the whole
// structure moves in 50 steps, each step with its bounds, crossings and tracking outline, and
// every step must fit one 15 ms show tick. A second structure of 100 bonds holds 200 atoms
// labelled CH3, OH, COOH and NH2 in turn, drawn by both with their sub- and superscripts; both
// pictures must show ink at every labelled atom.
#include <GraphMol/Conformer.h>
#include <GraphMol/MolDraw2D/MolDraw2DCairo.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/RWMol.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchPage.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/structures/StructureBuilder.h"
#include "framework/DocData.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "view/SelectTrackRecord.h"

namespace chemistrybench {

// The picture size goes to both pages, to RDKit's drawer and to the index arithmetic in InkNear,
// so the same pixel position means the same place in both pictures.
constexpr int kWidth = 1280;
constexpr int kHeight = 960;
constexpr int kRings = 100;
constexpr int kRingsPerRow = 16;
// The first ring brings 6 atoms and 6 bonds, and each of the other 99 shares one edge with the
// ring before it, adding 4 atoms and 5 bonds: 6 + 99 * 4 = 402 and 6 + 99 * 5 = 501. Changing
// kRings means changing both counts, or main stops before it draws anything.
constexpr size_t kAtoms = 402;
constexpr size_t kBonds = 501;
// The ring's edge, the default bond length (document units).
constexpr double kEdge = 403;
constexpr double kOriginX = 1200;
constexpr double kOriginY = 1400;
// Ink lies within this many pixels of a bond's midpoint.
constexpr int kInkReach = 2;
// A pixel counts as ink when the mean of its three channels is below this. Pure red has a mean of
// 85 and counts; a pale grey of 210 does not.
constexpr int kInkLevel = 200;
constexpr int kMoveSteps = 50;
constexpr int kMoveStepUnits = 40;
constexpr double kShowTickMs = 15.0;

struct Point {
    double x;
    double y;
};

// The rings' centres: rows of kRingsPerRow fused side by side, each row joined to the next by
// one ring at its end, so that every ring shares one edge with the ring before it and none
// with any other.
std::vector<Point> RingCentres()
{
    // Corners point up and down, so rings that share an upright side have centres sqrt(3) edges
    // apart, about 698 units.
    const double dx = std::sqrt(3.0) * kEdge;
    std::vector<Point> arr = {{kOriginX, kOriginY}};
    int nDirection = 1;
    int nInRow = 1;
    while (static_cast<int>(arr.size()) < kRings) {
        const Point last = arr.back();
        if (nInRow < kRingsPerRow) {
            // The first row runs from x = 1200 to about 11670, its 16th centre.
            arr.push_back({last.x + nDirection * dx, last.y});
            ++nInRow;
            continue;
        }
        // Down half a ring outwards, then down half a ring back: the next row runs the other way.
        arr.push_back({last.x + nDirection * dx / 2, last.y + 1.5 * kEdge});
        // The joining ring may already be the last one wanted. With 100 rings that does not
        // happen: each row and its joining ring take 17, five such groups make 85, and the sixth
        // row ends at its 15th ring.
        if (static_cast<int>(arr.size()) < kRings)
            arr.push_back({last.x, last.y + 3 * kEdge});
        nDirection = -nDirection;
        // The row's first ring is already in the list. It lies three edges below the row above,
        // which leaves a gap of one edge between the rows, so they meet only through the joining
        // ring.
        nInRow = 1;
    }
    return arr;
}

// Bonds hold indices into arrAtoms. Both builders add the atoms in this order, so one index names
// the same atom in the skeleton, in our structure and in RDKit's molecule.
struct Skeleton {
    std::vector<POINT> arrAtoms;
    std::vector<std::pair<int, int>> arrBonds;
};

int AtomAt(Skeleton& skeleton, Point p)
{
    for (size_t i = 0; i < skeleton.arrAtoms.size(); ++i) {
        const POINT& a = skeleton.arrAtoms[i];
        if (std::abs(a.x - p.x) < 3 && std::abs(a.y - p.y) < 3)
            return static_cast<int>(i);
    }
    skeleton.arrAtoms.push_back(POINT{static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))});
    return static_cast<int>(skeleton.arrAtoms.size() - 1);
}

Skeleton BuildSkeleton()
{
    Skeleton skeleton;
    for (const Point& c : RingCentres()) {
        int anCorners[6];
        for (int k = 0; k < 6; ++k) {
            // Corner 0 is the top one and the angle grows by 60 degrees. Corners 1 and 2 form the
            // right side, which the next ring to the right meets again as its corners 5 and 4.
            const double a = -M_PI / 2 + k * M_PI / 3;
            anCorners[k] = AtomAt(skeleton, {c.x + kEdge * std::cos(a), c.y + kEdge * std::sin(a)});
        }
        for (int k = 0; k < 6; ++k) {
            // The smaller index goes first, so an edge met from two rings gives equal pairs and is
            // stored once. Without this order a shared edge would become two bonds and the count
            // would exceed 501.
            std::pair<int, int> bond = std::minmax(anCorners[k], anCorners[(k + 1) % 6]);
            if (std::find(skeleton.arrBonds.begin(), skeleton.arrBonds.end(), bond) == skeleton.arrBonds.end())
                skeleton.arrBonds.push_back(bond);
        }
    }
    return skeleton;
}

// ---- Ours

struct Ours {
    CQLDoc doc;
    CObjectViewLink link;
    // Ours does not destroy the structure. Whoever calls BuildOurs passes it to
    // DestroyDrawableObject while doc, on which it was created, still exists.
    CCDCollect* pStructure = nullptr;
    CUnitMapper mapper;
    benchpage::CBenchPage page{kWidth, kHeight};
};

void BuildOurs(Ours& ours, const Skeleton& skeleton)
{
    DrawingDefaults defaults;
    SetBuiltInDrawingDefaults(defaults, GetBondDefaults());
    if (!ours.doc.GetDocData()->InitNewDocument())
        std::abort();
    SetObjectViewLink(&ours.link);
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &ours.doc;
    create.wTypeId = CCDCollect::kTypeId;
    ours.pStructure = dynamic_cast<CCDCollect*>(CreateDrawableObject(&ours.doc, &create));
    CStructureBuilder builder(ours.pStructure);
    std::vector<CCDPointIF*> arrAtoms;
    for (POINT pt : skeleton.arrAtoms)
        arrAtoms.push_back(builder.AddAtom(pt));
    // The atoms were added in skeleton order, so the bond's indices lead straight to their
    // pointers.
    for (const auto& [a, b] : skeleton.arrBonds)
        builder.AddBond(arrAtoms[static_cast<size_t>(a)], arrAtoms[static_cast<size_t>(b)], kBondSingle);
    ours.pStructure->Set3DDisplay(TRUE);
    builder.Finish();
    ours.mapper.SetResolution(96, 96);
    ours.mapper.SetZoom(1000);
}

// Clearing is part of the timed work. It also means that the check sees only the latest drawing.
void DrawOurs(Ours& ours)
{
    ours.page.Clear();
    ours.pStructure->Draw(ours.page.DC(), &ours.mapper, 0);
}

// Takes the positions from the skeleton and not from the structure, so the result holds only while
// the structure stands where it was built. The picture check therefore has to come before the
// move.
std::vector<Point> OurMidpoints(Ours& ours, const Skeleton& skeleton)
{
    std::vector<Point> arr;
    for (const auto& [a, b] : skeleton.arrBonds) {
        // The mapper rewrites the points in place, hence the copies. Device points are whole
        // pixels, so a midpoint may end in .5 until InkNear rounds it.
        POINT pts[2] = {skeleton.arrAtoms[static_cast<size_t>(a)], skeleton.arrAtoms[static_cast<size_t>(b)]};
        ours.mapper.LogicalToDevicePoints(pts, 2);
        arr.push_back({(pts[0].x + pts[1].x) / 2.0, (pts[0].y + pts[1].y) / 2.0});
    }
    return arr;
}

// ---- RDKit

struct Theirs {
    RDKit::RWMol mol;
    benchpage::CBenchPage page{kWidth, kHeight};
    // Filled only when DrawTheirs is given a skeleton; the timed calls leave it and the page as
    // they are.
    std::vector<Point> arrMidpoints;
};

void BuildTheirs(Theirs& theirs, const Skeleton& skeleton)
{
    for (size_t i = 0; i < skeleton.arrAtoms.size(); ++i) {
        auto* pAtom = new RDKit::Atom(6);
        pAtom->setNoImplicit(true);
        // The last argument hands the atom over to the molecule, which deletes it. The conformer
        // below is handed over in the same way by addConformer.
        theirs.mol.addAtom(pAtom, true, true);
    }
    for (const auto& [a, b] : skeleton.arrBonds)
        theirs.mol.addBond(static_cast<unsigned>(a), static_cast<unsigned>(b), RDKit::Bond::SINGLE);
    // Dividing by kEdge makes every bond one unit long. The drawer chooses its own scale to fit
    // the picture, so these numbers do not have to match our pixels.
    auto* pConformer = new RDKit::Conformer(static_cast<unsigned>(skeleton.arrAtoms.size()));
    for (size_t i = 0; i < skeleton.arrAtoms.size(); ++i) {
        // RDKit's y axis points up.
        pConformer->setAtomPos(static_cast<unsigned>(i), RDGeom::Point3D(skeleton.arrAtoms[i].x / kEdge,
                                                                         -skeleton.arrAtoms[i].y / kEdge, 0));
    }
    theirs.mol.addConformer(pConformer, true);
    // The argument false turns off the strict valence check. This and the ring search are done
    // once here, outside the timed draws.
    theirs.mol.updatePropertyCache(false);
    RDKit::MolOps::fastFindRings(theirs.mol);
}

// The drawer paints on a surface of its own; for the check its PNG is read back into the page.
void KeepPicture(Theirs& theirs, const std::string& strPng)
{
    struct Reader {
        const std::string* pData;
        size_t nAt;
    } reader{&strPng, 0};
    cairo_surface_t* pPicture = cairo_image_surface_create_from_png_stream(
        [](void* pClosure, unsigned char* pBytes, unsigned int nLength) {
            auto* p = static_cast<Reader*>(pClosure);
            // A request that runs past the end of the PNG is refused as a whole; otherwise the
            // copy would read beyond the string.
            if (p->nAt + nLength > p->pData->size())
                return CAIRO_STATUS_READ_ERROR;
            std::copy_n(p->pData->data() + p->nAt, nLength, pBytes);
            p->nAt += nLength;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    cairo_surface_t* pPage = theirs.page.Surface();
    cairo_t* cr = cairo_create(pPage);
    cairo_set_source_surface(cr, pPicture, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The check reads the page's memory directly, so cairo must finish its pending drawing first.
    // Destroying the surface afterwards leaves the pixels, which belong to the page.
    cairo_surface_flush(pPage);
    cairo_surface_destroy(pPage);
    cairo_surface_destroy(pPicture);
}

// Without a skeleton this is the timed form: it draws and returns, so neither the PNG encoding nor
// reading it back counts against RDKit. With a skeleton it also keeps the midpoints and the
// picture for the check.
void DrawTheirs(Theirs& theirs, const Skeleton* pSkeleton)
{
    RDKit::MolDraw2DCairo drawer(kWidth, kHeight);
    // The molecule is drawn as built, without the drawer's own preparation step, so both sides
    // work on the same atoms and bonds.
    drawer.drawOptions().prepareMolsBeforeDrawing = false;
    drawer.drawMolecule(theirs.mol);
    drawer.finishDrawing();
    if (pSkeleton == nullptr)
        return;
    theirs.arrMidpoints.clear();
    for (const auto& [a, b] : pSkeleton->arrBonds) {
        // Asked for only after drawMolecule, because the drawer settles its scale and offset while
        // drawing.
        const RDGeom::Point2D pa = drawer.getDrawCoords(a);
        const RDGeom::Point2D pb = drawer.getDrawCoords(b);
        theirs.arrMidpoints.push_back({(pa.x + pb.x) / 2, (pa.y + pb.y) / 2});
    }
    theirs.page.Clear();
    KeepPicture(theirs, drawer.getDrawingText());
}

// ---- The check

bool InkNear(const benchpage::CBenchPage& page, Point p, int nReach)
{
    const int x0 = static_cast<int>(std::lround(p.x));
    const int y0 = static_cast<int>(std::lround(p.y));
    for (int y = y0 - nReach; y <= y0 + nReach; ++y) {
        for (int x = x0 - nReach; x <= x0 + nReach; ++x) {
            if (x < 0 || y < 0 || x >= kWidth || y >= kHeight)
                continue;
            const DWORD px = page.Bits()[static_cast<size_t>(y) * kWidth + x];
            if (static_cast<int>(((px >> 16) & 0xFF) + ((px >> 8) & 0xFF) + (px & 0xFF)) / 3 < kInkLevel)
                return true;
        }
    }
    return false;
}

// An empty list gives 0, which the checks would take as a pass.
int MissingInk(const benchpage::CBenchPage& page, const std::vector<Point>& arrMidpoints, int nReach = kInkReach)
{
    int nMissing = 0;
    for (const Point& p : arrMidpoints)
        nMissing += InkNear(page, p, nReach) ? 0 : 1;
    return nMissing;
}

// ---- The move

double SlowestMoveStepMs(Ours& ours)
{
    // The record travels as an LPARAM holding its address, so the same object has to live from
    // BeginMoveTrack to EndMoveTrack.
    SelectTrackRecord track{};
    ours.pStructure->BeginMoveTrack(reinterpret_cast<LPARAM>(&track));
    double fSlowest = 0;
    for (int i = 1; i <= kMoveSteps; ++i) {
        const auto tStart = std::chrono::steady_clock::now();
        // The previous point must be saved before ptCur changes, since the step is their
        // difference. Totals are measured from ptStart: at i = 3 they are 120 and 60, while the
        // step is 40 and 20.
        track.ptPrev = track.ptCur;
        track.ptCur = POINT{track.ptStart.x + i * kMoveStepUnits, track.ptStart.y + i * kMoveStepUnits / 2};
        track.dxStep = track.ptCur.x - track.ptPrev.x;
        track.dyStep = track.ptCur.y - track.ptPrev.y;
        track.dxTotal = track.ptCur.x - track.ptStart.x;
        track.dyTotal = track.ptCur.y - track.ptStart.y;
        ours.pStructure->TrackMove(reinterpret_cast<LPARAM>(&track));
        for (CCDBase* pElement : ours.pStructure->Elements())
            pElement->DrawTracking(ours.page.DC());
        const double fMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count();
        // The slowest step is kept instead of the mean, because a single late step is enough to
        // miss a tick.
        fSlowest = std::max(fSlowest, fMs);
    }
    ours.pStructure->EndMoveTrack(reinterpret_cast<LPARAM>(&track));
    return fSlowest;
}

// ---- Labels

constexpr int kLabelledBonds = 100;
constexpr int kLabelColumns = 10;
// A bond is 403 units long, so 797 units stay free before the next one in its row. No two ends
// come close enough for AtomAt to merge them, which gives 200 separate atoms.
constexpr double kLabelColumnStep = 1200;
constexpr double kLabelRowStep = 900;
constexpr double kLabelOriginX = 800;
constexpr double kLabelOriginY = 1000;
// A letter on an atom may be hollow where the atom is (an O, drawn large by RDKit's fit to
// the picture): its ink lies this far around.
constexpr int kLabelInkReach = 7;
// Ours and RDKit's forms of each label, in turn.
struct LabelForms {
    const char16_t* pszOurs;
    const char* pszTheirs;
};
// The labels are dealt out by atom number modulo 4: atoms 0 to 3 get CH3, OH, COOH and NH2, atom 4
// gets CH3 again, and 200 atoms make 50 of each.
constexpr LabelForms kLabels[] = {
    {u"CH3", "CH<sub>3</sub>"}, {u"OH", "OH"}, {u"COOH", "COOH"}, {u"NH2", "NH<sub>2</sub>"}};

// Rows of horizontal bonds, each end an atom of its own.
Skeleton BuildLabelledSkeleton()
{
    Skeleton skeleton;
    for (int i = 0; i < kLabelledBonds; ++i) {
        const double x = kLabelOriginX + (i % kLabelColumns) * kLabelColumnStep;
        // The integer division gives the row. Bond 37 lies in column 7 of row 3, from x = 9200 to
        // 9603 at y = 3700.
        const double y = kLabelOriginY + (i / kLabelColumns) * kLabelRowStep;
        const int a = AtomAt(skeleton, {x, y});
        const int b = AtomAt(skeleton, {x + kEdge, y});
        skeleton.arrBonds.emplace_back(a, b);
    }
    return skeleton;
}

void LabelOurs(Ours& ours)
{
    CStructureBuilder builder(ours.pStructure);
    size_t i = 0;
    // Walks a copy of the element list, because AddLabel runs inside the loop and a change to the
    // list itself would invalidate the iteration.
    for (CCDBase* pElement : std::vector<CCDBase*>(ours.pStructure->Elements())) {
        if (pElement->GetClassTypeId() != kTypeIdChemAtom)
            continue;
        // The counter advances only for atoms, since bonds are skipped above; counting them too
        // would upset the turn of the labels.
        const std::u16string strLabel = kLabels[i++ % std::size(kLabels)].pszOurs;
        builder.AddLabel(static_cast<CCDPointIF*>(pElement), CString(strLabel.c_str()), ChemLabelCodes(strLabel));
    }
    // BuildOurs switched the 3-D display on and finished the structure before it had labels, so
    // the display is switched off and Finish runs again here.
    ours.pStructure->Set3DDisplay(FALSE);
    builder.Finish();
}

void LabelTheirs(Theirs& theirs)
{
    for (unsigned i = 0; i < theirs.mol.getNumAtoms(); ++i)
        theirs.mol.getAtomWithIdx(i)->setProp(RDKit::common_properties::atomLabel,
                                              std::string(kLabels[i % std::size(kLabels)].pszTheirs));
}

std::vector<Point> OurAtoms(Ours& ours, const Skeleton& skeleton)
{
    std::vector<Point> arr;
    for (POINT pt : skeleton.arrAtoms) {
        ours.mapper.LogicalToDevicePoints(&pt, 1);
        arr.push_back({static_cast<double>(pt.x), static_cast<double>(pt.y)});
    }
    return arr;
}

// RDKit's atoms where its drawer put them, kept for the check.
std::vector<Point> TheirAtoms(Theirs& theirs, size_t nAtoms)
{
    RDKit::MolDraw2DCairo drawer(kWidth, kHeight);
    drawer.drawOptions().prepareMolsBeforeDrawing = false;
    drawer.drawMolecule(theirs.mol);
    drawer.finishDrawing();
    std::vector<Point> arr;
    for (size_t i = 0; i < nAtoms; ++i) {
        const RDGeom::Point2D p = drawer.getDrawCoords(static_cast<int>(i));
        arr.push_back({p.x, p.y});
    }
    theirs.page.Clear();
    KeepPicture(theirs, drawer.getDrawingText());
    return arr;
}

void CompareLabels(benchcompare::CBenchReport& report)
{
    const Skeleton skeleton = BuildLabelledSkeleton();
    auto pOurs = std::make_unique<Ours>();
    BuildOurs(*pOurs, skeleton);
    LabelOurs(*pOurs);
    auto pTheirs = std::make_unique<Theirs>();
    BuildTheirs(*pTheirs, skeleton);
    LabelTheirs(*pTheirs);
    const std::vector<Point> arrOurAtoms = OurAtoms(*pOurs, skeleton);
    // This first call supplies the positions to look at; the call inside the check renews the
    // picture.
    const std::vector<Point> arrTheirAtoms = TheirAtoms(*pTheirs, skeleton.arrAtoms.size());

    benchcompare::Work work;
    work.strWork = "100 bonds, 200 atoms labelled CH3 OH COOH NH2, 1280x960";
    work.strReference = "RDKit MolDraw2DCairo";
    report.Compare(
        work, [&] { DrawOurs(*pOurs); }, [&] { DrawTheirs(*pTheirs, nullptr); },
        [&] {
            // The timed RDKit draw keeps no picture: the check looks at the one drawn for it.
            (void)TheirAtoms(*pTheirs, skeleton.arrAtoms.size());
            const int nOurs = MissingInk(pOurs->page, arrOurAtoms, kLabelInkReach);
            const int nTheirs = MissingInk(pTheirs->page, arrTheirAtoms, kLabelInkReach);
            std::printf("%-58s labelled atoms without ink: ours %d, RDKit %d (of %zu)\n", work.strWork.c_str(), nOurs,
                        nTheirs, arrOurAtoms.size());
            return nOurs == 0 && nTheirs == 0;
        });
    // The structure goes before pOurs, and with it the document, is released at the end of the
    // function.
    DestroyDrawableObject(pOurs->pStructure);
}

} // namespace chemistrybench

int main()
{
    using namespace chemistrybench;
    RegisterObjectTypes();
    benchcompare::CBenchReport report("chemical structures");
    const Skeleton skeleton = BuildSkeleton();
    // A wrong count means that corners failed to merge or merged too often. The run ends here, as
    // its figures would describe a different structure.
    if (skeleton.arrAtoms.size() != kAtoms || skeleton.arrBonds.size() != kBonds) {
        report.Fail("the fused rings give " + std::to_string(skeleton.arrAtoms.size()) + " atoms and " +
                    std::to_string(skeleton.arrBonds.size()) + " bonds");
        return report.ExitStatus();
    }
    auto pOurs = std::make_unique<Ours>();
    BuildOurs(*pOurs, skeleton);
    auto pTheirs = std::make_unique<Theirs>();
    BuildTheirs(*pTheirs, skeleton);
    // Keeps RDKit's midpoints and picture once. The timed calls below pass nullptr and do not
    // touch them, so the check can still read them.
    DrawTheirs(*pTheirs, &skeleton);
    const std::vector<Point> arrOurMidpoints = OurMidpoints(*pOurs, skeleton);

    benchcompare::Work work;
    work.strWork = "100 fused six-rings, 402 atoms, 501 bonds, 1280x960";
    work.strReference = "RDKit MolDraw2DCairo";
    report.Compare(
        work, [&] { DrawOurs(*pOurs); }, [&] { DrawTheirs(*pTheirs, nullptr); },
        [&] {
            const int nOurs = MissingInk(pOurs->page, arrOurMidpoints);
            const int nTheirs = MissingInk(pTheirs->page, pTheirs->arrMidpoints);
            std::printf("%-58s bond midpoints without ink: ours %d, RDKit %d (of %zu)\n", work.strWork.c_str(),
                        nOurs, nTheirs, kBonds);
            return nOurs == 0 && nTheirs == 0;
        });

    // Runs after the comparison, whose midpoints assume the structure's original place.
    const double fSlowest = SlowestMoveStepMs(*pOurs);
    benchcompare::Work move;
    move.strWork = "whole-structure move, slowest of 50 steps";
    move.fBound = kShowTickMs;
    report.Record(move, fSlowest, "ms");
    // A step of exactly 15 ms still passes; only a longer one fails the bench.
    if (fSlowest > kShowTickMs)
        report.Fail("a move step took " + std::to_string(fSlowest) + " ms, over one show tick");
    DestroyDrawableObject(pOurs->pStructure);
    CompareLabels(report);
    SetObjectViewLink(nullptr);
    return report.ExitStatus();
}
