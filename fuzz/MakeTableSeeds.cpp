// Writes the seed corpus of the table reader's fuzz target into the folder given: a table with
// a merged block, a split cell and text in its cells, in its archive, stream and raw-state
// forms, and a copied block of it as the clipboard holds it.

#include <cstdio>
#include <string>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/TableFuzzSupport.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"

namespace {

void TypeInto(CTableCell* pCell, const std::u16string& str)
{
    for (char16_t ch : str)
        pCell->OnChar(ch);
}

std::vector<BYTE> ArchiveForm(CTableCollect* pTable)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    (void)pTable->Save(ar);
    ar.Close();
    return BytesOf(file);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeTableSeeds <folder>\n");
        return 2;
    }
    PrepareTextFuzzEnvironment();
    const std::string strFolder = argv[1];
    CQLDoc doc;
    CTableCollect* pTable = NewFuzzTable(doc);
    if (pTable == nullptr)
        return 1;
    pTable->MergeBlock(0, 0, 1);
    pTable->RebuildMergeLinks();
    (void)pTable->SplitCell(8, 2, 1);
    TypeInto(pTable->GetCell(0), u"合并 merged");
    TypeInto(pTable->GetCell(pTable->GetCellCount() - 1), u"12.5\r\u4E2D\u6587");
    pTable->RemeasureAllCells();
    pTable->RecalcLayout();
    WriteTextSeed(strFolder, "archive", kTableFuzzArchive, ArchiveForm(pTable));
    {
        CTempMemEasyFile file;
        (void)pTable->SaveToStream(&file);
        WriteTextSeed(strFolder, "stream", kTableFuzzStream, BytesOf(*file.GetMemFile()));
    }
    {
        CTempMemEasyFile file;
        pTable->WriteState(&file);
        WriteTextSeed(strFolder, "state", kTableFuzzState, BytesOf(*file.GetMemFile()));
    }
    // A block of two rows cuts the merged heading: the copy holds it clipped to the block.
    pTable->SelectRange(1, 4);
    WriteTextSeed(strFolder, "clipboard", kTableFuzzClipboard, ArchiveForm(pTable));
    DestroyDrawableObject(pTable);
    return 0;
}
