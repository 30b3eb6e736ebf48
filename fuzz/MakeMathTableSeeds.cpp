// Writes the seed corpus of the vertical form's fuzz target into the folder given: the forms
// of the sample deck's slide (a sum, a product, a bracket and a French division and a short
// division), one with a cell typed over and selected, each in the archive, stream and journal
// forms.

#include <cstdio>
#include <string>

#include "app/QLDoc.h"
#include "formula/GPMathTableIF.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/MathTableFuzzForms.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace make_math_table_seeds {

struct SeedForm {
    const char* pszName;
    const char* pszExpression;
    int nBracket;
};
const SeedForm kForms[] = {
    {"sum", "478+356", 1}, {"product", "24*35", 1}, {"bracket", "936/4", 1},
    {"french", "125/7", 0}, {"factors", "84", 1},   {"decimal", "1.25/5", 1},
};

} // namespace make_math_table_seeds

int main(int argc, char** argv)
{
    using namespace make_math_table_seeds;
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeMathTableSeeds <folder>\n");
        return 2;
    }
    PrepareTextFuzzEnvironment();
    const std::string strFolder = argv[1];
    CQLDoc doc;
    for (const SeedForm& seed : kForms) {
        CGPMathTableIF form;
        form.SetDocument(&doc);
        MATHTABLEATTR attr;
        form.GetAttributes(attr);
        SetMathTableExpression(attr, seed.pszExpression);
        attr.ordinaryDivision = seed.nBracket;
        form.ApplyAttributes(attr);
        if (!form.BuildLayout(attr))
            return 1;
        (void)form.BeginDrawing(0, 900, 2900);
        if (seed.nBracket == 0) {
            form.SetSelectedCell(1);
            (void)form.OnChar('9');
        }
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            (void)form.Save(ar);
            ar.Close();
        }
        const std::string strName = seed.pszName;
        WriteTextSeed(strFolder, strName + "-archive", kMathTableFuzzArchive, BytesOf(file));
        CTempMemEasyFile stream;
        (void)form.SaveToStream(&stream);
        WriteTextSeed(strFolder, strName + "-stream", kMathTableFuzzStream, BytesOf(*stream.GetMemFile()));
        CTempMemEasyFile journal;
        form.WriteUndoState(&journal, kMathTableFuzzUndoKind);
        (void)form.SaveToStream(&journal);
        WriteTextSeed(strFolder, strName + "-undo", kMathTableFuzzUndo, BytesOf(*journal.GetMemFile()));
    }
    return 0;
}
