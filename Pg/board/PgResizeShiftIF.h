#pragma once
// What a scaled element keeps of its scaling: the transformation parent (a vector in mode 1,
// where the element is scaled about its own centre and then translated by the vector; in any
// other mode the point it is scaled about), the source, the ratio (a constant or a variable)
// and the mode byte. Its record is 21 bytes: parent id, source id, mode byte, ratio value,
// ratio variable id.

#include "Pg/board/PgParentLink.h"
// FIXME: the board reaches the variables' value record; needs a variable-value interface the board declares (what a dependent point or transform reads of a variable).
#include "Pg/shapes/PgVarVal.h"
#include "platform/base/WinTypes.h"

struct ANIBTNPARAM;
class CEasyFile;
class CPgBase;
class CPgCollect;
class CPgInterface;
struct PgCreateParams;

constexpr UINT kPgResizeRecordSize = 21;
// Scaled about its own centre and translated by a vector.
constexpr BYTE kPgResizeByVector = 1;

class CPgInterface;

// The element scaled by |ratio| about the centre of its bounds (its own scale operations, from
// the bounds to the bounds grown by the ratio from their top left) and then moved by the vector
// (document units): the mode-1 image of a scaled element, worked on a scratch copy.
void PgScaleThenShift(CPgInterface* pElement, double dRatio, const int* pVector);

class CPgResizeShiftIF {
public:
    virtual ~CPgResizeShiftIF() = default;

    // The source (parent 0) and the vector or centre (parent 1) from the record's transform
    // parents (else its parents), the ratio from its variable value and the mode from its mode
    // byte; a null record changes nothing.
    void InitResize(const PgCreateParams* pParams);
    CPgBase* GetResizeSource() const { return m_source.pHandle; }
    // The vector in mode 1, the scaling centre in any other mode.
    CPgBase* GetResizeParent() const { return m_parent.pHandle; }
    // A parent chosen on the parameter sheet: its handle and its id.
    void SetResizeParent(CPgBase* pParent) { m_parent.Set(pParent); }
    BYTE GetResizeMode() const { return m_byMode; }
    BOOL IsShiftedByVector() const { return m_byMode == kPgResizeByVector ? TRUE : FALSE; }
    CPgVarVal& Ratio() { return m_ratio; }
    const CPgVarVal& Ratio() const { return m_ratio; }
    void RefreshRatio() { (void)m_ratio.Refresh(); }
    BOOL ResizeDependsOn(LONG nId) const;
    // The parameter sheet's part: kind 15, the ratio's value and variable; in mode 1 kind 13
    // and the vector as well.
    void FillResizeSheet(ANIBTNPARAM* pRecord) const;
    // The ratio the sheet set (its variable when one is given, else its value) and, for kind
    // 13, the vector, with its id read from its handle at once.
    void ApplyResizeSheet(const ANIBTNPARAM* pRecord);
    // Both parents found on the board by their stored ids and the ratio's variable again;
    // FALSE when one is missing.
    BOOL ResolveResizeParents(const CPgCollect* pBoard);

    void WriteResizeRecord(CEasyFile* pFile) const;
    void ReadResizeRecord(CEasyFile* pFile);

private:
    PgParentLink m_parent;
    PgParentLink m_source;
    CPgVarVal m_ratio;
    BYTE m_byMode = 0;
};
