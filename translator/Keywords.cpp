// Statement keywords in both languages, and the built-in names.
#include "Keywords.h"

#include <array>
#include <cstdint>

#include "Cp1251.h"
#include "ModuleTranslator.h"

// In the order of EKeyword.
constexpr NamePair kKeywords[kKeywordCount] = {
    {"ЕСЛИ"_w, "IF"},
    {"ТОГДА"_w, "THEN"},
    {"ИНАЧЕ"_w, "ELSE"},
    {"ИНАЧЕЕСЛИ"_w, "ELSEIF"},
    {"КОНЕЦЕСЛИ"_w, "ENDIF"},
    {"ДЛЯ"_w, "FOR"},
    {"ПО"_w, "TO"},
    {"ЦИКЛ"_w, "DO"},
    {"КОНЕЦЦИКЛА"_w, "ENDDO"},
    {"ПОКА"_w, "WHILE"},
    {"ПЕРЕЙТИ"_w, "GOTO"},
    {"НЕ"_w, "NOT"},
    {"И"_w, "AND"},
    {"ИЛИ"_w, "OR"},
    {"ПРОЦЕДУРА"_w, "PROCEDURE"},
    {"КОНЕЦПРОЦЕДУРЫ"_w, "ENDPROCEDURE"},
    {"ФУНКЦИЯ"_w, "FUNCTION"},
    {"КОНЕЦФУНКЦИИ"_w, "ENDFUNCTION"},
    {"ДАЛЕЕ"_w, "FORWARD"},
    {"ЭКСПОРТ"_w, "EXPORT"},
    {"ЗНАЧ"_w, "VAL"},
    {"ВОЗВРАТ"_w, "RETURN"},
    {"ПОПЫТКА"_w, "TRY"},
    {"ИСКЛЮЧЕНИЕ"_w, "EXCEPT"},
    {"КОНЕЦПОПЫТКИ"_w, "ENDTRY"},
    {"ПРОДОЛЖИТЬ"_w, "CONTINUE"},
    {"ПРЕРВАТЬ"_w, "BREAK"},
    {"ВЫЗВАТЬИСКЛЮЧЕНИЕ"_w, "RAISE"},
    {"ПЕРЕМ"_w, "VAR"},
};

namespace {

// Every keyword of both languages by a hash of its length and its first
// and last bytes: the first probe nearly always settles a word. A slot
// names one word, its row and language, and keeps the word's length, so
// that a probe compares the bytes of that one word only when the lengths
// agree.
constexpr size_t kKeywordSlots = 256;

constexpr size_t KeywordSlot(std::string_view word)
{
    return ((unsigned char)word.front() * 7u + (unsigned char)word.back() * 3u + word.size()) % kKeywordSlots;
}

struct KeywordSlotEntry {
    int8_t nRow = -1; // -1: a free slot
    bool bEnglish = false;
    uint8_t nSize = 0;
};

constexpr std::array<KeywordSlotEntry, kKeywordSlots> kKeywordIndex = [] {
    std::array<KeywordSlotEntry, kKeywordSlots> index{};
    for (int row = 0; row < int(std::size(kKeywords)); ++row)
        for (bool bEnglish : {false, true}) {
            const std::string_view word = bEnglish ? kKeywords[row].english : kKeywords[row].russian;
            size_t slot = KeywordSlot(word);
            while (index[slot].nRow >= 0)
                slot = (slot + 1) % kKeywordSlots;
            index[slot] = {int8_t(row), bEnglish, uint8_t(word.size())};
        }
    return index;
}();

} // namespace

int FindKeyword(std::string_view word)
{
    if (word.empty())
        return -1;
    for (size_t slot = KeywordSlot(word); kKeywordIndex[slot].nRow >= 0; slot = (slot + 1) % kKeywordSlots) {
        const KeywordSlotEntry& entry = kKeywordIndex[slot];
        if (entry.nSize != word.size())
            continue;
        // Byte by byte: a keyword is short, and no call here keeps the look-up cheap.
        const NamePair& row = kKeywords[entry.nRow];
        const std::string_view keyword = entry.bEnglish ? row.english : row.russian;
        size_t i = 0;
        while (i < word.size() && word[i] == keyword[i])
            ++i;
        if (i == word.size())
            return entry.nRow;
    }
    return -1;
}

void CModuleTranslator::GetKeyWord(EKeyword keyword)
{
    // Mostly asked right after IsKeyWord: the word's row is known then.
    if (IsKeyWord(keyword)) {
        m_nPos = m_wordAt.nEnd;
        return;
    }
    const std::string_view word = ReadWord();
    const NamePair& row = kKeywords[keyword];
    if (word != row.english && word != row.russian)
        ThrowError(std::string("Ожидается ключевое слово "_w) + std::string(row.russian) + " (" + std::string(row.english) + ")",
                   m_nPos);
}

bool CModuleTranslator::FindBuiltinName(std::string& name)
{
    const std::string_view* english = FindBuiltin(UpperName(name));
    if (english)
        name = *english;
    return english != nullptr;
}

// The English name of the built-in with this upper-case name, or nullptr.
const std::string_view* CModuleTranslator::FindBuiltin(std::string_view upper)
{
    return m_builtinTree.Find(upper) ? &kBuiltinNames[m_builtinTree.GetValue()].english : nullptr;
}
