#include "Project.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <set>

#include "Configuration.h"
#include "FileFunctions.h"
#include "Cp1251.h"
#include "FormConverter.h"
#include "LineMap.h"
#include "ModuleTranslator.h"
#include "Notify.h"
#include "RunReport.h"
#include "System.h"
#include "Utf8.h"
#include "Version.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// The kinds of objects with modules: the word their class names start
// with, and the runtime's base class of their contexts.
struct SObjectKind {
    std::string_view kind;
    std::string_view word;
    std::string_view base;
};
constexpr SObjectKind kObjectKinds[] = {
    {"Справочник"_w, "Catalog", "CCatalogContext"},
    {"Документ"_w, "Document", "CDocumentContext"},
    {"Журнал"_w, "Journal", "CJournalContext"},
    {"ЖурналРасчетов"_w, "CalcJournal", "CCalcJournalContext"},
    {"Отчет"_w, "Report", "CReportContext"},
    {"Обработка"_w, "Processing", "CProcessingContext"},
};
// A module that belongs to no object the metadata names.
constexpr std::string_view kContextBase = "CContext";
// A report's or processing's module is the module of its form.
constexpr std::string_view kFormPart = "Форма"_w;
// Names of the runtime's context that no attribute may take.
constexpr std::string_view kContextMembers[] = {"Attribute", "Method", "OnOpen0", "Bind", "CallMethod", "Argument"};

constexpr std::string_view kGlobalHeader = "GlobalModule.h";
constexpr std::string_view kMainSource = "main.cpp";
constexpr std::string_view kLibrary = "configuration";

// A C++ identifier of text: letters, digits and '_' kept, anything else '_'.
std::string Identifier(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
    return out;
}

