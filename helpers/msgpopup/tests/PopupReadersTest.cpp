// The popup's readers: the server's three-line reply, the addresses it may show and ask for,
// and the text, links and close element of a page.
#include <gtest/gtest.h>

#include <string>

#include "helpers/msgpopup/MessageUrl.h"
#include "helpers/msgpopup/PopupPage.h"
#include "helpers/msgpopup/PopupReply.h"

namespace popup_readers_test {

using namespace halvex;

TEST(PopupReply, ThreeLinesGiveTheFlagTheSizeAndThePage)
{
    struct Case {
        const char* pszReply;
        bool bRead;
        int nShow, nWidth, nHeight;
        const char16_t* pszUrl;
    };
    const Case kCases[] = {
        {"1\r\n320,240\r\nhttps://127.0.0.1:8443/P/m.html\r\n", true, 1, 320, 240, u"https://127.0.0.1:8443/P/m.html"},
        {"1\n320,240\nhttps://h/p\nmore lines\n", true, 1, 320, 240, u"https://h/p"},
        {"0\r\n320,240\r\nhttps://h/p\r\n", true, 0, 320, 240, u"https://h/p"},
        {"1\r\n320,240\r\n", true, 1, 320, 240, u""},  // an empty page line is still a reply
        {"yes\r\n320,240\r\nu", true, 0, 320, 240, u"u"},
        {"1\r\n320,0\r\nu", false, 0, 0, 0, u""},
        {"1\r\n-5,240\r\nu", false, 0, 0, 0, u""},
        {"1\r\n320;240\r\nu", false, 0, 0, 0, u""},
        {"1\r\n320,240", false, 0, 0, 0, u""},
        {"", false, 0, 0, 0, u""},
        {"1\r\n99999999999,240\r\nu", false, 0, 0, 0, u""},
    };
    for (const Case& c : kCases) {
        PopupReply reply;
        EXPECT_EQ(ParsePopupReply(c.pszReply, reply), c.bRead) << c.pszReply;
        if (!c.bRead)
            continue;
        EXPECT_EQ(reply.nShow, c.nShow) << c.pszReply;
        EXPECT_EQ(reply.nWidth, c.nWidth);
        EXPECT_EQ(reply.nHeight, c.nHeight);
        EXPECT_EQ(reply.strUrl, c.pszUrl);
    }
}

TEST(MessageUrl, OnlyHttpsPagesOfTheMessageOriginAreShown)
{
    const std::u16string strMessage = u"https://127.0.0.1:8443/P/msg.html?InstallId=0";
    EXPECT_TRUE(IsPageOfMessageOrigin(u"https://127.0.0.1:8443/P/m.html", strMessage));
    EXPECT_TRUE(IsPageOfMessageOrigin(u"HTTPS://127.0.0.1:8443", strMessage));
    EXPECT_TRUE(IsPageOfMessageOrigin(u"https://msg.example/a", u"https://msg.example:443/P/msg.html"));
    for (const char16_t* pszPage : {u"http://127.0.0.1:8443/P/m.html", u"javascript:alert(1)", u"https://127.0.0.1:8444/P/m.html",
                                    u"https://127.0.0.2:8443/", u"https://evil@127.0.0.1:8443/", u"https://127.0.0.1:8443/\n",
                                    u"", u"file:///etc/passwd"})
        EXPECT_FALSE(IsPageOfMessageOrigin(pszPage, strMessage)) << std::string(pszPage, pszPage + std::char_traits<char16_t>::length(pszPage));
    EXPECT_FALSE(IsPageOfMessageOrigin(u"https://h/", u"http://h/P/msg.html"));
}

TEST(MessageUrl, RelativeLinksResolveAgainstThePage)
{
    const std::u16string strPage = u"https://msg.example:8443/P/news/m.html?a=1#top";
    static const struct {
        const char16_t* pszLink;
        const char16_t* pszResolved;  // null: the link has a scheme of its own
    } kCases[] = {
        {u"notes.html", u"https://msg.example:8443/P/news/notes.html"},
        {u"./sub/n.html?x=2#k", u"https://msg.example:8443/P/news/sub/n.html?x=2#k"},
        {u"../n.html", u"https://msg.example:8443/P/n.html"},
        {u"../../../../etc/n", u"https://msg.example:8443/etc/n"},
        {u"/root.html", u"https://msg.example:8443/root.html"},
        {u"?b=2", u"https://msg.example:8443/P/news/m.html?b=2"},
        {u"#part", u"https://msg.example:8443/P/news/m.html?a=1#part"},
        {u"//other.example/x", u"https://other.example/x"},
        {u"a:b/c", nullptr},
        {u"https://other.example/", nullptr},
        {u"javascript:alert(1)", nullptr},
    };
    for (const auto& c : kCases) {
        const std::u16string strLink = c.pszLink;
        SCOPED_TRACE(std::string(strLink.begin(), strLink.end()));
        EXPECT_EQ(IsRelativeLink(strLink), c.pszResolved != nullptr);
        if (c.pszResolved != nullptr)
            EXPECT_EQ(ResolveRelativeLink(strLink, strPage), c.pszResolved);
    }
    EXPECT_EQ(ResolveRelativeLink(u"n.html", u"http://msg.example/P/m.html"), u"") << "no https page, no address";
}

TEST(MessageUrl, TheInstallIdGoesAfterAQuestionMarkOrAnAmpersandWithinTheBound)
{
    EXPECT_EQ(WithInstallId(u"https://h/P/msg.html", u"ABC"), u"https://h/P/msg.html?InstallId=ABC");
    EXPECT_EQ(WithInstallId(u"https://h/P/msg.html?a=1", u"ABC"), u"https://h/P/msg.html?a=1&InstallId=ABC");
    EXPECT_EQ(WithInstallId(u"https://h/P/msg.html", u""), u"https://h/P/msg.html");
    const std::u16string strLong = u"https://h/" + std::u16string(kMaxUrlChars - 12, u'a');
    EXPECT_EQ(WithInstallId(strLong, u"0123456789ABCDEF0123456789ABCDEF"), strLong);
}

TEST(PopupPage, ThePagesTextLinksAndCloseElementAreRead)
{
    const PopupPage page = ReadPopupPage(
        "<html><head><title>T</title><style>p{color:red}</style><script>var s='<p>no</p>';</script></head>"
        "<body><p>新课件 &amp; 更新&#x21;</p><!-- a <b>comment</b> -->"
        "<p>See <a href=\"https://127.0.0.1/x?a=1&amp;b=2\">the notes</a> now.</p>"
        "<div id=\"BtnClose\">关闭</div></body></html>");
    std::u16string strAll;
    for (const PageRun& run : page.arrRuns)
        strAll += (run.bBreakBefore ? u"|" : u"") + run.strText;
    EXPECT_EQ(strAll, u"T|新课件 & 更新!|See the notes now.");
    ASSERT_GE(page.arrRuns.size(), 4u);
    EXPECT_EQ(page.arrRuns[3].strText, u"the notes");
    EXPECT_EQ(page.arrRuns[3].strLink, u"https://127.0.0.1/x?a=1&b=2");
    EXPECT_TRUE(page.arrRuns[2].strLink.empty());
    EXPECT_TRUE(page.bHasClose);
    EXPECT_EQ(page.strCloseText, u"关闭");
}

TEST(PopupPage, MalformedMarkupEndsTheTextWithoutReadingPastTheBound)
{
    EXPECT_TRUE(ReadPopupPage("<p unclosed").arrRuns.empty());
    EXPECT_EQ(ReadPopupPage("a &bogus; &#0; &#xD800; &#1114112; b").arrRuns.at(0).strText,
              u"a &bogus; &#0; &#xD800; &#1114112; b");
    const PopupPage big = ReadPopupPage(std::string(kMaxPageBytes * 2, 'x') + "<p>late");
    ASSERT_EQ(big.arrRuns.size(), 1u);
    EXPECT_EQ(big.arrRuns[0].strText.size(), kMaxPageBytes);
    std::string strMany;
    for (size_t i = 0; i < kMaxPageRuns + 10; ++i)
        strMany += "<p>x";
    EXPECT_EQ(ReadPopupPage(strMany).arrRuns.size(), kMaxPageRuns);
}

}  // namespace popup_readers_test
