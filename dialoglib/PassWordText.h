#pragma once
// A password while the library holds it: in a buffer of its own that is wiped when it goes,
// never copied, never written to a log.

#include <string.h>

#include <vector>

#include "platform/base/WinTypes.h"

template <typename Unit>
class CPassWordBuffer {
public:
    CPassWordBuffer() : m_arrUnits(1, Unit{}) {}
    ~CPassWordBuffer() { Wipe(); }
    CPassWordBuffer(const CPassWordBuffer&) = delete;
    CPassWordBuffer& operator=(const CPassWordBuffer&) = delete;

    // Room for nUnits units and a terminator, all zero; what was held is wiped first.
    Unit* Reserve(int nUnits)
    {
        Wipe();
        m_arrUnits.assign(static_cast<size_t>(nUnits) + 1, Unit{});
        return m_arrUnits.data();
    }
    // Back to the empty text.
    void Wipe()
    {
        explicit_bzero(m_arrUnits.data(), m_arrUnits.size() * sizeof(Unit));
        m_arrUnits.resize(1);
    }
    const Unit* Get() const { return m_arrUnits.data(); }
    // The units before the terminator.
    int GetLength() const
    {
        int n = 0;
        for (const Unit* p = Get(); *p != 0; ++p)
            ++n;
        return n;
    }
    bool operator==(const CPassWordBuffer& other) const
    {
        const Unit* p = Get();
        const Unit* q = other.Get();
        for (; *p != 0 && *p == *q; ++p, ++q) {
        }
        return *p == *q;
    }

private:
    std::vector<Unit> m_arrUnits;  // the text and its terminator, never empty
};

using CPassWordText = CPassWordBuffer<WCHAR>;
using CPassWordAnsi = CPassWordBuffer<char>;

// The text of a password edit.
void ReadPassWord(HWND hEdit, CPassWordText& text);
// The text in the ANSI code page; FALSE when a character has no form there.
BOOL PassWordToAnsi(const CPassWordText& text, CPassWordAnsi& ansi);
