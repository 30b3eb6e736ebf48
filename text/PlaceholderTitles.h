#pragma once
// The slide titles that hyperlinks to places in this document offer.

class CDWordArray;
class CPlaceholderHost;
class CStringArray;

// For each page of the container: the text of its first title placeholder, cut at the first
// NUL and trimmed, or "幻灯片 n" when there is none or it is empty; the page's id goes to
// pIds. The number of pages.
int CollectSlideTitles(CPlaceholderHost* pContainer, CStringArray* pTitles, CDWordArray* pIds);
// The same for the slides of the active view's document; 0 without one.
int CollectActiveSlideTitles(CStringArray* pTitles, CDWordArray* pIds);
