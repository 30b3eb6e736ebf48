/*
 * Prepares the text readers' environment, moves record bytes between memory files, seed files and
 * stream files, and checks a laid-out text by its row counts.
 */
#include "fuzz/TextFuzzSupport.h"

#include <fstream>

#include "framework/TempMemEasyFile.h"
#include "fuzz/FuzzSetup.h"
#include "platform/base/MemFile.h"
#include "text/FontFaceList.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"

void PrepareTextFuzzEnvironment()
{
    PrepareFuzzEnvironment();
    LoadInstalledFontFaces(936, 0);
}

std::vector<BYTE> BytesOf(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void WriteTextSeed(const std::string& strFolder, const std::string& strName, BYTE byForm, const std::vector<BYTE>& bytes)
{
    std::ofstream out(strFolder + "/" + strName, std::ios::binary);
    out.put(static_cast<char>(byForm));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void FillStreamFile(CTempMemEasyFile& file, const BYTE* pData, UINT nSize)
{
    // An empty record skips the write, whose pointer may then be null; the rewind still runs.
    if (nSize > 0)
        file.GetMemFile()->Write(pData, nSize);
    file.GetMemFile()->SeekToBegin();
}

void CheckRowsCoverText(CTextEditObj* pText)
{
    // Rows holding 5 and 3 characters need a text length of 8; a text without rows must have
    // length 0.
    int nSum = 0;
    for (int i = 0; i < pText->GetRowCount(); ++i)
        nSum += pText->GetRow(i)->GetCount();
    if (nSum != pText->GetLength())
        __builtin_trap();
}
