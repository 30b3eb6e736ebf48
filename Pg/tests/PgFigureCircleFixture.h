#pragma once
// A board with the polygon family and the circles built on triangles and regular polygons.

#include <vector>

#include "Pg/PgCircleOfRightPolyIF.h"
#include "Pg/PgCircleOfTriangleIF.h"
#include "Pg/PgPtOnCircleIF.h"
#include "Pg/tests/PgPolygonFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

class PgFigureCircle : public PgPolygon {
protected:
    PgFigureCircle()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnCircleIF), CPgPtOnCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIFBase), CPgCircleIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleOfTriangleIF), CPgCircleOfTriangleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleOfRightPolyIF), CPgCircleOfRightPolyIF::kTypeId);
    }

    // The circle of the class and option on the parents, listed on the board.
    CPgCircleOfFigureIFBase* AddFigureCircle(WORD wClass, std::initializer_list<CPgBase*> parents, LONG nOption)
    {
        PgCreateParams params;
        params.nOption = nOption;
        return ImplOf<CPgCircleOfFigureIFBase>(Build(wClass, parents, params));
    }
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
    // A new element of the class that reads the bytes; FALSE when the read fails or throws.
    BOOL LoadInto(WORD wClass, const std::vector<BYTE>& bytes, CPgBase** ppLoaded)
    {
        *ppLoaded = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        BOOL bLoaded = FALSE;
        if (ThrowsException([&] { bLoaded = (*ppLoaded)->GetImpl()->LoadFromStream(&stream); }))
            return FALSE;
        return bLoaded;
    }
    static POINT RadiusPointOf(CPgCircleIFBase* pCircle)
    {
        POINT pt;
        return *pCircle->GetFirstRadiusPoint(&pt);
    }
};

// A circle's record: the circle's 94 bytes, the option, the parent ids, the centre (id, base
// record, point) and the radius parts (two points and two segments with their ids).
constexpr size_t kFigureCircleRecordBase = 94 + 4 + 124 + 2 * 150 + 2 * 268;

} // namespace pgtest
