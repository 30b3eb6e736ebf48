#include "view/ObjectTool.h"

#include "platform/base/Archive.h"

IMPLEMENT_DYNAMIC(CObjectTool, CObject)

// A tool keeps nothing that is stored.
void CObjectTool::Serialize(CArchive& /*ar*/) {}
