// The fast look-ups against the slow ones they replaced: the name sets
// against the scrambled binary tree, and the cursor's peeks (blank skipping,
// words, keywords, operands) against the word scan and keyword tree of old,
// at every position of generated modules, damaged copies of them and the
// corpus modules. Whole translations must not depend on what the peeks of
// an earlier text left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Cp1251.h"
#include "Keywords.h"
#include "TranslatorTestUtil.h"

namespace {

// The name set as it was: an unbalanced binary tree ordered by the key
// bytes scrambled with the Windows C runtime's generator.
class COldNameTree {
public:
    ~COldNameTree() { RemoveAll(); }

    // Returns whether the key was already there and leaves m_pCurrent on its node. A node whose
    // key length differs sends the search along pOther; among equal lengths an equal key ends the
    // search, otherwise the scrambled bytes choose pLess or pOther. When the key is not found, a
    // find-only call clears m_pCurrent. Otherwise a new node is hung on the empty link reached and
    // becomes current, and the call still returns false.
    bool FindOrAdd(std::string_view key, bool bFindOnly = false)
    {
        const std::string s = Scramble(key);
        Node** link = &m_pRoot;
        while (Node* node = *link) {
            if (node->key.size() != key.size()) {
                link = &node->pOther;
                continue;
            }
            if (node->key == key) {
                m_pCurrent = node;
                return true;
            }
            link = s.compare(node->scrambled) < 0 ? &node->pLess : &node->pOther;
        }
        if (bFindOnly) {
            m_pCurrent = nullptr;
            return false;
        }
        *link = m_pCurrent = new Node{s, std::string(key)};
        return false;
    }
    bool Find(std::string_view key) { return FindOrAdd(key, true); }
    // With no current node, as after a failed Find or after RemoveAll, the value reads 0 and
    // SetValue does nothing.
    int GetValue() const { return m_pCurrent ? m_pCurrent->nValue : 0; }
    void SetValue(int nValue)
    {
        if (m_pCurrent)
            m_pCurrent->nValue = nValue;
    }
    // Uses an explicit stack instead of recursion, so a long chain of the unbalanced tree needs no
    // deep call stack.
    void RemoveAll()
    {
        std::vector<Node*> pending;
        if (m_pRoot)
            pending.push_back(m_pRoot);
        while (!pending.empty()) {
            Node* node = pending.back();
            pending.pop_back();
            if (node->pOther)
                pending.push_back(node->pOther);
            if (node->pLess)
                pending.push_back(node->pLess);
            delete node;
        }
        m_pRoot = m_pCurrent = nullptr;
    }

private:
    struct Node {
        std::string scrambled;
        std::string key;
        int nValue = 0;
        Node* pOther = nullptr;
        Node* pLess = nullptr;
    };
    // The state starts at 100. Each key byte, taken as signed so that bytes from 0x80 up count
    // negative, multiplies the next drawn value, and the product becomes the state. Further draws
    // then give one XOR byte per key byte, so the result has the key's length and every byte
    // depends on the whole key.
    static std::string Scramble(std::string_view key)
    {
        uint32_t state = 100;
        auto draw = [&state] {
            state = state * 214013u + 2531011u;
            return int((state >> 16) & 0x7FFF);
        };
        for (char c : key)
            state = uint32_t(int32_t(draw()) * int32_t(int8_t(c)));
        std::string s(key);
        for (char& c : s)
            c = char((unsigned char)c ^ (unsigned char)(draw() & 0xFF));
        return s;
    }
    Node* m_pRoot = nullptr;
    Node* m_pCurrent = nullptr;
};

std::string S(std::string_view v)
{
    return std::string(v);
}

// Random 1C text: modules built from the statement shapes real code uses,
// with keywords of both languages in any letter case, comments, strings,
// dates, inline C++ and names that look like keywords.
class CModuleGenerator {
public:
    explicit CModuleGenerator(uint32_t seed) : m_random(seed) {}

