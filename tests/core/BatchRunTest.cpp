// The command-line run of zandor: the program itself on containers written
// by another writer, on damaged inputs, and on the real files of the corpus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "tooltest/ToolRun.h"
#include "ZandorRun.h"
#include "BatchRun.h"
#include "Cp1251.h"
#include "ModuleTranslator.h"
#include "Notify.h"

namespace {

using namespace tooltest;

// The translation of a module text, or the error text with ok false.
std::string Translate(const std::string& text, bool& ok)
{
    CModuleTranslator translator;
    try {
        ok = true;
        return translator.TranslateModule(text, "");
    } catch (CTranslateError*) {
        ok = false;
        return CTranslateError::GetMessage();
    }
}

// Each run gets its own working, temporary and state directories, so that
// what a run leaves behind can be seen.
class Zandor : public CZandorRunTest {
protected:
    std::string DebugText() { return ReadFile(m_state.Path() / "Zandor" / "debug.txt"); }
};

TEST_F(Zandor, TranslatesTheModuleOfEachKindOfSource)
{
    const std::string module = ReadFile(Fixture("module.txt"));
    bool ok = false;
    const std::string cpp = Translate(module, ok);
    ASSERT_TRUE(ok) << cpp;
    for (const fs::path& source :
        {fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md", Fixture("processing.ert"), Fixture("module.txt")}) {
        SCOPED_TRACE(source);
        const CRun run = Zand({source.string(), "out.cpp"});
        EXPECT_EQ(run.nStatus, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), cpp);
        // Nothing of the run is left in the working or temporary directory.
        EXPECT_EQ(Listing(m_work.Path()), std::vector<std::string>{"out.cpp"});
        EXPECT_TRUE(Listing(m_temp.Path()).empty());
    }
}

// A module text from a modern editor is read as -o and run read it: UTF-8,
// with or without a byte order mark, translates as its Windows-1251 twin; a
// character Windows-1251 lacks is told at its place and nothing is written.
TEST_F(Zandor, TakesAModuleTextInUtf8AsTheOptionModesDo)
{
    const std::string cp("Процедура Ежик()\r\n\tСообщить(\"Ёлка — 100%\");\r\nКонецПроцедуры\r\n"_w);
    bool ok = false;
    const std::string cpp = Translate(cp, ok);
    ASSERT_TRUE(ok) << cpp;
    const struct {
        const char* what;
        std::string text;
        int nStatus;
        std::string err;
    } cases[] = {
        {"Windows-1251", cp, 0, ""},
        {"UTF-8", ToUtf8(cp), 0, ""},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF" + ToUtf8(cp), 0, ""},
        {"a character Windows-1251 lacks", "Процедура Ежик()\n\tСообщить(\"→\");\nКонецПроцедуры\n", 1,
            "m.1s:2:12: ошибка: символ U+2192 не представим в Windows-1251\n\tСообщить(\"?\");\n\t          ^\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(m_work.Path() / "m.1s", c.text);
        fs::remove(m_work.Path() / "m.cpp");
        const CRun run = Zand({"m.1s", "m.cpp"});
        EXPECT_EQ(run.nStatus, c.nStatus);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(ReadFile(m_work.Path() / "m.cpp"), c.nStatus == 0 ? cpp : "");
    }
}

// The start of a debug log entry: the local time and a blank.
const std::regex kStamp("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ");
constexpr size_t kStampSize = 20;

TEST_F(Zandor, SourceErrorKeepsTheOutputAndLogsAnEntry)
{
    bool ok = true;
    const std::string message = Translate(
        std::string("Перем А;\r\nА = 1;\r\nЕсли А Тогда\r\n\tА = (2;\r\nКонецЕсли;\r\n"_w), ok);
    ASSERT_FALSE(ok);
    WriteFile(m_work.Path() / "out.cpp", "old text");
    const std::string source = Fixture("broken.md").string();
    const CRun run = Zand({source, "out.cpp"});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "Ошибка!\n" + source + ":4:8: " + ToUtf8(message) + "\n");
    EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), "old text");
    Zand({source, "out.cpp"});
    // Two entries, each stamped with the time and ended by a line feed.
    const std::string log = DebugText();
    const std::string entry = ToUtf8(message) + "\n";
    ASSERT_EQ(log.size(), 2 * (kStampSize + entry.size())) << log;
    for (size_t at : {size_t(0), kStampSize + entry.size()}) {
        EXPECT_TRUE(std::regex_match(log.substr(at, kStampSize), kStamp)) << log;
        EXPECT_EQ(log.substr(at + kStampSize, entry.size()), entry);
    }
    EXPECT_EQ(Listing(m_work.Path()), std::vector<std::string>{"out.cpp"});
}

