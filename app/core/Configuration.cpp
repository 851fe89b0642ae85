/*
 * Reads the modules out of a 1C compound-file container. The container is opened and a private
 * temporary directory made; the metadata gives module names and, for a project, the objects. Each
 * storage two levels below the root that holds a module stream is read, and its dump is written to
 * the temporary directory and expanded there into text. Each module carries its own error instead
 * of failing the read, and the list comes back sorted by name; a processing file has its module
 * stream at the root.
 */
#include "Configuration.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "CompoundFile.h"
#include "Cp1251.h"
#include "Expand.h"
#include "MetadataNames.h"
#include "SystemError.h"
#include "TempDir.h"
#include "WholeFile.h"

namespace fs = std::filesystem;

namespace {

// Entry names inside the container, compared as UTF-16, the form in which the compound file stores
// them.
constexpr std::u16string_view kModuleStream = u"MD Programm text";
constexpr std::u16string_view kDialogStream = u"Dialog Stream";
constexpr std::u16string_view kWorkBook = u"WorkBook";
constexpr std::u16string_view kMetadata = u"Metadata";
constexpr std::u16string_view kMetadataStream = u"Main MetaData Stream";
constexpr std::u16string_view kNumber = u"_Number";

// The storages "<Kind>_Number<N>" that hold a module: what the module is
// to the object numbered N. An empty part: N numbers the form or object
// itself. The global module is the one storage named without the metadata.
struct SStorageKind {
    std::u16string_view kind;
    std::string_view part;
};
constexpr SStorageKind kStorageKinds[] = {
    {u"Transact", ".МодульПроведения"_w},
    {u"Document", ".Форма"_w},
    {u"Subconto", ".ФормаЭлемента"_w},
    {u"SubFolder", ".ФормаГруппы"_w},
};
constexpr std::u16string_view kGlobalModuleKind = u"ModuleText";
// Description texts stored the way modules are, but no code.
constexpr std::u16string_view kHelpKind = u"UserHelp";

constexpr size_t kMaxFileName = 100;

// Storage names are UTF-16; every non-ASCII unit becomes '_', so these forms serve only the
// storage path and the fallback name.
std::string Ascii(std::u16string_view name)
{
    std::string out;
    for (char16_t c : name)
        out += c < 0x80 ? char(c) : '_';
    return out;
}

// Each chunk is appended in turn; bytes is cleared first, so a failed read leaves only what came
// before the failure.
bool ReadBytes(CCompoundFile& file, uint32_t stream, std::string& bytes)
{
    bytes.clear();
    return file.ReadStream(stream, [&](const char* data, size_t n) {
        bytes.append(data, n);
        return true;
    });
}

// "Document_Number27" into "Document" and 27; false for other names.
bool SplitStorageName(std::u16string_view name, std::u16string_view& kind, uint32_t& n)
{
    // The first "_Number" splits the name, and nothing before it means no kind. At most nine
    // digits keep n below 10^9, within uint32_t.
    const size_t at = name.find(kNumber);
    if (at == std::u16string_view::npos || at == 0)
        return false;
    const std::u16string_view digits = name.substr(at + kNumber.size());
    if (digits.empty() || digits.size() > 9)
        return false;
    n = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + uint32_t(c - u'0');
    }
    kind = name.substr(0, at);
    return true;
}

// The module's name from the metadata; empty when the metadata does not
// name it (or it is a description, not a module: then skip is set).
std::string ModuleName(std::u16string_view storage, const std::map<uint32_t, std::string>& names, bool& bSkip)
{
    bSkip = false;
    std::u16string_view kind;
    uint32_t n = 0;
    if (!SplitStorageName(storage, kind, n))
        return {};
    // UserHelp storages are descriptions, skipped even when their number is named.
    if (kind == kHelpKind) {
        bSkip = true;
        return {};
    }
    if (kind == kGlobalModuleKind)
        return std::string(kGlobalModuleName);
    const auto it = names.find(n);
    if (it == names.end())
        return {};
    // With names[27] = "X", Transact_Number27 gives X.МодульПроведения; a kind missing from the
    // table gives plain X.
    for (const SStorageKind& k : kStorageKinds)
        if (k.kind == kind)
            return it->second + std::string(k.part);
    return it->second;
}