    // Builds a module from an optional //cppdef line, up to two variable declarations and up to
    // three routines, followed by the module's own statements.
    std::string Module()
    {
        std::string text;
        if (Chance(30))
            text += "//cppdef: int " + Name() + "\n";
        for (int i = Below(3); i > 0; --i)
            text += Keyword(kwVar) + " " + Name() + (Chance(30) ? " " + Keyword(kwExport) : "") + ";\n";
        for (int i = Below(4); i > 0; --i)
            text += Routine();
        text += Statements(0);
        return text;
    }

    // Cuts the text short, or puts, inserts or drops a few bytes.
    std::string Damage(std::string text)
    {
        static const std::string_view kPieces[] = {";", "(", ")", "\"", "'", "/", "//", "~", "#", ".", ",", "=",
                                                   "[", "\n", " ", "?", "_CPP", "ENDDO", "\xFF", "\xB8"};
        // With a 40% chance, and always for empty text, the text is cut to a random prefix, which
        // may be empty.
        if (text.empty() || Chance(40))
            return text.substr(0, Below(int(text.size()) + 1));
        for (int n = 1 + Below(3); n > 0; --n) {
            const size_t at = Below(int(text.size()));
            const std::string_view piece = kPieces[Below(int(std::size(kPieces)))];
            const int how = Below(3);
            if (how == 0)
                text.replace(at, 1, piece);
            else if (how == 1)
                text.insert(at, piece);
            else
                text.erase(at, 1 + Below(5));
            // Below(0) would take a remainder by zero, so the edits stop once the text is empty.
            if (text.empty())
                break;
        }
        return text;
    }

private:
    // n must be positive; the remainder of the generator's output gives 0 to n-1.
    int Below(int n) { return int(m_random() % uint32_t(n)); }
    bool Chance(int percent) { return Below(100) < percent; }

    std::string Cased(std::string_view word)
    {
        std::string s(word);
        // Four casings: as written, all lower, all lower but the first byte, or a coin toss per
        // byte. Lowering adds 0x20 to A–Z and to bytes 0xC0–0xDF.
        const int how = Below(4);
        for (size_t i = 0; i < s.size(); ++i) {
            const bool bLower = how == 1 || (how == 2 && i > 0) || (how == 3 && Chance(50));
            if (bLower && (unsigned char)s[i] >= 0xC0 && (unsigned char)s[i] <= 0xDF)
                s[i] = char((unsigned char)s[i] + 0x20);
            else if (bLower && s[i] >= 'A' && s[i] <= 'Z')
                s[i] = char(s[i] + 0x20);
        }
        return s;
    }
    // Takes the Russian form with a 60% chance, else the English one, both through Cased.
    std::string Keyword(EKeyword keyword) { return Cased(Chance(60) ? kKeywords[keyword].russian : kKeywords[keyword].english); }

