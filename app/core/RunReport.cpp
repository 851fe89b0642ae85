/*
 * Formats what a run over many modules writes to standard error, and counts it. Failure builds one
 * line, and WriteFailure and SourceFailure wrap it with the errno text or with a diagnostic placed
 * in the source. CReporter takes Done calls from worker threads one at a time under its mutex, and
 * Summary is called once every job is done. ForEachJob hands job indices to threads through an
 * atomic counter, and the calling thread works too.
 */
#include "RunReport.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

#include "Cp1251.h"
#include "DebugLog.h"
#include "Diagnostic.h"
#include "ModuleTranslator.h"
#include "System.h"
#include "SystemError.h"
#include "Utf8.h"

namespace {

// "модуль", "модуля" or "модулей" after the number n.
std::string_view Modules(size_t n)
{
    // Russian plural by the last two digits: 21 gives "модуль", 22 gives "модуля", and 11, 12 or
    // 25 give "модулей".
    if (n % 10 == 1 && n % 100 != 11)
        return "модуль"_w;
    if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        return "модуля"_w;
    return "модулей"_w;
}

} // namespace

std::string Failure(const std::string& source, const std::string& message)
{
    return source + ": " + ToUtf8("ошибка: "_w) + ToUtf8(message) + "\n";
}

std::string WriteFailure(const std::filesystem::path& path)
{
    return Failure(Utf8Of(path), std::string("ошибка записи файла: "_w) + FromUtf8(SystemErrorText(errno)));
}

std::string SourceFailure(const std::string& source, const CModuleTranslator& translator, std::string& debug)
{
    // Reads the error just caught, so it must run before another translation can overwrite it.
    const std::string message = CTranslateError::GetMessage();
    debug = message;
    const int nPos = CTranslateError::GetPosition();
    // An error with no place gets a plain line, not a diagnostic.
    if (nPos == CModuleTranslator::kNoPosition)
        return Failure(source, message);
    return CompilerDiagnostic(source, translator.SourceText(), size_t(nPos), ErrorReason(message));
}

void CReporter::Done(const std::string& name, const std::string& told, const std::string& debug)
{
    std::lock_guard lock(m_mutex);
    if (!debug.empty())
        DebugLog(debug); // one writer at a time: the entries stay whole
    ++m_nDone;
    if (!told.empty())
        ++m_nFailed;
    std::string text;
    // The carriage return and erase-line sequence wipe the previous progress line, so the failure
    // text takes its place. The new progress line, for example "[3/10] NAME", is then drawn after
    // it without a line feed.
    if (m_bProgress)
        text += "\r\x1b[K";
    text += told;
    if (m_bProgress)
        text += "[" + std::to_string(m_nDone) + "/" + std::to_string(m_nJobs) + "] " + name;
    WriteText(stderr, text);
    std::fflush(stderr);
}

void CReporter::Summary()
{
    // Takes no lock, so it belongs after every Done has returned. With 10 jobs and 2 failures it
    // writes "10 модулей: 8 переведено, 2 с ошибками".
    std::string text = m_bProgress ? "\r\x1b[K" : "";
    text += std::to_string(m_nJobs) + " " + ToUtf8(Modules(m_nJobs)) + ": " + std::to_string(m_nJobs - m_nFailed) +
            ToUtf8(" переведено, "_w) + std::to_string(m_nFailed) + ToUtf8(" с ошибками"_w) + "\n";
    WriteText(stderr, text);
}

void ForEachJob(size_t nJobs, unsigned nThreads, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // Each pass takes the next unclaimed index, and a thread stops at the first one at or past
        // nJobs.
        for (size_t i = next++; i < nJobs; i = next++)
            work(i);
    };
    // With 0 threads asked, one per processor and at least one. The count is capped at the number
    // of jobs: 8 processors and 3 jobs give 3, the caller plus 2 started here. With no jobs, none
    // are started.
    const size_t n = std::min<size_t>(nThreads ? nThreads : std::max(1u, std::thread::hardware_concurrency()), nJobs);
    std::vector<std::thread> threads;
    for (size_t t = 1; t < n; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads)
        thread.join();
}
