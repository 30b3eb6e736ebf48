// Writes the seed corpus of the clipboard readers' fuzz target into the folder given, made as
// Copy makes its blocks: an objects block of one rectangle, one of a rectangle and a text frame
// with its text, and text blocks of a whole text and of a part of it; objects blocks of a
// formula holding a formula in its slot, of a 3-D graph with its surface and of a vertical
// form, and a text block of a text holding the formula and a vertical form; then, to be pasted
// into a table, the blocks of a whole table, of a column of it and of a text.

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "formula/Equation.h"
#include "formula/GPMathTableIF.h"
#include "formula/MathTableAttr.h"
#include "fuzz/TableFuzzSupport.h"
#include "graph3d/GPGraphic3DIF.h"
#include "platform/base/Memory.h"
#include "samples/SampleDeckGraph3D.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "view/QLViewClipboard.h"

namespace clipboard_seeds {

CDrawableObj* NewObject(CQLDoc& doc, WORD wTypeId, RECT rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = wTypeId;
    CDrawableObj* pObject = CreateDrawableObject(&doc, &create);
    if (pObject != nullptr)
        pObject->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    if (auto* pRect = dynamic_cast<CRectObj*>(pObject))
        pRect->SetPlaceholderRect(rc.left, rc.top, rc.right, rc.bottom);
    return pObject;
}

// A text frame holding the text.
CTextRectObj* NewTextFrame(CQLDoc& doc, const std::u16string& strText)
{
    auto* pFrame = dynamic_cast<CTextRectObj*>(NewObject(doc, kTypeIdTextFrame, RECT{300, 300, 5000, 1500}));
    CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
    if (pText == nullptr)
        return pFrame;
    TEXTINSERTATTR attr;
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    attr.nColor = pText->GetColorList().GetValueAt(0);
    const int nRow = pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr);
    pText->Relayout(nRow < 0 ? 0 : nRow);
    return pFrame;
}

bool Write(const std::string& strPath, BYTE byKind, HGLOBAL hBlock)
{
    if (hBlock == nullptr)
        return false;
    const auto* pBytes = static_cast<const char*>(GlobalLock(hBlock));
    std::ofstream out(strPath, std::ios::binary);
    out.put(static_cast<char>(byKind));
    out.write(pBytes, static_cast<std::streamsize>(GlobalSize(hBlock)));
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return static_cast<bool>(out);
}

// A 3 x 3 table with a merged block and a text in every shown cell: the whole table, its
// middle column as Copy writes selected cells, and a text of one cell.
bool WriteTableSeeds(CQLDoc& doc, const std::string& strFolder)
{
    CTableCollect* pTable = NewFuzzTable(doc);
    if (pTable == nullptr)
        return false;
    pTable->MergeBlock(0, 0, 1);
    pTable->RebuildMergeLinks();
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        const WCHAR szText[3] = {u'表', static_cast<WCHAR>(u'1' + i), 0};
        if (!pTable->GetCell(i)->IsCovered())
            pTable->GetCell(i)->InsertText(szText, 2);
    }
    pTable->RecalcLayout();
    constexpr BYTE kObjectsIntoTable = kClipboardFuzzObjects | kClipboardFuzzIntoTable;
    constexpr BYTE kTextIntoTable = kClipboardFuzzText | kClipboardFuzzIntoTable;
    bool bWritten = Write(strFolder + "/table-whole", kObjectsIntoTable, WriteClipboardObjectBlock(&doc, {pTable}));
    pTable->SelectColumn(1);
    bWritten = Write(strFolder + "/table-column", kObjectsIntoTable, WriteClipboardObjectBlock(&doc, {pTable})) &&
               bWritten;
    pTable->RemoveAll();
    CTextEditObj* pText = pTable->GetCell(8)->GetText();
    bWritten = pText != nullptr &&
               Write(strFolder + "/table-text", kTextIntoTable,
                     WriteClipboardTextBlock(&doc, pText, kObjMsgCopyRange, 0, pText->GetLength() - 1)) &&
               bWritten;
    DestroyDrawableObject(pTable);
    return bWritten;
}

void Type(CDrawableObj* pSlot, const char16_t* pszText, int nCount)
{
    if (pSlot != nullptr)
        pSlot->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(pszText), nCount);
}

// c over v, a square root of 2 in its numerator.
CEquation* NewNestedFormula(CQLDoc& doc)
{
    auto* pFraction = dynamic_cast<CEquation*>(NewObject(doc, 31201, RECT{0, 0, 0, 0}));
    auto* pRoot = dynamic_cast<CEquation*>(NewObject(doc, 31207, RECT{0, 0, 0, 0}));
    if (pFraction == nullptr || pRoot == nullptr) {
        for (CEquation* pMade : {pFraction, pRoot})
            if (pMade != nullptr)
                DestroyDrawableObject(pMade);
        return nullptr;
    }
    Type(pRoot->GetSlot(0), u"2", 1);
    Type(pFraction->GetSlot(0), u"c", 1);
    pFraction->GetSlot(0)->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pRoot));
    Type(pFraction->GetSlot(1), u"v", 1);
    return pFraction;
}

