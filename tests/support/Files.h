// Whole files for the tests: read as bytes ("" when missing), written as
// bytes with the directories above them made; a whole tree at a glance.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), std::streamsize(text.size()));
}

// Every entry below root with its content: "name/" and nothing for a
// directory, nothing for what is no regular file or is named in skip (a
// file too large to read); empty when root does not exist.
inline std::map<std::string, std::string> Snapshot(const std::filesystem::path& root,
                                                   std::initializer_list<std::string_view> skip = {})
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    if (!fs::exists(root))
        return entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string name = it->path().lexically_relative(root).string();
        if (it->is_directory())
            entries[name + "/"];
        else if (it->is_regular_file() && std::find(skip.begin(), skip.end(), name) == skip.end())
            entries[name] = ReadFile(it->path());
        else
            entries[name];
    }
    return entries;
}
