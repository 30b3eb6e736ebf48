#pragma once
// What the table benches share: a new document whose first slide holds a table of the size
// asked, made the way the creation tool makes one.

#include <memory>
#include <stdexcept>

#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"
#include "table/TableCollect.h"

namespace benchtable {

class CBenchTableDocument {
public:
    CBenchTableDocument(int nWidth, int nRows, int nColumns)
    {
        if (!m_doc.OnNewDocument())
            throw std::runtime_error("no document");
        m_pInUse = std::make_unique<CCurrentDocumentScope>(&m_doc);
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_doc.GetPageContainer(kPageKindSlides));
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = CTableCollect::kTypeId;
        m_pTable = dynamic_cast<CTableCollect*>(CreateDrawableObject(&m_doc, &create));
        if (pSlides == nullptr || m_pTable == nullptr)
            throw std::runtime_error("no table");
        m_pTable->SetPageIndex(0);
        m_pTable->CreateGrid(nWidth, nRows, nColumns);
        if (!pSlides->InsertObject(m_pTable))
            throw std::runtime_error("the table was not taken");
    }
    CBenchTableDocument(const CBenchTableDocument&) = delete;
    CBenchTableDocument& operator=(const CBenchTableDocument&) = delete;

    CQLDoc& Document() { return m_doc; }
    // The table on the first slide; the slide owns it.
    CTableCollect* Table() const { return m_pTable; }

private:
    CQLDoc m_doc;
    std::unique_ptr<CCurrentDocumentScope> m_pInUse;
    CTableCollect* m_pTable = nullptr;   // link
};

} // namespace benchtable
