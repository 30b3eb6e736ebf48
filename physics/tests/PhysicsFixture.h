#pragma once
// A geometry board on a new document for the apparatus tests: apparatus made as the creation
// tool makes them, their own records, drags, and the board's stream written and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"
#include "framework/UnitMapper.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "physics/GPPhysicsIF.h"

namespace phystest {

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

class PhysicsApparatus : public ::testing::Test {
protected:
    PhysicsApparatus() : m_mapperScope(&m_mapper)
    {
        RegisterObjectTypes();
        m_mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
        m_pDoc = std::make_unique<CQLDoc>();
        m_pDoc->m_bAutoDelete = FALSE;
        SetCurrentDocument(m_pDoc.get());
        (void)m_pDoc->GetDocData()->InitNewDocument();
        m_pBoard = NewBoard();
    }
    ~PhysicsApparatus() override
    {
        if (m_pSlides != nullptr)
            m_pSlides->RemoveChild(m_pBoard);
        DestroyDrawableObject(m_pBoard);
        SetCurrentDocument(nullptr);
    }

    CPgCollect* NewBoard()
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc.get();
        create.wTypeId = kTypeIdGeometryBoard;
        auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc.get(), &create));
        if (pBoard != nullptr) {
            pBoard->SetRect(RECT{0, 0, 10000, 8000});
            pBoard->SetShown(TRUE);
            pBoard->UpdateMapping();
        }
        return pBoard;
    }

    // An apparatus of the class and variant, created by a drag from a to b (a click when equal).
    template <class T>
    T* Create(POINT a, POINT b, LONG nVariant = kPgNoOption)
    {
        return CreateOfClass<T>(T::kTypeId, a, b, nVariant);
    }
    // The same for a class the board stores by a class id other than its type id.
    template <class T>
    T* CreateOfClass(WORD wClass, POINT a, POINT b, LONG nVariant = kPgNoOption)
    {
        PgCreateParams params;
        params.wImplClass = wClass;
        params.nOption = nVariant;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, m_pDoc.get(), m_pBoard);
        if (pHandle == nullptr)
            return nullptr;
        m_pBoard->AppendElement(pHandle);
        auto* pImpl = dynamic_cast<T*>(pHandle->GetImpl());
        if (pImpl == nullptr)
            return nullptr;
        pImpl->OnCreateStart(a.x, a.y, 0);
        if (a.x != b.x || a.y != b.y)
            pImpl->OnCreateDrag(b.x, b.y, 0);
        pImpl->OnCreateEnd(b.x, b.y, 0);
        return pImpl;
    }

    static std::vector<BYTE> OwnBytes(CGPPhysicsIF* pApparatus)
    {
        return StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pApparatus->SaveToStream(p)); });
    }
    std::vector<BYTE> BoardBytes(CPgCollect* pBoard)
    {
        return StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pBoard->SaveToStream(p)); });
    }
    // The board read back from its stream; null when the load failed.
    CPgCollect* Reload(const std::vector<BYTE>& bytes)
    {
        CPgCollect* pBoard = NewBoard();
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
    // The board written and read back gives the element's own bytes again; the copy's first
    // element, or null when the load failed. The caller destroys *ppLoaded.
    template <class T>
    T* ExpectSameAfterReload(T* pApparatus, CPgCollect** ppLoaded)
    {
        *ppLoaded = Reload(BoardBytes(m_pBoard));
        if (*ppLoaded == nullptr || (*ppLoaded)->GetObjects().empty())
            return nullptr;
        auto* pCopy = dynamic_cast<T*>((*ppLoaded)->GetObjects().front()->GetImpl());
        if (pCopy != nullptr) {
            const std::vector<BYTE> copy = OwnBytes(pCopy), own = OwnBytes(pApparatus);
            EXPECT_EQ(copy.size(), own.size());
            for (size_t i = 0; i < std::min(copy.size(), own.size()); ++i)
                EXPECT_EQ(copy[i], own[i]) << "byte " << i;
        }
        return pCopy;
    }
    // Where child point i of the apparatus stands; (-1, -1) when it has none.
    static POINT ChildAt(CGPIFBase* p, int i)
    {
        POINT pt = {-1, -1};
        if (auto* pPoint = dynamic_cast<CPgPointIFBase*>(p->GetChildPoint(i)))
            pPoint->GetPos(&pt);
        return pt;
    }
    static void Reshape(CPgInterface* pImpl, POINT ptFrom, POINT ptTo)
    {
        PgDragRecord record;
        record.ptStart = record.ptPrevious = ptFrom;
        record.ptCurrent = ptTo;
        record.szStep = record.szTotal = SIZE{ptTo.x - ptFrom.x, ptTo.y - ptFrom.y};
        record.nHitCode = pImpl->GetHitCode();
        pImpl->BeginReshape(&record);
        pImpl->ReshapeStep(&record);
        pImpl->EndReshape(&record);
    }
    static void ExpectRect(const RECT& rc, RECT expected)
    {
        EXPECT_EQ(rc.left, expected.left);
        EXPECT_EQ(rc.top, expected.top);
        EXPECT_EQ(rc.right, expected.right);
        EXPECT_EQ(rc.bottom, expected.bottom);
    }

    // The journal finds a board only on a page: the board goes onto the first slide and the
    // journal starts anew.
    CUndoRedo* PutBoardOnFirstSlide()
    {
        m_pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        if (m_pSlides == nullptr)
            return nullptr;
        if (m_pSlides->GetPageCount() == 0)
            m_pSlides->InsertNewPage(-1);
        AddObjectToContainer(m_pSlides, m_pBoard);
        m_pBoard->SetPageIndex(0);
        m_pDoc->ResetUndoJournal();
        return GetUndoRedo(m_pDoc.get());
    }

    std::unique_ptr<CQLDoc> m_pDoc;
    CUnitMapper m_mapper;
    CPgDrawMapperScope m_mapperScope;
    CPgCollect* m_pBoard = nullptr;
    // Set while the board stands on a slide; link.
    CRichTextObj* m_pSlides = nullptr;
};

} // namespace phystest
