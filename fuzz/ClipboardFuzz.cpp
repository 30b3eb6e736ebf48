// Feeds arbitrary bytes to the readers of the program's clipboard blocks as Paste takes them:
// an objects block read for the slide container, or a text block checked through a scratch
// text; with bit 1 of the first byte set the block is pasted into a 3 x 3 table instead, each
// table it holds into the table's cells and a text into its selected cells. Damage must end in
// a refused block with the table's texts as they were, never in a crash, a hang, a broken grid
// or an allocation the input does not justify; every object a sound block gives is destroyed
// again.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "fuzz/ClipboardFuzzSupport.h"
#include "fuzz/TableFuzzSupport.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"
#include "view/QLViewClipboard.h"

namespace clipboard_fuzz {

std::vector<std::u16string> CellTexts(const CTableCollect& table)
{
    std::vector<std::u16string> arr;
    for (int i = 0; i < table.GetCellCount(); ++i) {
        const CTextEditObj* pText = table.GetCell(i)->GetText();
        std::u16string str;
        for (int j = 0; pText != nullptr && j < pText->GetLength(); ++j)
            str.push_back(pText->GetCharAt(j));
        arr.push_back(str);
    }
    return arr;
}

// Every table of the block goes into the table's cells from its current cell.
void PasteObjectsIntoTable(CQLDoc& doc, CRichTextObj* pContainer, CTableCollect* pTable, const uint8_t* pData,
                           size_t nSize)
{
    std::vector<CDrawableObj*> arrObjects;
    if (!ReadClipboardObjectBlock(pData, nSize, &doc, pContainer, &arrObjects)) {
        if (pTable->GetRowCount() != kTableFuzzRows || pTable->GetColumnCount() != kTableFuzzColumns)
            __builtin_trap();
        return;
    }
    for (CDrawableObj* pObject : arrObjects) {
        if (auto* pPasted = dynamic_cast<CTableCollect*>(pObject))
            (void)pTable->PasteTableIntoTable(pPasted);
        DestroyDrawableObject(pObject);
    }
}

void PasteIntoTable(CQLDoc& doc, CRichTextObj* pContainer, BOOL bText, const uint8_t* pData, size_t nSize)
{
    CJournalPause pause(&doc);
    CTableCollect* pTable = NewFuzzTable(doc);
    if (pTable == nullptr)
        return;
    for (int i = 0; i < pTable->GetCellCount(); ++i) {
        const WCHAR szName[2] = {static_cast<WCHAR>(u'a' + i), 0};
        pTable->GetCell(i)->InsertText(szName, 1);
    }
    pTable->RecalcLayout();
    if (bText) {
        pTable->SelectRange(0, kTableFuzzColumns + 1);
        const std::vector<std::u16string> before = CellTexts(*pTable);
        int nCause = 0;
        if (!pTable->PasteIntoSelectedCells(pData, nSize, &nCause) && CellTexts(*pTable) != before)
            __builtin_trap();  // a refused block must leave every cell as it was
    } else {
        PasteObjectsIntoTable(doc, pContainer, pTable, pData, nSize);
    }
    pTable->RecalcLayout();
    CheckFuzzTable(pTable);
    DestroyDrawableObject(pTable);
}

} // namespace clipboard_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareClipboardFuzzContainer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 2 || nSize > std::numeric_limits<UINT>::max())
        return 0;
    CRichTextObj* pContainer = PrepareClipboardFuzzContainer();
    if (pContainer == nullptr)
        return 0;
    CQLDoc& doc = GetClipboardFuzzDocument();
    const BOOL bText = (pData[0] & 1) == kClipboardFuzzText;
    if ((pData[0] & kClipboardFuzzIntoTable) != 0) {
        clipboard_fuzz::PasteIntoTable(doc, pContainer, bText, pData + 1, nSize - 1);
        return 0;
    }
    if (bText) {
        (void)CheckClipboardTextBlock(pData + 1, nSize - 1, &doc);
        return 0;
    }
    std::vector<CDrawableObj*> arrObjects;
    if (ReadClipboardObjectBlock(pData + 1, nSize - 1, &doc, pContainer, &arrObjects)) {
        for (CDrawableObj* pObject : arrObjects)
            DestroyDrawableObject(pObject);
    }
    return 0;
}
