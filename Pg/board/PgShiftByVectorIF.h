#pragma once
// What a shifted element keeps of its translation: the vector and the source, each as a
// stored object id and the handle it resolves to. Its record is 8 bytes: vector id, source id.

#include "platform/base/WinTypes.h"

struct ANIBTNPARAM;
class CEasyFile;
class CPgBase;
class CPgCollect;
struct PgCreateParams;

constexpr UINT kPgShiftRecordSize = 8;

class CPgShiftByVectorIF {
public:
    virtual ~CPgShiftByVectorIF() = default;

    // The source (parent 0) and the vector (parent 1) from the record's transform parents
    // (else its parents); a null record changes nothing.
    void InitShift(const PgCreateParams* pParams);
    CPgBase* GetShiftSource() const { return m_pSource; }
    CPgBase* GetShiftVector() const { return m_pVector; }
    // A vector chosen on the parameter sheet: its handle and its id.
    void SetShiftVector(CPgBase* pVector);
    // The vector's displacement in document units; FALSE (and no offset) without a vector.
    BOOL GetShiftDelta(int* pDelta) const;
    BOOL ShiftDependsOn(LONG nId) const;
    // The parameter sheet's part: kind 12 and the vector.
    void FillShiftSheet(ANIBTNPARAM* pRecord) const;
    // The vector the sheet chose, with its id read from its handle at once.
    void ApplyShiftSheet(const ANIBTNPARAM* pRecord);
    // Both parents found on the board by their stored ids; FALSE when one is missing.
    BOOL ResolveShiftParents(const CPgCollect* pBoard);

    void WriteShiftRecord(CEasyFile* pFile) const;
    void ReadShiftRecord(CEasyFile* pFile);

private:
    LONG m_nVectorId = -1;
    CPgBase* m_pVector = nullptr;   // link: a vector of the same board
    LONG m_nSourceId = -1;
    CPgBase* m_pSource = nullptr;   // link: an element of the same board
};
