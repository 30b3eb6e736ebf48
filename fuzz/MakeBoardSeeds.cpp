// Writes the seed corpus of the geometry board's fuzz target into the folder given: the
// sample's board (coordinate system shown, grid lines) holding two plain elements and the
// sample's free points with a reflection and a turn, lines of every kind built on them, the
// points built on the lines, the two axis elements and letter marks on the points, in the
// stream, copy, state and undo forms, and an old function graph with a curve this program
// passes over.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCoordAxisIF.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgDepend1PtLineIF.h"
#include "Pg/PgDepend2PtLineIF.h"
#include "Pg/PgLineIF.h"
#include "Pg/PgLineIFBase.h"
#include "Pg/PgLineStretchIF.h"
#include "Pg/PgPointIF.h"
#include "Pg/PgPointMirrorIF.h"
#include "Pg/PgPointRotateBySelPtIF.h"
#include "Pg/PgPtLineCrossIF.h"
#include "Pg/PgPtOnLineIF.h"
#include "Pg/PgVarVal.h"
#include "platform/base/Array.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/BoardFuzzForms.h"
#include "fuzz/BoardFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/TextFuzzSupport.h"
#include "samples/SampleDeckGeometry.h"

namespace make_board_seeds {

CPgBase* Construct(CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents, PgCreateParams params = {})
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.wImplClass = static_cast<WORD>(nClass);
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// A segment of two of the points, its midpoint, a free line from an equation, a ray, the
// segment's extension, a point on the segment, where the segment meets the free line, and
// the coordinate system's two axis elements.
void AddLines(CPgCollect* pBoard, CPgBase* pA, CPgBase* pB, CPgBase* pC)
{
    CPgBase* pAB = Construct(pBoard, CPgDepend2PtLineIF::kTypeId, {pA, pB});
    PgCreateParams ratio;
    ratio.nSecond = 1;
    ratio.nThird = 1;
    ratio.nDenominator = 2;
    (void)Construct(pBoard, CPgPtLineCenterIF::kTypeId, {pAB}, ratio);
    PgLineEquation equation;
    equation.nForm = 3;
    equation.a = -2.0;
    equation.b = 1.0;
    equation.c = 3.0;
    equation.d = -1.0;
    PgCreateParams free;
    free.nOption = 100;
    free.pTransformParents = &equation;
    CPgBase* pFree = Construct(pBoard, CPgLineIF::kTypeId, {}, free);
    CPgBase* pRay = Construct(pBoard, CPgDepend1PtLineIF::kTypeId, {pC});
    static_cast<CPgLineIFBase*>(pRay->GetImpl())->OnCreateEnd(6500, 4000, 0);
    (void)Construct(pBoard, CPgLineStretchIF::kTypeId, {pAB});
    PgCreateParams onLine;
    onLine.nOption = 0;
    onLine.ptClick = POINT{3500, 5000};
    (void)Construct(pBoard, CPgPtOnLineIF::kTypeId, {pAB}, onLine);
    (void)Construct(pBoard, CPgPtLineCrossIF::kTypeId, {pAB, pFree});
    // The two axis elements of the coordinate system.
    for (BYTE bySelector : {BYTE{0}, BYTE{1}}) {
        PgCreateParams axis;
        axis.classData1[0] = bySelector;
        (void)Construct(pBoard, CPgCoordAxisIF::kTypeId, {}, axis);
    }
}

CPgCollect* SampleBoard()
{
    CPgCollect* pBoard = NewFuzzBoard();
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->Settings().byVerticalGrid = 1;
    pBoard->Settings().byHorizontalGrid = 1;
    pBoard->SetShown(TRUE);
    for (int i = 0; i < 2; ++i) {
        CPgBase* pElement = CreatePgObject(CPgInterface::kTypeId, 0, &BoardFuzzDocument(), pBoard);
        pElement->GetImpl()->SetBoundRect(2000 + 500 * i, 3000, 2400 + 500 * i, 3400);
        pBoard->AppendElement(pElement);
    }
    pBoard->GetObjects().back()->GetImpl()->SetHighlighted(TRUE);
    CPtrArray parents;
    for (POINT pt : kSamplePoints) {
        CPgBase* pPoint = CreatePgObject(CPgPointIF::kTypeId, 0, &BoardFuzzDocument(), pBoard);
        static_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(pt.x, pt.y);
        pBoard->AppendElement(pPoint);
        parents.Add(pPoint);
    }
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPointMirrorIF::kTypeId);
    params.nOption = 0;
    params.pParents = &parents;
    CPgBase* pMirror = CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard);
    pBoard->AppendElement(pMirror);
    // The first point turned about the second by 30 degrees.
    CPgVarVal angle(30.0);
    params.wImplClass = static_cast<WORD>(CPgPointRotateBySelPtIF::kTypeId);
    params.pVarValue = &angle;
    pBoard->AppendElement(CreatePgObjectFromParams(&params, 0, &BoardFuzzDocument(), pBoard));
    AddLines(pBoard, static_cast<CPgBase*>(parents[0]), static_cast<CPgBase*>(parents[1]), static_cast<CPgBase*>(parents[2]));
    // Letter marks on the three points, the last with a subscript.
    for (INT_PTR i = 0; i < parents.GetSize(); ++i) {
        if (i == parents.GetSize() - 1) {
            while (pBoard->GetLabelLetter() != u'Z')
                pBoard->AdvanceLabelLetter();
            pBoard->AdvanceLabelLetter();
        }
        pBoard->AppendElement(pBoard->CreateMarkFor(static_cast<CPgBase*>(parents[i]), TRUE));
    }
    // A rich-text label on the reflection: its text object follows the label record.
    pBoard->AppendElement(pBoard->CreateRichTextMarkFor(pMirror, CString(u"中位线")));
    pBoard->RecomputeAll();
    pBoard->AdvanceLabelLetter();
    return pBoard;
}

