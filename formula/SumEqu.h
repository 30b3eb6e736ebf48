#pragma once
// The sum templates (types 31401 to 31405): a summation sign of the "Symbol" face without
// limits, with a lower limit or with both, centred under and over the sign or at its right.
// The limit gaps follow from the sign font's own metrics.

#include "formula/OperatorEqu.h"

class CSumEqu : public COperatorEqu {
    DECLARE_DYNAMIC(CSumEqu)

public:
    int GetMember() const { return m_nMember; }

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;

protected:
    explicit CSumEqu(int nMember);

    WCHAR GetSignChar() const override;
    bool IsEightBitSign() const override { return true; }
    void MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew) override;
    std::int64_t SignCellLeft() const override;

private:
    std::int64_t ColumnCentre(const Box& I, std::int64_t nLeft) const;

    // 1 to 5.
    int m_nMember;
};

#define LUMORA_SUM_EQU(number, typeId)                                                        \
    class CSumEqu##number : public CSumEqu {                                                  \
        DECLARE_DYNCREATE(CSumEqu##number)                                                    \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CSumEqu##number() : CSumEqu(typeId - 31400) {}                                        \
    };

LUMORA_SUM_EQU(01, 31401)
LUMORA_SUM_EQU(02, 31402)
LUMORA_SUM_EQU(03, 31403)
LUMORA_SUM_EQU(04, 31404)
LUMORA_SUM_EQU(05, 31405)

#undef LUMORA_SUM_EQU
