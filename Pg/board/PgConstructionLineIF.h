#pragma once
// The base of the constructed lines that own points of their own (hidden carrier points, points
// on a circle, touching points): the records write the line, the class's own fields and then
// every own point's handle record, and the journals rebuild the own points when an undone
// delete or a redone insert brings the element back. It is not an element class itself.

#include "Pg/board/PgLineIFBase.h"

// The record kind of the document and copy streams, beside the journal kinds 9, 10 and 11.
constexpr int kPgStreamRecordKind = 0;
// The most points a construction owns.
constexpr int kPgMostOwnedPoints = 4;

// Of the first two parents of the record, the one of the point family and the other one; a
// record with fewer parents throws the invalid-argument exception.
void PgSplitPointAndOther(const PgCreateParams* pParams, CPgBase** ppPoint, CPgBase** ppOther);

class CPgConstructionLineIF : public CPgLineIFBase {
    DECLARE_DYNAMIC(CPgConstructionLineIF)

public:
    CPgConstructionLineIF() = default;
    // Each class deletes its own points in its own destructor (DeleteOwnedPoints), while it can
    // still name them.
    ~CPgConstructionLineIF() override = default;
    CPgConstructionLineIF(const CPgConstructionLineIF&) = delete;
    CPgConstructionLineIF& operator=(const CPgConstructionLineIF&) = delete;

    CPgBase* FindSubObjectById(LONG nId) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    struct OwnedPoint {
        CPgBase** ppHandle = nullptr;
        WORD wClass = 0;
    };
    // The own points in record order; their number may depend on the fields just read.
    virtual int GetOwnedPoints(OwnedPoint* pOut) = 0;
    // The class's fields for a record kind: kPgStreamRecordKind, or a journal kind.
    virtual void WriteFields(CEasyFile* pFile, int nRecordKind) const = 0;
    virtual void ReadFields(CEasyFile* pFile, int nRecordKind) = 0;
    // Whether a journal kind carries the class's part at all (9 and 11 redo, 10 and 11 undo).
    virtual BOOL JournalsKind(int nRecordKind, BOOL bRedo) const;
    // After any record was read and the own points restored.
    virtual void AfterRecordRead() {}

    // The line's hit where only its ends are handles (the start only when it says so); a hit on
    // the body is the whole element's (-1).
    int HitTestEnds(POINT pt, BOOL bStartIsHandle);
    // A hit anywhere on the line only selects it (-1); a miss stores and answers 0.
    int HitTestSelectOnly(POINT pt);
    // A new own point of the class, made as a load makes it (no creation record).
    CPgBase* NewOwnedPoint(WORD wClass);
    // A new own point made from a creation record with the given parents and click point.
    CPgBase* NewOwnedPointFrom(WORD wClass, LONG nOption, std::initializer_list<CPgBase*> parents, POINT ptClick);
    // A hidden own free point of radius 0 in edit mode 4, placed by the construction.
    CPgBase* NewHiddenPoint();
    void DeleteOwnedPoints();
    // Each own point finds its own parents again; FALSE when one of them is missing.
    BOOL ResolveOwnedPoints();
    void CreateOwnedPoints();
    static void SetPointPos(CPgBase* pHandle, POINT pt);
    static POINT PosOf(const CPgBase* pHandle);

private:
    void SaveJournal(int nRecordKind, BOOL bRedo);
    void RestoreJournal(int nRecordKind, BOOL bRedo);
};
