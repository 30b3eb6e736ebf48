#pragma once
// The text of a slide-layer text frame (type 35003): an editable text that can be locked
// against typing, so that the placeholders of a master keep their samples. It also keeps a
// second run list of font indexes, stored with the text and read by nothing.

#include "framework/ILongList.h"
#include "text/TextEditObj.h"

class CXTextEditObj : public CTextEditObj {
    DECLARE_DYNCREATE(CXTextEditObj)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(35003)

public:
    CXTextEditObj() = default;

    int GetBaseTypeId() const override { return kTypeIdBase; }
    int GetClassTypeId() const override { return kTypeId; }

    BOOL IsEditable() const { return m_bEditable != 0; }
    void SetEditable(BOOL bEditable) { m_bEditable = bEditable ? 1 : 0; }
    CILongList& GetSecondFontList() { return m_listSecondFonts; }

    // Records: the text's own record, then the editable flag and the second run list. While
    // the plain form is asked for, only the text's own record is written.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void SetWritePlainRecord(BOOL bPlain) { m_bWritePlain = bPlain; }

    // A locked text swallows typing, pasting and symbol insertion without a word.
    BOOL PreFilterMessage(OBJECTMSG* pMsg) override;
    void ResetEditState() override;

protected:
    LONG OnCreate(LPARAM lParam);
    LONG OnApplyCharFormat(WPARAM wParam, LPARAM lParam);

private:
    static constexpr int kTypeIdBase = 4003;
    [[nodiscard]] BOOL ReadOwnFields(CArchive& ar);
    [[nodiscard]] BOOL GetFormatRange(int* pStart, int* pCount) const;
    void RecordAttributeChange(int nStart, int nCount);

    // 0 locks the text against typing.
    int32_t m_bEditable = 0;
    CILongList m_listSecondFonts{TEXTLIST_FONT};
    BOOL m_bWritePlain = FALSE;
};