    std::string Name()
    {
        static const std::string_view kNames[] = {"А"_w, "Сч"_w, "Итог"_w, "Док"_w, "Сумма"_w, "X", "Value", "_z",
                                                  "Тест1"_w, "Q_2", "ЕслиБы"_w, "Данные"_w, "ЦиклА"_w, "ПоКа"_w};
        // Some names are built-in names and some are a keyword with 1 appended, which must still
        // read as names.
        if (Chance(15))
            return Cased(kBuiltinNames[Below(int(std::size(kBuiltinNames)))].russian);
        if (Chance(5))
            return Cased(kKeywords[Below(int(std::size(kKeywords)))].russian) + "1";
        return Cased(kNames[Below(int(std::size(kNames)))]);
    }
    std::string Blank()
    {
        // One time in eight each: a line break and a tab, CRLF, or a comment to the line end that
        // may hold a //cpp: text; otherwise a single space.
        switch (Below(8)) {
        case 0:
            return "\n\t";
        case 1:
            return "\r\n";
        case 2:
            return S(" //комментарий"_w) + (Chance(30) ? "//cpp: int x;" : "") + "\n";
        default:
            return " ";
        }
    }
    std::string Constant()
    {
        static const std::string_view kStrings[] = {"\"текст\""_w, "\"a\"\"b\"", "\"c:\\path\"", "\"two\n|lines\"",
                                                    "\"//x\"", "'01.01.99'", "''"};
        // Half the constants are numbers from 0 to 999, a fifth of them with .5. The rest are
        // strings and dates, among them a doubled quote, a backslash, a string continued on a "|"
        // line, "//" inside a string and an empty date.
        if (Chance(50))
            return std::to_string(Below(1000)) + (Chance(20) ? ".5" : "");
        return S(kStrings[Below(int(std::size(kStrings)))]);
    }
    std::string Expr(int depth)
    {
        static const std::string_view kOperators[] = {"+", "-", "*", "/", "%", ">", ">=", "<", "<=", "<>", "="};
        std::string text;
        // Below depth 3 an expression has one to three terms, joined by an And or Or keyword, by a
        // blank before "+", or by an operator.
        for (int i = depth < 3 ? 1 + Below(3) : 1; i > 0; --i) {
            if (!text.empty())
                text += Chance(20)   ? " " + Keyword(Chance(50) ? kwAnd : kwOr) + " "
                        : Chance(10) ? Blank() + "+"
                                     : S(kOperators[Below(int(std::size(kOperators)))]);
            if (Chance(10))
                text += Keyword(kwNot) + " ";
            // Past depth 3 every term is a constant, which ends the recursion through brackets, ?(
            // ), call arguments and indexes.
            const int what = depth > 3 ? 0 : Below(10);
            if (what < 3)
                text += Constant();
            else if (what < 8)
                text += Operand(depth);
            else if (what < 9)
                text += "(" + Expr(depth + 1) + ")";
            else
                text += "?(" + Expr(depth + 1) + "," + Expr(depth + 1) + "," + Expr(depth + 1) + ")";
        }
        return text;
    }
    std::string Operand(int depth)
    {
        std::string text = Name();
        if (Chance(30)) {
            text += "(";
            for (int i = Below(3); i > 0; --i)
                text += (Chance(80) ? Expr(depth + 1) : "") + (i > 1 ? "," : "");
            text += ")";
        } else if (Chance(10)) {
            text += "[" + Expr(depth + 1) + "]";
        }
        // Below(4)/2 is 0 for 0 and 1 and is 1 for 2 and 3, so half the operands get one member
        // access, with or without a call.
        for (int i = Below(4) / 2; i > 0; --i)
            text += "." + Name() + (Chance(50) ? "(" + (Chance(50) ? Expr(depth + 1) : "") + ")" : "");
        return text;
    }
    std::string Statement(int depth)
    {
        // Past depth 3 only the first branch can be drawn, an assignment or a bare operand, so
        // nested blocks stop. Otherwise the ranges of what give each statement shape its share of
        // 100.
        const int what = depth > 3 ? Below(30) : Below(100);
        if (what < 30)
            return Operand(depth) + (Chance(70) ? " = " + Expr(depth) : "") + ";";
        if (what < 35)
            return Keyword(kwVar) + " " + Name() + (Chance(20) ? "[5]" : "") + ";";
        if (what < 45) {
            std::string text = Keyword(kwIf) + " " + Expr(depth) + " " + Keyword(kwThen) + Blank() + Statements(depth + 1);
            if (Chance(30))
                text += Keyword(kwElseIf) + " " + Expr(depth) + " " + Keyword(kwThen) + Blank() + Statements(depth + 1);
            if (Chance(50))
                text += Keyword(kwElse) + Blank() + Statements(depth + 1);
            return text + Keyword(kwEndIf) + (Chance(50) ? ";" : "");
        }
        if (what < 52)
            return Keyword(kwWhile) + " " + Expr(depth) + " " + Keyword(kwDo) + Blank() + Statements(depth + 1) +
                   Keyword(kwEndDo) + ";";
        if (what < 60)
            return Keyword(kwFor) + " " + Name() + "=" + Expr(depth) + " " + Keyword(kwTo) + " " + Expr(depth) + " " +
                   Keyword(kwDo) + Blank() + Statements(depth + 1) + Keyword(kwEndDo) + ";";
        if (what < 66)
            return Keyword(kwTry) + Blank() + Statements(depth + 1) + Keyword(kwExcept) + Blank() +
                   (Chance(30) ? Keyword(kwRaise) + ";" : "") + Keyword(kwEndTry) + ";";
        if (what < 70)
            return Keyword(kwReturn) + (Chance(50) ? ";" : " " + Expr(depth) + ";");
        if (what < 73)
            return Keyword(Chance(50) ? kwContinue : kwBreak) + ";";
        if (what < 76)
            return "~" + Name() + ":";
        if (what < 79)
            return Keyword(kwGoto) + " ~" + Name() + ";";
        if (what < 82)
            return "#" + Name() + ";";
        if (what < 85)
            return "_CPP: int x = 1;\n";
        if (what < 88)
            return "\n//cpp: int y = 2;\n";
        return Operand(depth) + "=" + Expr(depth) + ";";
    }
    std::string Statements(int depth)
    {
        std::string text;
        // Zero to four statements, each followed by a blank.
        for (int i = Below(5); i > 0; --i)
            text += Statement(depth) + Blank();
        return text;
    }
    std::string Routine()
    {
        const bool bFunction = Chance(50);
        std::string text = Keyword(bFunction ? kwFunction : kwProcedure) + " " + Name() + "(";
        for (int i = Below(3); i > 0; --i)
            text += (Chance(30) ? Keyword(kwVal) + " " : "") + Name() + (Chance(30) ? "=" + Constant() : "") +
                    (i > 1 ? "," : "");
        text += ") ";
        if (Chance(30))
            text += Keyword(kwExport) + " ";
        // A forward declaration ends the routine at once, with no body.
        if (Chance(15))
            return text + Keyword(kwForward) + "\n";
        return text + Blank() + Statements(0) + Keyword(bFunction ? kwEndFunction : kwEndProcedure) + "\n";
    }

