#pragma once
// A picture on a board: a rectangle whose four corners are points of the board, showing an
// image file of the document's embedded-file store stretched and turned into them. It is placed
// by one click at the image's natural size (held within the page's usable width); a GIF plays
// its frames only while a show runs. The frame line is off at creation; the fill is never
// painted, and its transparency byte holds the picture's transparency. Type id 11020.

#include <memory>

#include "Pg/PgElementSites.h"
#include "Pg/shapes/PgRectangleIF.h"

class CPictureRef;

class CPgPictureIF : public CPgRectangleIF, public CPgPictureSite {
    DECLARE_DYNCREATE(CPgPictureIF)
    DECLARE_OBJECT_TYPEID(11020)

public:
    CPgPictureIF();
    ~CPgPictureIF() override;
    CPgPictureIF(const CPgPictureIF&) = delete;
    CPgPictureIF& operator=(const CPgPictureIF&) = delete;

    // The creation record's first parameter is the image's path.
    void InitFromParams(const PgCreateParams* pParams) override;
    void GetDisplayName(CString& strOut) const override;
    int OnCreateStart(int /*x*/, int /*y*/, UINT /*nFlags*/) override { return 1; }
    int OnCreateDrag(int /*x*/, int /*y*/, UINT /*nFlags*/) override { return 1; }
    // The natural size with the top-left corner at the release point.
    int OnCreateEnd(int x, int y, UINT nFlags) override;
    int ShowProperties(int x, int y, UINT nFlags) override;
    int HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;

    // The archive form holds only the picture reference.
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    // The image file itself comes inside the stream for an older library item and for the
    // other product's formats; else the reference to the store.
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- CPgPictureSite
    CString GetPictureFilePath() const override;

    CPictureRef& GetPictureRef() { return *m_pPicture; }
    // The transparency t (0 opaque ... 255 invisible) kept in the fill's transparency byte.
    BYTE GetTransparency() const;
    void SetTransparency(BYTE t);
    // The natural size of the image held within the page's usable width; FALSE when the file
    // cannot be read.
    BOOL GetPlacedSize(int* pnWidth, int* pnHeight) const;
    // The usable width of the board's page (page width without its margins); 0 when the board
    // stands on no page.
    int GetUsablePageWidth() const;

private:
    void SetCorners(int x, int y, int w, int h);
    // The polygon's edges drawn with the fill held at none.
    void DrawFrame(CDC* pDC, CUnitMapper* pMapper, int nFlags);

    std::unique_ptr<CPictureRef> m_pPicture;
};

// The image of a picture drawn into a polygon's four corners (document units), turned by the
// source picture's rotation less the extra angle (1/100 degree), at the polygon's own
// transparency; then the polygon's frame. Rotated, translated and scaled copies of a picture
// draw with it.
void DrawPictureInPolygon(CPgPolygonIFBase* pPolygon, LPCWSTR pszPath, CDC* pDC, CUnitMapper* pMapper, int nFlags,
                          const POINT* pCorners, const RECT& rcBound, int nExtraAngle, const CPgPictureIF* pSource);
