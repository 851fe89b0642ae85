// Source names to C++ identifiers: built-in name, remembered name, or
// a new transliteration.
#include <algorithm>
#include <array>

#include "Cp1251.h"
#include "Keywords.h"
#include "ModuleTranslator.h"

namespace {

// Latin text of each Cyrillic letter, bytes 0xC0 (А) to 0xFF (я).
constexpr std::string_view kTranslit[64] = {
    "A", "B", "V", "G", "D", "E", "J", "Z", "I", "Y", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "H", "C", "Ch", "Sh", "Sch", "Y", "Y", "", "E", "Yu", "Ya",
    "a", "b", "v", "g", "d", "e", "j", "z", "i", "j", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "sch", "y", "y", "", "e", "yu", "ya",
};

constexpr unsigned char kYoUpper = 0xA8; // Ё
constexpr unsigned char kYoLower = 0xB8; // ё

// The Latin text of every byte, by the letters above; the other bytes stay
// as written. Each is copied whole and the cursor moved by its size.
constexpr size_t kLatinRoom = 3;
struct Latin {
    size_t nSize;
    char text[kLatinRoom];
};

constexpr std::array<Latin, 256> kLatinOf = [] {
    std::array<Latin, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const std::string_view text = c >= 0xC0        ? kTranslit[c - 0xC0]
                                      : c == kYoUpper ? std::string_view("Yo")
                                      : c == kYoLower ? std::string_view("yo")
                                                      : std::string_view();
        if (text.empty() && c < 0xC0) {
            table[c] = {1, {char(c)}};
            continue;
        }
        table[c].nSize = text.size();
        for (size_t i = 0; i < text.size(); ++i)
            table[c].text[i] = text[i];
    }
    return table;
}();

// C++ keywords and alternative tokens, sorted: no identifier may be one.
constexpr std::string_view kCppKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch",
    "char", "char16_t", "char32_t", "char8_t", "class", "co_await", "co_return", "co_yield", "compl", "concept",
    "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype", "default", "delete", "do",
    "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend",
    "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr",
    "operator", "or", "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires",
    "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template",
    "this", "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
};

// Each starts with a lower-case letter, which most names of 1C do not.
bool IsCppKeyword(std::string_view name)
{
    return !name.empty() && name[0] >= 'a' && name[0] <= 'z' &&
           std::binary_search(std::begin(kCppKeywords), std::end(kCppKeywords), name);
}

} // namespace

std::string CModuleTranslator::TranslateName(const std::string& name)
{
    return TranslateName(name, UpperName(name));
}

std::string CModuleTranslator::TranslateName(std::string_view name, std::string_view upper)
{
    return std::string(TranslatedName(name, upper));
}

// upper: the name upper-cased, the key of both name sets. The built-in
// names never change and no transliterated name is one of them, so
// m_translitTree remembers the built-ins met too, under negative values
// (-1 - their row): a name met before is settled by one look-up. The view
// lasts until Reset: a transliteration stays where it was first written.
std::string_view CModuleTranslator::LookUpName(std::string_view name, std::string_view upper)
{
    if (m_translitTree.Find(upper)) {
        const int nValue = m_translitTree.GetValue();
        const std::string_view known = nValue >= 0 ? std::string_view(m_translitNames[nValue]) : kBuiltinNames[-1 - nValue].english;
        m_recentNames.Put(upper, known);
        return known;
    }
    if (const std::string_view* english = FindBuiltin(upper)) {
        const int nRow = m_builtinTree.GetValue();
        m_translitTree.FindOrAdd(upper);
        m_translitTree.SetValue(-1 - nRow);
        return *english;
    }
    // Written into a reused buffer first, so that the kept name takes no
    // more room than it needs.
    m_strLatin.resize(kLatinRoom * name.size());
    char* out = m_strLatin.data();
    for (unsigned char c : name) {
        const Latin& latin = kLatinOf[c];
        std::copy(latin.text, latin.text + kLatinRoom, out);
        out += latin.nSize;
    }
    std::string& result = m_translitNames.emplace_back(m_strLatin.data(), out);
    if (IsCppKeyword(result))
        result += '_';
    m_translitTree.FindOrAdd(upper);
    m_translitTree.SetValue(int(m_translitNames.size()) - 1);
    return result;
}

bool CModuleTranslator::FindTranslitName(std::string& name)
{
    const std::string* known = FindTranslit(UpperName(name));
    if (known)
        name = *known;
    return known != nullptr;
}

const std::string* CModuleTranslator::FindTranslit(std::string_view upper)
{
    if (!m_translitTree.Find(upper) || m_translitTree.GetValue() < 0)
        return nullptr;
    return &m_translitNames[m_translitTree.GetValue()];
}

// One buffer for the upper-case names of the look-ups, reused.
std::string_view CModuleTranslator::UpperName(std::string_view name)
{
    m_strNameUpper.assign(name);
    for (char& c : m_strNameUpper)
        c = char(cp1251::kUpperOf[(unsigned char)c]);
    return m_strNameUpper;
}

// The English names of the built-in table, sorted once: the names the
// runtime declares, which no module variable may take.
bool CModuleTranslator::IsBuiltinCppName(std::string_view name)
{
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> sorted;
        for (const NamePair& pair : kBuiltinNames)
            sorted.push_back(pair.english.starts_with("::") ? pair.english.substr(2) : pair.english);
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }();
    return std::binary_search(names.begin(), names.end(), name);
}

// Whether the runtime or a routine of the module has the C++ name already.
bool CModuleTranslator::IsTakenName(std::string_view name)
{
    return IsBuiltinCppName(name) || m_routineTree.Find(name);
}

// A module variable whose C++ name is taken is written with "_"; calls keep
// the routine's name.
std::string CModuleTranslator::ModuleVarName(const std::string& name)
{
    if (!IsTakenName(name))
        return name;
    AddSuffixedVar(name);
    return name + "_";
}

void CModuleTranslator::AddSuffixedVar(const std::string& name)
{
    m_suffixedVarTree.FindOrAdd(name);
}

// The name under which a listed module variable ("name" or "name[size]") is
// declared.
std::string CModuleTranslator::DeclaredName(const std::string& name)
{
    const size_t end = std::min(name.find('['), name.size());
    if (!m_suffixedVarTree.Find(std::string_view(name).substr(0, end)))
        return name;
    return name.substr(0, end) + "_" + name.substr(end);
}

// Whether a use of the name as a value means a module variable written
// with "_": a local or parameter of that name keeps it.
bool CModuleTranslator::IsSuffixedVar(std::string_view name)
{
    // Most modules have none: no look-up for every operand then.
    return m_suffixedVarTree.Find(name) && !m_localVarTree.Find(name);
}
