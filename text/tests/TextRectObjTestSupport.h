#pragma once
// The document, parents and view link the text frame tests share: a frame made the way the
// creation tool makes one, a page and a table cell to put it in, and a view that says which
// object is selected.

#include <memory>
#include <string>

#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "text/TextCellHost.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/tests/TextObjFixture.h"

namespace text_rect_test {

// A page container as far as a frame can tell.
class CTestPage : public CDrawableObj {
public:
    WORD GetTypeId() const override { return kTypeIdPageContainer; }
};

// A table cell that counts the changes of the frame it hosts.
class CTestCell : public CDrawableObj, public CTextCellHost {
public:
    WORD GetTypeId() const override { return kTypeIdHostTableCell; }
    void OnTextSizeChanged() override { ++m_nChanges; }
    BOOL HasAreas() const override { return FALSE; }
    int m_nChanges = 0;
};

class CSelectingLink : public CObjectViewLink {
public:
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override { return pObject == m_pSelected; }
    const CDrawableObj* m_pSelected = nullptr;
};

class TextRectObjTest : public text_obj_test::TextObjTest {
protected:
    void SetUp() override
    {
        TextObjTest::SetUp();
        SetObjectViewLink(&m_link);
    }
    void TearDown() override
    {
        SetObjectViewLink(nullptr);
        for (CTextRectObj* pFrame : m_arrFrames)
            DestroyDrawableObject(pFrame);
        m_arrFrames.clear();
        TextObjTest::TearDown();
    }
    // A frame of the document with the given parent (none: a loose frame).
    CTextRectObj* NewFrame(CDrawableObj* pParent = nullptr)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc.get();
        create.wTypeId = kTypeIdTextFrame;
        auto* pFrame = dynamic_cast<CTextRectObj*>(CreateDrawableObject(m_pDoc.get(), &create));
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetParent(pParent);
        m_arrFrames.push_back(pFrame);
        return pFrame;
    }
    // The creation drag from (x0, y0) to (x1, y1).
    static void Drag(CTextRectObj* pFrame, int x0, int y0, int x1, int y1)
    {
        pFrame->BeginDrawing(0, x0, y0);
        pFrame->TrackDrawing(0, (x0 + x1) / 2, (y0 + y1) / 2);
        pFrame->EndDrawing(0, x1, y1);
    }
    // Types the characters into the frame's text as the keyboard would.
    static void Type(CTextRectObj* pFrame, const std::u16string& str)
    {
        for (char16_t ch : str)
            pFrame->OnChar(ch);
    }
    static LONG Width(const RECT& rc) { return rc.right - rc.left; }
    static LONG Height(const RECT& rc) { return rc.bottom - rc.top; }

    CTestPage m_page;
    CTestCell m_cell;
    CSelectingLink m_link;
    std::vector<CTextRectObj*> m_arrFrames;   // owned
};

} // namespace text_rect_test
