// Source names to C++ identifiers: built-in name, remembered name, or
// a new transliteration.
#include "Cp1251.h"
#include "ModuleTranslator.h"

namespace {

// Latin text of each Cyrillic letter, bytes 0xC0 (А) to 0xFF (я).
constexpr std::string_view kTranslit[64] = {
    "A", "B", "V", "G", "D", "E", "J", "Z", "I", "Y", "K", "L", "M", "N", "O", "P",
    "R", "S", "T", "U", "F", "H", "C", "Ch", "Sh", "Sch", "Y", "Y", "", "E", "Yu", "Ya",
    "a", "b", "v", "g", "d", "e", "j", "z", "i", "j", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "h", "c", "ch", "sh", "sch", "y", "y", "", "e", "yu", "ya",
};

} // namespace

std::string CModuleTranslator::TranslateName(const std::string& name)
{
    return TranslateName(name, UpperName(name));
}

// upper: the name upper-cased, the key of both name sets. The built-in
// names never change and no transliterated name is one of them, so a name
// met before is settled by one look-up.
std::string CModuleTranslator::TranslateName(std::string_view name, std::string_view upper)
{
    if (const std::string* known = FindTranslit(upper))
        return *known;
    if (const std::string_view* english = FindBuiltin(upper))
        return std::string(*english);
    std::string result;
    for (unsigned char c : name) {
        if (c >= 0xC0)
            result += kTranslit[c - 0xC0];
        else
            result += char(c);
    }
    m_translitTree.FindOrAdd(upper);
    m_translitTree.SetValue(int(m_translitNames.size()));
    m_translitNames.push_back(result);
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
    return m_translitTree.Find(upper) ? &m_translitNames[m_translitTree.GetValue()] : nullptr;
}

// One buffer for the upper-case names of the look-ups, reused.
std::string_view CModuleTranslator::UpperName(std::string_view name)
{
    m_strNameUpper.assign(name);
    for (char& c : m_strNameUpper)
        c = char(cp1251::ToUpper((unsigned char)c));
    return m_strNameUpper;
}