// Bad command lines: each is told in one line with status 1, and no file of
// the user's is changed, made or left behind.
TEST_F(Zandor, BadInputChangesNoFile)
{
    bool ok = true;
    const std::string message = Translate(std::string("А = (;"_w), ok);
    ASSERT_FALSE(ok);
    WriteFile(m_work.Path() / "keep.cpp", "previous output");
    WriteFile(m_work.Path() / "Global.1s", ReadFile(Fixture("module.txt")));
    WriteFile(m_work.Path() / "broken.1s", std::string("А = (;"_w));
    fs::copy_file(Fixture("sample.cfb"), m_work.Path() / "container.bin");
    fs::create_directory(m_work.Path() / "dir");
    ASSERT_EQ(mkfifo((m_work.Path() / "fifo").c_str(), 0644), 0);
    WriteFile(m_work.Path() / "huge.1s", "");
    fs::resize_file(m_work.Path() / "huge.1s", (std::uintmax_t(256) << 20) + 1);
    const std::string kOpen = "Ошибка открытия файла ";
    const std::string kLooksLikeSource =
        " похож на исходный файл 1С и не будет перезаписан; порядок аргументов: исходный файл, затем выходной\n";
    struct {
        const char* what;
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {"source error over an existing output", {"broken.1s", "keep.cpp"},
            "Ошибка!\nbroken.1s:1:6: " + ToUtf8(message) + "\n"},
        {"arguments swapped", {"keep.cpp", "Global.1s"}, "Выходной файл Global.1s" + kLooksLikeSource},
        {"a container as output", {"Global.1s", "container.bin"}, "Выходной файл container.bin" + kLooksLikeSource},
        {"output is the source", {"Global.1s", "Global.1s"}, "Выходной файл совпадает с исходным: Global.1s\n"},
        {"output is the source by another path", {"Global.1s", "dir/../Global.1s"},
            "Выходной файл совпадает с исходным: dir/../Global.1s\n"},
        {"missing source", {"missing.md", "out.cpp"}, kOpen + "missing.md: нет такого файла или каталога\n"},
        {"directory as source", {"dir", "out.cpp"}, kOpen + "dir: это каталог\n"},
        {"FIFO as source", {"fifo", "out.cpp"}, kOpen + "fifo: это не обычный файл\n"},
        {"source over the size limit", {"huge.1s", "out.cpp"}, kOpen + "huge.1s: файл больше 256 МБ\n"},
        {"a directory as output", {"Global.1s", "dir"}, kOpen + "dir: это каталог\n"},
        {"output in a missing folder", {"Global.1s", "no/such/out.cpp"},
            kOpen + "no/such/out.cpp: нет такого файла или каталога\n"},
        {"output below a file", {"Global.1s", "Global.1s/out.cpp"},
            kOpen + "Global.1s/out.cpp: это не каталог\n"},
    };
    const auto before = Snapshot(m_work.Path(), {"huge.1s"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRun run = Zand(c.args);
        EXPECT_EQ(run.nStatus, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Snapshot(m_work.Path(), {"huge.1s"}), before);
        EXPECT_TRUE(Listing(m_temp.Path()).empty());
    }
}

// A source the user may not read; root reads everything, so there it
// cannot be shown.
TEST_F(Zandor, UnreadableSourceIsTold)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    WriteFile(m_work.Path() / "secret.1s", "А = 1;");
    fs::permissions(m_work.Path() / "secret.1s", fs::perms::none);
    const CRun run = Zand({"secret.1s", "out.cpp"});
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "Ошибка открытия файла secret.1s: доступ запрещён\n");
    EXPECT_EQ(Listing(m_work.Path()), std::vector<std::string>{"secret.1s"});
}

// Without a display the dialogs cannot open: the program says so in one
// line and shows how to call it from the command line. A display that is
// named but does not answer ends the same way.
TEST_F(Zandor, NoDisplayIsToldWithTheUsage)
{
    const std::string kNoDisplay = "Для окон программы нужен графический дисплей, а его нет или к нему не подключиться\n";
    const char* saved = std::getenv("QT_QPA_PLATFORM");
    const std::string platform = saved ? saved : "";
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    for (const char* display : {"", ":97"}) {
        SCOPED_TRACE(display);
        setenv("DISPLAY", display, 1);
        const CRun run = Zand({});
        EXPECT_EQ(run.nStatus, 2);
        EXPECT_EQ(run.err, kNoDisplay + kUsage);
    }
    unsetenv("DISPLAY");
    if (saved)
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    EXPECT_EQ(Listing(m_work.Path()), std::vector<std::string>{});
}

