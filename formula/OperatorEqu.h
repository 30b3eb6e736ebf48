#pragma once
// The base of the big-operator templates (integrals, sums, n-ary operators): an operand slot and
// up to two limit slots beside a sign that is one character of a sign font. The sign's metrics
// and its font's index in the document font table are measured when the template is made and
// when its font height changes, and stored after the formula's record; layout and drawing read
// the stored values and never measure a font.

#include <cstdint>

#include "formula/EquationTemplate.h"

class CDocData;
class CFontInfo;

// Which of the record's two lengths a form writes: eleven values leave limitScale out.
enum class OperatorRecordForm { Eleven, Twelve };

class COperatorEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(COperatorEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    // The fields of the stored record, in its order.
    enum Param {
        kRuleWidth,
        kSideMargin,
        kOperandGap,
        kVerticalMargin,
        kLimitGap,
        kReserved1,
        kUpperLimitGap,
        kLimitScale,
        kSignFontIndex,
        kSignHeight,
        kSignDrop,
        kSignWidth,
        kParamCount
    };

    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    LONG ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    // The sign's font record in the template's own document; null when the index names none.
    CFontInfo* GetSignFont() const;
    int GetLimitSlotCount() const { return m_nLimitSlots; }

protected:
    // nLimitSlots limit slots follow the operand; the forms say how many values each storage
    // form holds.
    COperatorEqu(int nLimitSlots, OperatorRecordForm archiveForm, OperatorRecordForm streamForm);

    LONG OnCreate(LPARAM lParam);

    // The sign as one character of the sign font.
    virtual WCHAR GetSignChar() const = 0;
    // A sign of the symbol face goes out as one 8-bit character.
    virtual bool IsEightBitSign() const { return false; }
    // Measures the sign font for a text font of height h and width w, and stores the sign's
    // metrics and the font's index; base is the record the sign font is made from: the
    // document's "Symbol" default when the template is made (bNew), else the stored sign font.
    virtual void MeasureSign(CDocData* pData, const CFontInfo& base, int h, int w, bool bNew) = 0;
    // The sign cell's left edge in logical units, for the laid-out bounds.
    virtual std::int64_t SignCellLeft() const = 0;

    // The document's data, or null outside a document.
    CDocData* GetDocData() const;

    struct Box {
        std::int64_t l = 0, t = 0, r = 0, b = 0, d = 0;
        std::int64_t W() const { return r - l; }
        std::int64_t H() const { return b - t; }
    };
    Box SlotBox(int nIndex) const;
    // The common measuring step: the operand I and the sign and limit edges U and D give the
    // bounds, the left edge is the variant's.
    void SetOperatorBounds(const Box& I, std::int64_t U, std::int64_t D, std::int64_t nLeft);
    // The common placing step: the operand keeps its size, right at rc.right - sideMargin and its
    // baseline rc.bottom - descent; the operand's new box.
    Box PlaceOperand(RECT rc);
    // Moves the slot keeping its size.
    void PlaceSlotAt(int nIndex, std::int64_t nLeft, std::int64_t nTop);

private:
    void WriteRecord(CArchive& ar, OperatorRecordForm form) const;
    void ReadRecord(CArchive& ar, OperatorRecordForm form);
    void WriteRecord(CEasyFile* pFile, OperatorRecordForm form) const;
    void ReadRecord(CEasyFile* pFile, OperatorRecordForm form);
    void MeasureSignFromDocument();

    int m_nLimitSlots;
    OperatorRecordForm m_archiveForm;
    OperatorRecordForm m_streamForm;
};