    std::mt19937 m_random;
};

// Generated modules and two damaged copies of each.
std::vector<std::string> GeneratedTexts(int nModules)
{
    // A fixed seed makes the texts the same on every run.
    CModuleGenerator generator(20261212);
    std::vector<std::string> texts;
    for (int i = 0; i < nModules; ++i) {
        std::string text = generator.Module();
        // Both damaged copies come from the same intact text, which is pushed after them.
        texts.push_back(generator.Damage(text));
        texts.push_back(generator.Damage(text));
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<std::string> CorpusModules()
{
    namespace fs = std::filesystem;
    const fs::path corpus = fs::path(ZANDOR_SOURCE_DIR) / ".." / "shared" / "corpus" / "modules";
    std::vector<std::string> texts;
    // Without the corpus only the generated texts are used.
    if (!fs::is_directory(corpus))
        return texts;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

// The cursor's peeks as they were, on their own copy of the text.
struct COldCursor {
    std::string source;
    std::string upper;
    std::string out;
    int nPos = 0;
    COldNameTree keywords;

    // The keyword tree maps both the Russian and the English form of each keyword to its index in
    // kKeywords.
    explicit COldCursor(const CModuleTranslator& t) : source(t.SourceText()), upper(cp1251::ToUpper(source))
    {
        for (int k = 0; k < int(std::size(kKeywords)); ++k) {
            keywords.FindOrAdd(kKeywords[k].russian);
            keywords.SetValue(k);
            keywords.FindOrAdd(kKeywords[k].english);
            keywords.SetValue(k);
        }
    }
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    // Checked against the upper-cased copy, so only upper-case letter bytes need testing.
    static bool IsNameChar(unsigned char c)
    {
        // Ё (0xA8 upper-cased) is a letter like А to Я.
        return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF) || c == 0xA8 || (c >= '0' && c <= '9');
    }
    // Comments are written without indentation: the translator under test
    // starts at indentation 0 too.
    void SkipBlanks()
    {
        // Skips blanks and copies each following "//" comment to out. At the end of the text the
        // cursor stays where it was. A comment with no line end after it is left unread, with the
        // cursor on its slashes. A comment after code on its line turns a line feed ending out
        // into a space, joining the comment to the previous line.
        const int n = int(source.size());
        for (;;) {
            int i = nPos;
            while (i < n && IsBlank(source[i]))
                ++i;
            if (i >= n)
                return;
            if (i + 1 >= n || source[i] != '/' || source[i + 1] != '/') {
                nPos = i;
                return;
            }
            int j = i;
            while (j < n && source[j] != '\n' && source[j] != '\r')
                ++j;
            if (j >= n) {
                nPos = i;
                return;
            }
            int k = i - 1;
            while (k >= 0 && (source[k] == ' ' || source[k] == '\t'))
                --k;
            if (k >= 0 && !IsBlank(source[k]) && !out.empty() && out.back() == '\n')
                out.back() = ' ';
            out.append(source, i, j - i);
            // A comment ending in a backslash gets a "." after it, so that
            // C++ does not join the next line to it.
            const size_t last = out.find_last_not_of(" \t");
            if (out[last] == '\\')
                out.insert(last + 1, 1, '.');
            out += '\n';
            // The cursor stops at the line end, which the next round skips as a blank.
            nPos = j;
        }
    }
    bool IsNameStart()
    {
        SkipBlanks();
        if (nPos >= int(source.size()))
            return false;
        const unsigned char c = upper[nPos];
        return IsNameChar(c) && !(c >= '0' && c <= '9');
    }
    // Reads from nPos without skipping blanks, so callers must skip first.
    std::string Word()
    {
        int end = nPos;
        while (end < int(upper.size()) && IsNameChar(upper[end]))
            ++end;
        return upper.substr(nPos, end - nPos);
    }
    bool IsWord(std::string_view word) { return IsNameStart() && Word() == word; }
    // The keyword comes in its Russian form. The word also matches when it equals that keyword's
    // English form, which the tree finds through the index stored with the Russian form.
    bool IsKeyWord(std::string_view keyword)
    {
        if (IsWord(keyword))
            return true;
        return keywords.Find(keyword) && IsWord(kKeywords[keywords.GetValue()].english);
    }
    bool IsKeywordWord()
    {
        SkipBlanks();
        return keywords.Find(Word());
    }
    bool IsChar(char c)
    {
        SkipBlanks();
        // Compared on the upper-cased copy; the peeked characters hold no letters.
        return nPos < int(source.size()) && upper[nPos] == (unsigned char)c;
    }
    bool IsNumber()
    {
        SkipBlanks();
        return nPos < int(source.size()) && upper[nPos] >= '0' && upper[nPos] <= '9';
    }
};

// The characters the rules peek for.
constexpr std::string_view kPeekedChars = "()[];,.=<>+-*/%?~#'\"_:";

} // namespace

TEST(Differential, NameSetsAgreeWithTheScrambledTree)
{
    CModuleGenerator generator(7);
    std::mt19937 random(11);
    // Short keys, the empty key and a 300-byte key stand alongside the built-in names; the damaged
    // copies are upper-cased like the rest.
    std::vector<std::string> keys = {"", "F", S("Ь"_w), "DY", "IO", "CA", S("НЕ"_w), "AB", "ABC", std::string(300, 'x')};
    for (const NamePair& row : kBuiltinNames)
        keys.push_back(cp1251::ToUpper(std::string(row.russian)));
    for (int i = 0; i < 2000; ++i)
        keys.push_back(cp1251::ToUpper(generator.Damage(keys[random() % keys.size()])));

    CNameTree tree;
    COldNameTree old;
    for (int step = 0; step < 200000; ++step) {
        const std::string& key = keys[random() % keys.size()];
        // 45% FindOrAdd, 45% Find, 9% SetValue and 1% RemoveAll, so both trees grow large between
        // clears.
        const int op = int(random() % 100);
        if (op < 45) {
            ASSERT_EQ(tree.FindOrAdd(key), old.FindOrAdd(key)) << step;
        } else if (op < 90) {
            ASSERT_EQ(tree.Find(key), old.Find(key)) << step;
        } else if (op < 99) {
            tree.SetValue(step);
            old.SetValue(step);
        } else {
            tree.RemoveAll();
            old.RemoveAll();
        }
        // After every step the current node must agree as well, which GetValue shows, including
        // after a failed Find.
        ASSERT_EQ(tree.GetValue(), old.GetValue()) << step;
    }
}

// Every position of every text, in a row and jumping back, as the
// translator's rewinding readers do; the character peeks among them.
TEST(Differential, PeeksAgreeWithTheOldWordScanAndKeywordTree)
{
    std::vector<std::string> texts = GeneratedTexts(150);
    // Corpus modules are cut to 10000 bytes to bound the number of positions.
    for (std::string& text : CorpusModules())
        texts.push_back(text.substr(0, 10000));

    for (const std::string& text : texts) {
        CModuleTranslator t;
        t.SetSource(text);
        COldCursor old(t);
        const int n = int(t.SourceText().size());
        std::vector<int> positions;
        for (int pos = 0; pos <= n; ++pos)
            positions.push_back(pos);
        // Then the positions go back from the end in steps of 7, as rewinding readers do, so the
        // peeks are also checked after a later position has been read.
        for (int pos = n; pos >= 0; pos -= 7)
            positions.push_back(pos);

        for (int pos : positions) {
            // Both cursors are set to the same place; their outputs keep the comments copied at
            // all earlier positions.
            t.m_nPos = old.nPos = pos;
            // Each peek in a fixed order; the cursor after them and the
            // comments they copied close the line.
            std::string now;
            now += t.IsNameStart() ? 'N' : '-';
            now += t.IsWord("_CPP") ? 'C' : '-';
            for (int k = 0; k < kKeywordCount; ++k)
                now += t.IsKeyWord(EKeyword(k)) ? 'K' : '-';
            now += t.IsOperand() ? 'O' : '-';
            for (char c : kPeekedChars)
                now += t.IsChar(c) ? c : '-';
            now += t.IsNumber() ? 'D' : '-';
            now += t.IsOperator() ? 'P' : '-';
            now += "@" + std::to_string(t.m_nPos) + "|" + t.m_strOut;

            std::string then;
            then += old.IsNameStart() ? 'N' : '-';
            then += old.IsWord("_CPP") ? 'C' : '-';
            for (const NamePair& row : kKeywords)
                then += old.IsKeyWord(row.russian) ? 'K' : '-';
            // An operator is the And or Or keyword at a name start, or else one of the arithmetic
            // or comparison characters. An operand is a name start that is neither an operator nor
            // any keyword.
            const bool bOperator = old.IsNameStart() ? old.IsKeyWord(kKeywords[kwAnd].russian) || old.IsKeyWord(kKeywords[kwOr].russian)
                                                     : old.nPos < n && std::string_view("+-*/%><=").find(old.upper[old.nPos]) !=
                                                                           std::string_view::npos;
            then += !bOperator && old.IsNameStart() && !old.IsKeywordWord() ? 'O' : '-';
            for (char c : kPeekedChars)
                then += old.IsChar(c) ? c : '-';
            then += old.IsNumber() ? 'D' : '-';
            then += bOperator ? 'P' : '-';
            then += "@" + std::to_string(old.nPos) + "|" + old.out;
            // ASSERT stops at the first difference and shows the position with up to 2000 bytes of
            // the text.
            ASSERT_EQ(now, then) << "position " << pos << " of\n" << ToUtf8(text.substr(0, 2000));
        }
    }
}

namespace {

std::string Outcome(CModuleTranslator& t, const std::string& text)
{
    try {
        // The output buffer left after the translation is part of the outcome, so anything
        // remaining in it shows.
        return t.TranslateModule(text, "") + "|" + t.m_strOut;
    } catch (CTranslateError*) {
        // An error's position and message form the outcome, so they must agree too.
        return "ERROR at " + std::to_string(CTranslateError::GetPosition()) + ": " + CTranslateError::GetMessage();
    }
}

} // namespace

// One translator for all texts against a fresh one for each: what the peeks
// remembered of one text must not leak into the next, errors and their
// positions included. The texts come in pairs of equal length, so that one
// may well take over the other's memory.
TEST(Differential, ReusedTranslatorMatchesFreshOnes)
{
    CModuleGenerator generator(3);
    std::vector<std::string> texts;
    for (const std::string& text : GeneratedTexts(200)) {
        // The twin is a damaged copy padded with spaces or cut to the text's length.
        std::string twin = generator.Damage(text);
        twin.resize(text.size(), ' ');
        texts.push_back(text);
        texts.push_back(std::move(twin));
    }

    CModuleTranslator reused;
    for (const std::string& text : texts) {
        CModuleTranslator fresh;
        // The reused translator has seen every earlier text, the fresh one none.
        ASSERT_EQ(Outcome(reused, text), Outcome(fresh, text)) << ToUtf8(text.substr(0, 2000));
    }
}
