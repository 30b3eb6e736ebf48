#pragma once
// A value that is either a constant or follows a variable element of the board: the variable's
// object id (-1 for a constant), the value, and the variable's handle once resolved. Stored as
// 12 bytes, the value first and the id second; an array as an int32 count and its records.

#include <vector>

#include "platform/base/WinTypes.h"

class CEasyFile;
class CPgBase;
class CPgCollect;

constexpr UINT kPgVarValRecordSize = 12;

class CPgVarVal {
public:
    CPgVarVal() = default;
    explicit CPgVarVal(double dValue) : m_dValue(dValue) {}

    double GetValue() const { return m_dValue; }
    LONG GetVarId() const { return m_nVarId; }
    CPgBase* GetVar() const { return m_pVar; }
    BOOL IsConstant() const { return m_nVarId == -1 ? TRUE : FALSE; }
    // The variable when one is given, else the value as a constant.
    void Set(CPgBase* pVar, double dValue);
    // The variable's current value copied in; FALSE for a constant or a variable not found.
    BOOL Refresh();
    // The variable found again on the board by its id; TRUE for a constant.
    BOOL Reattach(const CPgCollect* pBoard);
    BOOL DependsOn(LONG nId) const;

    void Write(CEasyFile* pFile) const;
    void Read(CEasyFile* pFile);

private:
    LONG m_nVarId = -1;
    double m_dValue = 0.0;
    CPgBase* m_pVar = nullptr;   // link: a variable element of the same board
};

class CPgVarArray {
public:
    std::vector<CPgVarVal>& Values() { return m_arrValues; }
    const std::vector<CPgVarVal>& Values() const { return m_arrValues; }
    int GetSize() const { return static_cast<int>(m_arrValues.size()); }
    // n values: each element's, then 0.0 beyond the size; returns n.
    int GetValues(double* pOut, int n) const;
    BOOL DependsOn(LONG nId) const;
    void RefreshAll();
    // TRUE when every variable was found again.
    BOOL ReattachAll(const CPgCollect* pBoard);
    void Write(CEasyFile* pFile) const;
    // A stored count beyond the bytes left throws before anything is allocated.
    void Read(CEasyFile* pFile);

private:
    std::vector<CPgVarVal> m_arrValues;
};

// The value of a variable element, read by CPgVarVal::Refresh: by default the variable is
// recomputed and its value read; tests may put a site of their own in its place.
class CPgVariableValueSite {
public:
    virtual ~CPgVariableValueSite() = default;
    virtual BOOL GetVariableValue(CPgBase* pVar, double* pValue);
};
CPgVariableValueSite* GetPgVariableValueSite();
void SetPgVariableValueSite(CPgVariableValueSite* pSite);
