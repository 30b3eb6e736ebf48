#pragma once
// What the text and note readers' fuzz targets and their seed makers share: the setup both
// readers need, the bytes a stored record leaves in its file and the seed files, which hold the
// form byte first and then the record's bytes.

#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

class CMemFile;
class CTempMemEasyFile;
class CTextEditObj;

// The common fuzz setup and the installed font faces the texts are laid out with.
void PrepareTextFuzzEnvironment();
// The bytes the file holds, from its start.
std::vector<BYTE> BytesOf(CMemFile& file);
// Writes the seed strName into the folder: the form byte, then the bytes.
void WriteTextSeed(const std::string& strFolder, const std::string& strName, BYTE byForm, const std::vector<BYTE>& bytes);
// Fills the stream file with the bytes and rewinds it, ready for a stream reader.
void FillStreamFile(CTempMemEasyFile& file, const BYTE* pData, UINT nSize);
// Stops the run unless the text's rows cover it exactly.
void CheckRowsCoverText(CTextEditObj* pText);