// A write that fails midway (a file-size limit far below the output's
// size) leaves the previous output whole and no partial file beside it.
TEST_F(Zandor, FailedWriteKeepsThePreviousOutput)
{
    std::string module;
    for (int i = 0; i < 200; ++i)
        module += "Процедура П" + std::to_string(i) + "()\r\n\tСообщить(\"" + std::to_string(i) + "\");\r\nКонецПроцедуры\r\n";
    WriteFile(m_work.Path() / "Module.1s", FromUtf8(module));
    WriteFile(m_work.Path() / "out.cpp", "previous output");
    // The shell counts the limit in blocks of 512 or 1024 bytes.
    const CRun run = RunTool("/bin/sh", {"-c", "ulimit -f 4; exec \"$0\" Module.1s out.cpp",
                                         (BinDir() / "zandor").string()},
                             m_work.Path());
    EXPECT_EQ(run.nStatus, 1);
    EXPECT_EQ(run.err, "Ошибка записи файла out.cpp: File too large\n");
    EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), "previous output");
    EXPECT_EQ(Listing(m_work.Path()), (std::vector<std::string>{"Module.1s", "out.cpp"}));
    EXPECT_TRUE(Listing(m_temp.Path()).empty());
    // The same run without the limit writes more than the limit allowed.
    EXPECT_EQ(Zand({"Module.1s", "out.cpp"}).nStatus, 0);
    EXPECT_GT(fs::file_size(m_work.Path() / "out.cpp"), 4 * 1024u);
}

// Ended by a signal while a tool runs, the program stops the tool and
// still removes its temporary directory.
TEST_F(Zandor, SignalLeavesNoTemporaryDirectory)
{
    fs::copy_file(BinDir() / "zandor", m_work.Path() / "zandor");
    WriteFile(m_work.Path() / "stgpick", "#!/bin/sh\nsleep 1\necho late > '" + (m_work.Path() / "late").string() + "'\n");
    fs::permissions(m_work.Path() / "stgpick", fs::perms::owner_all);
    const std::string script =
        "\"$0\" \"$1\" out.cpp & pid=$!\n"
        "while [ ! -e \"$TMPDIR\"/*/stgpick1.log ]; do sleep 0.05; done\n"
        "kill -TERM $pid; wait $pid; echo $?; sleep 1.5\n";
    const CRun run = RunTool("/bin/sh", {"-c", script, (m_work.Path() / "zandor").string(),
                                         Fixture("processing.ert").string()}, m_work.Path());
    EXPECT_EQ(run.out, "143\n");
    EXPECT_TRUE(Listing(m_temp.Path()).empty());
    EXPECT_EQ(Listing(m_work.Path()), (std::vector<std::string>{"stgpick", "zandor"}));
}

TEST_F(Zandor, FailuresAreToldAndEndWithAnErrorStatus)
{
    const std::string missing = (m_work.Path() / "missing.md").string();
    struct {
        const char* what;
        std::vector<std::string> args;
        int nStatus;
        std::vector<std::string> said; // pieces of standard error, in order
    } cases[] = {
        {"one argument", {"a.md"}, 2, {kUsage}},
        {"three arguments", {"a.md", "b", "c"}, 2, {kUsage}},
        {"missing source", {missing, "out.cpp"}, 1,
            {"Ошибка открытия файла " + missing + ": нет такого файла или каталога\n"}},
        {"container without a module", {Fixture("sample.cfb").string(), "out.cpp"}, 1,
            {"Ошибка открытия файла " + Fixture("sample.cfb").string() + ": текст модуля пуст или не найден\n",
                "TypedText ...FAILED", "pSTG == NULL: now will be break!\n", "MD Programm text ...FAILED"}},
        {"empty module text", {(m_work.Path() / "empty.1s").string(), "out.cpp"}, 1,
            {"Ошибка открытия файла ", "empty.1s: текст модуля пуст или не найден\n"}},
    };
    WriteFile(m_work.Path() / "empty.1s", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CRun run = Zand(c.args);
        EXPECT_EQ(run.nStatus, c.nStatus);
        size_t at = 0;
        for (const std::string& piece : c.said) {
            at = run.err.find(piece, at);
            EXPECT_NE(at, std::string::npos) << piece << "\nin:\n" << run.err;
        }
        EXPECT_EQ(Listing(m_work.Path()), std::vector<std::string>{"empty.1s"});
        EXPECT_TRUE(Listing(m_temp.Path()).empty());
    }
}

