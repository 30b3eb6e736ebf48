// Writes the seed corpus of the chemical structure readers' fuzz target into the folder
// given: the structures of the sample's chemistry slide in every form the target reads, each
// file the form byte, the journal kind byte, then the record.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "chemistry/structures/CDCollect.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/StructureFuzzSupport.h"
#include "platform/base/MemFile.h"

namespace {

// One structure object is built once and saved again and again, each result ending in WriteSeed,
// which puts the two lead bytes before the record. The first three forms are written to files made
// here. The undo and redo saves take no file argument, so their records are read from the one
// EmptyStateFile hands back. The structure is destroyed after the last seed.
void WriteSeed(const std::string& strFolder, const std::string& strName, BYTE byForm, BYTE byKind,
               const std::vector<BYTE>& bytes)
{
    std::ofstream out(strFolder + "/" + strName, std::ios::binary);
    out.put(static_cast<char>(byForm));
    out.put(static_cast<char>(byKind));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> MemoryBytes(CMemFile& memory)
{
    std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
    // Writing left the position at the end, so without the seek the read would find nothing.
    memory.SeekToBegin();
    if (!bytes.empty())
        memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeStructureSeeds <folder>\n");
        return 2;
    }
    const std::string strFolder = argv[1];
    CCDCollect* pStructure = NewSeededStructure();
    if (pStructure == nullptr)
        return 1;
    {
        CTempMemEasyFile file;
        if (!pStructure->SaveToStream(&file))
            return 1;
        // The three forms outside the journal have no kind, so their second byte is 0.
        WriteSeed(strFolder, "stream", kStructureFuzzStream, 0, FileBytes(&file));
    }
    {
        CMemFile memory;
        CEasyFile file(&memory);
        pStructure->WriteState(&file);
        WriteSeed(strFolder, "clipboard", kStructureFuzzClipboard, 0, MemoryBytes(memory));
    }
    {
        CMemFile memory;
        CEasyFile file(&memory);
        pStructure->WriteElementList(&file);
        WriteSeed(strFolder, "elementlist", kStructureFuzzElementList, 0, MemoryBytes(memory));
    }
    for (size_t i = 0; i < std::size(kStructureUndoKinds); ++i) {
        CEasyFile* pFile = EmptyStateFile(kStructureFuzzUndo);
        // EmptyStateFile has to come first in each round, so that the file holds this kind's
        // record alone.
        pStructure->SaveUndoState(kStructureUndoKinds[i]);
        // The name carries the kind's value but the byte carries its index in the array: the
        // second entry is written with byte 1, whatever its value.
        WriteSeed(strFolder, "undo-" + std::to_string(kStructureUndoKinds[i]), kStructureFuzzUndo,
                  static_cast<BYTE>(i), FileBytes(pFile));
    }
    for (size_t i = 0; i < std::size(kStructureRedoKinds); ++i) {
        CEasyFile* pFile = EmptyStateFile(kStructureFuzzRedo);
        pStructure->SaveRedoState(kStructureRedoKinds[i]);
        WriteSeed(strFolder, "redo-" + std::to_string(kStructureRedoKinds[i]), kStructureFuzzRedo,
                  static_cast<BYTE>(i), FileBytes(pFile));
    }
    DestroyDrawableObject(pStructure);
    return 0;
}
