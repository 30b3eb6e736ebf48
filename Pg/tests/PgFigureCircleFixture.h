#pragma once
// A board with the polygon family and the circles built on triangles and regular polygons.

#include <vector>

#include "Pg/curves/PgCircleOfRightPolyIF.h"
#include "Pg/curves/PgCircleOfTriangleIF.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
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
    // A regular polygon of n sides about the centre, its vertices at the radius.
    CPgBase* AddRegular(int n, POINT ptCentre, int nRadius)
    {
        CPgBase* pHandle = AddShape(CPgNRightPolyIF::kTypeId, n, 0);
        ImplOf<CPgNRightPolyIF>(pHandle)->SetCircle(ptCentre, nRadius);
        return pHandle;
    }
    // The bytes the writer puts into a stream; it answers whether it wrote.
    template <typename Write>
    static std::vector<BYTE> Record(Write write)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(write(&stream));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // The reader's answer on a stream of the bytes; FALSE when it throws.
    template <typename Read>
    static BOOL Replay(const std::vector<BYTE>& bytes, Read read)
    {
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        BOOL bRead = FALSE;
        if (ThrowsException([&] { bRead = read(&stream); }))
            return FALSE;
        return bRead;
    }
    static std::vector<BYTE> StreamBytes(CPgInterface* pImpl)
    {
        return Record([pImpl](CEasyFile* p) { return pImpl->SaveToStream(p); });
    }
    // A new element of the class that reads the bytes; FALSE when the read fails or throws.
    BOOL LoadInto(WORD wClass, const std::vector<BYTE>& bytes, CPgBase** ppLoaded)
    {
        CPgBase* pLoaded = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        *ppLoaded = pLoaded;
        return Replay(bytes, [pLoaded](CEasyFile* p) { return pLoaded->GetImpl()->LoadFromStream(p); });
    }
    // The element selected on the selected board, then pressed at the first point, moved
    // through the others and let go at the last, as the mouse drags.
    BOOL DragOnBoard(CPgBase* pSelected, std::initializer_list<POINT> path)
    {
        m_pBoard->SetSelected(TRUE);
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(pSelected);
        const POINT* pt = path.begin();
        if (!m_pBoard->OnLButtonDown(0, pt->x, pt->y))
            return FALSE;
        for (++pt; pt + 1 < path.end(); ++pt)
            m_pBoard->OnMouseMove(0, pt->x, pt->y);
        return m_pBoard->OnMouseMove(0, pt->x, pt->y) && m_pBoard->OnLButtonUp(0, pt->x, pt->y);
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
