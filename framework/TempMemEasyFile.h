#pragma once
// A CEasyFile over a memory file taken from g_memFilePool: a scratch stream for clipboard
// data, undo records and text fragments. It always starts empty; its file cannot be replaced.

#include "framework/EasyFile.h"

class CMemFile;

class CTempMemEasyFile : public CEasyFile {
public:
    CTempMemEasyFile();
    // Gives the memory file back to the pool, rewound and emptied.
    ~CTempMemEasyFile() override;

    // Throws CNotSupportedException once construction is complete.
    void Attach(CFile* pFile) override;
    // Always throws CNotSupportedException.
    void Detach() override;

    CMemFile* GetMemFile() const { return m_pMemFile; }

private:
    CMemFile* m_pMemFile = nullptr;   // pooled: released, never deleted
    BOOL m_bLocked = FALSE;
};
