#pragma once
// A note on a slide (type 35002): a text frame that lies on the page as a small icon and shows
// its text as a frame only while it is being edited. It adds one stored flag, the icon, and
// the switch between the two looks; all text work is the frame's.

#include "text/TextRectObj.h"

// The note icon's bitmap resource.
constexpr UINT kIdbNoteIcon = 468;
constexpr int kNoteIconWidthPixels = 27;
constexpr int kNoteIconHeightPixels = 35;

class CXNoteTextObj : public CTextRectObj {
    DECLARE_DYNCREATE(CXNoteTextObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(35002)

public:
    CXNoteTextObj();

    // The frame's record, then the open flag as 4 bytes; FALSE when either cannot be read.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void OpenOrClose(CTextViewSite* pView, BOOL bOn) override;

    BOOL IsOpen() const { return m_bOpen != 0; }
    // The icon's rectangle in document units: 6 mm by 8 mm at the note's top-left corner.
    RECT GetIconRect() const;
    static SIZE GetIconSize();

private:
    // Non-zero while the note is being edited.
    int32_t m_bOpen = 0;
};
