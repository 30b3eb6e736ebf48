#pragma once
// The integral templates (types 31501 to 31521): single, double, triple and contour integral
// signs without limits, with limits centred above and below the sign, or with limits as scripts
// at its right. The sign is one character of "TVL Math" at one and a half times the text size.

#include "formula/OperatorEqu.h"

class CIntegralEqu : public COperatorEqu {
    DECLARE_DYNAMIC(CIntegralEqu)

public:
    enum class Variant { NoLimits, CentredLimits, ScriptLimits, CentredLower, ScriptLower };

    int GetMember() const { return m_nMember; }
    Variant GetVariant() const;

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;

protected:
    explicit CIntegralEqu(int nMember);

    WCHAR GetSignChar() const override;
    void MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew) override;
    std::int64_t SignCellLeft() const override;

private:
    // The centre of the sign column for a template whose left edge is nLeft.
    std::int64_t ColumnCentre(const Box& I, std::int64_t nLeft) const;
    std::int64_t CentredColumnWidth(const Box& Lo, const Box& Up) const;

    // 1 to 21.
    int m_nMember;
};

#define LUMORA_INTEGRAL_EQU(number, typeId)                                                   \
    class CIntegralEqu##number : public CIntegralEqu {                                        \
        DECLARE_DYNCREATE(CIntegralEqu##number)                                               \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CIntegralEqu##number() : CIntegralEqu(typeId - 31500) {}                              \
    };

LUMORA_INTEGRAL_EQU(01, 31501)
LUMORA_INTEGRAL_EQU(02, 31502)
LUMORA_INTEGRAL_EQU(03, 31503)
LUMORA_INTEGRAL_EQU(04, 31504)
LUMORA_INTEGRAL_EQU(05, 31505)
LUMORA_INTEGRAL_EQU(06, 31506)
LUMORA_INTEGRAL_EQU(07, 31507)
LUMORA_INTEGRAL_EQU(08, 31508)
LUMORA_INTEGRAL_EQU(09, 31509)
LUMORA_INTEGRAL_EQU(10, 31510)
LUMORA_INTEGRAL_EQU(11, 31511)
LUMORA_INTEGRAL_EQU(12, 31512)
LUMORA_INTEGRAL_EQU(13, 31513)
LUMORA_INTEGRAL_EQU(14, 31514)
LUMORA_INTEGRAL_EQU(15, 31515)
LUMORA_INTEGRAL_EQU(16, 31516)
LUMORA_INTEGRAL_EQU(17, 31517)
LUMORA_INTEGRAL_EQU(18, 31518)
LUMORA_INTEGRAL_EQU(19, 31519)
LUMORA_INTEGRAL_EQU(20, 31520)
LUMORA_INTEGRAL_EQU(21, 31521)

#undef LUMORA_INTEGRAL_EQU
