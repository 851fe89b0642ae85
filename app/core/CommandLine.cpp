/*
 * Picks the command-line mode and runs it. RunCommandLine drops the program name and sends a list
 * that starts with a dash to RunOptions. RunOptions answers help and version at once, or else
 * parses the whole list into SOptions, checks how the options combine, and hands off to the
 * headless ert compile, the project writer or the many-input translator. Exactly two other
 * arguments mean a module run or the two-file batch, and any other count shows the usage. Every
 * path returns 0 when done, 1 on failure, 2 on a wrong command line.
 */
#include "CommandLine.h"

#include <cstdio>
#include <optional>

#include <unistd.h>

#include "BatchRun.h"
#include "Cp1251.h"
#include "ErtCompile.h"
#include "ModuleRun.h"
#include "Notify.h"
#include "Paths.h"
#include "Project.h"
#include "System.h"
#include "Utf8.h"
#include "TranslateMany.h"
#include "Version.h"

namespace fs = std::filesystem;

namespace {

// The help names the program as it is called on each system; on Windows
// the desktop start is a Win32 program and the compiler is MinGW's g++.
#ifdef _WIN32
#define ZANDOR "zandor.exe"
#define ZANDOR_DESKTOP "окно компиляции обработки (программа Windows; так же при\n" \
                       "      запуске из Проводника или с ярлыка)"
#define ZANDOR_RUN_CXX "%ZANDOR_CXX%, иначе %CXX%, иначе g++ из PATH (MinGW-w64,\n" \
                       "      GCC 12 или новее)"
#define ZANDOR_TEMPLATES "C:\\Zandor\\templates"
#else
#define ZANDOR "zandor"
#define ZANDOR_DESKTOP "окно компиляции обработки, из него - окно переводчика (нужен\n" \
                       "      графический дисплей)"
#define ZANDOR_RUN_CXX "$ZANDOR_CXX, иначе $CXX, иначе тот, которым собран Zandor"
#define ZANDOR_TEMPLATES "/usr/share/zandor/templates"
#endif

// Adjacent literals join before the _w suffix applies, so the whole help, macros included, becomes
// one converted literal; the macros are undefined right after so they reach nothing else.
constexpr std::string_view kHelp =
    "Zandor переводит модули 1С:Предприятия 7.7 на C++.\n"
    "\n"
    "Вызов:\n"
    "  " ZANDOR "\n"
    "      " ZANDOR_DESKTOP "\n"
    "  " ZANDOR " ИСХОДНЫЙ ВЫХОДНОЙ.cpp\n"
    "      один модуль: текст модуля, .ert или глобальный модуль .md\n"
    "  " ZANDOR " [-j N] [--output-encoding КОДИРОВКА] [--line-directives]\n"
    "        -o КАТАЛОГ ВХОД...\n"
    "      каждый модуль входов в свой файл .cpp в КАТАЛОГЕ; вход - текст\n"
    "      модуля, .ert, .md (вся конфигурация) или каталог, в котором они\n"
    "      ищутся (.1s, .txt, .ert, .md)\n"
    "  " ZANDOR " --project [-j N] [--output-encoding КОДИРОВКА] [--line-directives]\n"
    "        -o КАТАЛОГ 1Cv7.MD\n"
    "      вся конфигурация одним проектом C++: CMakeLists.txt, класс каждого\n"
    "      объекта и модуля, заголовок экспорта глобального модуля\n"
    "  " ZANDOR " --ert ФАЙЛ.ert --templates ШАБЛОНЫ [--line-directives] -o КАТАЛОГ\n"
    "      проект диалога на C++ из обработки, как в окне компиляции\n"
    "  " ZANDOR " run ИСХОДНЫЙ\n"
    "      перевести модуль, собрать компилятором C++20 с библиотекой\n"
    "      исполнения и выполнить; код возврата - программы. Компилятор:\n"
    "      " ZANDOR_RUN_CXX "\n"
    "  " ZANDOR " run 1Cv7.MD/МОДУЛЬ\n"
    "      модуль конфигурации с глобальным модулем, открытый как в 7.7:\n"
    "      тело глобального модуля, тело модуля, ПриОткрытии\n"
    "\n"
    "Параметры:\n"
    "  -o КАТАЛОГ                  выходной каталог (создается при отсутствии)\n"
    "  -j N                        переводить не более N модулей одновременно\n"
    "                              (по умолчанию по числу процессоров)\n"
    "  --output-encoding КОДИРОВКА windows-1251 (по умолчанию) или utf-8\n"
    "  --ert ФАЙЛ.ert              внешняя обработка для проекта диалога\n"
    "  --templates КАТАЛОГ         каталог шаблонов: Dialog.rc, Resource.h,\n"
    "                              DialogDlg.cpp, DialogDlg.h\n"
    "  --line-directives           директивы #line в C++: компилятор и отладчик\n"
    "                              называют строки модуля 1С; текст модуля из\n"
    "                              .md или .ert кладется рядом с C++ как .1s\n"
    "  --project                   конфигурация (один вход .md) проектом C++\n"
    "  -h, --help                  эта справка\n"
    "  --version                   версия программы\n"
    "\n"
    "Модули конфигурации называются по ее метаданным:\n"
    "ГлобальныйМодуль.cpp, Документ.Накладная.Форма.cpp,\n"
    "Документ.Накладная.МодульПроведения.cpp, Справочник.Товары.ФормаСписка.cpp.\n"
    "Ошибки выводятся как ФАЙЛ:СТРОКА:КОЛОНКА: ошибка: СООБЩЕНИЕ, затем строка\n"
    "исходного текста и знак ^ под колонкой. Код возврата 0, когда переведены\n"
    "все модули, 1 при ошибках, 2 при неверной командной строке.\n"
    "\n"
    "Примеры:\n"
    "  " ZANDOR " -o out 1Cv7.MD\n"
    "  " ZANDOR " --project -o проект 1Cv7.MD\n"
    "  " ZANDOR " run 1Cv7.MD/Отчет.Остатки\n"
    "  " ZANDOR " -o out --output-encoding utf-8 modules/ Обработка.ert\n"
    "  " ZANDOR " --ert Форма.ert --templates " ZANDOR_TEMPLATES " -o project\n"
    "  " ZANDOR " Модуль.1s Модуль.cpp\n"
    "  " ZANDOR " run Модуль.1s\n"_w;

#undef ZANDOR
#undef ZANDOR_DESKTOP
#undef ZANDOR_RUN_CXX
#undef ZANDOR_TEMPLATES

// Said after the usage and after a wrong option.
constexpr std::string_view kHelpHint = "Справка: zandor --help\n"_w;

struct SOptions {
    // An empty optional tells an option not given from one given, and the combination checks at
    // the end of Parse rely on that.
    std::optional<fs::path> outputDir, ert, templates;
    // 0 means -j was not given; -j 0 fails the parse, so it never reaches a run.
    unsigned nJobs = 0;
    // Set by any --output-encoding, so even an explicit windows-1251 is refused together with
    // --ert.
    std::optional<bool> bUtf8Output;
    bool bLineDirectives = false;
    bool bProject = false;
    // Positional arguments in order; a lone "-" counts as one, since only longer dash words are
    // options.
    std::vector<std::string> inputs;
};

void Print(std::FILE* channel, std::string_view text)
{
    // Texts are held as the _w literals and FromUtf8 give them, and are turned back into UTF-8
    // only here, at output.
    WriteText(channel, ToUtf8(text));
}

int Usage(const std::string& problem)
{
    // The problem is one line after "zandor: ", then the pointer to the help; 2 is the
    // wrong-command-line status.
    Print(stderr, "zandor: " + problem + "\n" + std::string(kHelpHint));
    return 2;
}

bool ReadJobs(const std::string& text, unsigned& nJobs)
{
    // Only plain digits, at most four, so stoul neither throws nor overflows: "12" gives 12;
    // "12345", "+3" and "" are refused; "00" fails at the positive check below.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    nJobs = unsigned(std::stoul(text));
    return nJobs > 0;
}

// The options into o; an empty text when they are sound, else what is wrong.
std::string Parse(const std::vector<std::string>& args, SOptions& o)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A valued option always takes the next argument, even one that starts with a dash: "-o
        // -j" makes "-j" the output directory.
        const bool bValued = a == "-o" || a == "-j" || a == "--output-encoding" || a == "--ert" || a == "--templates";
        if (bValued && i + 1 == args.size())
            return std::string("параметру "_w) + a + std::string(" не хватает значения"_w);
        const std::string value = bValued ? args[++i] : "";
        if (a == "-o") {
            o.outputDir = PathFromUtf8(value);
        } else if (a == "-j") {
            if (!ReadJobs(value, o.nJobs))
                return std::string("-j ждет число от 1, а не "_w) + FromUtf8(value);
        } else if (a == "--output-encoding") {
            if (value != "utf-8" && value != "windows-1251")
                return std::string("неизвестная кодировка "_w) + FromUtf8(value) + std::string(" (utf-8 или windows-1251)"_w);
            o.bUtf8Output = value == "utf-8";
        } else if (a == "--ert") {
            o.ert = PathFromUtf8(value);
        } else if (a == "--templates") {
            o.templates = PathFromUtf8(value);
        } else if (a == "--line-directives") {
            o.bLineDirectives = true;
        } else if (a == "--project") {
            o.bProject = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return std::string("неизвестный параметр "_w) + FromUtf8(a);
        } else {
            o.inputs.push_back(a);
        }
    }
    // The combinations are checked only after the whole list is read, in this order, so the first
    // broken rule is the one told; -o is required in every mode, --ert included.
    if (!o.outputDir)
        return std::string("не указан выходной каталог -o"_w);
    if (o.ert && !o.templates)
        return std::string("--ert требует --templates"_w);
    if (o.templates && !o.ert)
        return std::string("--templates нужен только с --ert"_w);
    if (o.ert && (o.nJobs || o.bUtf8Output))
        return std::string("-j и --output-encoding не действуют с --ert"_w);
    if (o.ert && !o.inputs.empty())
        return std::string("с --ert лишний вход "_w) + FromUtf8(o.inputs.front());
    if (!o.ert && o.inputs.empty())
        return std::string("не указаны входы"_w);
    if (o.bProject && o.ert)
        return std::string("--project и --ert исключают друг друга"_w);
    if (o.bProject && o.inputs.size() != 1)
        return std::string("--project ждет ровно один вход: конфигурацию .md"_w);
    return {};
}