// text as the inside of a C++ string literal.
std::string Literal(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// The C++ name of a routine from its prototype: the word before "(".
std::string RoutineName(const std::string& prototype)
{
    const std::string head = prototype.substr(0, prototype.find('('));
    return head.substr(head.find_last_of(" \t*&") + 1);
}

// name, or, when taken already, the first of name_2, name_3, ... that is not.
std::string Unique(const std::string& name, std::set<std::string>& taken)
{
    std::string unique = name;
    for (int n = 2; !taken.insert(unique).second; ++n)
        unique = name + "_" + std::to_string(n);
    return unique;
}

// A class of the project: an object's, on the runtime's base of its kind,
// or a module's, on its object's.
struct SClass {
    std::string strName;       // C++
    std::string strBase;
    std::string strBaseHeader; // the header declaring the base; "" for the runtime's
    std::string strTitle;      // the name in the configuration
    std::vector<std::pair<std::string, std::string>> attributes; // as written, C++ name
};

// One module of the project, and what its translation gave.
struct SModuleJob {
    const CConfigModule* pModule = nullptr;
    SClass cls;                   // none for the global module
    const SClass* pObject = nullptr;
    std::string strSourceFile;    // UTF-8
    std::string strSource;        // FILE of its diagnostics (UTF-8)
    std::string strCpp, strHeader; // Windows-1251
    bool bOpenEvent = false;      // it has ПриОткрытии
    bool bTranslated = false;
    std::string strTold, strDebug;
    // What its names were resolved to (CModuleTranslator::m_resolvedNames).
    std::array<std::map<std::string, std::string>, CModuleTranslator::kResolvedKinds> resolved;
};

// The lines of text, for line maps.
std::size_t LineCount(std::string_view text)
{
    return std::size_t(std::count(text.begin(), text.end(), '\n'));
}

// Every header of the project reads the runtime through the global module's
// header, which hides the runtime's copies of the names its exports take.
std::string HeaderStart(std::string_view include)
{
    return CModuleTranslator::HeaderBlock() + "#pragma once\n#include \"" + std::string(include) + "\"\n\n";
}

std::string Constructor(const SClass& cls, bool bBaseNamed, const std::vector<std::pair<std::string, std::string>>& binds)
{
    if (!bBaseNamed && binds.empty())
        return "";
    std::string text = "\t" + cls.strName + "()";
    if (bBaseNamed)
        text += " : " + cls.strBase + "(\"" + Literal(cls.strTitle) + "\")";
    text += "\n\t{\n";
    for (const auto& [name, member] : binds)
        text += "\t\tBind(\"" + Literal(name) + "\", " + member + ");\n";
    return text + "\t}\n";
}

// Object header: the class of an object with its attributes as members,
// found by name too.
std::string ObjectHeader(const SClass& cls)
{
    std::string text = HeaderStart(kGlobalHeader) + "// " + cls.strTitle + "\nclass " + cls.strName + " : public " +
                       cls.strBase + " {\npublic:\n" + Constructor(cls, true, cls.attributes);
    for (const auto& [name, member] : cls.attributes)
        text += "\tCValue\t" + member + ";\n";
    return text + "};\n";
}

// The classes of the objects that have modules, and of the modules.
class CProject {
public:
    CProject(const std::string& input, const CConfiguration& config) : m_input(input)
    {
        // A configuration without a global module gets an empty one.
        static const CConfigModule kNoGlobalModule{"", std::string(kGlobalModuleName), "", "", 0, ""};
        m_jobs.push_back(Job(kNoGlobalModule));
        for (const CConfigModule& m : config.modules) {
            SModuleJob job = Job(m);
            if (m.strName == kGlobalModuleName) {
                m_jobs.front() = std::move(job);
                continue;
            }
            const auto object = config.objects.find(m.nObject);
            job.pObject = object == config.objects.end() ? nullptr : &ObjectClass(m.nObject, object->second);
            job.cls = ModuleClass(m, job.pObject);
            m_jobs.push_back(std::move(job));
        }
    }

    std::vector<SModuleJob>& Jobs() { return m_jobs; }

    // Line directives in the modules' C++, naming a copy of each module's
    // text written into dir beside it (as extracted).
    void SetLineDirectives(fs::path dir) { m_lineDir = std::move(dir); }

    // The global module first: the other modules see its exports.
    void TranslateGlobal()
    {
        SModuleJob& job = m_jobs.front();
        CModuleTranslator t;
        t.m_bProject = true;
        t.m_bMarkLines = !m_lineDir.empty();
        try {
            if (!job.pModule->strError.empty()) {
                job.strTold = Failure(job.strSource, job.pModule->strError);
            } else {
                // Its routines named like built-ins hide the runtime's copies.
                std::string cpp = t.TranslateModule(job.pModule->strText, "");
                const std::string prelude = RuntimePrelude(t.RoutinesNamedLikeBuiltins()) + "\n";
                cpp.insert(CModuleTranslator::HeaderBlock().size(), prelude);
                if (t.m_bMarkLines) {
                    // The prelude's lines are the C++ file's own.
                    std::vector<int> lineOf = t.m_lineMap.lines;
                    const auto at = std::min(LineCount(CModuleTranslator::HeaderBlock()), lineOf.size());
                    lineOf.insert(lineOf.begin() + long(at), LineCount(prelude), 0);
                    cpp = WithLineDirectives(cpp, lineOf, LinesPath(job), OwnPath(job));
                }
                job.strCpp = std::move(cpp);
                job.resolved = t.m_resolvedNames;
                job.bTranslated = true;
            }
        } catch (CTranslateError*) {
            job.strTold = SourceFailure(job.strSource, t, job.strDebug);
        }
        std::string exports;
        for (const auto& [raw, name] : t.m_exportVars) {
            exports += "extern " + t.VarDeclaration(name) + ";\n";
            const std::string declared = t.DeclaredName(name);
            m_scope.push_back({raw, declared.substr(0, declared.find('[')), CModuleTranslator::kScopeVariable});
        }
        std::vector<std::string> hidden;
        for (const auto& [raw, row] : t.m_exportRoutines) {
            const std::string& prototype = t.m_prototypes[size_t(row)];
            exports += prototype + ";\n";
            m_scope.push_back({raw, RoutineName(prototype), CModuleTranslator::kScopeRoutine});
            if (CModuleTranslator::IsBuiltinCppName(m_scope.back().strCppName))
                hidden.push_back(m_scope.back().strCppName);
        }
        m_globalHeader = CModuleTranslator::HeaderBlock() + "#pragma once\n" + RuntimePrelude(hidden) + "\n" + exports;
    }

    void TranslateModule(SModuleJob& job)
    {
        const CConfigModule& m = *job.pModule;
        if (!m.strError.empty()) {
            job.strTold = Failure(job.strSource, m.strError);
            return;
        }
        std::vector<CModuleTranslator::CScopeName> scope = m_scope;
        if (job.pObject)
            for (const auto& [name, member] : job.pObject->attributes)
                scope.push_back({name, member, CModuleTranslator::kScopeAttribute});
        const std::string prefix = job.cls.strName + "::";
        CFormConverter c;
        c.m_bProject = true;
        if (!m_lineDir.empty())
            c.SetLineDirectives(LinesPath(job), OwnPath(job));
        c.SetScope(std::move(scope), job.pObject ? job.pObject->strName : "");
        std::string members, definitions;
        std::vector<std::pair<std::string, std::string>> binds;
        try {
            if (m.strDialog.empty()) {
                c.Reset();
                c.m_strClassCode = c.TranslateClassModule(m.strText, prefix);
            } else {
                c.ConvertProject(m.strDialog, m.strText, prefix);
                members = ControlMembers(c, job.pObject, binds);
            }
            std::string handlers;
            definitions = c.ControlMembers(prefix, handlers);
            members += c.MemberDeclarations() + handlers;
        } catch (CTranslateError*) {
            job.strTold = SourceFailure(job.strSource, c, job.strDebug);
            return;
        }
        job.bOpenEvent = std::find(c.m_prototypes.begin(), c.m_prototypes.end(), "void OnOpen()") != c.m_prototypes.end();
        const SClass& cls = job.cls;
        job.strHeader = HeaderStart(cls.strBaseHeader.empty() ? kGlobalHeader : cls.strBaseHeader) + "// " +
                        cls.strTitle + "\nclass " + cls.strName + " : public " + cls.strBase + " {\npublic:\n" +
                        Constructor(cls, !job.pObject, binds) + members + "\tvoid OnOpen0(void) override;\n};\n";
        const std::string start = CModuleTranslator::HeaderBlock() + "#include \"" + std::string(kGlobalHeader) +
                                  "\"\n#include \"" + cls.strName + ".h\"\n\n";
        job.strCpp = start + c.m_strClassCode + definitions;
        if (!m_lineDir.empty())
            job.strCpp = c.WithModuleLines(job.strCpp, start.size());
        job.resolved = c.m_resolvedNames;
        job.bTranslated = true;
    }

    // The module texts that line directives name, as extracted.
    std::vector<std::pair<std::string, std::string>> LineFiles() const
    {
        std::vector<std::pair<std::string, std::string>> files;
        if (!m_lineDir.empty())
            for (const SModuleJob& job : m_jobs)
                if (job.bTranslated)
                    files.emplace_back(LinesFile(job), job.pModule->strText);
        return files;
    }

    // The files of the jobs that translated, and the global header.
    std::vector<std::pair<std::string, std::string>> Files() const
    {
        std::vector<std::pair<std::string, std::string>> files = {{std::string(kGlobalHeader), m_globalHeader}};
        std::set<const SClass*> objects;
        for (const SModuleJob& job : m_jobs) {
            if (!job.bTranslated)
                continue;
            files.emplace_back(job.strSourceFile, job.strCpp);
            if (&job == &m_jobs.front())
                continue;
            files.emplace_back(job.cls.strName + ".h", job.strHeader);
            if (job.pObject && objects.insert(job.pObject).second)
                files.emplace_back(job.pObject->strName + ".h", ObjectHeader(*job.pObject));
        }
        return files;
    }

private:
    // The module's text beside its C++, which the line directives name.
    static std::string LinesFile(const SModuleJob& job)
    {
        return Utf8Of(PathFromUtf8(job.strSourceFile).replace_extension(".1s"));
    }

    // The names the directives give the module's text and the C++ file.
    std::string LinesPath(const SModuleJob& job) const { return Utf8Of(m_lineDir / PathFromUtf8(LinesFile(job))); }
    std::string OwnPath(const SModuleJob& job) const { return Utf8Of(m_lineDir / PathFromUtf8(job.strSourceFile)); }

    SModuleJob Job(const CConfigModule& m) const
    {
        SModuleJob job;
        job.pModule = &m;
        job.strSourceFile = ToUtf8(SafeFileName(m.strName)) + ".cpp";
        job.strSource = m_input + "/" + ToUtf8(m.strName);
        return job;
    }

    const SClass& ObjectClass(uint32_t n, const SMetaObject& object)
    {
        if (const auto it = m_objects.find(n); it != m_objects.end())
            return it->second;
        const SObjectKind* kind = nullptr;
        for (const SObjectKind& k : kObjectKinds)
            if (k.kind == object.strKind)
                kind = &k;
        SClass cls;
        cls.strTitle = object.strKind + "." + object.strIdentifier;
        cls.strName = Unique("C" + std::string(kind ? kind->word : "Object") + "_" +
                             Identifier(m_names.TranslateName(object.strIdentifier)), m_classNames);
        cls.strBase = kind ? kind->base : kContextBase;
        std::set<std::string> members(std::begin(kContextMembers), std::end(kContextMembers));
        for (const std::string& attribute : object.attributes)
            cls.attributes.emplace_back(attribute, Unique(m_names.TranslateName(attribute), members));
        return m_objects.emplace(n, std::move(cls)).first->second;
    }

    SClass ModuleClass(const CConfigModule& m, const SClass* pObject)
    {
        SClass cls;
        cls.strTitle = m.strName;
        if (!pObject) {
            cls.strName = Unique("C" + Identifier(m_names.TranslateName(m.strName)), m_classNames);
            cls.strBase = kContextBase;
            return cls;
        }
        std::string part = m.strName.size() > pObject->strTitle.size() ? m.strName.substr(pObject->strTitle.size() + 1)
                                                                         : std::string(kFormPart);
        cls.strName = Unique(pObject->strName + "_" + Identifier(m_names.TranslateName(part)), m_classNames);
        cls.strBase = pObject->strName;
        cls.strBaseHeader = pObject->strName + ".h";
        return cls;
    }

    // The dialog's controls as members of the form's class: those the module
    // can name (they have an identifier) and the static texts whose formula
    // gives them a value; a control of an attribute's name is the
    // attribute. The named ones are bound by their names.
    static std::string ControlMembers(const CFormConverter& c, const SClass* pObject,
                                      std::vector<std::pair<std::string, std::string>>& binds)
    {
        std::set<std::string> inherited; // the attributes' names, upper-cased
        if (pObject)
            for (const auto& [name, member] : pObject->attributes)
                inherited.insert(cp1251::ToUpper(name));
        std::string lines;
        for (size_t i = 0; i < c.m_controlIds.size(); ++i) {
            const std::string& id = c.m_controlIds[i];
            const bool bShown = c.m_controlKinds[i] == CFormConverter::kStaticKind && !c.m_controlFormulas[i].empty();
            if ((c.m_controlNames[i].empty() && !bShown) || inherited.count(cp1251::ToUpper(c.m_controlNames[i])))
                continue;
            lines += "\tCValue\t" + id + ";\n";
            if (!c.m_controlNames[i].empty())
                binds.emplace_back(c.m_controlNames[i], id);
        }
        return lines;
    }

    std::string m_input;
    std::vector<SModuleJob> m_jobs;
    std::map<uint32_t, SClass> m_objects;
    std::set<std::string> m_classNames;
    CModuleTranslator m_names; // transliterates the names of classes and attributes
    std::vector<CModuleTranslator::CScopeName> m_scope; // the global module's exports
    std::string m_globalHeader;
    fs::path m_lineDir; // where the module texts lie for the line directives; "" for none
};

std::string CMakeQuoted(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\' || c == '$')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

// The build: every module's source into one library against the runtime,
// which is found where the zandor that wrote the project finds it.
std::string CMakeLists(const std::string& input, const std::vector<std::string>& sources, const CRuntimeBuild& runtime,
                       bool bUtf8)
{
    const std::string charset = bUtf8 ? "UTF-8" : "cp1251";
    std::string text =
        "# The configuration " + Utf8Of(PathFromUtf8(input).filename()) + " translated by Zandor " +
        std::string(kVersion) + " (" + std::string(kWebAddress) +
        ").\n"
        "#   cmake -S . -B build && cmake --build build\n"
        "# builds the library " + std::string(kLibrary) +
        ". ZANDOR_RUNTIME_INCLUDE_DIR is the directory of zandor_runtime.h and\n"
        "# ZANDOR_RUNTIME_LIBRARY the runtime library: set them to build against another runtime.\n"
        "cmake_minimum_required(VERSION 3.16)\n"
        "project(Configuration LANGUAGES CXX)\n\n"
        "set(ZANDOR_RUNTIME_INCLUDE_DIR " + CMakeQuoted(runtime.includeDir.lexically_normal().generic_string()) +
        " CACHE PATH \"Directory of zandor_runtime.h\")\n"
        "set(ZANDOR_RUNTIME_LIBRARY " + CMakeQuoted(runtime.library.lexically_normal().generic_string()) +
        " CACHE FILEPATH \"The runtime library\")\n\n"
        "add_library(" + std::string(kLibrary) + " STATIC\n";
    for (const std::string& source : sources)
        text += "    " + CMakeQuoted(source) + "\n";
    text += ")\n"
            "target_compile_features(" + std::string(kLibrary) + " PUBLIC cxx_std_20)\n"
            "target_include_directories(" + std::string(kLibrary) +
            " PUBLIC \"${CMAKE_CURRENT_SOURCE_DIR}\" \"${ZANDOR_RUNTIME_INCLUDE_DIR}\")\n"
            "target_link_libraries(" + std::string(kLibrary) + " PUBLIC \"${ZANDOR_RUNTIME_LIBRARY}\")\n"
            "# The sources are " + charset + ", and the program's strings Windows-1251, as the runtime keeps them.\n"
            "if(CMAKE_CXX_COMPILER_ID STREQUAL \"GNU\")\n"
            "    target_compile_options(" + std::string(kLibrary) + " PRIVATE -finput-charset=" + charset +
            " -fexec-charset=cp1251)\n"
            "elseif(MSVC)\n"
            "    target_compile_options(" + std::string(kLibrary) + " PRIVATE /source-charset:" +
            (bUtf8 ? "utf-8" : "windows-1251") + " /execution-charset:windows-1251)\n"
            "else()\n"
            "    message(WARNING \"The strings of the program must be Windows-1251: GCC and MSVC are known to do that\")\n"
            "endif()\n";
    return text;
}

// The run's report of what the modules' names were resolved to, each name
// counted once in each module that uses it; the names left to the context
// the most frequent first (UTF-8).
std::string NameReport(const std::vector<SModuleJob>& jobs)
{
    static constexpr std::pair<CModuleTranslator::EResolved, std::string_view> kKinds[] = {
        {CModuleTranslator::kResolvedGlobal, "экспорт глобального модуля"_w},
        {CModuleTranslator::kResolvedAttribute, "реквизит объекта"_w},
        {CModuleTranslator::kResolvedControl, "элемент формы"_w},
        {CModuleTranslator::kResolvedBuiltin, "встроенное имя"_w},
    };
    std::map<CModuleTranslator::EResolved, size_t> counts;
    std::map<std::string, std::pair<std::string, size_t>> context; // upper case -> spelling, modules
    for (const SModuleJob& job : jobs) {
        if (!job.bTranslated)
            continue;
        for (const auto& [kind, word] : kKinds)
            counts[kind] += job.resolved[kind].size();
        for (const auto& [upper, spelling] : job.resolved[CModuleTranslator::kResolvedContext])
            ++context.try_emplace(upper, spelling, 0).first->second.second;
    }
    std::string text("Имена модулей по видам:"_w);
    for (const auto& [kind, word] : kKinds)
        text += std::string(&kind == &kKinds[0].first ? " " : ", ") + std::string(word) + " " + std::to_string(counts[kind]);
    text += "\n" + std::string("Оставлены контексту: "_w) + std::to_string(context.size()) + "\n";
    std::vector<std::pair<std::string, size_t>> names;
    for (const auto& [upper, named] : context)
        names.push_back(named);
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [name, count] : names)
        text += "  " + name + " " + std::to_string(count) + "\n";
    return ToUtf8(text);
}

std::string Encoded(const std::string& text, bool bUtf8)
{
    return TextModeLines(bUtf8 ? ToUtf8(text) : text);
}

} // namespace

