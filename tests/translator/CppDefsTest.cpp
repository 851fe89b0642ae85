/*
 * Checks how ScanCppDefs collects the "//cppdef:" declarations of a module into m_cppDefs, and
 * which type FindCppType then gives each recorded name. Scan turns one source into a single
 * comparable string, or into the last line of the error text. The second test builds random texts
 * from marker fragments and compares the one-pass scan with a reference that walks the text line
 * by line and calls GetCppDef at each line's first marker.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "Cp1251.h"
#include "TranslatorTestUtil.h"

namespace {

std::string S(std::string_view v)
{
    return std::string(v);
}

// The recorded pairs as "type name;" in order, then "|" and the type the
// tree finds for each name, or the last line of the error text.
std::string Scan(const std::string& source)
{
    CModuleTranslator t;
    t.SetSource(source);
    try {
        t.ScanCppDefs();
    } catch (CTranslateError*) {
        const std::string message = CTranslateError::GetMessage();
        // The last line of the message is the error's own text; with no line break rfind gives
        // npos, and npos + 1 is 0, so the whole message is kept.
        return "ERROR: " + message.substr(message.rfind('\n') + 1);
    }
    // The scan only records pairs: it writes no output and leaves the cursor at the start.
    EXPECT_EQ(t.m_strOut, "");
    EXPECT_EQ(t.m_nPos, 0);
    std::string pairs;
    std::string types;
    for (const auto& [type, name] : t.m_cppDefs) {
        pairs += type + " " + name + ";";
        types += t.FindCppType(name) + ";";
    }
    return pairs + "|" + types;
}

} // namespace

TEST(CppDefs, ScanRecordsTypesAndNames)
{
    // A name declared twice is recorded twice, and both look-ups give the later type. Only the
    // first marker of a line counts. The marker matches only in exactly that case and with no
    // space after the slashes. The Cyrillic name is recorded in the form the translator writes,
    // here Imena.
    const std::pair<std::string, std::string> cases[] = {
        {"//cppdef: int N\nA=1;", "int N;|int;"},
        {S("Перем Имена; //cppdef: CString Имена[10]\n"_w), "CString Imena[10];|CString;"},
        {"//cppdef: int N\n//cppdef: double N\n", "int N;double N;|double;double;"},
        {"//cppdef: int A //cppdef: long B\n", "int A;|int;"},
        {"//CPPDEF: int A\n// cppdef: int B\n", "|"},
        {"x //cppdef:int\t\tN1", "int N1;|int;"},
        {"//cppdef: int // why\n N", "int N;|int;"},
        {"//cppdef: int", S("ERROR: Ожидается слово"_w)},
        {"//cppdef: int* p\n", S("ERROR: Ожидается слово"_w)},
        {"//cppdef: 1int p\n", S("ERROR: Ожидается наименование"_w)},
        {"//cppdef: int M[x]\n", S("ERROR: Ожижается константа"_w)},
        {"//cppdef: int M[5\n", S("ERROR: Ожидается символ ']'"_w)},
    };
    for (const auto& [source, expected] : cases)
        EXPECT_EQ(Scan(source), expected) << source;
}

// The scan searches each marker once; it must still find exactly what a
// search from every line's start would find, wherever the markers lie.
TEST(CppDefs, ScanMatchesALineByLineSearch)
{
    std::mt19937 random(7);
    const std::string pieces[] = {"A=1;", " ", "\n", "//cppdef: int V", "//cppdef:long W", "//x", "//cpp", "def:"};
    for (int round = 0; round < 300; ++round) {
        std::string source;
        for (int n = random() % 12; n > 0; --n) {
            source += pieces[random() % std::size(pieces)];
            if (random() % 2)
                source += std::to_string(random() % 3);
        }
        const auto outcome = [&](const std::function<void(CModuleTranslator&)>& scan) {
            CModuleTranslator t;
            t.SetSource(source);
            try {
                scan(t);
            } catch (CTranslateError*) {
                return "ERROR: " + CTranslateError::GetMessage();
            }
            std::string pairs;
            for (const auto& [type, name] : t.m_cppDefs)
                pairs += type + " " + name + ";";
            return pairs;
        };
        const std::string fast = outcome([](CModuleTranslator& t) { t.ScanCppDefs(); });
        const std::string slow = outcome([](CModuleTranslator& t) {
            // SourceText ends in a line feed (TheClosingLineBreak checks this), so while start is
            // inside the text find('\n') always finds one.
            const std::string text = t.SourceText();
            for (size_t start = 0; start < text.size();) {
                const size_t nl = text.find('\n', start);
                const size_t p = text.find("//cppdef:", start);
                if (p == std::string::npos)
                    break;
                if (p < nl) {
                    // Nine is the length of "//cppdef:", so GetCppDef starts right after the
                    // marker; a marker that lies beyond the current line's end is left for a later
                    // line.
                    t.m_nPos = int(p + 9);
                    t.GetCppDef();
                }
                start = nl + 1;
            }
        });
        EXPECT_EQ(fast, slow) << source;
    }
}
