/*
 * Reads markup in one pass and turns it into runs of text, each with its link and a mark for a
 * line break before it. CPageReader::Read walks the bytes: tags go to ReadTag, which changes the
 * reader's state, and text and character references go to AddText, which gathers them with white
 * space collapsed. Flush closes the gathered text into a run whenever the link or line changes, so
 * it has to run before that state is altered. Input that is cut off or malformed ends the reading
 * early or stays as text; it is not reported as an error.
 */
#include "helpers/msgpopup/PopupPage.h"

#include <algorithm>
#include <charconv>

#include "platform/base/String.h"

namespace halvex {

namespace {

char LowerByte(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

std::string LoweredBytes(std::string_view text)
{
    std::string str(text);
    std::transform(str.begin(), str.end(), str.begin(), LowerByte);
    return str;
}

// Where needle (lower case) first stands in text from nFrom on, without case.
size_t FindNoCase(std::string_view text, const std::string& needle, size_t nFrom)
{
    // The search hops from one "<" to the next, so the needle has to begin with "<".
    for (size_t i = text.find('<', nFrom); i != std::string_view::npos; i = text.find('<', i + 1)) {
        if (text.size() - i < needle.size())
            return std::string_view::npos;
        if (std::equal(needle.begin(), needle.end(), text.begin() + static_cast<ptrdiff_t>(i),
                       [](char a, char b) { return a == LowerByte(b); }))
            return i;
    }
    return std::string_view::npos;
}

bool IsSpace(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n' || ch == u'\f'; }

// One character reference after "&", or "&" itself when it is none; nUsed counts the bytes.
std::u16string Reference(std::string_view text, size_t& nUsed)
{
    nUsed = 1;
    // The semicolon must come within ten bytes of the "&", enough for "&#1114111;". Otherwise one
    // byte is used and what follows is read as ordinary text.
    const size_t nSemi = text.find(';');
    if (nSemi == std::string_view::npos || nSemi > 10)
        return u"&";
    const std::string_view name = text.substr(1, nSemi - 1);
    static const std::pair<const char*, char16_t> kNamed[] = {
        {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u' '}};
    for (const auto& [pszName, ch] : kNamed) {
        if (name == pszName) {
            nUsed = nSemi + 1;
            return std::u16string(1, ch);
        }
    }
    if (name.size() >= 2 && name[0] == '#') {
        const bool bHex = name[1] == 'x' || name[1] == 'X';
        const std::string_view digits = name.substr(bHex ? 2 : 1);
        unsigned int nCode = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), nCode, bHex ? 16 : 10);
        // The digits must be used up to the semicolon, so "&#12x;" stays as text. Zero, surrogate
        // codes and codes beyond 0x10FFFF are refused too.
        if (result.ec == std::errc() && result.ptr == digits.data() + digits.size() && nCode > 0 && nCode <= 0x10FFFF &&
            (nCode < 0xD800 || nCode > 0xDFFF)) {
            nUsed = nSemi + 1;
            std::u16string str;
            if (nCode >= 0x10000) {
                // Codes above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600,
                // which gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
                nCode -= 0x10000;
                str.push_back(static_cast<char16_t>(0xD800 + (nCode >> 10)));
                str.push_back(static_cast<char16_t>(0xDC00 + (nCode & 0x3FF)));
            } else {
                str.push_back(static_cast<char16_t>(nCode));
            }
            return str;
        }
    }
    return u"&";
}

// Text with its character references resolved.
std::u16string Resolved(std::string_view text)
{
    std::u16string str;
    size_t i = 0;
    while (i < text.size()) {
        // Plain stretches are converted whole and references one by one: "a&amp;b" is built from
        // "a", "&" and "b".
        const size_t nAmp = text.find('&', i);
        const size_t nEnd = nAmp == std::string_view::npos ? text.size() : nAmp;
        const CString strPart = Utf8ToUtf16(text.substr(i, nEnd - i));
        str.append(strPart.GetString(), static_cast<size_t>(strPart.GetLength()));
        if (nAmp == std::string_view::npos)
            break;
        size_t nUsed = 1;
        str += Reference(text.substr(nAmp), nUsed);
        i = nAmp + nUsed;
    }
    return str;
}

// The value of one attribute of a tag's text ("a href=..."), empty when it is not there.
std::string Attribute(std::string_view tag, std::string_view name)
{
    // Lowering changes bytes one for one, so positions found in the copy fit the original tag,
    // from which the value is taken with its case kept.
    const std::string strLower = LoweredBytes(tag);
    size_t nAt = 0;
    while ((nAt = strLower.find(name, nAt)) != std::string::npos) {
        // White space must stand before the name, or "id" would be found inside "data-id". The
        // search position moves on before any continue, so the loop advances.
        const bool bStart = nAt > 0 && (strLower[nAt - 1] == ' ' || strLower[nAt - 1] == '\t' || strLower[nAt - 1] == '\n');
        size_t i = nAt + name.size();
        nAt = i;
        if (!bStart)
            continue;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (i >= tag.size() || tag[i] != '=')
            continue;
        ++i;
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            const size_t nClose = tag.find(tag[i], i + 1);
            return std::string(tag.substr(i + 1, nClose == std::string_view::npos ? std::string_view::npos : nClose - i - 1));
        }
        const size_t nEnd = tag.find_first_of(" \t\n>", i);
        return std::string(tag.substr(i, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - i));
    }
    return {};
}

// Holds the state of one page. Read moves the result out at its end, so a reader serves for a
// single page.
class CPageReader {
public:
    PopupPage Read(std::string_view html)
    {
        html = html.substr(0, std::min(html.size(), kMaxPageBytes));
        size_t i = 0;
        while (i < html.size() && m_page.arrRuns.size() < kMaxPageRuns) {
            if (html[i] == '<') {
                i = ReadTag(html, i);
            } else if (html[i] == '&') {
                size_t nUsed = 1;
                AddText(Reference(html.substr(i), nUsed));
                i += nUsed;
            } else {
                const size_t nNext = html.find_first_of("<&", i);
                const size_t nEnd = nNext == std::string_view::npos ? html.size() : nNext;
                const CString str = Utf8ToUtf16(html.substr(i, nEnd - i));
                AddText(std::u16string(str.GetString(), static_cast<size_t>(str.GetLength())));
                i = nEnd;
            }
        }
        // Text after the last tag is still pending here, and this turns it into a run.
        Break();
        return std::move(m_page);
    }

private:
    size_t ReadTag(std::string_view html, size_t i)
    {
        // A comment is skipped before the search for ">", since it may contain one. An unclosed
        // comment drops the rest of the page.
        if (html.substr(i, 4) == "<!--") {
            const size_t nEnd = html.find("-->", i + 4);
            return nEnd == std::string_view::npos ? html.size() : nEnd + 3;
        }
        const size_t nClose = html.find('>', i);
        if (nClose == std::string_view::npos)
            return html.size();
        const std::string_view tag = html.substr(i + 1, nClose - i - 1);
        const bool bEnd = !tag.empty() && tag[0] == '/';
        const std::string_view body = bEnd ? tag.substr(1) : tag;
        const std::string strName = LoweredBytes(body.substr(0, body.find_first_of(" \t\n/")));
        if (!bEnd && (strName == "script" || strName == "style")) {
            // Reading resumes at the closing tag itself, which then passes through as an ordinary
            // end tag. The body is skipped unread, so a "<" in a script starts no tag.
            const size_t nEnd = FindNoCase(html, "</" + strName, nClose);
            return nEnd == std::string_view::npos ? html.size() : nEnd;
        }
        static const char* const kBlocks[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "table", "title"};
        if (std::find(std::begin(kBlocks), std::end(kBlocks), strName) != std::end(kBlocks))
            Break();
        if (strName == "a") {
            // The text gathered so far belongs to the old link state, so it is flushed before the
            // link changes.
            Flush();
            m_strLink.clear();
            if (!bEnd) {
                m_strLink = Resolved(Attribute(body, "href"));
            }
        }
        if (!bEnd && (Attribute(body, "id") == "BtnClose" || Attribute(body, "name") == "BtnClose")) {
            Flush();
            m_page.bHasClose = true;
            m_bInClose = true;
            // The first end tag of the same name ends the close element. Until then its text goes
            // to strCloseText and not into the runs.
            m_strCloseTag = strName;
        } else if (bEnd && m_bInClose && strName == m_strCloseTag) {
            m_bInClose = false;
        }
        return nClose + 1;
    }

