#include "view/ObjCreateTool.h"

IMPLEMENT_DYNAMIC(CObjCreateTool, CObjectTool)
