// Binds the document's text tables and the editable text to their type ids, and gives the
// field lists their record factory.

#include "framework/LRObjectList.h"
#include "framework/TypeRegistration.h"
#include "text/BulletInfo.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/XContentObj.h"
#include "text/XNoteTextObj.h"
#include "text/XTextEditObj.h"
#include "text/XTextRectObj.h"
#include "text/XSlideImgObj.h"
#include "text/XStrokObj.h"

BIND_OBJECT_TYPE(CFontInfoArray);
BIND_OBJECT_TYPE(CParaInfo);
BIND_OBJECT_TYPE(CFieldInfoArray);
BIND_OBJECT_TYPE(CBulletInfoArray);
BIND_OBJECT_TYPE(CTextEditObj);
BIND_OBJECT_TYPE(CMulTextObj);
BIND_OBJECT_TYPE(CTextRectObj);
BIND_OBJECT_TYPE(CXNoteTextObj);
BIND_OBJECT_TYPE(CXTextEditObj);
BIND_OBJECT_TYPE(CXTextRectObj);
BIND_OBJECT_TYPE(CXStrokObj);
BIND_OBJECT_TYPE(CXContentObj);
BIND_OBJECT_TYPE(CXSlideImgObj);

namespace text_type_registration {

CObjectEx* CreateFieldRecord()
{
    return CreateFieldInfo();
}

struct CFieldFactoryInstaller {
    CFieldFactoryInstaller() { CLRObjectList::SetFieldFactory(CreateFieldRecord); }
};
const CFieldFactoryInstaller g_fieldFactory;

} // namespace text_type_registration
