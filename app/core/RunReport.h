// What a run over many modules tells on standard error (UTF-8): each
// failure as it comes, a progress line below them while standard error is
// a terminal, and a summary.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>

class CModuleTranslator;

// "SOURCE: ошибка: MESSAGE" and a line feed; message is Windows-1251.
std::string Failure(const std::string& source, const std::string& message);

// The Failure of a file that could not be written, with the system's reason
// for the failure just met (errno).
std::string WriteFailure(const std::filesystem::path& path);

// What to tell of the translator's source error just caught while it
// translated the module of source: the diagnostic of its place, and into
// debug the translator's whole context of it, for the debug log.
std::string SourceFailure(const std::string& source, const CModuleTranslator& translator, std::string& debug);

class CReporter {
public:
    CReporter(size_t nJobs, bool bProgress) : m_nJobs(nJobs), m_bProgress(bProgress) {}

    // A job named name (UTF-8) is done: told is what to tell of it (UTF-8),
    // empty when it succeeded; debug goes to the debug log.
    void Done(const std::string& name, const std::string& told, const std::string& debug);
    size_t Failed() const { return m_nFailed; }
    void Summary();

private:
    std::mutex m_mutex;
    size_t m_nJobs, m_nDone = 0, m_nFailed = 0;
    bool m_bProgress;
};

// Calls work(i) for each i below nJobs, on up to nThreads threads at a time
// (0: one per processor); returns when all are done.
void ForEachJob(size_t nJobs, unsigned nThreads, const std::function<void(size_t)>& work);
