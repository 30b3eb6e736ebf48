// Writes the chemistry template file "ChemTplt.dat" from the program's template table.

#include <cstdio>
#include <vector>

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "chemistry/ChemTemplateTable.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"

// Registers the types and sets the drawing defaults first, then builds the file's bytes on a new
// document and writes them to the path given; it returns 2 for wrong arguments and 1 for a
// failure.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ChemTplt.dat\n", argv[0]);
        return 2;
    }
    RegisterObjectTypes();
    DrawingDefaults defaults;
    SetBuiltInDrawingDefaults(defaults, GetBondDefaults());
    CQLDoc doc;
    doc.m_bAutoDelete = FALSE;
    if (!doc.GetDocData()->InitNewDocument())
        return 1;
    const std::vector<BYTE> arrBytes = BuildChemTemplateFileBytes(&doc, GetBondDefaults().nBondLineLen);
    if (arrBytes.empty())
        return 1;
    // Opening truncates an existing file, so this waits until there are bytes to write.
    FILE* pFile = std::fopen(argv[1], "wb");
    if (pFile == nullptr)
        return 1;
    const bool bWritten = std::fwrite(arrBytes.data(), 1, arrBytes.size(), pFile) == arrBytes.size();
    // fclose runs even after a short write, and its result counts because buffered data may fail
    // only then.
    return std::fclose(pFile) == 0 && bWritten ? 0 : 1;
}
