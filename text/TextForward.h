#pragma once
// Forward declarations of the text tables: fonts, paragraphs, bullets and fields.

class CFontInfo;
class CFontInfoArray;
class CFontMetricsTable;
class CFontUnicodeRange;
class CParaInfo;
class CParaInfoTabsStop;
class CBulletInfo;
class CBulletInfoArray;
class CFieldCodeParser;
class CFieldInfoEx;
class CFieldInfoArray;
class CDocTextTables;
class CParaListHost;

struct CParaInfoDataEx;
struct TABSTOP;
struct BULLETFORMAT;
struct FUR;
struct FONTFACEENTRY;
