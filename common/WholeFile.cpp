#include "WholeFile.h"

#include <fstream>
#include <iterator>

bool ReadWhole(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ReplaceFile(const std::filesystem::path& target, std::string_view text, std::string_view tag)
{
    CReplacement file(target, tag);
    return file.Fd() >= 0 && WriteAll(file.Fd(), text.data(), text.size()) && file.Commit();
}
