// Writes the seed corpus of the formula records' fuzz target into the folder given: the
// nested arrows of the sample's slide of light paths and the bracket, fraction, line and connector
// families in each of the three forms.

#include <cstdio>
#include <string>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/FormulaFuzzTree.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeFormulaSeeds <folder>\n");
        return 2;
    }
    PrepareTextFuzzEnvironment();
    const std::string strFolder = argv[1];
    CQLDoc doc;
    CMulTextObj* pSlot = BuildFormulaFuzzTree(doc);
    if (pSlot == nullptr)
        return 1;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        (void)pSlot->Save(ar);
        ar.Close();
        WriteTextSeed(strFolder, "archive", kFormulaFuzzArchive, BytesOf(file));
    }
    {
        CTempMemEasyFile file;
        (void)pSlot->SaveToStream(&file);
        WriteTextSeed(strFolder, "stream", kFormulaFuzzStream, BytesOf(*file.GetMemFile()));
    }
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        const LONG range[2] = {0, pSlot->GetLength()};
        pSlot->SendObjectMessage(kMsgTextCopy, reinterpret_cast<WPARAM>(&ar), reinterpret_cast<LPARAM>(range));
        ar.Close();
        WriteTextSeed(strFolder, "paste", kFormulaFuzzPaste, BytesOf(file));
    }
    DestroyDrawableObject(pSlot);
    return 0;
}
