#pragma once
// The chemistry template file "ChemTplt.dat": a signature, the number of templates and a
// directory of 80-byte entries, each giving a template record's version and file offset; the
// record is the element list of a structure. The generator writes it, the ring template reads it.

#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CCDCollect;
class CFile;

constexpr char kChemTemplateSignature[] = "VMQ-CHEMTEMPLATE";
constexpr UINT kChemTemplateSignatureBytes = 64;
constexpr UINT kChemTemplateCountAt = 144;
constexpr UINT kChemTemplateDirectoryAt = 324;
constexpr UINT kChemTemplateEntryBytes = 80;
// The newest template record version the program reads.
constexpr DWORD kChemTemplateNewestVersion = 0x30000;
// The template file's name in the program folder.
constexpr const WCHAR* kChemTemplateFileName = u"ChemTplt.dat";

// The file offset of template nIndex (1-based) with its record version in *pdwVersion; -1 when
// the file is not a template file, is too short, or holds no such template.
LONG FindChemTemplate(CFile* pFile, int nIndex, DWORD* pdwVersion);

enum class ChemTemplateRead { Read, Missing, Newer };
// Template nIndex of the template file read into the empty structure as its element list:
// Missing (nothing added) when the file is not a template file, holds no such template or its
// record does not read whole; Newer when the record's version is above the newest.
ChemTemplateRead ReadChemTemplate(CFile* pFile, int nIndex, CCDCollect* pInto);
// A user's template: the element list from the file's first byte; FALSE (nothing added) when
// it does not read whole.
BOOL ReadChemTemplateList(CFile* pFile, CCDCollect* pInto);

// One template for the writer: its name (kept in the entry's unread bytes, code page 936) and
// its element list as the structure writes it.
struct ChemTemplateRecord {
    CString strName;
    std::vector<BYTE> arrElements;
};

// The whole file: header, directory, then the records one after another.
std::vector<BYTE> BuildChemTemplateFile(const std::vector<ChemTemplateRecord>& arrTemplates);

// The template file beside the program.
CString GetChemTemplateFilePath();
