#pragma once
// The multi-level numbering of the sample's chapter slide, as the bullets-and-numbering
// sheet's multi-level page gives it.

class CBulletInfo;

// The chapter preset ("第%1章", "标题%2", then "%1.%2.%3." ...) as a nine-level bullet whose
// levels all take the font nFont.
CBulletInfo MakeSampleChapterBullet(int nFont);
