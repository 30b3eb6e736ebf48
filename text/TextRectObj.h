#pragma once
// The text frame (type 30100): a rectangle on a page that owns one editable text and shows it
// inside its bounds. It answers the activation message by starting or ending the editing of
// its text (slot 135).
//
// FIXME: this is the part of the frame that notes stand on: its record, its inner text, its
// hit test, its drawing and slot 135. Its line style and fill are kept as the raw blocks of
// the record; drawing them, margins in the layout, auto-fit, rotation, the member records of
// slots 119-122 and the version check of the load come with the text frame itself.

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
    CTextRectObj();
    ~CTextRectObj() override;
    CTextRectObj(const CTextRectObj&) = delete;
    CTextRectObj& operator=(const CTextRectObj&) = delete;

    // The record: the drawable's common record, the four corners, the four margins, the raw
    // line style and fill, then the inner text's record in the same form. A failed load
    // destroys the inner text.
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
    // Makes the inner text for the document; frames that hold a text of their own kind say so.
    virtual CDrawableObj* NewInnerText(CDocumentSite* pDoc);
    // Left, right, top, bottom.
    const LONG* GetMargins() const { return m_arrMargins; }

private:
    void DestroyInnerText();
    void WriteFrameFields(CArchive& ar);
    [[nodiscard]] BOOL ReadFrameFields(CArchive& ar);
    BOOL FailLoad();

    static constexpr int kLineStyleBytes = 36;
    static constexpr int kFillWords = 5;
    // Top-left, top-right, bottom-right, bottom-left.
    POINT m_arrCorners[4] = {};
    // Left, right, top, bottom: 2 mm and 1 mm in document units.
    LONG m_arrMargins[4] = {81, 81, 40, 40};
    BYTE m_abyLineStyle[kLineStyleBytes] = {};
    // Type, colour, pattern, next, flag bytes.
    LONG m_arrFill[kFillWords] = {0, 0, 0, -1, 0};
    CTextEditObj* m_pText = nullptr;   // owned: destroyed with the frame
};
