// Expressions: one left-to-right pass that writes each operand and operator
// as it is read; the C++ grammar of the emitted text does the grouping, but
// for NOT, whose reach in 1C is wider than C++'s "!".
#include "Cp1251.h"
#include "ModuleTranslator.h"

// expr: relation {(AND | OR) relation}
void CModuleTranslator::TranslateExpr()
{
    CLevel guard(*this);
    TranslateRelation(true);
    while (IsLogicalOperator()) {
        TranslateOperator();
        TranslateRelation(false);
    }
}

// relation: NOT relation | operand {operator relation-operand}, the operators
// being all but AND and OR. NOT covers the rest of the relation, as in 1C:
// "NOT A = B" is !(A==B), while "NOT A" stays !A. Returns whether an
// operator was read.
bool CModuleTranslator::TranslateRelation(bool bStart)
{
    if (TestNextKeyWord(kwNot)) {
        CLevel guard(*this);
        m_strOut += '!';
        while (TestNextKeyWord(kwNot))
            m_strOut += '!';
        const size_t at = m_strOut.size();
        if (TranslateRelation(false)) {
            InsertOut(at, "(");
            m_strOut += ')';
        }
        return false;
    }
    TranslateExprOperand(bStart);
    bool bOperator = false;
    // A name in operator place is AND or OR.
    while (!IsNameStart() && IsOperator()) {
        TranslateOperator();
        bOperator = true;
        if (IsKeyWord(kwNot)) {
            TranslateRelation(false);
            return true;
        }
        TranslateExprOperand(false);
    }
    return bOperator;
}

// operand of an expression: const | name... | "(" expr ")" | ternary, else
// DEFAULT. After an operator a "-" or "+" with no operand is C++'s unary
// sign. A number, a parenthesised expression or a ternary before any
// operator but AND and OR is a CValue, so that C++ never computes with two
// native numbers: (1+2)/4 is 0.75, 100000*100000 does not overflow, and
// 0.1+0.2=0.3 holds.
void CModuleTranslator::TranslateExprOperand(bool bStart)
{
    MarkCursor();
    while (!bStart && (IsChar('-') || IsChar('+'))) {
        const char sign = char(Upper(m_nPos));
        // "--" and "++" would be one C++ token.
        if (!m_strOut.empty() && m_strOut.back() == sign)
            m_strOut += ' ';
        CopyChar(sign);
    }
    const size_t at = m_strOut.size();
    bool bNumeric = true; // what C++ may take for a plain number
    if (IsNumber()) {
        m_strOut += ReadNumber();
    } else if (IsConst()) {
        TranslateConst();
        bNumeric = false;
    } else if (IsOperand()) {
        TranslateOperand();
        bNumeric = false;
    } else if (IsChar('(')) {
        CopyChar('(');
        TranslateExpr();
        CopyChar(')');
    } else if (IsTernary()) {
        TranslateTernary();
    } else {
        m_strOut += "DEFAULT";
        bNumeric = false;
    }
    // A name in operator place is AND or OR.
    if (bNumeric && !IsNameStart() && IsOperator()) {
        // A parenthesised operand or a ternary is written in parentheses already.
        if (m_strOut[at] == '(') {
            InsertOut(at, "CValue");
        } else {
            InsertOut(at, "CValue(");
            m_strOut += ')';
        }
    }
}

bool CModuleTranslator::IsLogicalOperator()
{
    return IsNameStart() && (IsKeyWord(kwAnd) || IsKeyWord(kwOr));
}

// operator: + - * / % > >= < <= <> = AND OR
void CModuleTranslator::TranslateOperator()
{
    if (TestNextKeyWord(kwAnd)) {
        m_strOut += "&&";
        return;
    }
    if (TestNextKeyWord(kwOr)) {
        m_strOut += "||";
        return;
    }
    if (!AtEnd()) {
        switch (const char c = char(Upper(m_nPos))) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '%':
            CopyChar(c);
            return;
        case '>':
            GetChar('>');
            m_strOut += TestNextChar('=') ? ">=" : ">";
            return;
        case '<':
            GetChar('<');
            m_strOut += TestNextChar('=') ? "<=" : TestNextChar('>') ? "!=" : "<";
            return;
        case '=':
            GetChar('=');
            m_strOut += "==";
            return;
        default:
            break;
        }
    }
    ThrowError("Ожидается оператор"_w, m_nPos);
}

