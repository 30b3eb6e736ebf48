#pragma once
// What the tube tests share: points on the board to fasten ends on, moved as the board moves
// them, handle drags, pastes and truncated records.

#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIF.h"
#include "chemistry/apparatus/tests/ApparatusFixture.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"

namespace chemtest {

class TubeTest : public ApparatusTest {
protected:
    CPgBase* AddPoint(POINT pt)
    {
        CPgInterface* pPoint = CreateElement(static_cast<WORD>(CPgPointIF::kTypeId), pt, pt);
        if (auto* p = dynamic_cast<CPgPointIF*>(pPoint))
            p->SetPos(pt.x, pt.y);
        return pPoint != nullptr ? pPoint->GetHandle() : nullptr;
    }
    // The point put elsewhere, and what depends on it recomputed, as the board does after a drag.
    void MovePoint(CPgBase* pPoint, POINT pt)
    {
        dynamic_cast<CPgPointIF*>(pPoint->GetImpl())->SetPos(pt.x, pt.y);
        m_pBoard->CollectDependents(pPoint);
        m_pBoard->RecomputeDependents();
        m_pBoard->ClearDependents();
    }
    static void Reshape(CPgInterface* pImpl, int nCode, POINT ptStart, SIZE szTotal)
    {
        PgDragRecord record;
        record.ptStart = ptStart;
        record.ptPrevious = ptStart;
        record.ptCurrent = POINT{ptStart.x + szTotal.cx, ptStart.y + szTotal.cy};
        record.szStep = szTotal;
        record.szTotal = szTotal;
        pImpl->SetHitCode(nCode);
        pImpl->BeginReshape(&record);
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
    CPgInterface* PasteElement(WORD wClass, const std::vector<BYTE>& bytes)
    {
        CPgBase* pHandle = CreatePgObject(wClass, 0, m_pDoc, m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        m_arrLoose.push_back(pHandle);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        try {
            pHandle->GetImpl()->LoadForPaste(&stream, 0);
        } catch (CException* pError) {
            pError->Delete();
            return nullptr;
        }
        return pHandle->GetImpl();
    }
    // A new board pasted from the copy of the whole board (every element selected); the caller
    // destroys it.
    CPgCollect* PasteBoard()
    {
        for (CPgBase* pElement : m_pBoard->GetObjects())
            m_pBoard->AddToSelection(pElement);
        const std::vector<BYTE> copied = StreamBytes([&](CEasyFile* p) { m_pBoard->SaveForCopy(p); });
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdGeometryBoard;
        auto* pPasted = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc, &create));
        CMemFile file;
        file.Write(copied.data(), static_cast<UINT>(copied.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        EXPECT_TRUE(pPasted->LoadForPaste(&stream));
        return pPasted;
    }
    template <class T>
    static T* FirstOf(CPgCollect* pBoard)
    {
        for (CPgBase* pElement : pBoard->GetObjects()) {
            if (auto* p = dynamic_cast<T*>(pElement->GetImpl()))
                return p;
        }
        return nullptr;
    }
    // Every cut of the record inside the class block, its style records and its end points
    // fails the load.
    void ExpectShortRecordsFail(WORD wClass, const std::vector<BYTE>& bytes)
    {
        for (size_t nCut = kPgBaseRecordSize + 1; nCut < bytes.size(); nCut += 7) {
            SCOPED_TRACE(nCut);
            EXPECT_EQ(LoadElement(wClass, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nCut))),
                      nullptr);
        }
    }
};

} // namespace chemtest
