#pragma once
// What the selection commands need of the objects that order, align and run their own parts:
// a geometry board's selected elements, a chemical structure's labels and a media object's
// kind. Each answers through a process-wide binding; until its subsystem binds it, the
// fallback answers as if the object had no such parts.

#include "platform/base/WinTypes.h"

class CDrawableObj;

// Type ids the commands tell apart.
constexpr WORD kTypeIdMediaObject = 35006;
constexpr WORD kTypeIdSlidePicture = 35005;
// The element family of a stroke-order animation.
constexpr int kFamilyStrokeAnimation = 10060;

// The fallback orders and aligns a geometry board's elements, gives an element's family and
// takes a structure's label as active while the structure edits it (the script commands run
// through the view's chemistry commands).
// FIXME: the media object binds its kind; until then every media object is a film.
class CSelectCommandSite {
public:
    virtual ~CSelectCommandSite() = default;
    // Order 0 to the top, 1 to the bottom, 2 one up, 3 one down.
    virtual void OrderSelectedElements(CDrawableObj* /*pBoard*/, int /*nOrder*/) {}
    // The board aligns its own selected elements by the command (33919..33924).
    virtual void AlignSelectedElements(CDrawableObj* /*pBoard*/, UINT /*nCommand*/) {}
    virtual int GetElementFamily(CDrawableObj* /*pElement*/) { return 0; }
    // The media object's kind field: 1 a sound.
    virtual int GetMediaKind(CDrawableObj* /*pMedia*/) { return 0; }
    virtual BOOL HasActiveLabel(CDrawableObj* /*pStructure*/) { return FALSE; }
    // The update state of a label command (35210..35212): 1 enabled.
    virtual int GetLabelCommandState(CDrawableObj* /*pStructure*/, UINT /*nCommand*/) { return 0; }
    virtual void RunLabelCommand(CDrawableObj* /*pStructure*/, UINT /*nCommand*/) {}
};
CSelectCommandSite* GetSelectCommandSite();
// Null restores the fallback.
void SetSelectCommandSite(CSelectCommandSite* pSite);
