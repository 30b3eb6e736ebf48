#pragma once
// The dialog library's element parameter sheet (the motion-and-variable sheet), bound by name
// once and kept for the rest of the run.

class CPgBase;
class CPgCollect;

// The caption the elements of the board give the sheet.
constexpr char kPgElementSheetCaption[] = "gwxy";

// (record, board, element handle, start page, caption, parent view): 1 on OK with the record
// edited, else 0.
using PgAniBtnSheetFn = int (*)(void* pRecord, CPgCollect* pBoard, CPgBase* pHandle, int nStartPage,
                                const char* pszCaption, void* pView);

// The sheet, bound on first use; null when the library or its export cannot be bound (the
// library manager has told the user).
PgAniBtnSheetFn GetPgAniBtnSheet();
// Puts another sheet in its place, so that tests answer for the user; null binds the
// library's sheet again on the next use.
void SetPgAniBtnSheet(PgAniBtnSheetFn pfnSheet);
