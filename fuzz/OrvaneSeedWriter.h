#pragma once
// What the dialog library's seed makers write with: one seed file of a part byte and its
// bytes, values and UTF-16 texts appended as they lie in memory.

#include <fstream>
#include <string>
#include <vector>

namespace orvane_seeds {

inline void Write(const std::string& strFolder, const std::string& strName, char cPart, const std::vector<char>& arrBytes)
{
    std::ofstream out(strFolder + "/" + strName, std::ios::binary);
    out.put(cPart);
    out.write(arrBytes.data(), static_cast<std::streamsize>(arrBytes.size()));
}

template <typename T>
void Append(std::vector<char>& arr, const T& value)
{
    const char* p = reinterpret_cast<const char*>(&value);
    arr.insert(arr.end(), p, p + sizeof(T));
}

inline void AppendText(std::vector<char>& arr, const std::u16string& str)
{
    for (char16_t ch : str)
        Append(arr, ch);
}

} // namespace orvane_seeds
