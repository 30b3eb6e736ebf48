#pragma once
// The formula object: the base of the formula templates (type ids 31000 to 34000), each of
// which owns its ordered child slots. Here it holds what creation needs of it; layout, slots
// and caret travel join it with the formula editor.

#include "framework/DrawableObj.h"

class CDocData;

class CEquation : public CDrawableObj {
    DECLARE_DYNCREATE(CEquation)
    DECLARE_OBJECT_TYPEID(31000)

public:
    CEquation() = default;
    ~CEquation() override = default;

    // 0 when the record names no document; otherwise binds the formula to it and, while that
    // document styles formulas automatically, keeps the document's data.
    BOOL OnPreCreate(OBJCREATE* pCreate) override;

    // The data of the document whose automatic formula style this formula follows; null when
    // the formula was made while that style was off.
    CDocData* GetStyleDocData() const { return m_pStyleDocData; }
    BOOL IsAutoStyled() const { return m_pStyleDocData != nullptr ? TRUE : FALSE; }

private:
    CDocData* m_pStyleDocData = nullptr;   // a link; the document owns its data
};
