// A private temporary directory for a run's files.
#pragma once

#include <filesystem>
#include <string>

// A fresh directory of our own under the system's temporary directory,
// removed with everything in it when the object goes.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    bool Ok() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }
    const std::string& Why() const { return m_strWhy; }

private:
    std::filesystem::path m_path;
    std::string m_strWhy;
};
