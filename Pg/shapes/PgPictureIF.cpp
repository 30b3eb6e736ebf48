/*
 * Keeps a picture as a rectangle plus a reference to an image file. Creation stores the path
 * first, measures the image, shrinks it to the page's usable width and lays out the four corners;
 * the end of the placing click repeats the measuring at the clicked point. Stream, copy and undo
 * records hold the rectangle's data followed by the picture reference, so each reader must take
 * them in that order. The archive pair handles the reference alone.
 */
#include "Pg/shapes/PgPictureIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgRounding.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "framework/PageSetupInfo.h"
#include "framework/PasteFormatQuery.h"
#include "framework/UndoRedo.h"
#include "graphics/ImageRoutines.h"
#include "graphics/PictureRef.h"
#include "mathkit/GeoMath.h"
#include "mathkit/ViewHitTest.h"

IMPLEMENT_DYNCREATE(CPgPictureIF, CPgRectangleIF)

namespace pg_picture {

constexpr UINT kIdsDisplayName = 35847;
// Library items of this format version or older carry their pictures' files inline.
constexpr int kLastInlineImportVersion = 800;

} // namespace pg_picture

CPgPictureIF::CPgPictureIF() : m_pPicture(std::make_unique<CPictureRef>()) {}

// Defined here, where CPictureRef is a complete type, because the header only declares it and the
// unique_ptr has to delete it.
CPgPictureIF::~CPgPictureIF() = default;

void CPgPictureIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_picture::kIdsDisplayName);
}

CString CPgPictureIF::GetPictureFilePath() const
{
    LPCWSTR pszPath = m_pPicture->GetFilePath();
    return pszPath != nullptr ? CString(pszPath) : CString();
}

BYTE CPgPictureIF::GetTransparency() const
{
    return m_fillStyle.bTransparent;
}

void CPgPictureIF::SetTransparency(BYTE t)
{
    m_fillStyle.bTransparent = t;
}

int CPgPictureIF::GetUsablePageWidth() const
{
    const CDocObject* pObject = GetBoard();
    // The climb starts at the board itself and stops at the first page container; if none is
    // found, the layout is asked for with kind -1.
    while (pObject != nullptr && dynamic_cast<const CDocPageContainer*>(pObject) == nullptr)
        pObject = pObject->GetParent();
    const auto* pContainer = dynamic_cast<const CDocPageContainer*>(pObject);
    CDocumentSite* pDoc = GetDocument();
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    if (pData == nullptr)
        return 0;
    const PAGESETUPINFO* pLayout = pData->GetPageLayout(pContainer != nullptr ? pContainer->GetContainerKind() : -1);
    return pLayout != nullptr ? pLayout->nPrintableWidth : 0;
}

BOOL CPgPictureIF::GetPlacedSize(int* pnWidth, int* pnHeight) const
{
    int w = 0, h = 0;
    LPCWSTR pszPath = m_pPicture->GetFilePath();
    // The outputs are written only on success, so callers that ignore the result set them to 0
    // first and get an empty rectangle.
    if (pszPath == nullptr || !GetImageNaturalSize(pszPath, &w, &h))
        return FALSE;
    const int u = GetUsablePageWidth();
    // The longer side is held to the usable width, so a tall image shrinks too: with u = 1000, an
    // image of 1500 by 3000 gives a factor of 3 and becomes 500 by 1000.
    const int nLonger = std::max(w, h);
    if (u > 0 && u < nLonger) {
        const double dShrink = static_cast<double>(nLonger) / u;
        w = RoundToInt(w / dShrink);
        h = RoundToInt(h / dShrink);
    }
    *pnWidth = w;
    *pnHeight = h;
    return TRUE;
}

// Numbers the corners top-left, top-right, bottom-right, bottom-left, also when w or h is
// negative. The property sheet measures width from vertex 0 to 1 and length from 0 to 3, so the
// order matters.
void CPgPictureIF::SetCorners(int x, int y, int w, int h)
{
    SetVertexPos(0, POINT{std::min(x, x + w), std::min(y, y + h)});
    SetVertexPos(1, POINT{std::max(x, x + w), std::min(y, y + h)});
    SetVertexPos(2, POINT{std::max(x, x + w), std::max(y, y + h)});
    SetVertexPos(3, POINT{std::min(x, x + w), std::max(y, y + h)});
    RecomputeBoundRect();
    ResetRefPoint();
}

void CPgPictureIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgRectangleIF::InitFromParams(pParams);
    m_pPicture->SetFile(static_cast<LPCWSTR>(pParams->pExtra));
    int w = 0, h = 0;
    (void)GetPlacedSize(&w, &h);
    m_lineStyle.byDashType = kDashNone;
    const LineAttr line = m_lineStyle;
    const SFillStyle fill = m_fillStyle;
    SetStyles(&line, &fill);
    SetCorners(0, 0, w, h);
}

int CPgPictureIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    int w = 0, h = 0;
    (void)GetPlacedSize(&w, &h);
    SetCorners(x, y, w, h);
    return 1;
}

int CPgPictureIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (const int nHit = CPgRectangleIF::HitTest(pt, lFirst, lSecond); nHit != kPgHitMiss)
        return nHit;
    // The inherited test found nothing, yet a picture can be grabbed anywhere inside its corners,
    // even when they are turned.
    POINT corners[4];
    GetVertexPositions(corners);
    return SetHitCode(PtInPolygon(pt, corners, 4) ? kPgHitInside : kPgHitMiss);
}

// ---- Records

BOOL CPgPictureIF::Load(CArchive& ar)
{
    m_pPicture->Load(ar);
    return TRUE;
}

BOOL CPgPictureIF::Save(CArchive& ar)
{
    m_pPicture->Save(ar);
    return TRUE;
}

BOOL CPgPictureIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgRectangleIF::LoadFromStream(pFile);
    m_pPicture->LoadFromStream(pFile);
    return bLoaded;
}

BOOL CPgPictureIF::SaveToStream(CEasyFile* pFile)
{
    CPgRectangleIF::SaveToStream(pFile);
    m_pPicture->SaveToStream(pFile);
    return TRUE;
}

void CPgPictureIF::SaveForCopy(CEasyFile* pFile)
{
    CPgRectangleIF::SaveForCopy(pFile);
    m_pPicture->SaveToStream(pFile);
}

void CPgPictureIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgRectangleIF::LoadForPaste(pFile, dwFlags);
    const int nImport = GetImportFormatVersion();
    // The value -1 is tested apart because it would otherwise pass as older than 800. Version 800
    // itself still counts as older, 801 does not.
    const BOOL bOlderLibraryItem = nImport != -1 && nImport <= pg_picture::kLastInlineImportVersion;
    if (bOlderLibraryItem || IsPastingQuintorFormat())
        m_pPicture->LoadLegacyEmbedded(pFile);
    else
        m_pPicture->LoadFromStream(pFile);
}

void CPgPictureIF::SaveUndoState(int nRecordKind)
{
    CPgRectangleIF::SaveUndoState(nRecordKind);
    // Without an undo file only the inherited part runs; RestoreUndoState makes the same check and
    // reads in the same order.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        m_pPicture->SaveToStream(pFile);
}

void CPgPictureIF::SaveRedoState(int nRecordKind)
{
    CPgRectangleIF::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        m_pPicture->SaveToStream(pFile);
}

void CPgPictureIF::RestoreUndoState(int nRecordKind)
{
    CPgRectangleIF::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        m_pPicture->LoadFromStream(pFile);
}

void CPgPictureIF::RestoreRedoState(int nRecordKind)
{
    CPgRectangleIF::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        m_pPicture->LoadFromStream(pFile);
}
