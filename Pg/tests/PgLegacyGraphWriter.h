/*
 * Builds the bytes of an old function graph in memory. The constructor writes the header at once,
 * taking the drawable record and most settings from a template board. Curves and points are only
 * queued, because their count precedes them in the stream and is known only when Bytes writes them
 * out.
 */
#pragma once
// Writes an old function graph for the board's import tests.

#include <cstring>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgtest {

// An old function graph: the drawable record, the coordinate settings in their old form and
// the stored curves and points.
class CLegacyGraphWriter {
public:
    // The qualified call bypasses overrides, so only the CDrawableObj part of the template is
    // written here.
    explicit CLegacyGraphWriter(CPgCollect* pTemplate) : m_stream(&m_file)
    {
        (void)pTemplate->CDrawableObj::SaveToStream(&m_stream);
        const PgCoordSettings& s = pTemplate->Settings();
        for (const LineAttr& style : s.arrStyles)
            m_stream.WriteLineStyle(&style);
        m_stream.WriteLineEnd(&s.xArrow);
        m_stream.WriteLineEnd(&s.yArrow);
        // Copies 11 adjacent bytes starting at this member, so the output depends on the member
        // order and packing of PgCoordSettings.
        m_stream.Write(&s.byXAxisShown, 11);
        for (LONG n : {s.nXUnitLength, s.nYUnitLength, s.nTickLength, s.nXSubdivisions, s.nYSubdivisions})
            m_stream.WriteLong(n);
        for (double d : {250.0, -100.0, 2.0, 0.0})
            m_stream.Write(&d, sizeof(d));
        for (const char* psz : {"x", "y", "O"})
            m_stream.WriteStringA(psz);
    }
    // The body is two LONGs, x then y, 8 bytes in all.
    void Point(LONG nId, POINT pt) { m_records.push_back({28090, nId, BytesOf(std::vector<LONG>{pt.x, pt.y})}); }
    void Record(WORD wOld, LONG nId, std::vector<BYTE> arrBody = {}) { m_records.push_back({wOld, nId, std::move(arrBody)}); }
    // Copies raw memory, so T must be trivially copyable.
    template <typename T>
    static std::vector<BYTE> BytesOf(const std::vector<T>& values)
    {
        std::vector<BYTE> bytes(values.size() * sizeof(T));
        if (!values.empty())
            std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    }
    // Call once, after the last record is queued: a second call would append the count and records
    // again.
    std::vector<BYTE> Bytes()
    {
        m_stream.WriteLong(static_cast<LONG>(m_records.size()));
        for (const Entry& entry : m_records) {
            m_stream.WriteWord(entry.wOld);
            // The length leaves out the class word and itself; it counts the id (4), five LONGs
            // (16 + 4), the line style and the body.
            m_stream.WriteLong(static_cast<LONG>(4 + 16 + 4 + sizeof(LineAttr) + entry.arrBody.size()));
            m_stream.WriteLong(entry.nId);
            for (LONG n : {0, 0, 20, 20, 0})
                m_stream.WriteLong(n);
            LineAttr style;
            m_stream.WriteLineStyle(&style);
            if (!entry.arrBody.empty())
                m_stream.Write(entry.arrBody.data(), static_cast<UINT>(entry.arrBody.size()));
        }
        std::vector<BYTE> bytes(static_cast<size_t>(m_file.GetLength()));
        m_file.SeekToBegin();
        m_file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

private:
    struct Entry {
        WORD wOld;
        LONG nId;
        std::vector<BYTE> arrBody;
    };
    // Must stay declared before m_stream, which is constructed on its address.
    CMemFile m_file;
    CEasyFile m_stream;
    std::vector<Entry> m_records;
};

} // namespace pgtest
