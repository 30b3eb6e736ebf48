/*
 * Lets headers name these classes and records in pointers and references without including their
 * definitions.
 */
#pragma once
// Forward declarations of the document object framework.

class CObjectEx;
class CCmdObject;
class CDocObject;
class CModuleObjectMap;
class CMapDWORDtoWORD;
class CMapWORDToDWORD;
class CEasyFile;
class CTempMemEasyFile;
class CPoolArchive;
class CArchiveBufferPool;
class CMemFilePool;
class CUnitMapper;

struct AFX_OBJMSGMAP;
struct AFX_OBJMSGMAP_ENTRY;
struct OBJECTMSG;
struct OBJCREATE;

class CDocumentSite;
