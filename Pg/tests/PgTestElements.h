#pragma once
// Small element kinds for the board's tests: a point at a position, a segment on two points,
// a midpoint of a segment and a tube whose end hangs on a point. Each keeps its parents as
// object ids in its records and resolves them through the board, as real constructions do.

#include <memory>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/base/Exception.h"

namespace pgtest {

constexpr WORD kTestPointClass = 10101;
constexpr WORD kTestSegmentClass = 10203;
constexpr WORD kTestMidpointClass = 10103;
constexpr WORD kTestTubeClass = 17100;
constexpr WORD kTestEndClass = 10107;
constexpr int kPointHalf = 10;

class CTestPoint : public CPgInterface {
    DECLARE_DYNCREATE(CTestPoint)
    DECLARE_OBJECT_TYPEID(kTestPointClass)

public:
    int GetFamilyId() const override { return kPgFamilyPoint; }
    BOOL IsGeometricFigure() const override { return TRUE; }
    BOOL IsFrameSizable() const override { return FALSE; }
    void SetPos(POINT pt)
    {
        m_pt = pt;
        Recompute();
    }
    POINT GetPos() const { return m_pt; }
    void Recompute() override { SetBoundRect(m_pt.x - kPointHalf, m_pt.y - kPointHalf, m_pt.x + kPointHalf, m_pt.y + kPointHalf); }
    void MoveStep(PgDragRecord* pRecord) override;
    void BeginMove(PgDragRecord* pRecord) override;
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override { SaveToStream(pFile); }
    void LoadForPaste(CEasyFile* pFile, DWORD) override { LoadFromStream(pFile); }
    // An old graph's point body: its position.
    BOOL LoadLegacyBody(CEasyFile* pFile, WORD wOldClass, ULONGLONG nEnd) override;

private:
    POINT m_pt = {0, 0};
    POINT m_ptSaved = {0, 0};
};

// Parents kept by id in the records and as handles in memory.
class CTestConstruction : public CPgInterface {
public:
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override { SaveToStream(pFile); }
    void LoadForPaste(CEasyFile* pFile, DWORD) override { LoadFromStream(pFile); }
    void SetParents(std::vector<CPgBase*> arrParents);
    const std::vector<CPgBase*>& Parents() const { return m_arrParents; }

protected:
    std::vector<LONG> m_arrParentIds;
    std::vector<CPgBase*> m_arrParents;
};

class CTestSegment : public CTestConstruction {
    DECLARE_DYNCREATE(CTestSegment)
    DECLARE_OBJECT_TYPEID(kTestSegmentClass)

public:
    int GetFamilyId() const override { return kPgFamilyLine; }
    void Recompute() override;
};

class CTestMidpoint : public CTestConstruction {
    DECLARE_DYNCREATE(CTestMidpoint)
    DECLARE_OBJECT_TYPEID(kTestMidpointClass)

public:
    int GetFamilyId() const override { return kPgFamilyPoint; }
    BOOL CanCopyAsFree() const override { return TRUE; }
    void Recompute() override;
    POINT GetPos() const { return m_pt; }

private:
    POINT m_pt = {0, 0};
};

// A reference point at a tube's end: attached to a target point while it hangs on one.
class CTestEnd : public CTestConstruction, public CPgRefPointSite {
    DECLARE_DYNCREATE(CTestEnd)
    DECLARE_OBJECT_TYPEID(kTestEndClass)

public:
    BOOL IsRefAttached() const override { return !m_arrParents.empty(); }
    void DetachRef() override
    {
        m_arrParents.clear();
        m_arrParentIds.clear();
    }
};

class CTestTube : public CTestConstruction, public CPgConnectorSite {
    DECLARE_DYNCREATE(CTestTube)
    DECLARE_OBJECT_TYPEID(kTestTubeClass)

public:
    // The end point is a sub-object with its own id; the tube depends on what its end hangs on.
    void SetEnd(CPgBase* pEnd) { m_pEnd = pEnd; }
    BOOL DependsOn(LONG nId) const override
    {
        return m_pEnd != nullptr && (m_pEnd->GetObjectId() == nId || m_pEnd->GetImpl()->DependsOn(nId));
    }
    CPgBase* GetConnectorEnd(int nIndex) const override { return nIndex == 0 ? m_pEnd : nullptr; }
    void ReattachEnds() override { ++m_nReattached; }
    int m_nReattached = 0;

private:
    CPgBase* m_pEnd = nullptr;   // not owned here: the test keeps it
};

// A document with the test kinds registered for the life of the fixture.
class CPgTestDocument {
public:
    CPgTestDocument();
    ~CPgTestDocument();
    CQLDoc& Doc() { return *m_pDoc; }
    CPgCollect* NewBoard(const RECT& rc);
    CPgBase* AddPoint(CPgCollect* pBoard, POINT pt);
    CPgBase* AddConstruction(CPgCollect* pBoard, WORD wClass, std::vector<CPgBase*> arrParents);

private:
    CTypeRegistryScope m_registry;
    std::unique_ptr<CQLDoc> m_pDoc;
};

// Whether the call threw the program's exception (which is then deleted).
template <typename Call>
bool ThrowsException(Call call)
{
    try {
        call();
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

template <typename T>
T* ImplOf(CPgBase* pHandle)
{
    return pHandle != nullptr ? dynamic_cast<T*>(pHandle->GetImpl()) : nullptr;
}

} // namespace pgtest
