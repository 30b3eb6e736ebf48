#pragma once
// A host engine for the paper binding, drawing grid and default settings exports: every entry
// those exports call, each logging its call and the bytes it gave or took. Getters hand out
// records told apart by their entry; the paper binding comes from the test's own record.

#include <cstring>
#include <memory>
#include <vector>

#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/PageViewCell.h"
#include "dialoglib/PaperBindRecords.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

namespace paper_bind_fake {

struct EngineCall {
    int nEntry;
    std::vector<BYTE> bytes;  // what the entry gave (getters) or took (setters)
};

struct FakeEngineState {
    std::vector<EngineCall> arrCalls;
    std::unique_ptr<PAPERBIND_DATA> pPaperBind = std::make_unique<PAPERBIND_DATA>();
    int nGetResult = 1;
    int nSetResult = 1;
    void* pLastHandle = nullptr;
};

inline FakeEngineState& Fake()
{
    static FakeEngineState state;
    return state;
}

inline void ResetFake()
{
    FakeEngineState& f = Fake();
    f.arrCalls.clear();
    std::memset(f.pPaperBind.get(), 0, sizeof(PAPERBIND_DATA));
    f.nGetResult = 1;
    f.nSetResult = 1;
    f.pLastHandle = nullptr;
}

template <typename Value>
void Log(int nEntry, const Value& value)
{
    EngineCall call{nEntry, std::vector<BYTE>(sizeof(Value))};
    std::memcpy(call.bytes.data(), &value, sizeof(Value));
    Fake().arrCalls.push_back(std::move(call));
}

inline bool IsGetter(int nEntry)
{
    const char* psz = KrvEntryName(nEntry);
    return std::strncmp(psz, "KRVGet", 6) == 0 || std::strncmp(psz, "KRVIs", 5) == 0 ||
           std::strcmp(psz, "KRVDoGetPaperBind") == 0;
}

// Records a getter hands out, each marked by its entry.
inline void Mark(LineAttr& line, int n)
{
    line = LineAttr();
    line.crColor = static_cast<COLORREF>(0x100 + n);
    line.nWidth = static_cast<DWORD>(25 * (n % 4 + 1));
}
inline void Mark(QLArrow& arrow, int n)
{
    arrow = QLArrow();
    arrow.nLength = 100 + n;
}
inline void Mark(SFillStyle& fill, int n)
{
    fill = SFillStyle();
    fill.nType = kFillSolid;
    fill.crColor = static_cast<COLORREF>(0x200 + n);
}
inline void Mark(SFillBorder& border, int n)
{
    border = SFillBorder();
    border.nType = kFillSolid;
    border.crColor = static_cast<COLORREF>(0x300 + n);
    border.nThicknessX = border.nThicknessY = 20;
}
inline void Mark(int& nValue, int n) { nValue = n % 2 == 0 ? 1 : 150 + n; }
inline void Mark(PAPERBIND_DATA& record, int) { std::memcpy(&record, Fake().pPaperBind.get(), sizeof(PAPERBIND_DATA)); }

template <int N, typename Function>
struct Entry;

template <int N, typename Record>
struct Entry<N, int (*)(void*, Record*)> {
    static int Call(void* pEngine, Record* pRecord)
    {
        Fake().pLastHandle = pEngine;
        if (IsGetter(N))
            Mark(*pRecord, N);
        Log(N, *pRecord);
        if (N == kKrvEntry_KRVDoGetPaperBind)
            return Fake().nGetResult;
        return N == kKrvEntry_KRVDoSetPaperBind ? Fake().nSetResult : 1;
    }
};
template <int N>
struct Entry<N, int (*)(void*, int)> {
    static int Call(void*, int nValue)
    {
        Log(N, nValue);
        return 1;
    }
};
template <int N>
struct Entry<N, int (*)()> {
    static int Call()
    {
        const int nValue = 500 + N;
        Log(N, nValue);
        return nValue;
    }
};
template <int N>
struct Entry<N, int (*)(int)> {
    static int Call(int nValue)
    {
        Log(N, nValue);
        return 1;
    }
};
template <int N>
struct Entry<N, int (*)(void*)> {
    static int Call(void* pEngine)
    {
        Fake().pLastHandle = pEngine;
        Log(N, 0);
        return 1;
    }
};
// Engine lengths are half hundredths of a millimetre, font heights tenths of a point.
template <int N>
struct Entry<N, int (*)(int*, int)> {
    static int Call(int* pnValue, int)
    {
        switch (N) {
        case kKrvEntry_KRVOMDCPToPmm: *pnValue *= 2; break;
        case kKrvEntry_KRVOMPmmToDCP: *pnValue /= 2; break;
        case kKrvEntry_KRVOMDocToDeciPoints: *pnValue *= 10; break;
        default: *pnValue /= 10; break;
        }
        Log(N, *pnValue);
        return 1;
    }
};
template <int N>
struct Entry<N, int (*)(SPageViewCell*)> {
    static int Call(SPageViewCell* pCell)
    {
        Log(N, *pCell);
        return 1;
    }
};

// Every entry of the three exports bound to the fake.
inline KrvEngineInterface FakeInterface()
{
    KrvEngineInterface table{};
#define PAPER_BIND_FAKE_ENTRY(type, field, name) table.field = &Entry<kKrvEntry_##name, type>::Call;
    KRV_PAPERBIND_ENTRIES(PAPER_BIND_FAKE_ENTRY)
    KRV_DEFAULT_SETTINGS_ENTRIES(PAPER_BIND_FAKE_ENTRY)
#undef PAPER_BIND_FAKE_ENTRY
    return table;
}

// The entries called, in order.
inline std::vector<int> CalledEntries()
{
    std::vector<int> arr;
    for (const EngineCall& call : Fake().arrCalls)
        arr.push_back(call.nEntry);
    return arr;
}

inline const EngineCall* LastCallOf(int nEntry)
{
    const EngineCall* pFound = nullptr;
    for (const EngineCall& call : Fake().arrCalls)
        if (call.nEntry == nEntry)
            pFound = &call;
    return pFound;
}

} // namespace paper_bind_fake
