#pragma once
// The text frame (type 30100): a rectangle on a page that owns one editable text and shows it
// inside its bounds. It answers the activation message by starting or ending the editing of
// its text (slot 135).
//
// FIXME: this is the part of the frame that notes stand on: its record, its inner text, its
// hit test, its drawing and slot 135. Margins, auto-size, fill and outline, the member
// records of slots 119-122 and the remembered corner come with the text frame itself.

#include "framework/DrawableObj.h"

class CTextEditObj;
class CTextViewSite;

// The frame's hit code for one of its four corner points.
constexpr int kHitFrameCorner = 0xA00000;
// The centre-handle code: the object is moved, never reshaped.
constexpr int kHitCentreHandle = 0x500000;

class CTextRectObj : public CDrawableObj {
    DECLARE_DYNCREATE(CTextRectObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(30100)

public:
    CTextRectObj() = default;
    ~CTextRectObj() override;
    CTextRectObj(const CTextRectObj&) = delete;
    CTextRectObj& operator=(const CTextRectObj&) = delete;

    // The record: the drawable's common record, then whether a text follows, then the text.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void SetBounds(int nLeft, int nTop, int nRight, int nBottom) override;
    // Slot 135: starts (bOn) or ends the editing of the inner text.
    virtual void OpenOrClose(CTextViewSite* pView, BOOL bOn);

    // Made with the frame's document on first use; null without a document.
    CTextEditObj* GetInnerText();
    // The remembered corner index of the last hit, -1 for none.
    int m_nHitCorner = -1;

protected:
    LONG OnActivate(WPARAM wParam, LPARAM lParam);

private:
    void DestroyInnerText();
    CTextEditObj* m_pText = nullptr;   // owned: destroyed with the frame
};
