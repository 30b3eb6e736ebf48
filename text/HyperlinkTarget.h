#pragma once
// What a hyperlink's target is, so that only web and mail addresses go to the desktop freely,
// a local document only after the user agrees, and a program never.

#include "platform/base/String.h"

enum class HyperlinkTargetKind { None, Web, Mail, LocalDocument, Refused };

// The target as the field stores it: double quotes are dropped and blanks trimmed. A local
// document is an existing absolute path (or a file URL naming one) that is neither a program
// nor a script; relative paths are refused, since they would resolve against whatever folder
// the program runs in. *pResolved receives what the opener takes.
HyperlinkTargetKind ClassifyHyperlinkTarget(const CString& strTarget, CString* pResolved);
