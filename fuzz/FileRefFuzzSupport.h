#pragma once
// What the file-reference fuzz target and its seed maker share. An input is one selector byte
// and the bytes of a reference (or of a fill effect record): the selector's bits 0-1 choose the
// form (0 index, 1 inline, 2 entry record), bit 2 the mode (store or name table) and bit 3 a
// fill effect record instead of a bare reference.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"

class CDocData;
class CQLDoc;

constexpr uint8_t kFileRefFormIndex = 0;
constexpr uint8_t kFileRefFormInline = 1;
constexpr uint8_t kFileRefFormEntry = 2;
constexpr uint8_t kFileRefSelectName = 0x04;
constexpr uint8_t kFileRefSelectFillEffect = 0x08;

// The current document of the run, made once: its store holds one picture and its name
// table one name.
class CFileRefFuzzDocument {
public:
    static CFileRefFuzzDocument& Get();
    CFileRefFuzzDocument(const CFileRefFuzzDocument&) = delete;
    CFileRefFuzzDocument& operator=(const CFileRefFuzzDocument&) = delete;

    CDocData* Data() const;
    int PictureIndex() const { return m_nPicture; }
    // The save flags of the selector's form.
    void SetForm(uint8_t bySelector);
    // Drops the entries from nCount on and deletes the copies they made, so that inputs do not
    // pile up files.
    void DropEntriesFrom(INT_PTR nCount);

private:
    CFileRefFuzzDocument();

    CQLDoc* m_pDoc;  // owned for the run
    int m_nPicture = -1;
};

// Writes what the selector names for the document's picture, as a seed: the selector byte first.
std::vector<uint8_t> MakeFileRefSeed(uint8_t bySelector);
