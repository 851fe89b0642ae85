#include "Process.h"

#include <system_error>

#include <windows.h>

#include "SignalCleanup.h"
#include "SystemError.h"
#include "Utf8.h"

namespace {

// One argument as the C runtime of the started program splits it again:
// quotes around it when it has blanks or quotes, a backslash before each
// quote, backslashes in front of a quote doubled.
std::wstring Quote(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return arg;
    std::wstring quoted = L"\"";
    for (auto it = arg.begin();; ++it) {
        size_t nSlashes = 0;
        for (; it != arg.end() && *it == L'\\'; ++it)
            ++nSlashes;
        if (it == arg.end()) {
            quoted.append(nSlashes * 2, L'\\');
            break;
        }
        quoted.append(*it == L'"' ? nSlashes * 2 + 1 : nSlashes, L'\\');
        quoted += *it;
    }
    return quoted + L"\"";
}

class CHandle {
public:
    explicit CHandle(HANDLE handle = nullptr) : m_handle(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~CHandle()
    {
        if (m_handle)
            CloseHandle(m_handle);
    }
    CHandle(const CHandle&) = delete;
    CHandle& operator=(const CHandle&) = delete;
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// A handle the started program inherits: a new file at path, or, without a
// path, our own standard handle.
HANDLE Inheritable(const std::filesystem::path& path, DWORD nStd)
{
    if (path.empty()) {
        HANDLE copy = nullptr;
        const HANDLE own = GetStdHandle(nStd);
        if (own && own != INVALID_HANDLE_VALUE)
            DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE, DUPLICATE_SAME_ACCESS);
        return copy;
    }
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

CProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
    const CProcessOptions& options)
{
    CProcessResult result;
    std::wstring commandLine = Quote(program.native());
    for (const std::string& arg : args)
        commandLine += L" " + Quote(PathFromUtf8(arg).native());

    const CHandle out(Inheritable(options.stdoutPath, STD_OUTPUT_HANDLE));
    const bool bOneFile = !options.stderrPath.empty() && options.stderrPath == options.stdoutPath;
    const CHandle err(bOneFile ? nullptr : Inheritable(options.stderrPath, STD_ERROR_HANDLE));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdOutput = out.Get();
    startup.hStdError = bOneFile ? out.Get() : err.Get();

    // A console program gets no window of its own: nothing flashes up.
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
            options.workDir.empty() ? nullptr : options.workDir.c_str(), &startup, &process)) {
        result.strWhy = SystemErrorText(std::error_code(int(GetLastError()), std::system_category()));
        return result;
    }
    const CHandle thread(process.hThread);
    const CHandle child(process.hProcess);
    // Once the child is waited for, a Ctrl+C has none to stop.
    SetRunningChild(int(process.dwProcessId));
    struct SChildEnd {
        ~SChildEnd() { SetRunningChild(0); }
    } childEnd;
    const auto nLimit = options.timeLimit.count();
    const DWORD nWait = nLimit >= 0 && nLimit < INFINITE ? DWORD(nLimit) : INFINITE - 1;
    if (WaitForSingleObject(child.Get(), nWait) == WAIT_TIMEOUT) {
        TerminateProcess(child.Get(), 1);
        WaitForSingleObject(child.Get(), INFINITE);
        result.end = CProcessResult::kTimedOut;
        return result;
    }
    DWORD nStatus = 0;
    GetExitCodeProcess(child.Get(), &nStatus);
    result.end = CProcessResult::kExited;
    result.nStatus = int(nStatus);
    return result;
}
