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

// Every keyword of both languages in a slot of its own, by a multiplicative
// hash of its length and its first, middle and last bytes: one slot settles
// a word, with no probing and so few branches to guess. A slot names one
// word, its row and language, and keeps the word's length, so that the bytes
// are compared only when the lengths agree. The multiplier is one that gives
// each keyword a slot of its own; the table does not build with one that
// does not.
constexpr size_t kKeywordSlotBits = 8;
constexpr size_t kKeywordSlots = size_t(1) << kKeywordSlotBits;
constexpr uint64_t kKeywordHash = 0x10654258083FAAABull;

constexpr size_t KeywordSlot(std::string_view word)
{
    const uint64_t key = (uint64_t((unsigned char)word.front()) << 24) |
                         (uint64_t((unsigned char)word[word.size() / 2]) << 16) |
                         (uint64_t((unsigned char)word.back()) << 8) | (word.size() & 0xFF);
    return size_t((key * kKeywordHash) >> (64 - kKeywordSlotBits));
}

struct KeywordSlotEntry {
    int8_t nRow = -1; // -1: a free slot
    bool bEnglish = false;
    uint8_t nSize = 0; // 0 in a free slot, which no word matches
};

constexpr std::array<KeywordSlotEntry, kKeywordSlots> kKeywordIndex = [] {
    std::array<KeywordSlotEntry, kKeywordSlots> index{};
    for (int row = 0; row < int(std::size(kKeywords)); ++row)
        for (bool bEnglish : {false, true}) {
            const std::string_view word = bEnglish ? kKeywords[row].english : kKeywords[row].russian;
            const size_t slot = KeywordSlot(word);
            if (index[slot].nRow >= 0)
                throw "two keywords share a slot: choose another kKeywordHash";
            index[slot] = {int8_t(row), bEnglish, uint8_t(word.size())};
        }
    return index;
}();

// The bytes that start a keyword: most names start with another, and are
// settled by this one look-up, ahead of the slot's longer chain of loads.
constexpr std::array<bool, 256> kKeywordStarts = [] {
    std::array<bool, 256> starts{};
    for (const NamePair& row : kKeywords)
        for (std::string_view word : {row.russian, row.english})
            starts[(unsigned char)word.front()] = true;
    return starts;
}();

} // namespace

int FindKeyword(std::string_view word)
{
    if (word.empty() || !kKeywordStarts[(unsigned char)word.front()])
        return -1;
    const KeywordSlotEntry& entry = kKeywordIndex[KeywordSlot(word)];
    if (entry.nSize != word.size())
        return -1;
    // Byte by byte: a keyword is short, and no call here keeps the look-up cheap.
    const NamePair& row = kKeywords[entry.nRow];
    const std::string_view keyword = entry.bEnglish ? row.english : row.russian;
    size_t i = 0;
    while (i < word.size() && word[i] == keyword[i])
        ++i;
    return i == word.size() ? entry.nRow : -1;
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
