#pragma once
// The n-ary operator templates (types 31901 to 31920): the product, coproduct, intersection and
// union signs, each without limits, with limits centred under and over the sign, or with
// scripts at its right. The sign is one character of "TVL Math" at one and a half times the
// text size, its middle on the middle of the text font's height.

#include "formula/OperatorEqu.h"

class CMultipleEqu : public COperatorEqu {
    DECLARE_DYNAMIC(CMultipleEqu)

public:
    enum class Arrangement { NoLimits, CentredLower, CentredBoth, ScriptLower, ScriptBoth };

    int GetMember() const { return m_nMember; }
    Arrangement GetArrangement() const;

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;

protected:
    explicit CMultipleEqu(int nMember);

    WCHAR GetSignChar() const override;
    void MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew) override;
    std::int64_t SignCellLeft() const override;

private:
    // Where the placement puts the lower limit's top, for the template's baseline Y.
    std::int64_t LowerLimitTop(std::int64_t Y) const;
    void MeasureNoLimits(const Box& O);

    // 1 to 20.
    int m_nMember;
};

#define LUMORA_MULTIPLE_EQU(number, typeId)                                                   \
    class CMultipleEqu##number : public CMultipleEqu {                                        \
        DECLARE_DYNCREATE(CMultipleEqu##number)                                               \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CMultipleEqu##number() : CMultipleEqu(typeId - 31900) {}                              \
    };

LUMORA_MULTIPLE_EQU(01, 31901)
LUMORA_MULTIPLE_EQU(02, 31902)
LUMORA_MULTIPLE_EQU(03, 31903)
LUMORA_MULTIPLE_EQU(04, 31904)
LUMORA_MULTIPLE_EQU(05, 31905)
LUMORA_MULTIPLE_EQU(06, 31906)
LUMORA_MULTIPLE_EQU(07, 31907)
LUMORA_MULTIPLE_EQU(08, 31908)
LUMORA_MULTIPLE_EQU(09, 31909)
LUMORA_MULTIPLE_EQU(10, 31910)
LUMORA_MULTIPLE_EQU(11, 31911)
LUMORA_MULTIPLE_EQU(12, 31912)
LUMORA_MULTIPLE_EQU(13, 31913)
LUMORA_MULTIPLE_EQU(14, 31914)
LUMORA_MULTIPLE_EQU(15, 31915)
LUMORA_MULTIPLE_EQU(16, 31916)
LUMORA_MULTIPLE_EQU(17, 31917)
LUMORA_MULTIPLE_EQU(18, 31918)
LUMORA_MULTIPLE_EQU(19, 31919)
LUMORA_MULTIPLE_EQU(20, 31920)

#undef LUMORA_MULTIPLE_EQU
