#pragma once
// The document and the tables the table tests share: a new document with its slides, tables
// made the way the creation tool makes them and taken into the first slide, and helpers that
// type into cells and read their texts back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/DrawingContext.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"

namespace table_test {

class TableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pDoc = std::make_unique<CQLDoc>();
        ASSERT_TRUE(m_pDoc->OnNewDocument());
        m_pInUse = std::make_unique<CCurrentDocumentScope>(m_pDoc.get());
        m_pSlides = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides));
        ASSERT_NE(m_pSlides, nullptr);
    }
    void TearDown() override
    {
        for (CTableCollect* pTable : m_arrLoose)
            DestroyDrawableObject(pTable);
        m_arrLoose.clear();
        m_pInUse.reset();
        m_pDoc.reset();
    }

    // A table of the document, not yet on a page (destroyed by the fixture).
    CTableCollect* NewLooseTable()
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc.get();
        create.wTypeId = kTypeIdTable;
        auto* pTable = dynamic_cast<CTableCollect*>(CreateDrawableObject(m_pDoc.get(), &create));
        if (pTable != nullptr)
            m_arrLoose.push_back(pTable);
        return pTable;
    }
    // A table of nRows x nColumns, nWidth wide, on the first slide.
    CTableCollect* NewTable(int nRows, int nColumns, int nWidth = 3000)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc.get();
        create.wTypeId = kTypeIdTable;
        auto* pTable = dynamic_cast<CTableCollect*>(CreateDrawableObject(m_pDoc.get(), &create));
        if (pTable == nullptr)
            return nullptr;
        pTable->SetPageIndex(0);
        pTable->CreateGrid(nWidth, nRows, nColumns);
        if (!m_pSlides->InsertObject(pTable)) {
            DestroyDrawableObject(pTable);
            return nullptr;
        }
        return pTable;
    }
    static void Type(CTableCollect* pTable, const std::u16string& str)
    {
        for (char16_t ch : str)
            pTable->OnChar(ch);
    }
    static void TypeInto(CTableCell* pCell, const std::u16string& str)
    {
        for (char16_t ch : str)
            pCell->OnChar(ch);
    }
    // The characters of a cell's text before its final paragraph mark.
    static std::u16string TextOf(const CTableCell* pCell)
    {
        const CTextEditObj* pText = pCell->GetText();
        std::u16string str;
        for (int i = 0; pText != nullptr && i < pText->GetLength(); ++i)
            str.push_back(pText->GetCharAt(i));
        if (!str.empty() && str.back() == u'\r')
            str.pop_back();
        return str;
    }
    static int Width(const RECT& rc) { return rc.right - rc.left; }
    static int Height(const RECT& rc) { return rc.bottom - rc.top; }
    CUndoRedo* Journal() { return m_pDoc->GetUndoJournal(); }

    std::unique_ptr<CQLDoc> m_pDoc;
    std::unique_ptr<CCurrentDocumentScope> m_pInUse;
    CRichTextObj* m_pSlides = nullptr;
    std::vector<CTableCollect*> m_arrLoose;
};

} // namespace table_test