// The dump expanded by the same expander as infrax runs, in the run's
// private directory.
bool ExpandModule(const std::string& dump, const fs::path& dir, std::string& text, std::string& why)
{
    // The same two file names serve every module, so each expansion overwrites the previous one's
    // files; modules are expanded one after another.
    const fs::path dumpPath = dir / "module.dump", textPath = dir / "module.txt";
    if (!ReplaceFile(dumpPath, dump, "config")) {
        why = std::string("не удалось записать "_w) + FromUtf8(dumpPath.string()) + ": " + FromUtf8(SystemErrorText(errno));
        return false;
    }
    std::string reason;
    if (!ExpandDump(dumpPath.string(), textPath.string(), reason)) {
        why = std::string("модуль не распакован: "_w) + FromUtf8(reason);
        return false;
    }
    if (!ReadWhole(textPath, text)) {
        why = std::string("не удалось прочитать "_w) + FromUtf8(textPath.string());
        return false;
    }
    return true;
}

// The module stream of a "<Kind>_Number<N>" storage: in it, or in its
// WorkBook (forms keep their dialog beside the module there).
uint32_t ModuleStream(CCompoundFile& file, uint32_t storage, std::string& place)
{
    // A module found in the WorkBook sets place to "/WorkBook" even when the inner search misses;
    // that miss returns kNoEntry and the caller skips the storage.
    uint32_t stream = file.FindChild(storage, kModuleStream, CCompoundFile::kStream);
    if (stream != CCompoundFile::kNoEntry)
        return stream;
    const uint32_t book = file.FindChild(storage, kWorkBook, CCompoundFile::kStorage);
    if (book == CCompoundFile::kNoEntry)
        return CCompoundFile::kNoEntry;
    place = "/WorkBook";
    return file.FindChild(book, kModuleStream, CCompoundFile::kStream);
}

// The metadata's text; empty when the container has none that reads.
std::string ReadMetadata(CCompoundFile& file)
{
    // Any missing part or unreadable stream gives empty text, so the names map is empty and
    // modules fall back to storage-derived names.
    const uint32_t metadata = file.FindChild(file.Root(), kMetadata, CCompoundFile::kStorage);
    if (metadata == CCompoundFile::kNoEntry)
        return {};
    const uint32_t stream = file.FindChild(metadata, kMetadataStream, CCompoundFile::kStream);
    std::string bytes, text;
    if (stream == CCompoundFile::kNoEntry || !ReadBytes(file, stream, bytes) || !MetadataText(bytes, text))
        return {};
    return text;
}

// The object a "<Kind>_Number<N>" storage belongs to: N numbers the object
// itself or one of its forms; 0 for none.
uint32_t ObjectOf(std::u16string_view storage, const std::map<uint32_t, SMetaObject>& objects)
{
    std::u16string_view kind;
    uint32_t n = 0;
    if (!SplitStorageName(storage, kind, n) || kind == kGlobalModuleKind)
        return 0;
    // The object's own number is tried first, then every object's form list; a form number in two
    // lists goes to the lower object number, the map's key order.
    if (objects.count(n))
        return n;
    for (const auto& [number, object] : objects)
        if (std::find(object.forms.begin(), object.forms.end(), n) != object.forms.end())
            return number;
    return 0;
}

// The dialog description beside a form's module, in its WorkBook; empty
// for a module without one.
bool ReadDialog(CCompoundFile& file, uint32_t storage, std::string& dialog, std::string& why)
{
    dialog.clear();
    const uint32_t book = file.FindChild(storage, kWorkBook, CCompoundFile::kStorage);
    // kNoEntry passes through when there is no WorkBook, so both absences end in the same empty,
    // successful result.
    const uint32_t stream =
        book == CCompoundFile::kNoEntry ? book : file.FindChild(book, kDialogStream, CCompoundFile::kStream);
    std::string bytes;
    if (stream == CCompoundFile::kNoEntry)
        return true;
    if (!ReadBytes(file, stream, bytes)) {
        why = std::string("поток диалога не прочитан: "_w) + file.Error();
        return false;
    }
    if (!MetadataText(bytes, dialog)) {
        why = std::string("длина потока диалога не сходится с его префиксом"_w);
        return false;
    }
    return true;
}

// The file is opened and parsed before the temporary directory is checked, so a bad container is
// told as such.
bool OpenContainer(const std::string& path, CCompoundFile& file, CTempDir& dir, std::string& why)
{
    int nErrno = 0;
    std::unique_ptr<CByteSource> source = OpenFileSource(path, nErrno);
    if (!source) {
        why = FromUtf8(SystemErrorText(nErrno));
        return false;
    }
    if (!file.Open(std::move(source))) {
        why = file.Error();
        return false;
    }
    if (!dir.Ok()) {
        why = FromUtf8(dir.Why());
        return false;
    }
    return true;
}

