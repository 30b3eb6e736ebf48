#pragma once
// What a reflected element keeps of its reflection: the mode (0 in a point, 1 in a line), the
// mirror element and the source, each as a stored object id and the handle it resolves to,
// and the 10-byte record of the three. The reflected element places itself from them.

#include "platform/base/WinTypes.h"

class CEasyFile;
class CPgBase;
class CPgCollect;

constexpr UINT kPgMirrorRecordSize = 10;

class CPgMirrorIF {
public:
    virtual ~CPgMirrorIF() = default;

    // Takes the mode from the low 16 bits of the option word, the source (parent 0) and the
    // mirror element (parent 1) from the creation record's parents.
    void InitMirror(LONG nOption, void* pParents);
    int GetMirrorMode() const { return m_wMode; }
    CPgBase* GetMirrorSource() const { return m_pSource; }
    CPgBase* GetMirrorElement() const { return m_pMirror; }
    // TRUE when the id is a parent's, or a parent is built on it.
    BOOL MirrorDependsOn(LONG nId) const;
    // Finds both parents on the board by their stored ids; FALSE when one is missing.
    BOOL ResolveMirrorParents(const CPgCollect* pBoard);

    void WriteMirrorRecord(CEasyFile* pFile) const;
    void ReadMirrorRecord(CEasyFile* pFile);

private:
    WORD m_wMode = 0;
    LONG m_nMirrorId = -1;
    CPgBase* m_pMirror = nullptr;   // link: an element of the same board
    LONG m_nSourceId = -1;
    CPgBase* m_pSource = nullptr;   // link: an element of the same board
};
