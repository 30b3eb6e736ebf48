// Gives the texts the library's multi-level template, by which a single-level list is
// demoted into a nine-level one.

#include "platform/base/Exception.h"
#include "text/TextDocSite.h"
#include "textdialogs/DefaultBullets.h"

namespace text_bullet_binding {

BOOL MakeMultiLevelBullet(CBulletInfo* pBullet, CDocTextTables* pTables)
{
    try {
        SetDefaultMultiLevelBullet(pBullet, pTables);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

struct CBinder {
    CBinder() { SetMultiLevelBulletMaker(MakeMultiLevelBullet); }
};
const CBinder g_binder;

} // namespace text_bullet_binding
