// A private temporary directory for a run's files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "SignalCleanup.h"

// A fresh directory of our own under the system's temporary directory,
// removed with everything in it when the object goes, and on a signal with
// the files that Track named.
class CTempDir {
public:
    CTempDir();
    ~CTempDir();
    CTempDir(const CTempDir&) = delete;
    CTempDir& operator=(const CTempDir&) = delete;

    bool Ok() const { return !m_path.empty(); }
    const std::filesystem::path& Path() const { return m_path; }
    const std::string& Why() const { return m_strWhy; }

    // The path of name inside, to be removed on a signal too; call it
    // before the file is made.
    std::filesystem::path Track(std::string_view name)
    {
        std::filesystem::path path = m_path / name;
        if (!m_path.empty())
            m_removals.emplace_back(path);
        return path;
    }

private:
    std::filesystem::path m_path;
    std::string m_strWhy;
    std::vector<CRemoveOnSignal> m_removals;
};