// The tools are looked for beside the executable itself, not beside the
// name it was started by.
TEST_F(Zandor, FindsItsToolsThroughALinkAndMissesThemWhenCopied)
{
    fs::create_symlink(BinDir() / "zandor", m_work.Path() / "linked");
    fs::copy_file(BinDir() / "zandor", m_work.Path() / "copied");
    const std::string source = Fixture("processing.ert").string();
    CTempDir logs;
    CProcessOptions options;
    options.workDir = m_work.Path();
    options.stderrPath = logs.Path() / "err";
    EXPECT_EQ(RunProcess(m_work.Path() / "linked", {source, "a.cpp"}, options).nStatus, 0);
    EXPECT_EQ(RunProcess(m_work.Path() / "copied", {source, "b.cpp"}, options).nStatus, 1);
    EXPECT_EQ(ReadFile(logs.Path() / "err"),
        "Не удалось запустить " + (m_work.Path() / "stgpick").string() + ": нет такого файла или каталога\n");
    EXPECT_FALSE(fs::exists(m_work.Path() / "b.cpp"));
}

// Two runs at once in one directory do not meet.
TEST_F(Zandor, RunsAtOnceKeepApart)
{
    CRun a, b;
    std::thread other([&] { a = Zand({(fs::path(ZANDOR_SOURCE_DIR) / "examples" / "example.md").string(), "a.cpp"}); });
    b = Zand({Fixture("processing.ert").string(), "b.cpp"});
    other.join();
    EXPECT_EQ(a.nStatus, 0);
    EXPECT_EQ(b.nStatus, 0);
    EXPECT_FALSE(ReadFile(m_work.Path() / "a.cpp").empty());
    EXPECT_EQ(ReadFile(m_work.Path() / "a.cpp"), ReadFile(m_work.Path() / "b.cpp"));
    EXPECT_TRUE(Listing(m_temp.Path()).empty());
}

// A tool that hangs is stopped at the time limit and the run fails.
TEST(BatchRun, StopsAToolAtTheTimeLimit)
{
    CTempDir tools, work;
    WriteFile(tools.Path() / "stgpick", "#!/bin/sh\nexec sleep 30\n");
    fs::permissions(tools.Path() / "stgpick", fs::perms::owner_all);
    std::vector<std::string> said;
    NotifySink old = SetNotifySink([&](const std::string& text) { said.push_back(text); });
    CBatchSettings settings;
    settings.toolDir = tools.Path();
    settings.timeLimit = std::chrono::milliseconds(300);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunBatch(Fixture("sample.cfb").string(), (work.Path() / "out.cpp").string(), settings), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    SetNotifySink(old);
    EXPECT_EQ(said, std::vector<std::string>{FromUtf8((tools.Path() / "stgpick").string())
                        + std::string(" не завершилась за отведённое время и остановлена"_w)});
    EXPECT_FALSE(fs::exists(work.Path() / "out.cpp"));
}

// Real containers: the program gives what the translator makes of the
// module text that the corpus records for each.
TEST_F(Zandor, TranslatesTheRealFilesOfTheCorpus)
{
    if (!fs::exists(Corpus() / "expected"))
        GTEST_SKIP() << "no corpus at " << Corpus();
    for (const CCorpusFile& file : CorpusFiles()) {
        SCOPED_TRACE(file.key);
        bool ok = false;
        const std::string expected = Translate(ReadFile(Corpus() / "expected" / (file.key + ".module.txt")), ok);
        const CRun run = Zand({file.path.string(), "out.cpp"});
        EXPECT_EQ(run.nStatus, ok ? 0 : 1);
        EXPECT_EQ(ReadFile(m_work.Path() / "out.cpp"), ok ? expected : "");
        fs::remove(m_work.Path() / "out.cpp");
        if (!ok) {
            EXPECT_NE(run.err.find(ToUtf8(expected)), std::string::npos);
        }
        EXPECT_TRUE(Listing(m_temp.Path()).empty());
    }
}

} // namespace