// The modules, and for a project (objects not null) the objects, the
// modules' objects and their dialogs.
bool ReadModules(const std::string& path, std::vector<CConfigModule>& modules,
                 std::map<uint32_t, SMetaObject>* objects, std::string& why)
{
    modules.clear();
    CCompoundFile file;
    CTempDir dir;
    if (!OpenContainer(path, file, dir, why))
        return false;
    const std::string metadata = ReadMetadata(file);
    const std::map<uint32_t, std::string> names = MetadataNames(metadata);
    if (objects)
        *objects = MetadataObjects(metadata);
    std::vector<uint32_t> kinds, storages;
    // Only the root's listing failing fails the whole read; a kind whose children cannot be listed
    // is passed over silently.
    if (!file.Children(file.Root(), kinds)) {
        why = file.Error();
        return false;
    }
    for (uint32_t kind : kinds) {
        if (file.Entry(kind).type != CCompoundFile::kStorage || !file.Children(kind, storages))
            continue;
        for (uint32_t storage : storages) {
            if (file.Entry(storage).type != CCompoundFile::kStorage)
                continue;
            CConfigModule module;
            module.strStorage = Ascii(file.Entry(kind).name) + "/" + Ascii(file.Entry(storage).name);
            std::string place;
            const uint32_t stream = ModuleStream(file, storage, place);
            bool bSkip = false;
            // The name is computed before the skip check because it also tells whether the storage
            // is a description to skip.
            module.strName = ModuleName(file.Entry(storage).name, names, bSkip);
            if (stream == CCompoundFile::kNoEntry || bSkip)
                continue;
            module.strStorage += place;
            // Unnamed modules are called by their two ASCII storage names joined with a dot.
            if (module.strName.empty())
                module.strName = Ascii(file.Entry(kind).name) + "." + Ascii(file.Entry(storage).name);
            std::string dump;
            // Read and expand failures land in strError and the module is still listed; an empty
            // dump gives empty text without an error.
            if (!ReadBytes(file, stream, dump))
                module.strError = std::string("поток модуля не прочитан: "_w) + file.Error();
            else if (!dump.empty())
                ExpandModule(dump, dir.Path(), module.strText, module.strError);
            if (objects) {
                module.nObject = ObjectOf(file.Entry(storage).name, *objects);
                // The dialog is read only for a module that read cleanly, so its error never
                // overwrites an earlier one.
                if (module.strError.empty())
                    ReadDialog(file, storage, module.strDialog, module.strError);
            }
            modules.push_back(std::move(module));
        }
    }
    // std::sort is not stable, so modules with equal names come in no fixed order.
    std::sort(modules.begin(), modules.end(),
        [](const CConfigModule& a, const CConfigModule& b) { return a.strName < b.strName; });
    return true;
}

} // namespace

bool ReadConfiguration(const std::string& path, std::vector<CConfigModule>& modules, std::string& why)
{
    return ReadModules(path, modules, nullptr, why);
}

bool ReadConfiguration(const std::string& path, CConfiguration& config, std::string& why)
{
    return ReadModules(path, config.modules, &config.objects, why);
}

bool ReadProcessingModule(const std::string& path, std::string& text, std::string& why)
{
    text.clear();
    CCompoundFile file;
    CTempDir dir;
    if (!OpenContainer(path, file, dir, why))
        return false;
    const uint32_t stream = file.FindChild(file.Root(), kModuleStream, CCompoundFile::kStream);
    std::string dump;
    // No module stream in a container that reported no error is an empty module, not a failure.
    if (stream == CCompoundFile::kNoEntry && file.Status() == 0)
        return true;
    if (stream == CCompoundFile::kNoEntry || !ReadBytes(file, stream, dump)) {
        why = file.Error();
        return false;
    }
    return dump.empty() || ExpandModule(dump, dir.Path(), text, why);
}

std::string SafeFileName(const std::string& name)
{
    std::string out;
    for (unsigned char c : name) {
        // The cap counts output bytes, one per input byte, so the result is at most 100 bytes.
        if (out.size() == kMaxFileName)
            break;
        const bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c >= 0xC0 || c == 0xA8 || c == 0xB8;
        out += bLetter || c == '_' || c == '-' || (c == '.' && !out.empty()) ? char(c) : '_';
    }
    // Trailing dots become '_' and an empty result becomes "_", so the name is never empty or
    // dot-ended: "a/b." gives "a_b_".
    while (!out.empty() && out.back() == '.')
        out.back() = '_';
    return out.empty() ? "_" : out;
}
