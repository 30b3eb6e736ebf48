#pragma once
// How a show dialog takes the template its carrying library names: the template itself, or
// the one of the dialog's id in the resources current when the dialog is made.

class CDialog;
class CDialogTemplate;

void UseLayoutTemplate(CDialog* pDialog, const CDialogTemplate* pTemplate);
