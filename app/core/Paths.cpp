#include "Paths.h"

// Walks the backslashes from the first to the last, keeping the text before
// the latest one found.
std::string GetPathDirectory(const std::string& path)
{
    std::string directory;
    for (size_t pos = path.find('\\'); pos != std::string::npos; pos = path.find('\\', pos + 1))
        directory = path.substr(0, pos);
    return directory;
}

std::string GetPathFileName(const std::string& path)
{
    const size_t pos = path.rfind('\\');
    return pos == std::string::npos ? path : path.substr(pos + 1);
}
