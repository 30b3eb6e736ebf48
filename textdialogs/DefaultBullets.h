#pragma once
// The default nine-level bullet that text falls back on when a paragraph is demoted into a
// list: the first multi-level list of the bullet library, made a document bullet.

#include "platform/gdi/FontTypes.h"
#include "text/BulletInfo.h"

class CDocTextTables;

// One level of a library bullet: its format and the font of its text.
struct BULLETNUMBER {
    BULLETFORMAT format;
    LOGFONTW logFont;
};

// Fills the nine levels of the library's first multi-level list; FALSE when the library
// has none. The bullet library installs its own; without one the built-in list serves.
using MultiLevelBulletSource = BOOL (*)(BULLETNUMBER (&arrLevels)[kBulletLevels]);
// Returns the source it replaces (null for the built-in list).
MultiLevelBulletSource SetMultiLevelBulletSource(MultiLevelBulletSource pfnSource);

// The library's built-in multi-level list: Wingdings bullets indented 684 units a level.
BOOL GetBuiltinMultiLevelBullet(BULLETNUMBER (&arrLevels)[kBulletLevels]);

// Fills pBullet as a multi-level bullet, its fonts found or added in pTables (the active
// document's when null). Throws the invalid-argument exception when the library has no
// multi-level list and CNotSupportedException when there is no document.
int SetDefaultMultiLevelBullet(CBulletInfo* pBullet, CDocTextTables* pTables = nullptr);
// Fills pBullet as a multi-level bullet of the nine levels given; 1. Throws as above when there
// is no document.
int MakeMultiLevelBulletInfo(CBulletInfo* pBullet, const BULLETNUMBER (&arrLevels)[kBulletLevels],
                             CDocTextTables* pTables = nullptr);