template <typename Write>
std::vector<BYTE> Record(Write write)
{
    CTempMemEasyFile file;
    write(&file);
    return BytesOf(*file.GetMemFile());
}

// The old graph: the drawable record, the settings in their old form and two records.
std::vector<BYTE> LegacyGraph(CPgCollect& board)
{
    return Record([&](CEasyFile* p) {
        (void)board.CDrawableObj::SaveToStream(p);
        const PgCoordSettings& s = board.Settings();
        for (const LineAttr& style : s.arrStyles)
            p->WriteLineStyle(&style);
        p->WriteLineEnd(&s.xArrow);
        p->WriteLineEnd(&s.yArrow);
        p->Write(&s.byXAxisShown, 11);
        for (LONG n : {s.nXUnitLength, s.nYUnitLength, s.nTickLength, s.nXSubdivisions, s.nYSubdivisions})
            p->WriteLong(n);
        for (double d : {0.0, 0.0, 1.0, 1.0})
            p->Write(&d, sizeof(d));
        for (const char* psz : {"X", "Y", "O"})
            p->WriteStringA(psz);
        p->WriteLong(3);
        // A line given by its equation through two points, its int32 fields padded to 8 bytes.
        p->WriteWord(28100);
        p->WriteLong(static_cast<LONG>(4 + 16 + 4 + sizeof(LineAttr) + 64));
        for (LONG n : {LONG{9}, LONG{0}, LONG{0}, LONG{100}, LONG{100}, LONG{0}})
            p->WriteLong(n);
        LineAttr lineStyle;
        p->WriteLineStyle(&lineStyle);
        p->WriteLong(3);
        p->WriteLong(0);
        for (double d : {-1.0, 1.0, 2.0, 0.5})
            p->Write(&d, sizeof(d));
        p->WriteLong(0);
        p->WriteLong(0);
        for (double d : {-1.0, 2.0})
            p->Write(&d, sizeof(d));
        for (WORD wOld : {WORD{28120}, WORD{28160}}) {
            p->WriteWord(wOld);
            p->WriteLong(static_cast<LONG>(4 + 16 + 4 + sizeof(LineAttr) + 8));
            for (LONG n : {LONG{7}, LONG{0}, LONG{0}, LONG{100}, LONG{100}, LONG{0}})
                p->WriteLong(n);
            LineAttr style;
            p->WriteLineStyle(&style);
            p->WriteLong(1);
            p->WriteLong(2);
        }
    });
}

} // namespace make_board_seeds

int main(int argc, char** argv)
{
    using namespace make_board_seeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeBoardSeeds <folder>\n");
        return 2;
    }
    PrepareFuzzEnvironment();
    const std::string strFolder = argv[1];
    CPgCollect* pBoard = SampleBoard();
    WriteTextSeed(strFolder, "stream", kBoardFuzzStream,
                  Record([&](CEasyFile* p) { (void)pBoard->SaveToStream(p); }));
    WriteTextSeed(strFolder, "copy", kBoardFuzzCopy, Record([&](CEasyFile* p) { pBoard->SaveForCopy(p); }));
    WriteTextSeed(strFolder, "state", kBoardFuzzState, Record([&](CEasyFile* p) { pBoard->WriteState(p); }));
    WriteTextSeed(strFolder, "undo-change", kBoardFuzzUndo, BoardChangeRecord(*pBoard));
    WriteTextSeed(strFolder, "legacy-graph", kBoardFuzzLegacy, LegacyGraph(*pBoard));
    DestroyDrawableObject(pBoard);
    return 0;
}