int WriteProject(const std::string& input, const STranslateManyOptions& options, const CRuntimeBuild& runtime)
{
    CConfiguration config;
    std::string why;
    if (!ReadConfiguration(input, config, why)) {
        WriteText(stderr, Failure(input, why));
        return 1;
    }
    CProject project(input, config);
    if (options.bLineDirectives)
        project.SetLineDirectives(options.outputDir);
    std::vector<SModuleJob>& jobs = project.Jobs();
    CReporter reporter(jobs.size(), options.bProgress);
    project.TranslateGlobal();
    reporter.Done(ToUtf8(kGlobalModuleName), jobs.front().strTold, jobs.front().strDebug);
    ForEachJob(jobs.size() - 1, options.nJobs, [&](size_t i) {
        SModuleJob& job = jobs[i + 1];
        try {
            project.TranslateModule(job);
        } catch (const std::exception& e) {
            job.strTold = Failure(job.strSource, FromUtf8(e.what()));
        }
        reporter.Done(ToUtf8(job.pModule->strName), job.strTold, job.strDebug);
    });
    if (!MakeDirectories(options.outputDir, why)) {
        WriteText(stderr, Failure(Utf8Of(options.outputDir), why));
        return 1;
    }
    std::vector<std::string> sources;
    for (const SModuleJob& job : jobs)
        if (job.bTranslated)
            sources.push_back(job.strSourceFile);
    std::vector<std::pair<std::string, std::string>> files = project.Files();
    for (auto& [name, text] : files)
        text = Encoded(text, options.bUtf8Output);
    files.emplace_back("CMakeLists.txt", TextModeLines(CMakeLists(input, sources, runtime, options.bUtf8Output)));
    for (const auto& file : project.LineFiles())
        files.push_back(file);
    for (const auto& [name, text] : files) {
        const fs::path path = options.outputDir / PathFromUtf8(name);
        if (!ReplaceFile(path, text, "zandor")) {
            WriteText(stderr, WriteFailure(path));
            return 1;
        }
    }
    reporter.Summary();
    WriteText(stderr, NameReport(jobs));
    return reporter.Failed() == 0 ? 0 : 1;
}

