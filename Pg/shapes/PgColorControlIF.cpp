/*
 * Colours one element from the value of a variable. The control keeps links to both and a block of
 * ramp settings; Recompute resolves the links if needed, has a library function turn the value
 * into a colour and writes that colour into the target's style records. The library functions are
 * looked up by name on first use and shared by all controls through the globals below. When one
 * cannot be found, the step that needs it is skipped.
 */
#include "Pg/shapes/PgColorControlIF.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/shapes/PgVarIF.h"
#include "Pg/shapes/QLFill.h"
#include "app/DLLManager.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgColorControlIF, CPgInterface)

namespace pg_color_control {

constexpr UINT kIdsName = 35695;

PgColorFromValueFn g_pfnColor = nullptr;
PgParameterColorDlgFn g_pfnDialog = nullptr;
BOOL g_bBound = FALSE;

void Bind()
{
    if (g_bBound)
        return;
    // Set before the lookup, so a failed attempt is not repeated on each recompute.
    // SetPgColorControlFunctions can clear it again.
    g_bBound = TRUE;
    CDLLManager* pManager = GetDLLManager();
    if (pManager == nullptr)
        return;
    // Only an empty pointer is looked up, so a function put in place by hand survives when the
    // other one is bound from the library.
    if (g_pfnColor == nullptr)
        g_pfnColor = reinterpret_cast<PgColorFromValueFn>(pManager->GetFunction(u"Orvane", "GetColorFromValue"));
    if (g_pfnDialog == nullptr)
        g_pfnDialog =
            reinterpret_cast<PgParameterColorDlgFn>(pManager->GetFunction(u"Orvane", "DLGShowParameterColorDlg"));
}

void ReadDouble(CEasyFile* pFile, double* pValue)
{
    // A short read raises the end-of-file error, so a half-filled number is not used.
    if (pFile->Read(pValue, sizeof(double)) != sizeof(double))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The colour on the element's line and fill, on a polygon's edges, on a fill's painter.
void PaintTarget(CPgInterface* pTarget, COLORREF cr)
{
    pTarget->GetLineStyle()->crColor = cr;
    pTarget->GetFillStyle()->crColor = cr;
    const int nFamily = pTarget->GetFamilyId();
    // The family id decides the static casts below, so an element answering one of these ids must
    // really be of that class. A polygon's edges are elements with line styles of their own, which
    // the target's style does not reach.
    if (nFamily == kPgPolygonFamily || nFamily == kPgFamilyTriangle) {
        auto* pPolygon = static_cast<CPgPolygonIFBase*>(pTarget);
        for (int k = 0; k < pPolygon->GetVertexCount(); ++k)
            pPolygon->GetEdge(k)->GetImpl()->GetLineStyle()->crColor = cr;
    }
    if (nFamily == kPgFillFamily) {
        // A fill may have no painter yet; then only its own styles take the colour.
        if (CQLFill* pPainter = static_cast<CPgFillIF*>(pTarget)->GetPainter()) {
            pPainter->GetFillRecord()->crColor = cr;
            pPainter->GetBorderRecord()->crColor = cr;
        }
    }
}

} // namespace pg_color_control

PgColorFromValueFn GetPgColorFromValue()
{
    pg_color_control::Bind();
    return pg_color_control::g_pfnColor;
}

PgParameterColorDlgFn GetPgParameterColorDlg()
{
    pg_color_control::Bind();
    return pg_color_control::g_pfnDialog;
}

void SetPgColorControlFunctions(PgColorFromValueFn pfnColor, PgParameterColorDlgFn pfnDialog)
{
    pg_color_control::g_pfnColor = pfnColor;
    pg_color_control::g_pfnDialog = pfnDialog;
    // Bound counts as TRUE only when both are given. With a colour function but no dialog, the
    // next getter calls Bind, which keeps the first and looks up the second.
    pg_color_control::g_bBound = pfnColor != nullptr && pfnDialog != nullptr ? TRUE : FALSE;
}

// ---- Records

void CPgColorControlIF::WriteControlRecord(CEasyFile* pFile) const
{
    m_source.Write(pFile);
    m_target.Write(pFile);
    // Four longs and two doubles make up the 32 settings bytes, 4 * 4 + 2 * 8. ReadControlRecord
    // must take the fields in this same order.
    pFile->WriteLong(m_settings.nGrey);
    pFile->WriteLong(m_settings.nReserved1);
    pFile->Write(&m_settings.dFrom, sizeof(double));
    pFile->Write(&m_settings.dTo, sizeof(double));
    pFile->WriteLong(m_settings.nCycle);
    pFile->WriteLong(m_settings.nReserved2);
}

void CPgColorControlIF::ReadControlRecord(CEasyFile* pFile)
{
    using namespace pg_color_control;
    m_source.Read(pFile);
    m_target.Read(pFile);
    // The settings are gathered in a local and assigned at the end, so a record that breaks off
    // among them leaves the old ones whole. The two links have been overwritten by then.
    PARAMCOLOR settings;
    settings.nGrey = pFile->ReadLong();
    settings.nReserved1 = pFile->ReadLong();
    ReadDouble(pFile, &settings.dFrom);
    ReadDouble(pFile, &settings.dTo);
    settings.nCycle = pFile->ReadLong();
    settings.nReserved2 = pFile->ReadLong();
    m_settings = settings;
}

BOOL CPgColorControlIF::LoadFromStream(CEasyFile* pFile)
{
    ReadBaseRecord(pFile);
    ReadControlRecord(pFile);
    return TRUE;
}

BOOL CPgColorControlIF::SaveToStream(CEasyFile* pFile)
{
    WriteBaseRecord(pFile);
    WriteControlRecord(pFile);
    return TRUE;
}

void CPgColorControlIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteControlRecord(pFile);
}

void CPgColorControlIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadControlRecord(pFile);
}

void CPgColorControlIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    // The control's part goes into the journal for each record kind, without a test of the kind,
    // and the restoring methods read it on the same terms.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteControlRecord(pFile);
}

void CPgColorControlIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteControlRecord(pFile);
}

void CPgColorControlIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadControlRecord(pFile);
}

void CPgColorControlIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadControlRecord(pFile);
}

// ---- Construction

void CPgColorControlIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    CPgBase* pFirst = PgParentAt(pParams, 0);
    CPgBase* pSecond = PgParentAt(pParams, 1);
    // Only the second parent is examined, and it must be present. If it is a variable it becomes
    // the source, even when the first is one too; otherwise the first is taken as the source.
    const BOOL bSecondIsVariable = pSecond->GetImpl()->GetFamilyId() == kPgFamilyVariable;
    m_target.Set(bSecondIsVariable ? pFirst : pSecond);
    m_source.Set(bSecondIsVariable ? pSecond : pFirst);
    // Without extra data the settings keep their defaults.
    if (pParams->pExtra != nullptr)
        m_settings = *static_cast<const PARAMCOLOR*>(pParams->pExtra);
    SetRotation(0);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(0, FALSE);
    // Comes last because it paints the target, which needs the links and the settings in place.
    Recompute();
}

BOOL CPgColorControlIF::DependsOn(LONG nId) const
{
    if (m_source.IsOrBuiltOn(nId) || m_target.IsOrBuiltOn(nId))
        return TRUE;
    return PgOwnerDependsOn(this, nId);
}

BOOL CPgColorControlIF::ResolveParents()
{
    // Both links are resolved before the results are combined, so a failure of the source does not
    // leave the target untried.
    const BOOL bSource = m_source.Resolve(GetBoard());
    const BOOL bTarget = m_target.Resolve(GetBoard());
    return bSource && bTarget ? TRUE : FALSE;
}

void CPgColorControlIF::Recompute()
{
    // A link may hold an id without its element, so the first recompute after that looks the
    // elements up. If either is still missing, the target keeps its colour.
    if (m_source.pHandle == nullptr || m_target.pHandle == nullptr)
        (void)ResolveParents();
    // The cast checks the actual class, so a source that is no variable leads to no painting.
    const auto* pVariable = m_source.pHandle != nullptr ? dynamic_cast<const CPgVarIF*>(m_source.pHandle->GetImpl()) : nullptr;
    PgColorFromValueFn pfnColor = GetPgColorFromValue();
    if (pVariable == nullptr || m_target.pHandle == nullptr || pfnColor == nullptr)
        return;
    pg_color_control::PaintTarget(m_target.pHandle->GetImpl(), pfnColor(&m_settings, pVariable->GetValue()));
}

void CPgColorControlIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_color_control::kIdsName);
}

int CPgColorControlIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    PgParameterColorDlgFn pfnDialog = GetPgParameterColorDlg();
    if (pfnDialog == nullptr)
        return 0;
    PARAMCOLOR edited = m_settings;
    // The dialog works on a copy, and only the answer 1 takes it over. The target shows the new
    // ramp after the next Recompute.
    if (pfnDialog(&edited, GetActivePageView()) != 1)
        return 0;
    m_settings = edited;
    return 1;
}
