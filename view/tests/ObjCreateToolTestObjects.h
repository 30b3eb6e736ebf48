#pragma once
// Drawables for the creation tool's and the selection commands' tests: a box drawn by a drag
// (or point by point until a right click completes it), a table stand-in and a Bezier element
// that records its drawing calls. The boxes keep their common record in the journals, so that
// undo and redo put them back.

#include <string>
#include <vector>

#include "framework/DocObject.h"
#include "framework/DrawableObj.h"
#include "framework/tests/TypeRegistryScope.h"
#include "view/ObjCreateToolSites.h"

namespace create_test {

constexpr WORD kBoxTypeId = 61201;
constexpr WORD kTableTypeId = 26010;
constexpr DWORD kTestVersion = 0x03000000;
constexpr int kTableHeight = 1000;

class CBoxObj : public CDrawableObj {
    DECLARE_DYNCREATE(CBoxObj)
    DECLARE_OBJECT_TYPEID(kBoxTypeId)

public:
    // Right clicks CompleteDrawing refuses before it agrees.
    static int s_nRefusedCompletions;

    int BeginDrawing(WPARAM, LPARAM x, LPARAM y) override;
    int TrackDrawing(WPARAM, LPARAM x, LPARAM y) override;
    int EndDrawing(WPARAM, LPARAM x, LPARAM y) override;
    int CompleteDrawing(WPARAM, LPARAM, LPARAM) override;
    void OffsetBy(int dx, int dy) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    int m_nCompletionsAsked = 0;
};

class CTableStandIn : public CBoxObj {
    DECLARE_DYNCREATE(CTableStandIn)

public:
    WORD GetTypeId() const override { return kTableTypeId; }
};

// Builds a stand-in table as one row of the width given.
class CTestTableSite : public CCreateTableSite {
public:
    CTestTableSite() : m_pPrevious(GetCreateTableSite()) { SetCreateTableSite(this); }
    ~CTestTableSite() override { SetCreateTableSite(m_pPrevious); }
    void BuildTable(CDrawableObj* pTable, const CREATETABLESTRUCT& create, int nWidth) override
    {
        arrWidths.push_back(nWidth);
        pTable->SetBounds(create.rcPlacement.left, create.rcPlacement.top, create.rcPlacement.left + nWidth, create.rcPlacement.top + kTableHeight);
    }
    std::vector<int> arrWidths;
    CCreateTableSite* m_pPrevious;
};

// A geometry element handle as the Bezier creation uses it.
class CRecordingElement : public CDocObject {
public:
    int BeginElementDrawing(WPARAM wFlags, LPARAM x, LPARAM y) override;
    int TrackElementDrawing(WPARAM wFlags, LPARAM x, LPARAM y) override;
    int EndElementDrawing(WPARAM wFlags, LPARAM x, LPARAM y) override;

    std::vector<std::string> arrCalls;
    int nEndAnswer = 0;
};

// Registers the test classes for one test.
void RegisterTestTypes(CTypeRegistryScope& types);

} // namespace create_test