// The compile dialog's road with its default template names; the paths
// made absolute first, since the road makes the output directory current.
int CompileErtHeadless(const SOptions& o, const fs::path& toolDir)
{
    SErtCompileInput input;
    input.strErt = Utf8Of(fs::absolute(*o.ert));
    input.strTemplate = Utf8Of(fs::absolute(*o.templates));
    input.strOutput = Utf8Of(fs::absolute(*o.outputDir));
    // The four template file names are fixed to the same defaults the compile dialog's fields
    // start with.
    input.strResource = kResourceTemplate;
    input.strResourceH = kResourceHeaderTemplate;
    input.strModuleCpp = kDialogSourceTemplate;
    input.strModuleH = kDialogHeaderTemplate;
    input.bLineDirectives = o.bLineDirectives;
    return CompileErt(input, toolDir) ? 0 : 1;
}

} // namespace

bool IsOptionCommandLine(const std::vector<std::string>& args)
{
    // An empty first argument is no option; a lone "-" is, and Parse then takes it as an input.
    return !args.empty() && !args[0].empty() && args[0][0] == '-';
}

int RunOptions(const std::vector<std::string>& args, const fs::path& toolDir)
{
    // Help and version are looked for before parsing and anywhere in the list, so they win over
    // wrong options and even when given as another option's value.
    for (const std::string& a : args) {
        if (a == "-h" || a == "--help") {
            Print(stdout, kHelp);
            return 0;
        }
        if (a == "--version") {
            // kVersion and kWebAddress are string_views, so their lengths bound the printing; they
            // are written unconverted, unlike Print's texts.
            std::printf("Zandor %.*s\n%.*s\n", int(kVersion.size()), kVersion.data(), int(kWebAddress.size()),
                        kWebAddress.data());
            return 0;
        }
    }
    SOptions o;
    const std::string problem = Parse(args, o);
    if (!problem.empty())
        return Usage(problem);
    if (o.ert)
        return CompileErtHeadless(o, toolDir);
    STranslateManyOptions many;
    many.outputDir = *o.outputDir;
    many.nJobs = o.nJobs;
    many.bUtf8Output = o.bUtf8Output.value_or(false);
    // Progress is shown only when standard error is a terminal, so redirected output stays free of
    // it.
    many.bProgress = isatty(fileno(stderr));
    many.bLineDirectives = o.bLineDirectives;
    if (o.bProject)
        return WriteProject(o.inputs.front(), many, RuntimeBuild(toolDir));
    return TranslateMany(o.inputs, many);
}

void ShowUsage()
{
    // Only the two-argument form is described here; the full help is pointed to on standard error.
    Notify(std::string("Формат вызов из командной строки:\nZandor.exe <исходный файл.md> <выходной файл.с>\n"
                       "При этом в каталоге запуска должны находиться служебные программы программы:\t\t\t\n"
                       "stgpick.exe\ninfrax.exe"_w));
    Print(stderr, kHelpHint);
}

int RunCommandLine(const std::vector<std::string>& args)
{
    // The program name is dropped; an empty list stays empty instead of running past its end.
    const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
    // A leading dash wins over the count, so option modes take any number of arguments.
    if (IsOptionCommandLine(rest))
        return RunOptions(rest, ProgramDirectory());
    // Called with the program name alone, as the console build does, this too shows the usage and
    // returns 2.
    if (rest.size() != 2) {
        ShowUsage();
        return 2;
    }
    CBatchSettings settings;
    settings.toolDir = ProgramDirectory();
    // "run" as the first argument selects the module run with the second as its source; any other
    // pair is source, then output, for RunBatch.
    if (rest[0] == "run")
        return RunModule(rest[1], settings);
    return RunBatch(rest[0], rest[1], settings);
}