// The sum 478 + 356 written out in columns.
CDrawableObj* NewVerticalForm(CQLDoc& doc)
{
    auto* pForm = dynamic_cast<CGPMathTableIF*>(NewObject(doc, CGPMathTableIF::kTypeId, RECT{0, 0, 0, 0}));
    if (pForm == nullptr)
        return nullptr;
    MATHTABLEATTR attr;
    pForm->GetAttributes(attr);
    SetMathTableExpression(attr, "478+356");
    pForm->ApplyAttributes(attr);
    if (!pForm->BuildLayout(attr)) {
        DestroyDrawableObject(pForm);
        return nullptr;
    }
    (void)pForm->BeginDrawing(0, 900, 2900);
    return pForm;
}

// The paste forms of formulas, 3-D graphs and vertical forms, as objects and inside a text.
bool WriteFormulaSeeds(CQLDoc& doc, const std::string& strFolder)
{
    CEquation* pFormula = NewNestedFormula(doc);
    auto* pGraph = dynamic_cast<CGPGraphic3DIF*>(NewObject(doc, CGPGraphic3DIF::kTypeId, RECT{0, 0, 0, 0}));
    CDrawableObj* pForm = NewVerticalForm(doc);
    CTextRectObj* pFrame = NewTextFrame(doc, u"n = ");
    bool bWritten = pFormula != nullptr && pGraph != nullptr && pForm != nullptr && pFrame != nullptr &&
                    pFrame->GetInnerText() != nullptr && BuildSampleGraph3DShape(*pGraph);
    if (bWritten) {
        bWritten = Write(strFolder + "/objects-formula", kClipboardFuzzObjects, WriteClipboardObjectBlock(&doc, {pFormula}));
        bWritten = Write(strFolder + "/objects-graph3d", kClipboardFuzzObjects, WriteClipboardObjectBlock(&doc, {pGraph})) &&
                   bWritten;
        bWritten = Write(strFolder + "/objects-mathtable", kClipboardFuzzObjects, WriteClipboardObjectBlock(&doc, {pForm})) &&
                   bWritten;
        CTextEditObj* pText = pFrame->GetInnerText();
        pText->MoveCaretTo(4, FALSE, 0);
        // The formula and a vertical form in the text: the one read in its pasted context, the
        // other from its state record.
        CEquation* pInText = NewNestedFormula(doc);
        CDrawableObj* pFormInText = NewVerticalForm(doc);
        bWritten = pInText != nullptr && pFormInText != nullptr &&
                   pText->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pInText)) != 0 &&
                   pText->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pFormInText)) != 0 &&
                   Write(strFolder + "/text-formula", kClipboardFuzzText,
                         WriteClipboardTextBlock(&doc, pText, kObjMsgCopyRange, 0, pText->GetLength() - 1)) &&
                   bWritten;
    }
    for (CDrawableObj* pMade : std::initializer_list<CDrawableObj*>{pFormula, pGraph, pForm, pFrame})
        if (pMade != nullptr)
            DestroyDrawableObject(pMade);
    return bWritten;
}

} // namespace clipboard_seeds

int main(int argc, char** argv)
{
    using namespace clipboard_seeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeClipboardSeeds <folder>\n");
        return 2;
    }
    if (PrepareClipboardFuzzContainer() == nullptr)
        return 1;
    CQLDoc& doc = GetClipboardFuzzDocument();
    const std::string strFolder = argv[1];

    CDrawableObj* pRect = NewObject(doc, CRectObj::kTypeId, RECT{100, 100, 900, 600});
    CTextRectObj* pFrame = NewTextFrame(doc, u"对象 and text");
    if (pRect == nullptr || pFrame == nullptr || pFrame->GetInnerText() == nullptr)
        return 1;
    bool bWritten = Write(strFolder + "/objects-one", kClipboardFuzzObjects, WriteClipboardObjectBlock(&doc, {pRect}));
    bWritten = Write(strFolder + "/objects-two", kClipboardFuzzObjects, WriteClipboardObjectBlock(&doc, {pRect, pFrame})) &&
               bWritten;
    CTextEditObj* pText = pFrame->GetInnerText();
    bWritten = Write(strFolder + "/text-whole", kClipboardFuzzText,
                     WriteClipboardTextBlock(&doc, pText, kObjMsgCopyRange, 0, pText->GetLength() - 1)) &&
               bWritten;
    bWritten = Write(strFolder + "/text-part", kClipboardFuzzText,
                     WriteClipboardTextBlock(&doc, pText, kObjMsgCopyRange, 3, 4)) &&
               bWritten;
    DestroyDrawableObject(pRect);
    DestroyDrawableObject(pFrame);
    bWritten = WriteFormulaSeeds(doc, strFolder) && bWritten;
    return WriteTableSeeds(doc, strFolder) && bWritten ? 0 : 1;
}
