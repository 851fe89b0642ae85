// The block statements IF, WHILE, FOR and TRY.
#include "Cp1251.h"
#include "ModuleTranslator.h"

// block: "{" statlist "}", one level deeper
void CModuleTranslator::TranslateBlock()
{
    Indent();
    m_strOut += "{\n";
    ++m_nIndent;
    TranslateStatementList();
    --m_nIndent;
    MarkSource(m_nPos);
    Indent();
    m_strOut += "}";
}

// loop body: DO statlist ENDDO
void CModuleTranslator::TranslateLoopBody()
{
    GetKeyWord(kwDo);
    TranslateBlock();
    GetKeyWord(kwEndDo);
}

bool CModuleTranslator::IsIf()
{
    return IsKeyWord(kwIf);
}

// if: IF expr THEN statlist {ELSEIF expr THEN statlist} [ELSE statlist] ENDIF
void CModuleTranslator::TranslateIf()
{
    GetKeyWord(kwIf);
    m_strOut += "if(";
    for (;;) {
        TranslateExpr();
        m_strOut += ")\n";
        GetKeyWord(kwThen);
        TranslateBlock();
        if (!TestNextKeyWord(kwElseIf))
            break;
        m_strOut += "\n";
        Indent();
        m_strOut += "else if(";
    }
    if (TestNextKeyWord(kwElse)) {
        m_strOut += "\n";
        Indent();
        m_strOut += "else\n";
        TranslateBlock();
    }
    GetKeyWord(kwEndIf);
}

bool CModuleTranslator::IsWhile()
{
    return IsKeyWord(kwWhile);
}

// while: WHILE expr DO statlist ENDDO
void CModuleTranslator::TranslateWhile()
{
    GetKeyWord(kwWhile);
    m_strOut += "while(";
    TranslateExpr();
    m_strOut += ")\n";
    TranslateLoopBody();
}

bool CModuleTranslator::IsFor()
{
    return IsKeyWord(kwFor);
}

// for: FOR name "=" expr TO expr DO statlist ENDDO, stepping by one
void CModuleTranslator::TranslateFor()
{
    GetKeyWord(kwFor);
    m_strOut += "for(";
    std::string_view rawVar;
    const std::string_view name = ReadCppName(rawVar);
    DeclareImplicitVar(rawVar, name);
    std::string var(name);
    if (IsSuffixedVar(var))
        var += '_';
    m_strOut += var;
    CopyChar('=');
    TranslateExpr();
    GetKeyWord(kwTo);
    m_strOut += ';';
    m_strOut += var;
    m_strOut += "<=";
    TranslateExpr();
    m_strOut += ';';
    m_strOut += var;
    m_strOut += '=';
    m_strOut += var;
    m_strOut += "+1)\n";
    TranslateLoopBody();
}

bool CModuleTranslator::IsTry()
{
    return IsKeyWord(kwTry);
}

// try: TRY statlist EXCEPT statlist ENDTRY; the braces stand at column 0
// and the statements keep the level of the TRY itself
void CModuleTranslator::TranslateTry()
{
    GetKeyWord(kwTry);
    m_strOut += "try\n{\n";
    TranslateStatementList();
    MarkSource(m_nPos);
    m_strOut += "}\n";
    GetKeyWord(kwExcept);
    m_strOut += "catch(CValueError* pError)\n{\n";
    TranslateStatementList();
    MarkSource(m_nPos);
    m_strOut += "}";
    GetKeyWord(kwEndTry);
}
