// Windows program of the Wine tests: drives zandor.exe's windows as a person
// would, from a script, and writes what it saw. Each script line is a
// command and its arguments, separated by tabs; in texts "↵" stands for a
// line end and "⇥" for a tab, and in what the driver tells too:
//   start [ARG...]          starts zandor.exe beside the driver with the arguments
//   window TITLE            waits for a window of it with that title; later commands act on it
//   box                     waits for a message box of it, tells its texts; later commands act on it
//   set ID TEXT|@FILE       sets the text of a control; from a file (UTF-8) it tells how long that took
//   paste ID @FILE          pastes the file's text (UTF-8) into a control and tells how long that took
//   responsive MS           tells the longest the window kept a message waiting in that time
//   type ID TEXT            types the text into a control, character by character
//   key ID VK               presses a key (a virtual-key code) in a control
//   send ID MSG W L         sends a control a message (numbers), as another program may
//   click ID                clicks a button once it is enabled; command ID sends a menu command
//   wait-enabled ID         waits until a control is enabled
//   text ID                 tells the text of a control
//   wait-text ID TEXT|@FILE waits until a control holds the text (line ends as "\n")
//   checked ID              tells whether a button is checked
//   shot FILE               saves a picture of the window as a PNG file
//   close                   closes the window
//   wait-exit               waits for zandor.exe to end and tells its exit status
//   reg SECTION KEY         tells a setting of the program from the registry
// A command that cannot be done tells why and ends the script with status 1;
// zandor.exe never outlives the driver. The report goes to the standard
// output, which must be a file or a pipe: the driver has no console.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <string>
#include <thread>
#include <vector>

#include <zlib.h>

#include "Paths.h"
#include "System.h"
#include "UnicodeText.h"
#include "Utf8.h"

