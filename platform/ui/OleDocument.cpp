/*
 * Gives COleDocument its run-time class information, with CDocument as its base.
 */
#include "platform/ui/OleDocument.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)
