#pragma once
// Whole files read and written by the update tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace update_test_files {

inline std::string Contents(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Writes the bytes as the whole file, making its folders.
inline void Write(const std::string& strPath, const std::string& strBytes)
{
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::ofstream(strPath, std::ios::binary) << strBytes;
}

}  // namespace update_test_files
