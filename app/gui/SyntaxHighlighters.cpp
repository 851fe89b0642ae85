/*
 * Both highlighters pass each line to the core's colourer as UTF-16 and apply the returned spans
 * with the shared formats. The state the colourer returns is stored on the block and fed to the
 * next line, which lets constructs spanning lines carry on.
 */
#include "SyntaxHighlighters.h"

#include <vector>

#include "GuiText.h"
#include "UnicodeText.h"

bool IsOneCNameChar(QChar c)
{
    return IsOneCNameChar(c.unicode());
}

QTextCharFormat SyntaxFormat(ESyntax kind)
{
    const SSyntaxLook& look = SyntaxLook(kind);
    QTextCharFormat format;
    format.setForeground(QColor::fromRgb(QRgb(look.rgb)));
    if (look.bBold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(look.bItalic);
    return format;
}

COneCHighlighter::COneCHighlighter(QTextDocument* parent) : QSyntaxHighlighter(parent) {}

void COneCHighlighter::highlightBlock(const QString& text)
{
    std::vector<SSyntaxSpan> spans;
    // previousBlockState is -1 for the first line.
    setCurrentBlockState(ColourOneCLine(Utf16View(text), previousBlockState(), spans));
    for (const SSyntaxSpan& span : spans)
        setFormat(span.nFrom, span.nLength, SyntaxFormat(span.kind));
}

CCppHighlighter::CCppHighlighter(QTextDocument* parent) : QSyntaxHighlighter(parent) {}

void CCppHighlighter::highlightBlock(const QString& text)
{
    std::vector<SSyntaxSpan> spans;
    setCurrentBlockState(ColourCppLine(Utf16View(text), previousBlockState(), spans));
    for (const SSyntaxSpan& span : spans)
        setFormat(span.nFrom, span.nLength, SyntaxFormat(span.kind));
}
