#pragma once
// A straight measuring scale at true size: a filled strip in a turning four-corner frame whose
// upper edge carries numbered centimetre ticks, half-centimetre and millimetre ticks, with the
// numbers in a font that turns with the ruler. Type id 13015, version 0x301 (the label colour).

#include "physics/GPRotatedFrameIF.h"

#include "platform/gdi/FontTypes.h"

constexpr DWORD kRulerVersionWithColour = 0x301;
// Ticks drawn at most per kind, so a damaged spacing never holds the drawing.
constexpr int kRulerMostTicks = 10000;

class CGPRulerIF : public CGPRotatedFrameIF {
    DECLARE_DYNCREATE(CGPRulerIF)
    DECLARE_OBJECT_TYPEID(13015)

public:
    CGPRulerIF();

    void InitFromParams(const PgCreateParams* pParams) override;
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    void EndScale() override { ResetRefPoint(); }
    void EndMove(PgDragRecord* /*pRecord*/) override {}
    void EndReshape(PgDragRecord* pRecord) override { CGPPhysicsIF::EndReshape(pRecord); }
    void EndRotate(PgDragRecord* pRecord) override { CGPPhysicsIF::EndRotate(pRecord); }
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    BOOL LoadFromStream(CEasyFile* pFile) override;
    void RestoreUndoState(int nRecordKind) override { CGPPhysicsIF::RestoreUndoState(nRecordKind); }
    void RestoreRedoState(int nRecordKind) override { CGPPhysicsIF::RestoreRedoState(nRecordKind); }

    const LOGFONTW& GetLabelFont() const { return m_labelFont; }
    COLORREF GetLabelColour() const { return m_crLabel; }
    int GetStartValue() const { return m_nStartValue; }
    void SetStartValue(int nValue) { m_nStartValue = nValue; }
    int GetTickSpacing() const { return m_nTickSpacing; }
    // The numbers the drawing writes, in order (the labels of the numbered ticks).
    std::vector<CString> GetLabelTexts() const;

    static constexpr UINT kBlockSize = 88;
    static constexpr UINT kFontSize = 92;

protected:
    UINT GetLeadingBlockSize() const override { return kBlockSize; }
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;
    void GetAttribRecords(std::vector<GPAttribRecord>* pRecords) override;
    UINT GetStoredRecordsSize(const BYTE* pLeadingBlock) override;
    void WriteOwnTail(CEasyFile* pFile) override;
    void ReadOwnTail(CEasyFile* pFile) override;
    SFillStyle* GetStyleItemFill() override { return &m_background; }
    SIZE GetDefaultSize() const override { return SIZE{9000, 1200}; }
    std::vector<UINT> GetPageCaptions() const override;

private:
    // The layout of one drawing in pixels: the strip, tick lengths and the tick counts.
    struct Scale;
    BOOL GetScale(Scale* pScale) const;
    void DrawTicks(CDC* pDC, const Scale& scale) const;
    void DrawLabels(CDC* pDC, const Scale& scale);
    // Whether a document record of this ruler holds the colour: the version table of the file
    // being read says so, or has no word on the class.
    BOOL StreamHasColour() const;

    BYTE m_byReserved[3] = {};
    int m_nTickSpacing = 1000;
    BYTE m_byReserved2[8] = {};
    double m_dLongTickRatio = 0.3;
    double m_dShortTickRatio = 0.15;
    double m_dLabelHeightRatio = 0.3;
    int m_nStartValue = 0;
    int m_nLeftMargin = 500;
    int m_nRightMargin = 500;
    BYTE m_byReserved3[4] = {};
    LineAttr m_outline;
    LineAttr m_longTickStyle;
    LineAttr m_middleTickStyle;
    LineAttr m_shortTickStyle;
    SFillStyle m_background{kFillSolid, 0, 0, -1};
    LOGFONTW m_labelFont{};
    COLORREF m_crLabel = 0;
    // Set while a document record of version 0x300 is read: it ends after the font.
    BOOL m_bReadingWithoutColour = FALSE;
};