bool WriteRunProject(const std::string& input, const std::string& module, const fs::path& dir,
                     std::vector<fs::path>& sources)
{
    CConfiguration config;
    std::string why;
    if (!ReadConfiguration(input, config, why)) {
        Notify(std::string("Ошибка открытия файла "_w) + FromUtf8(input) + ": " + why);
        return false;
    }
    // Compile errors and the debugger go by the modules' lines.
    CProject project(input, config);
    project.SetLineDirectives(dir);
    std::vector<SModuleJob>& jobs = project.Jobs();
    const auto target = std::find_if(jobs.begin(), jobs.end(),
                                     [&](const SModuleJob& job) { return job.pModule && job.pModule->strName == module; });
    if (target == jobs.end()) {
        Notify(std::string("В конфигурации "_w) + FromUtf8(input) + std::string(" нет модуля "_w) + module);
        return false;
    }
    project.TranslateGlobal();
    if (target != jobs.begin())
        project.TranslateModule(*target);
    for (const SModuleJob* job : {&jobs.front(), &*target}) {
        if (job->strTold.empty())
            continue;
        std::string said = job->strTold;
        said.pop_back(); // Notify ends the lines itself
        Notify(FromUtf8(said));
        return false;
    }
    std::string main;
    if (target == jobs.begin()) {
        main = "#include \"" + std::string(kGlobalHeader) +
               "\"\n\nstatic void OpenModule(CContext&)\n{\n}\n\nint main()\n{\n\treturn RunContext(GlobalContext(), OpenModule);\n}\n";
    } else {
        const std::string& cls = target->cls.strName;
        main = "#include \"" + cls + ".h\"\n\n// The module opened as 7.7 opens it: its body, then its open event.\n"
               "static void OpenModule(CContext& context)\n{\n\t" + cls + "& module = static_cast<" + cls +
               "&>(context);\n\tmodule.OnOpen0();\n" + (target->bOpenEvent ? "\tmodule.OnOpen();\n" : "") +
               "}\n\nint main()\n{\n\t" + cls + " module;\n\treturn RunContext(module, OpenModule);\n}\n";
    }
    std::vector<std::pair<std::string, std::string>> files = project.Files();
    files.emplace_back(std::string(kMainSource), main);
    for (const auto& file : project.LineFiles())
        files.push_back(file);
    for (const auto& [name, text] : files) {
        const fs::path path = dir / PathFromUtf8(name);
        if (!ReplaceFile(path, text, "zandor")) {
            Notify(WriteErrorText(path));
            return false;
        }
        if (name.ends_with(".cpp"))
            sources.push_back(path);
    }
    return true;
}
