#pragma once
// Counts a table's nested layouts for a scope: while one runs, the cells' texts do not report
// the re-layout of their own rows.

class CTableLayoutDepth {
public:
    explicit CTableLayoutDepth(int& nDepth) : m_nDepth(nDepth) { ++m_nDepth; }
    ~CTableLayoutDepth() { --m_nDepth; }
    CTableLayoutDepth(const CTableLayoutDepth&) = delete;
    CTableLayoutDepth& operator=(const CTableLayoutDepth&) = delete;

private:
    int& m_nDepth;
};
