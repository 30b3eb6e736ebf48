// Writes the seed corpus of the clipboard readers' fuzz target into the folder given, made as
// Copy makes its blocks: an objects block of one rectangle, one of a rectangle and a text frame
// with its text, and text blocks of a whole text and of a part of it; then, to be pasted into a
// table, the blocks of a whole table, of a column of it and of a text.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "fuzz/TableFuzzSupport.h"
#include "platform/base/Memory.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"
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
    return WriteTableSeeds(doc, strFolder) && bWritten ? 0 : 1;
}
