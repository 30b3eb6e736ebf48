#pragma once
// What the three kinds of button on a board share: the push-button face that shows their name,
// the name as caption, no styles of a figure, and their own part after the base record in
// every stream form (document, copy, undo and redo).

#include "Pg/shapes/PgFaceText.h"

struct ANIBTNPARAM;

// The caption the buttons and tracks give the dialog library's animation-button sheet.
constexpr char kPgButtonSheetCaption[] = "asdf";

class CPgButtonFaceIF : public CPgFaceIF {
    DECLARE_DYNAMIC(CPgButtonFaceIF)

public:
    virtual void GetName(CString& strOut) const = 0;
    void GetFaceText(CString& strOut) const override { GetName(strOut); }
    void GetCaption(CString& strOut) const override { GetName(strOut); }
    int GetFamilyId() const override { return GetTypeId(); }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanHighlight() const override { return FALSE; }
    void Recompute() override { RecomputeBoundRect(); }

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    // The button's own part; bDocument while a document record is read.
    virtual void WriteButtonRecord(CEasyFile* pFile) const = 0;
    virtual void ReadButtonRecord(CEasyFile* pFile, BOOL bDocument) = 0;
    // The label part of the sheet's record, and the name in both name fields.
    void FillSheetName(ANIBTNPARAM* pParam);

private:
    void AfterRead();
};
