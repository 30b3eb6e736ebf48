#pragma once
// A board with free points, segments, points on lines and circles and the constructed lines on
// them, for the tests of perpendiculars, parallels, chords, tangents and divided segments.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgCircleLines.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/board/PgPerpendicularLines.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgTangentLines.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

inline std::vector<BYTE> StreamBytes(const std::function<void(CEasyFile*)>& write)
{
    CMemFile file;
    CEasyFile stream(&file);
    write(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

class PgConstruction : public PgPoint {
protected:
    PgConstruction()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgDepend2PtLineIF),
                                         RUNTIME_CLASS(CPgPtOnLineIF), RUNTIME_CLASS(CPgPtOnCircleIF),
                                         RUNTIME_CLASS(CPgCircleIFBase), RUNTIME_CLASS(CPgCircleIF),
                                         RUNTIME_CLASS(CPgPtLineHeightIF), RUNTIME_CLASS(CPgParallelLineIF),
                                         RUNTIME_CLASS(CPgHeightCompleteLineIF), RUNTIME_CLASS(CPgCircleChordIF),
                                         RUNTIME_CLASS(CPgCircleDiaIF), RUNTIME_CLASS(CPgCircleRadiusIF),
                                         RUNTIME_CLASS(CPg2CircleTangentLineIF), RUNTIME_CLASS(CPgPtTangentLineIF),
                                         RUNTIME_CLASS(CPgPtTangentLine2IF), RUNTIME_CLASS(CPgEllipseIFBase),
                                         RUNTIME_CLASS(CPgEllipseIF)});
        m_pBoard->SetShown(FALSE);
    }

    CPgBase* Segment(POINT a, POINT b) { return Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(a), AddPoint(b)}); }
    CPgBase* Circle(POINT c, int r)
    {
        PgCreateParams params;
        params.wImplClass = CPgCircleIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        ImplOf<CPgCircleIF>(pHandle)->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // A free ellipse of the frame before its turn, turned clockwise by the rotation (1/100 degree).
    CPgEllipseIF* Ellipse(RECT rc, int nRotation)
    {
        auto* pEllipse = ImplOf<CPgEllipseIF>(Build(CPgEllipseIF::kTypeId, {}));
        if (pEllipse != nullptr)
            Reframe(pEllipse, rc, nRotation);
        return pEllipse;
    }
    static void Reframe(CPgEllipseIF* pEllipse, RECT rc, int nRotation)
    {
        pEllipse->SetShapeRectDirect(rc);
        pEllipse->SetRotation(nRotation);
        pEllipse->CornersFromShapeRect();
        pEllipse->Recompute();
    }
    // The ellipse's equation at the point, in its own axes: 1 on the curve, below 1 inside.
    static double EllipseLevel(const CPgEllipseIF* pEllipse, POINT pt)
    {
        const POINT c = pEllipse->ShapeCentre();
        const double phi = pEllipse->DrawingAngle() * M_PI / 18000.0;
        const double dx = pt.x - c.x;
        const double dy = c.y - pt.y;   // y up
        const double u = (dx * std::cos(phi) + dy * std::sin(phi)) / pEllipse->RadiusX();
        const double v = (dy * std::cos(phi) - dx * std::sin(phi)) / pEllipse->RadiusY();
        return u * u + v * v;
    }
    // The element's own hit, as the board asks it once the element is selected.
    static int Hit(CPgBase* pHandle, POINT pt) { return pHandle->GetImpl()->HitTest(pt, 0, 0); }
    static CPgLineIFBase* Line(CPgBase* pHandle) { return ImplOf<CPgLineIFBase>(pHandle); }
    static void ExpectAt(POINT pt, int x, int y)
    {
        EXPECT_EQ(pt.x, x);
        EXPECT_EQ(pt.y, y);
    }
    // The board read back from its stream; null when the load failed.
    CPgCollect* Reload(const std::vector<BYTE>& bytes)
    {
        CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        BOOL bLoaded = FALSE;
        try {
            bLoaded = pBoard->LoadFromStream(&stream);
        } catch (CException* pError) {
            pError->Delete();
        }
        if (!bLoaded) {
            DestroyDrawableObject(pBoard);
            return nullptr;
        }
        return pBoard;
    }
    std::vector<BYTE> BoardBytes(CPgCollect* pBoard)
    {
        return StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pBoard->SaveToStream(p)); });
    }
};

} // namespace pgtest
