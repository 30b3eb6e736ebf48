// Binds the document's text tables to their type ids.

#include "framework/TypeRegistration.h"
#include "text/BulletInfo.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"

BIND_OBJECT_TYPE(CFontInfoArray);
BIND_OBJECT_TYPE(CParaInfo);
BIND_OBJECT_TYPE(CFieldInfoArray);
BIND_OBJECT_TYPE(CBulletInfoArray);