// operand: name ["(" args | "[" expr "]"] member; returns the kind of its
// last part: call, method call, attribute or element, plain name. A module
// variable written with "_" gets it wherever it is no call; the first use of
// a name without it is noted.
CModuleTranslator::EDesignator CModuleTranslator::TranslateOperand()
{
    std::string_view rawName;
    const std::string_view name = ReadCppName(rawName);
    EDesignator kind = kPlainName;
    bool bCall;
    if (m_bProject && TranslateProjectName(rawName, name, kind)) {
        bCall = kind == kMethodCall;
    } else {
        m_strOut += name;
        const size_t end = m_strOut.size();
        bCall = IsChar('(');
        if (!bCall && IsSuffixedVar(name))
            InsertOut(end, "_");
        else if (!bCall)
            NotePlainUse(name, rawName);
        if (bCall) {
            kind = kCall;
            CopyChar('(');
            TranslateArgs();
        }
    }
    if (!bCall && IsChar('[')) {
        kind = kMember;
        GetChar('[');
        m_strOut += "[int(";
        TranslateExpr();
        m_strOut += ")";
        CopyChar(']');
    }
    TranslateMember(kind);
    return kind;
}

// Notes the place of the first use of the name, as written in rawName, when
// it is used without "_".
void CModuleTranslator::NotePlainUse(std::string_view name, std::string_view rawName)
{
    std::string_view& noted = m_notedUses[(uintptr_t(name.data()) * 0x9E3779B97F4A7C15ull) >> 56];
    if (noted.data() == name.data() && noted.size() == name.size())
        return;
    noted = name;
    if (!m_plainUseTree.FindOrAdd(name))
        m_plainUseTree.SetValue(int(rawName.data() - m_strSource.data()));
}

// args: [expr {"," expr}] ")", the "(" already read; an empty argument,
// the last one included, is DEFAULT
void CModuleTranslator::TranslateArgs()
{
    CLevel guard(*this);
    if (!IsChar(')')) {
        TranslateExpr();
        while (IsChar(',')) {
            CopyChar(',');
            TranslateExpr();
        }
    }
    CopyChar(')');
}

// member: {"." name ["(" args]}; member names are kept as written, and the
// chain goes on after a method call as after an attribute
void CModuleTranslator::TranslateMember(EDesignator& kind)
{
    while (IsChar('.')) {
        CopyChar('.');
        TranslateByName(ReadName(), kind);
    }
}

// a member reached by its name as written: "(" args, written as
// Method("name", args), or else Attribute("name")
void CModuleTranslator::TranslateByName(std::string_view name, EDesignator& kind)
{
    if (IsChar('(')) {
        kind = kMethodCall;
        GetChar('(');
        m_strOut += "Method(\"";
        m_strOut += name;
        m_strOut += '"';
        if (!IsChar(')'))
            m_strOut += ',';
        TranslateArgs();
    } else {
        kind = kMember;
        m_strOut += "Attribute(\"";
        m_strOut += name;
        m_strOut += "\")";
    }
}

bool CModuleTranslator::IsTernary()
{
    return IsChar('?');
}

// ternary: "?" "(" expr "," expr "," expr ")", parenthesised so that it
// stays one operand among the operators around it
void CModuleTranslator::TranslateTernary()
{
    GetChar('?');
    GetChar('(');
    m_strOut += '(';
    TranslateExpr();
    GetChar(',');
    m_strOut += '?';
    TranslateExpr();
    GetChar(',');
    m_strOut += ':';
    TranslateExpr();
    GetChar(')');
    m_strOut += ')';
}
