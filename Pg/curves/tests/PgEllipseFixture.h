#pragma once
// A board with the real ellipse kinds and their parts, on a white surface that one document
// unit maps to one pixel of, with the view link whose tracking context is that surface.

#include <gtest/gtest.h>

#include <vector>

#include "Pg/board/PgDragRecord.h"
#include "Pg/curves/PgEllipseBy2PtIF.h"
#include "Pg/curves/PgEllipseByRatioIF.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/PgEllipseMirrorIF.h"
#include "Pg/curves/PgEllipseResizeShiftIF.h"
#include "Pg/curves/PgEllipseRotateBySelPtIF.h"
#include "Pg/curves/PgEllipseShiftByVectorIF.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/tests/PgCircleFixture.h"
#include "Pg/tests/PgTransformFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

class PgEllipseBoard : public PgTransform {
protected:
    PgEllipseBoard() : m_link(&m_surface.DC())
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgEllipseIFBase), RUNTIME_CLASS(CPgEllipseIF),
                                         RUNTIME_CLASS(CPgEllipseBy2PtIF), RUNTIME_CLASS(CPgEllipseByRatioIF),
                                         RUNTIME_CLASS(CPgEllipseMirrorIF), RUNTIME_CLASS(CPgEllipseRotateBySelPtIF),
                                         RUNTIME_CLASS(CPgEllipseShiftByVectorIF),
                                         RUNTIME_CLASS(CPgEllipseResizeShiftIF)});
        SetObjectViewLink(&m_link);
    }
    ~PgEllipseBoard() override { SetObjectViewLink(nullptr); }

    // A free ellipse drawn out as the mouse draws it, from one corner of its box to the other.
    CPgEllipseIF* AddEllipse(RECT rc)
    {
        CPgEllipseIF* pEllipse = ImplOf<CPgEllipseIF>(Build(CPgEllipseIF::kTypeId, {}));
        if (pEllipse == nullptr)
            return nullptr;
        (void)pEllipse->OnCreateStart(rc.left, rc.top, 0);
        (void)pEllipse->OnCreateDrag(rc.right, rc.bottom, 0);
        (void)pEllipse->OnCreateEnd(rc.right, rc.bottom, 0);
        return pEllipse;
    }
    // A whole handle drag to the mouse position.
    static void Drag(CPgEllipseIFBase* pEllipse, int nHitCode, POINT ptMouse)
    {
        PgDragRecord record;
        record.nHitCode = nHitCode;
        record.ptCurrent = ptMouse;
        pEllipse->SetHitCode(nHitCode);
        pEllipse->BeginReshape(&record);
        pEllipse->ReshapeStep(&record);
        pEllipse->EndReshape(&record);
    }
    static POINT PosOfPart(CPgBase* pHandle) { return PgPointOf(pHandle)->Pos(); }
    static CPgEllipseIFBase* Ellipse(CPgBase* pHandle) { return ImplOf<CPgEllipseIFBase>(pHandle); }
    static std::vector<BYTE> StreamBytes(CPgInterface* pImpl)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(pImpl->SaveToStream(&stream));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    CPgTestSurface m_surface;
    CSurfaceTrackingLink m_link;
};

inline void ExpectRect(const RECT& rc, RECT expected)
{
    EXPECT_EQ(rc.left, expected.left);
    EXPECT_EQ(rc.top, expected.top);
    EXPECT_EQ(rc.right, expected.right);
    EXPECT_EQ(rc.bottom, expected.bottom);
}

} // namespace pgtest
