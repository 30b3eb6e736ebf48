#pragma once
// The formula object: the base of the formula templates (type ids 31000 to 34000), each of
// which owns its ordered child slots. Here it holds what creation needs of it; layout, slots
// and caret travel join it with the formula editor.

#include "framework/DrawableObj.h"

class CEquation : public CDrawableObj {
    DECLARE_DYNCREATE(CEquation)
    DECLARE_OBJECT_TYPEID(31000)

public:
    CEquation() = default;
    ~CEquation() override = default;

    // 0 when the record names no document; otherwise binds the formula to it.
    BOOL OnPreCreate(OBJCREATE* pCreate) override;
};
