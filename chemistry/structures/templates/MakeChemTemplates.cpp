// Writes the chemistry template file "ChemTplt.dat" from the program's template table, and
// beside it the folder of the chemistry bar's pictures drawn from the same templates.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "chemistry/structures/ChemDrawBitmaps.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"

namespace {

// Opening truncates a file already there, so a failed write does not keep the old content.
bool WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& arrBytes)
{
    FILE* pFile = std::fopen(path.c_str(), "wb");
    if (pFile == nullptr)
        return false;
    const bool bWritten = std::fwrite(arrBytes.data(), 1, arrBytes.size(), pFile) == arrBytes.size();
    // The close comes first in the condition so that it also runs after a short write. Its result
    // counts because buffered bytes may reach the disk only then.
    return std::fclose(pFile) == 0 && bWritten;
}

} // namespace

// Returns 2 for wrong usage, 1 when a step fails and 0 on success. The template file is written
// before the pictures, so a run that ends with 1 may still have left it behind.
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
    // The document lives on the stack and must not delete itself.
    doc.m_bAutoDelete = FALSE;
    if (!doc.GetDocData()->InitNewDocument())
        return 1;
    // Read after the built-in defaults are set above; templates and pictures share this one
    // length.
    const int nBondLength = GetBondDefaults().nBondLineLen;
    const std::vector<BYTE> arrBytes = BuildChemTemplateFileBytes(&doc, nBondLength);
    const std::filesystem::path target(argv[1]);
    if (arrBytes.empty() || !WriteFile(target, arrBytes))
        return 1;
    const std::vector<ChemDrawBitmap> arrBitmaps = DrawChemDrawBitmaps(&doc, nBondLength);
    if (arrBitmaps.empty())
        return 1;
    // With the error code the call does not throw. It is not checked here: a folder that could not
    // be made shows up when a picture in it fails to be written.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path() / std::string(CStringA(kChemBitmapFolder).GetString()), error);
    for (const ChemDrawBitmap& bitmap : arrBitmaps) {
        const std::string strName(CStringA(ChemDrawBitmapFileName(bitmap.nID)).GetString());
        if (!WriteFile(target.parent_path() / strName, bitmap.arrBmp))
            return 1;
    }
    return 0;
}
