// Calls of built-in names: the table of those the runtime implements, and
// the functions of types, messages, errors and objects. A name without an
// implementation fails when called, naming itself as the module wrote it.
#include "Builtins.h"

#include "Cp1251.h"
#include "Keywords.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace rt {

const CValue& Arg(Args args, std::size_t i)
{
    return i < args.size() ? *args[i] : DEFAULT;
}

bool HasArg(Args args, std::size_t i)
{
    return i < args.size() && KindOf(*args[i]) != kEmpty;
}

// Arguments reach a call as constant references; a by-reference argument
// is the caller's variable, which is no constant. A left-out argument
// (DEFAULT) takes nothing.
void SetArg(Args args, std::size_t i, const CValue& value)
{
    if (i < args.size() && args[i] != &DEFAULT)
        const_cast<CValue&>(*args[i]) = value;
}

void WriteLine(const std::string& text)
{
    const std::string line = ToUtf8(text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

namespace {

// Сообщить(Текст, Маркер) and Предупреждение(Текст, Таймаут): on a console
// both are a line of standard output.
CValue Message(Args args)
{
    WriteLine(ToString(Arg(args, 0)));
    return CValue();
}

CValue GetErrorDescription(Args)
{
    return MakeString(LastErrorDescription());
}

// ТипЗначения: 0 empty, 1 number, 2 string, 3 date, 100 an aggregate object.
CValue ValueType(Args args)
{
    static const int kCodes[] = {0, 1, 2, 3, 100};
    return CValue(kCodes[KindOf(Arg(args, 0))]);
}

CValue ValueTypeStr(Args args)
{
    const CValue& value = Arg(args, 0);
    switch (KindOf(value)) {
    case kNumber: return MakeString(std::string("Число"_w));
    case kString: return MakeString(std::string("Строка"_w));
    case kDate: return MakeString(std::string("Дата"_w));
    case kObject: return MakeString(CValueAccess::Obj(value)->TypeName());
    default: return MakeString(std::string("Неопределенный"_w));
    }
}

// ПустоеЗначение: 1 for the empty value, 0, a text of blanks and the empty date.
CValue EmptyValue(Args args)
{
    const CValue& value = Arg(args, 0);
    switch (KindOf(value)) {
    case kNumber: return CValue(CValueAccess::Num(value).is_zero() ? 1 : 0);
    case kString: return CValue(CValueAccess::Str(value).find_first_not_of(' ') == std::string::npos ? 1 : 0);
    case kDate: return CValue(CValueAccess::Date(value) == 0 ? 1 : 0);
    case kObject: return CValue(0);
    default: return CValue(1);
    }
}

// ПолучитьПустоеЗначение("Число"), ("Строка"), ("Дата"); no name, the empty value.
CValue GetEmptyValue(Args args)
{
    const std::string type = cp1251::ToUpper(ToString(Arg(args, 0)));
    if (type == "ЧИСЛО"_w || type == "NUMBER")
        return CValue(0);
    if (type == "СТРОКА"_w || type == "STRING")
        return MakeString("");
    if (type == "ДАТА"_w || type == "DATE")
        return MakeDate(0);
    if (type.empty())
        return CValue();
    Fail("Неверный тип значения: "_w.data() + ToString(Arg(args, 0)));
}

CValue CreateObject(Args args)
{
    const std::string name = ToString(Arg(args, 0));
    const std::string upper = cp1251::ToUpper(name);
    if (upper == "СПИСОКЗНАЧЕНИЙ"_w || upper == "VALUELIST")
        return MakeObject(NewValueList());
    Fail("Тип объекта не поддерживается: "_w.data() + name);
}

struct CEntry {
    std::string_view name;
    Function function;
};

// English built-in name (as zandor_runtime.h declares it) and its function.
const CEntry kImplemented[] = {
    {"Message", Message},
    {"DoMessageBox", Message},
    {"GetErrorDescription", GetErrorDescription},
    {"ValueType", ValueType},
    {"ValueTypeStr", ValueTypeStr},
    {"EmptyValue", EmptyValue},
    {"GetEmptyValue", GetEmptyValue},
    {"CreateObject", CreateObject},
    {"StrLen", StrLen},
    {"Left", Left},
    {"Right", Right},
    {"Mid", Mid},
    {"TrimL", TrimL},
    {"TrimR", TrimR},
    {"TrimAll", TrimAll},
    {"Find", Find},
    {"StrReplace", StrReplace},
    {"Upper", Upper},
    {"Lower", Lower},
    {"StrCountOccur", StrCountOccur},
    {"StrLineCount", StrLineCount},
    {"StrGetLine", StrGetLine},
    {"Chr", Chr},
    {"Asc", Asc},
    {"IsBlankString", IsBlankString},
    {"Round", Round},
    {"Int", Int},
    {"Min", Min},
    {"Max", Max},
    {"Number", ToNumberOf},
    {"String", ToStringOf},
    {"Format", Format},
    {"CurDate", CurDate},
    {"CurrentTime", CurrentTime},
    {"AddMonth", AddMonth},
    {"BegOfMonth", BegOfMonth},
    {"EndOfMonth", EndOfMonth},
    {"BegOfQuart", BegOfQuart},
    {"EndOfQuart", EndOfQuart},
    {"BegOfYear", BegOfYear},
    {"EndOfYear", EndOfYear},
    {"BegOfWeek", BegOfWeek},
    {"EndOfWeek", EndOfWeek},
    {"GetYear", GetYear},
    {"GetMonth", GetMonth},
    {"GetDay", GetDay},
    {"GetDayOfWeek", GetDayOfWeek},
    {"GetDayOfYear", GetDayOfYear},
    {"Date", MakeDateOf},
};

Function Implementation(std::string_view name)
{
    static const std::unordered_map<std::string_view, Function> table = [] {
        std::unordered_map<std::string_view, Function> map;
        for (const CEntry& entry : kImplemented)
            map.emplace(entry.name, entry.function);
        return map;
    }();
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

// The 1C names of an English built-in name; a few English names stand for
// two 1C names, and the module wrote one of them. A name the table lacks
// stays as it is. The name comes in UTF-8, as this library's literals are:
// three carry a Cyrillic letter.
std::string OneCNames(std::string_view utf8Name)
{
    const std::string english = FromUtf8(utf8Name);
    std::string names;
    for (const NamePair& pair : kBuiltinNames) {
        if (pair.english != english && !(pair.english.starts_with("::") && pair.english.substr(2) == english))
            continue;
        if (!names.empty())
            names += " или "_w;
        names += pair.russian;
    }
    return names.empty() ? english : names;
}

} // namespace

} // namespace rt

CBuiltin::CBuiltin(const char* szName) : m_szName(szName) {}

CValue CBuiltin::Call(std::initializer_list<const CValue*> args) const
{
    const rt::Function function = rt::Implementation(m_szName);
    if (!function)
        rt::Fail("Функция не реализована в этой библиотеке: "_w.data() + rt::OneCNames(m_szName));
    return function(rt::Args(args.begin(), args.size()));
}
