#pragma once
// The base of the editing view's mouse tools. The view holds one current tool and forwards to
// it every mouse, key and character event, typed text and cursor query; the selection tool and
// the creation tool derive from it. Points arrive in logical page units (1/1024 inch) with the
// mouse message's key flags. Every query of the base answers 0 (not handled) and every
// operation does nothing; the class holds no data.

#include "platform/base/Object.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CArchive;
class CDC;

// Key modifiers passed to OnKeyDown and OnKeyUp.
constexpr UINT kToolModifierCtrl = 0x08;
constexpr UINT kToolModifierShift = 0x04;
constexpr UINT kToolModifierAlt = 0x20;

class CObjectTool : public CObject {
    DECLARE_DYNAMIC(CObjectTool)
public:
    CObjectTool() = default;
    ~CObjectTool() override = default;
    CObjectTool(const CObjectTool&) = delete;
    CObjectTool& operator=(const CObjectTool&) = delete;

    void Serialize(CArchive& ar) override;

    virtual int OnLButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    virtual int OnLButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    virtual int OnLButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    virtual int OnMouseMove(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    virtual int OnRButtonDown(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    virtual int OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    // The view never forwards a right double click; the slot keeps the interface's order.
    virtual int OnRButtonDblClk(UINT /*nFlags*/, int /*x*/, int /*y*/) { return 0; }
    // A non-zero answer makes the view repaint and refresh the document's views.
    virtual int OnKeyDown(UINT /*nVirtualKey*/, UINT /*nRepeat*/, UINT /*nModifiers*/) { return 0; }
    virtual int OnKeyUp(UINT /*nVirtualKey*/, UINT /*nRepeat*/, UINT /*nModifiers*/) { return 0; }
    // A double-byte input-method character of 256 or more arrives with its two bytes swapped.
    virtual int OnChar(UINT /*nChar*/) { return 0; }
    virtual int OnChars(const WCHAR* /*pszText*/, int /*nCount*/) { return 0; }
    virtual int OnAnsiText(const char* /*pszText*/, int /*nCount*/) { return 0; }
    // The view calls Activate(FALSE, 0) on the tool it leaves and Activate(TRUE, argument) on
    // the tool it makes current.
    virtual void Activate(BOOL /*bOn*/, int /*nArgument*/) {}
    virtual void Draw(CDC* /*pDC*/, unsigned /*nFlags*/, int /*nArgument*/) {}
    // 0 lets the view show its default cursor.
    virtual int OnSetCursor(POINT* /*pPoint*/) { return 0; }
    // Reached by no caller; they keep their slots in the interface.
    virtual int ReservedQuery(int /*a*/, int /*b*/, int /*c*/) { return 0; }
    virtual void ReservedOperation(WPARAM /*wParam*/, LPARAM /*lParam*/, int /*a*/, int /*b*/) {}
};
