#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <vector>

#include "SyntaxHighlighters.h"

namespace {

struct SToken {
    QString text;   // its first occurrence in the line, from the column before
    ESyntax kind;
};

struct SLine {
    QString text;
    std::vector<SToken> tokens; // in order; nothing else is coloured
};

// Checks the coloured ranges of each line of a document against the table.
template <class THighlighter>
void ExpectColours(const std::vector<SLine>& lines)
{
    QStringList texts;
    for (const SLine& line : lines)
        texts << line.text;
    QTextDocument document;
    THighlighter highlighter(&document);
    document.setPlainText(texts.join(QLatin1Char('\n')));
    highlighter.rehighlight();

    QTextBlock block = document.firstBlock();
    for (const SLine& line : lines) {
        ASSERT_TRUE(block.isValid());
        const QList<QTextLayout::FormatRange> ranges = block.layout()->formats();
        std::vector<std::string> got, expected;
        for (const QTextLayout::FormatRange& range : ranges)
            got.push_back(block.text().mid(range.start, range.length).toStdString() + " " +
                          std::to_string(range.format == SyntaxFormat(ESyntax::kKeyword)     ? 0
                                         : range.format == SyntaxFormat(ESyntax::kBuiltin)   ? 1
                                         : range.format == SyntaxFormat(ESyntax::kString)    ? 2
                                         : range.format == SyntaxFormat(ESyntax::kDate)      ? 3
                                         : range.format == SyntaxFormat(ESyntax::kNumber)    ? 4
                                         : range.format == SyntaxFormat(ESyntax::kComment)   ? 5
                                         : range.format == SyntaxFormat(ESyntax::kCppLine)   ? 6
                                         : range.format == SyntaxFormat(ESyntax::kRuntimeName) ? 7
                                                                                               : -1));
        for (const SToken& token : line.tokens)
            expected.push_back(token.text.toStdString() + " " + std::to_string(int(token.kind)));
        EXPECT_EQ(got, expected) << line.text.toStdString();
        block = block.next();
    }
}

} // namespace

TEST(SyntaxHighlighting, OneCKeywordsBuiltinsStringsDatesNumbersComments)
{
    ExpectColours<COneCHighlighter>({
        {QStringLiteral("Если Сообщить(\"Да \"\"x\"\"\") Тогда Док.Записать(); // конец"),
         {{QStringLiteral("Если"), ESyntax::kKeyword},
          {QStringLiteral("Сообщить"), ESyntax::kBuiltin},
          {QStringLiteral("\"Да \"\"x\"\"\""), ESyntax::kString},
          {QStringLiteral("Тогда"), ESyntax::kKeyword},
          {QStringLiteral("// конец"), ESyntax::kComment}}},
        // Ё is a letter of names like any other.
        {QStringLiteral("ЁСообщить(Сообщить)"), {{QStringLiteral("Сообщить"), ESyntax::kBuiltin}}},
        // English keywords, any letter case; a member after "." is no built-in name.
        {QStringLiteral("if message(1.5) THEN А.Message = '01.01.99'; EndIf"),
         {{QStringLiteral("if"), ESyntax::kKeyword},
          {QStringLiteral("message"), ESyntax::kBuiltin},
          {QStringLiteral("1.5"), ESyntax::kNumber},
          {QStringLiteral("THEN"), ESyntax::kKeyword},
          {QStringLiteral("'01.01.99'"), ESyntax::kDate},
          {QStringLiteral("EndIf"), ESyntax::kKeyword}}},
        // A string runs over the line end; "//" inside it is no comment.
        {QStringLiteral("А = \"начало // не комментарий"), {{QStringLiteral("\"начало // не комментарий"), ESyntax::kString}}},
        {QStringLiteral("конец\" + Б2; // к"),
         {{QStringLiteral("конец\""), ESyntax::kString}, {QStringLiteral("// к"), ESyntax::kComment}}},
        // A line holding "//cpp:" is C++ as a whole; "//cppdef:" marks from where it starts.
        {QStringLiteral("Б = 1; //cpp: int x;"), {{QStringLiteral("Б = 1; //cpp: int x;"), ESyntax::kCppLine}}},
        {QStringLiteral("Перем Б; //cppdef: int Б"),
         {{QStringLiteral("Перем"), ESyntax::kKeyword}, {QStringLiteral("//cppdef: int Б"), ESyntax::kCppLine}}},
    });
}

TEST(SyntaxHighlighting, CppKeywordsStringsCommentsAndRuntimeNames)
{
    ExpectColours<CCppHighlighter>({
        {QStringLiteral("\tif(Sum==0) return DEFAULT; // Конец"),
         {{QStringLiteral("if"), ESyntax::kKeyword},
          {QStringLiteral("0"), ESyntax::kNumber},
          {QStringLiteral("return"), ESyntax::kKeyword},
          {QStringLiteral("DEFAULT"), ESyntax::kRuntimeName},
          {QStringLiteral("// Конец"), ESyntax::kComment}}},
        {QStringLiteral("Op.Method(\"Новая\\\"Проводка\",_S(\"x\")).Attribute(\"Y\")=_D(\"01.01.99\");"),
         {{QStringLiteral("Method"), ESyntax::kRuntimeName},
          {QStringLiteral("\"Новая\\\"Проводка\""), ESyntax::kString},
          {QStringLiteral("_S"), ESyntax::kRuntimeName},
          {QStringLiteral("\"x\""), ESyntax::kString},
          {QStringLiteral("Attribute"), ESyntax::kRuntimeName},
          {QStringLiteral("\"Y\""), ESyntax::kString},
          {QStringLiteral("_D"), ESyntax::kRuntimeName},
          {QStringLiteral("\"01.01.99\""), ESyntax::kString}}},
        {QStringLiteral("void f(); /* over"), {{QStringLiteral("void"), ESyntax::kKeyword}, {QStringLiteral("/* over"), ESyntax::kComment}}},
        {QStringLiteral("lines */ int n;"), {{QStringLiteral("lines */"), ESyntax::kComment}, {QStringLiteral("int"), ESyntax::kKeyword}}},
    });
}

// A quote left open turns every later string inside out; a run of lines
// that begin inside a string is cut after a thousand, so that one quote typed
// into a large module does not recolour all of the rest of it.
TEST(SyntaxHighlighting, StringsInsideOutStopAfterAThousandLines)
{
    std::vector<SLine> lines = {{QStringLiteral("Б = \""), {{QStringLiteral("\""), ESyntax::kString}}}};
    for (int n = 1; n <= 1000; ++n)
        lines.push_back({QStringLiteral("А = \"x\";"),
                         {{QStringLiteral("А = \""), ESyntax::kString}, {QStringLiteral("\";"), ESyntax::kString}}});
    lines.push_back({QStringLiteral("А = \"x\";"), {{QStringLiteral("\"x\""), ESyntax::kString}}});
    ExpectColours<COneCHighlighter>(lines);
}