namespace {

constexpr auto kWait = std::chrono::seconds(30);
constexpr int kMessageText = 1041; // a control of the program's message box

PROCESS_INFORMATION g_process{};
HWND g_window = nullptr;

std::wstring Wide(const std::string& utf8)
{
    const std::u16string text = Utf16FromUtf8(utf8);
    return std::wstring(text.begin(), text.end());
}

std::string Utf8(const std::wstring& text)
{
    return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}

constexpr std::string_view kLineEnd = "↵";
constexpr std::string_view kTab = "⇥";

std::string Replaced(std::string text, std::string_view from, std::string_view to)
{
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string Unescape(const std::string& text)
{
    return Replaced(Replaced(text, kLineEnd, "\n"), kTab, "\t");
}

std::string Escape(const std::string& text)
{
    return Replaced(Replaced(text, "\n", kLineEnd), "\t", kTab);
}

std::string FileText(const std::string& path)
{
    std::ifstream file(PathFromUtf8(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

long long MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// A control's text with its line ends as "\n", whatever the control keeps.
std::string ControlText(HWND control)
{
    const LRESULT n = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(size_t(n) + 1, L'\0');
    text.resize(size_t(SendMessageW(control, WM_GETTEXT, WPARAM(text.size()), reinterpret_cast<LPARAM>(text.data()))));
    std::wstring lines;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            lines += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            continue;
        }
        lines += text[i];
    }
    return Utf8(lines);
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM windows)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == g_process.dwProcessId)
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The top-level windows of zandor.exe.
std::vector<HWND> ProcessWindows()
{
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

[[noreturn]] void Fail(const std::string& why)
{
    WriteLine(stdout, "FAIL: " + why);
    // What there was instead.
    for (HWND window : ProcessWindows()) {
        wchar_t title[256] = {};
        wchar_t kind[256] = {};
        GetWindowTextW(window, title, 256);
        GetClassNameW(window, kind, 256);
        WriteLine(stdout, "  a window \"" + Utf8(title) + "\" of class " + Utf8(kind) +
                              (IsWindowVisible(window) ? "" : ", hidden"));
    }
    if (g_process.hProcess && WaitForSingleObject(g_process.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(g_process.hProcess, 99);
    std::exit(1);
}

template <typename Found>
HWND WaitForWindow(Found found, const std::string& what)
{
    const auto limit = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < limit) {
        for (HWND window : ProcessWindows())
            if (IsWindowVisible(window) && found(window))
                return window;
        if (WaitForSingleObject(g_process.hProcess, 100) == WAIT_OBJECT_0) {
            DWORD status = 0;
            GetExitCodeProcess(g_process.hProcess, &status);
            Fail("zandor.exe ended with " + std::to_string(status) + " while waiting for " + what);
        }
    }
    Fail("no " + what + " in time");
}

HWND Control(const std::string& id)
{
    const HWND control = GetDlgItem(g_window, std::stoi(id));
    if (!control)
        Fail("no control " + id);
    return control;
}

HWND WaitEnabled(const std::string& id)
{
    const HWND control = Control(id);
    const auto limit = std::chrono::steady_clock::now() + kWait;
    while (!IsWindowEnabled(control)) {
        if (std::chrono::steady_clock::now() > limit)
            Fail("control " + id + " stays disabled");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return control;
}

// The window as the screen shows it, as an RGB PNG.
void Shot(const std::string& path)
{
    RedrawWindow(g_window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    RECT rect{};
    GetWindowRect(g_window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    GdiFlush();
    std::string raw;
    const auto* pixels = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
            raw += char(p[2]);
            raw += char(p[1]);
            raw += char(p[0]);
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              uLong(raw.size()), 9);
    packed.resize(size);
    std::string png = "\x89PNG\r\n\x1a\n";
    const auto chunk = [&png](const char* type, const std::string& data) {
        const auto be = [](uint32_t v) {
            return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        };
        const std::string body = type + data;
        png += be(uint32_t(data.size())) + body +
               be(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string header;
    for (uint32_t v : {uint32_t(width), uint32_t(height)})
        header += std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    header += std::string{8, 2, 0, 0, 0}; // 8-bit RGB
    chunk("IHDR", header);
    chunk("IDAT", packed);
    chunk("IEND", "");
    std::ofstream(PathFromUtf8(path), std::ios::binary) << png;
}

void Start(const std::vector<std::string>& args)
{
    std::wstring command = L"\"" + (ProgramDirectory() / "zandor.exe").wstring() + L"\"";
    for (size_t i = 1; i < args.size(); ++i)
        command += L" \"" + Wide(args[i]) + L"\"";
    // As Explorer starts it: no standard handles, no console to attach to
    // (main gave the driver's away).
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &g_process))
        Fail("zandor.exe did not start");
}

void Run(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    const auto arg = [&args](size_t i) -> const std::string& {
        static const std::string none;
        return i < args.size() ? args[i] : none;
    };
    if (command == "start") {
        Start(args);
    } else if (command == "window") {
        const std::wstring title = Wide(arg(1));
        g_window = WaitForWindow([&title](HWND w) {
            wchar_t text[256] = {};
            GetWindowTextW(w, text, 256);
            return title == text && !GetDlgItem(w, kMessageText);
        }, "window " + arg(1));
        WriteLine(stdout, "window " + arg(1));
    } else if (command == "box") {
        g_window = WaitForWindow([](HWND w) { return GetDlgItem(w, kMessageText) != nullptr; }, "message box");
        WriteLine(stdout, "box");
        for (HWND child = GetWindow(g_window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            const std::string text = ControlText(child);
            if (IsWindowVisible(child) && !text.empty())
                WriteLine(stdout, "  " + std::to_string(GetDlgCtrlID(child)) + ": " + Escape(text));
        }
    } else if (command == "set") {
        const bool bFile = !arg(2).empty() && arg(2)[0] == '@';
        std::wstring text;
        for (wchar_t c : Wide(bFile ? FileText(arg(2).substr(1)) : Unescape(arg(2))))
            text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
        const auto start = std::chrono::steady_clock::now();
        SendMessageW(Control(arg(1)), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (bFile)
            WriteLine(stdout, "set " + arg(1) + " in " + std::to_string(MsSince(start)) + " ms");
    } else if (command == "paste") {
        std::wstring text;
        for (wchar_t c : Wide(FileText(arg(2).substr(arg(2).starts_with("@") ? 1 : 0))))
            text += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
        const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::copy(text.c_str(), text.c_str() + text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (!OpenClipboard(nullptr))
            Fail("no clipboard");
        EmptyClipboard();
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        const HWND control = Control(arg(1));
        const auto start = std::chrono::steady_clock::now();
        SendMessageW(control, WM_PASTE, 0, 0);
        WriteLine(stdout, "pasted into " + arg(1) + " in " + std::to_string(MsSince(start)) + " ms");
    } else if (command == "responsive") {
        // The longest the window kept a message waiting, asked every 5 ms.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::stoi(arg(1)));
        long long longest = 0;
        while (std::chrono::steady_clock::now() < end) {
            const auto start = std::chrono::steady_clock::now();
            DWORD_PTR result = 0;
            SendMessageTimeoutW(g_window, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
            longest = std::max(longest, MsSince(start));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        WriteLine(stdout, "longest wait " + std::to_string(longest) + " ms");
    } else if (command == "type") {
        const HWND control = Control(arg(1));
        for (wchar_t c : Wide(Unescape(arg(2)))) {
            // Enter as the keyboard gives it: the key, then its character.
            if (c == L'\n') {
                SendMessageW(control, WM_KEYDOWN, VK_RETURN, 1);
                SendMessageW(control, WM_CHAR, L'\r', 1);
                SendMessageW(control, WM_KEYUP, VK_RETURN, LPARAM(0xC0000001));
                continue;
            }
            SendMessageW(control, WM_CHAR, c, 1);
        }
    } else if (command == "key") {
        const HWND control = Control(arg(1));
        const WPARAM key = WPARAM(std::stoi(arg(2)));
        PostMessageW(control, WM_KEYDOWN, key, 1);
        PostMessageW(control, WM_KEYUP, key, LPARAM(0xC0000001));
    } else if (command == "send") {
        // A message to a control, its two parameters as numbers.
        SendMessageW(Control(arg(1)), UINT(std::stoul(arg(2))), WPARAM(std::stoll(arg(3))), LPARAM(std::stoll(arg(4))));
    } else if (command == "click") {
        // As a person would: once the button can be clicked.
        const HWND button = WaitEnabled(arg(1));
        PostMessageW(g_window, WM_COMMAND, MAKEWPARAM(std::stoi(arg(1)), BN_CLICKED), reinterpret_cast<LPARAM>(button));
    } else if (command == "wait-enabled") {
        WaitEnabled(arg(1));
    } else if (command == "command") {
        PostMessageW(g_window, WM_COMMAND, MAKEWPARAM(std::stoi(arg(1)), 0), 0);
    } else if (command == "text") {
        WriteLine(stdout, "text " + arg(1) + ": " + Escape(ControlText(Control(arg(1)))));
    } else if (command == "wait-text") {
        const std::string expected = !arg(2).empty() && arg(2)[0] == '@' ? FileText(arg(2).substr(1)) : Unescape(arg(2));
        const HWND control = Control(arg(1));
        const auto limit = std::chrono::steady_clock::now() + kWait;
        std::string text;
        while ((text = ControlText(control)) != expected) {
            if (std::chrono::steady_clock::now() > limit)
                Fail("control " + arg(1) + " holds " + Escape(text.substr(0, 2000)));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        WriteLine(stdout, "text " + arg(1) + " as expected");
    } else if (command == "checked") {
        WriteLine(stdout, "checked " + arg(1) + ": " +
                              std::to_string(SendMessageW(Control(arg(1)), BM_GETCHECK, 0, 0) == BST_CHECKED));
    } else if (command == "shot") {
        Shot(arg(1));
    } else if (command == "close") {
        PostMessageW(g_window, WM_CLOSE, 0, 0);
    } else if (command == "wait-exit") {
        if (WaitForSingleObject(g_process.hProcess, DWORD(kWait.count() * 1000)) != WAIT_OBJECT_0)
            Fail("zandor.exe did not end");
        DWORD status = 0;
        GetExitCodeProcess(g_process.hProcess, &status);
        WriteLine(stdout, "exit " + std::to_string(status));
    } else if (command == "reg") {
        const std::wstring key = L"Software\\Orvane\\Zandor\\" + Wide(arg(1));
        wchar_t value[4096] = {};
        DWORD size = sizeof value;
        const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), Wide(arg(2)).c_str(), RRF_RT_REG_SZ,
                                            nullptr, value, &size);
        WriteLine(stdout, "reg " + arg(1) + " " + arg(2) + ": " +
                              (status == ERROR_SUCCESS ? Escape(Utf8(value)) : std::string("(none)")));
    } else {
        Fail("unknown command " + command);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    if (args.size() != 2) {
        WriteLine(stderr, "usage: window_driver SCRIPT");
        return 2;
    }
    FreeConsole();
    std::ifstream script(PathFromUtf8(args[1]), std::ios::binary);
    std::string line;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        Run(fields);
    }
    if (g_process.hProcess && WaitForSingleObject(g_process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(g_process.hProcess, 99);
        Fail("zandor.exe was still running at the end of the script");
    }
    return 0;
}