    void AddText(const std::u16string& str)
    {
        for (char16_t ch : str) {
            const bool bSpace = IsSpace(ch);
            // A space is dropped after another space and at the start of a line. After a flush
            // within a line it is kept, so "see<a> notes" does not run together, and m_bLastSpace
            // outlives the flush, so "see <a> notes" gets one space and not two.
            if (bSpace && (m_bLastSpace || (m_strText.empty() && (m_bBreak || m_page.arrRuns.empty()))))
                continue;
            m_bLastSpace = bSpace;
            if (m_bInClose) {
                if (m_page.strCloseText.size() < 64)
                    m_page.strCloseText.push_back(bSpace ? u' ' : ch);
                continue;
            }
            m_strText.push_back(bSpace ? u' ' : ch);
        }
    }

    void Break()
    {
        while (!m_strText.empty() && m_strText.back() == u' ')
            m_strText.pop_back();
        Flush();
        // No break is marked before the first run, so blocks at the top of the page make no empty
        // line.
        m_bBreak = !m_page.arrRuns.empty();
        m_bLastSpace = false;
    }

    void Flush()
    {
        // Empty text makes no run and leaves m_bBreak set, so several block tags in a row give one
        // break, carried to the next run with text.
        if (m_strText.empty() || m_page.arrRuns.size() >= kMaxPageRuns)
            return;
        m_page.arrRuns.push_back({m_strText, m_strLink, m_bBreak});
        m_strText.clear();
        m_bBreak = false;
    }

    PopupPage m_page;
    std::u16string m_strText;
    std::u16string m_strLink;
    std::string m_strCloseTag;
    bool m_bBreak = false;
    bool m_bLastSpace = false;
    bool m_bInClose = false;
};

}  // namespace

PopupPage ReadPopupPage(std::string_view html)
{
    CPageReader reader;
    return reader.Read(html);
}

}  // namespace halvex
