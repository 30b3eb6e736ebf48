// Writes the seed corpus of the chemistry template readers' fuzz target into the folder given:
// a template file in the generated file's layout holding three of the program's templates
// (an amino acid, a ring with its circle, a sugar), asked for by each number, and one of them
// as a user's template file. Each file is the form byte, the number byte, then the file.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/ChemTemplateFile.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "fuzz/ChemTemplateFuzzForms.h"
#include "fuzz/StructureFuzzSupport.h"
#include "platform/base/MemFile.h"

namespace {

void WriteSeed(const std::string& strFolder, const std::string& strName, BYTE byForm, int nIndex,
               const std::vector<BYTE>& bytes)
{
    std::ofstream out(strFolder + "/" + strName, std::ios::binary);
    out.put(static_cast<char>(byForm));
    out.put(static_cast<char>(nIndex + kChemTemplateFuzzIndexBias));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> TemplateList(int nTemplate)
{
    CCDCollect* pStructure = NewEmptyStructure();
    if (pStructure == nullptr || !AddChemTemplate(pStructure, nTemplate, POINT{0, 0}, GetBondDefaults().nBondLineLen))
        return {};
    CMemFile memory;
    {
        CEasyFile file(&memory);
        pStructure->WriteElementList(&file);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    DestroyDrawableObject(pStructure);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeChemTemplateSeeds <folder>\n");
        return 2;
    }
    const std::string strFolder = argv[1];
    (void)StructureFuzzDocument();
    std::vector<ChemTemplateRecord> arrRecords;
    for (const int nTemplate : {1, 50, 211}) {
        ChemTemplateRecord record;
        record.strName = CString(FindChemTemplateDef(nTemplate)->strName.c_str());
        record.arrElements = TemplateList(nTemplate);
        if (record.arrElements.empty())
            return 1;
        arrRecords.push_back(std::move(record));
    }
    const std::vector<BYTE> arrFile = BuildChemTemplateFile(arrRecords);
    for (int nIndex = 1; nIndex <= static_cast<int>(arrRecords.size()); ++nIndex)
        WriteSeed(strFolder, "file-" + std::to_string(nIndex), kChemTemplateFuzzFile, nIndex, arrFile);
    WriteSeed(strFolder, "list", kChemTemplateFuzzList, 0, arrRecords.front().arrElements);
    return 0;
}
