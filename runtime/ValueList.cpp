// СписокЗначений: an ordered list of values, each with a presentation text.
// Positions count from 1.
#include "Builtins.h"

#include "Cp1251.h"

namespace rt {

namespace {

// An element: the value as the list holds its own copy, and the presentation already converted to
// text when it was stored.
struct CItem {
    CValue value;
    std::string presentation;
};

// Method calls arrive through Call, which looks the upper-cased name up in kMethods and hands the
// list to the matching function; the positions those functions take count from 1, so position p is
// m_items[p - 1].
class CValueList : public CObject {
public:
    std::string TypeName() const override { return std::string("СписокЗначений"_w); }
    CValue Call(const std::string& upperName, const std::string& name, Args args) override;

    std::vector<CItem> m_items;

    // The index of a position argument; a position outside the list fails.
    std::size_t Index(Args args, std::size_t i) const
    {
        // Fail throws, so the index returned is always valid: in a list of 3 items, position 3
        // gives index 2 and position 4 fails.
        const long long pos = ToInteger(ToNumber(Arg(args, i)));
        if (pos < 1 || std::size_t(pos) > m_items.size())
            Fail("Неверная позиция в списке значений: "_w.data() + std::to_string(pos));
        return std::size_t(pos - 1);
    }
};

// ДобавитьЗначение(Значение, Представление)
CValue AddValue(CValueList& list, Args args)
{
    // A left-out presentation is the empty value, and ToString turns that into an empty text.
    list.m_items.push_back({Arg(args, 0), ToString(Arg(args, 1))});
    return CValue();
}

// ВставитьЗначение(Позиция, Значение, Представление): before that position;
// one past the end appends.
CValue InsertValue(CValueList& list, Args args)
{
    const long long pos = ToInteger(ToNumber(Arg(args, 0)));
    // The bound is one higher than Index allows: in a list of 2 items, position 3 appends and
    // position 4 fails.
    if (pos < 1 || std::size_t(pos) > list.m_items.size() + 1)
        Fail("Неверная позиция в списке значений: "_w.data() + std::to_string(pos));
    list.m_items.insert(list.m_items.begin() + (pos - 1), {Arg(args, 1), ToString(Arg(args, 2))});
    return CValue();
}

CValue GetListSize(CValueList& list, Args)
{
    return CValue((long long)list.m_items.size());
}

// ПолучитьЗначение(Позиция, Представление): the value; the presentation goes
// into the second argument, a variable of the caller.
CValue GetValue(CValueList& list, Args args)
{
    const CItem& item = list.m_items[list.Index(args, 0)];
    CValue value = item.value;
    SetArg(args, 1, MakeString(item.presentation));
    return value;
}

// УстановитьЗначение(Позиция, Значение, Представление)
CValue SetValue(CValueList& list, Args args)
{
    CItem& item = list.m_items[list.Index(args, 0)];
    item.value = Arg(args, 1);
    // Without a third argument the old presentation stays.
    if (HasArg(args, 2))
        item.presentation = ToString(Arg(args, 2));
    return CValue();
}

// НайтиЗначение(Значение): the position of the first equal value, 0 if none.
CValue FindValue(CValueList& list, Args args)
{
    // The kinds must match first because Compare converts the right operand to the left one's
    // kind: without this check, a stored number 1 would equal the string "1".
    for (std::size_t i = 0; i < list.m_items.size(); ++i)
        if (KindOf(list.m_items[i].value) == KindOf(Arg(args, 0)) && list.m_items[i].value == Arg(args, 0))
            return CValue((long long)i + 1);
    return CValue(0);
}

// УдалитьЗначение(Позиция, Количество)
CValue RemoveValue(CValueList& list, Args args)
{
    const std::size_t first = list.Index(args, 0);
    // Count defaults to 1, a count of 0 or less removes nothing, and the end is clipped to the
    // list: in 5 items, position 4 with count 10 removes positions 4 and 5.
    const long long count = HasArg(args, 1) ? ToInteger(ToNumber(Arg(args, 1))) : 1;
    const std::size_t last = std::min(list.m_items.size(), first + std::size_t(std::max(0LL, count)));
    list.m_items.erase(list.m_items.begin() + first, list.m_items.begin() + last);
    return CValue();
}

CValue RemoveAll(CValueList& list, Args)
{
    list.m_items.clear();
    return CValue();
}

// "+" (the default) ascending, "-" descending; equal elements keep their order.
bool Descending(Args args)
{
    // Any other text, including a left-out argument, sorts ascending.
    return ToString(Arg(args, 0)) == "-";
}

CValue Sort(CValueList& list, Args args)
{
    const bool bDown = Descending(args);
    // Values are ordered by Compare, so a mixed list is ordered by the left element's kind.
    std::stable_sort(list.m_items.begin(), list.m_items.end(), [bDown](const CItem& a, const CItem& b) {
        return bDown ? Compare(b.value, a.value) < 0 : Compare(a.value, b.value) < 0;
    });
    return CValue();
}

CValue SortByPresent(CValueList& list, Args args)
{
    const bool bDown = Descending(args);
    std::stable_sort(list.m_items.begin(), list.m_items.end(), [bDown](const CItem& a, const CItem& b) {
        // Presentations compare byte by byte, so trailing blanks count here, unlike in Compare.
        return bDown ? b.presentation < a.presentation : a.presentation < b.presentation;
    });
    return CValue();
}

// СдвинутьЗначение(Сдвиг, Позиция): moves the element by Сдвиг places
// (negative towards the start), stopping at the ends.
CValue MoveValue(CValueList& list, Args args)
{
    const std::size_t from = list.Index(args, 1);
    const long long shift = ToInteger(ToNumber(Arg(args, 0)));
    // The target is clamped to a valid index: in 3 items, position 3 with shift 5 stays at index
    // 2, and shift -5 moves it to index 0. Erasing first leaves size - 1 items, so inserting at
    // index size - 1 puts the element last.
    const long long to = std::clamp((long long)from + shift, 0LL, (long long)list.m_items.size() - 1);
    CItem item = std::move(list.m_items[from]);
    list.m_items.erase(list.m_items.begin() + from);
    list.m_items.insert(list.m_items.begin() + to, std::move(item));
    return CValue();
}

// Both names are upper-case, so they match the upper-cased name that Call receives.
struct CMethod {
    std::string_view russian, english; // upper-case
    CValue (*function)(CValueList&, Args);
};

const CMethod kMethods[] = {
    {"ДОБАВИТЬЗНАЧЕНИЕ"_w, "ADDVALUE", AddValue},
    {"ВСТАВИТЬЗНАЧЕНИЕ"_w, "INSERTVALUE", InsertValue},
    {"РАЗМЕРСПИСКА"_w, "GETLISTSIZE", GetListSize},
    {"ПОЛУЧИТЬЗНАЧЕНИЕ"_w, "GETVALUE", GetValue},
    {"УСТАНОВИТЬЗНАЧЕНИЕ"_w, "SETVALUE", SetValue},
    {"НАЙТИЗНАЧЕНИЕ"_w, "FINDVALUE", FindValue},
    {"УДАЛИТЬЗНАЧЕНИЕ"_w, "REMOVEVALUE", RemoveValue},
    {"УДАЛИТЬВСЕ"_w, "REMOVEALL", RemoveAll},
    {"СОРТИРОВАТЬ"_w, "SORT", Sort},
    {"СОРТИРОВАТЬПОПРЕДСТАВЛЕНИЮ"_w, "SORTBYPRESENT", SortByPresent},
    {"СДВИНУТЬЗНАЧЕНИЕ"_w, "MOVEVALUE", MoveValue},
};

CValue CValueList::Call(const std::string& upperName, const std::string& name, Args args)
{
    for (const CMethod& method : kMethods)
        if (upperName == method.russian || upperName == method.english)
            return method.function(*this, args);
    // A name that no entry matches goes to the base class, which fails with the name as the module
    // wrote it.
    return CObject::Call(upperName, name, args);
}

} // namespace

std::shared_ptr<CObject> NewValueList()
{
    // Each call makes a new empty list, shared by every value that is later assigned from it.
    return std::make_shared<CValueList>();
}

} // namespace rt
