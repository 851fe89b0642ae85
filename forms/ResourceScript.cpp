// The resource script: a dialog template statement from the frame record and
// one statement per control record, the last control first.
#include <cstdlib>

#include "Records.h"
#include "Cp1251.h"
#include "TemplateFill.h"

namespace {

// Written before anything else, even when the description has no frame record.
constexpr std::string_view kHeaderBlock =
    "//Zandor generated resource script.\n"
    "//\n"
    "\n"
    "/////////////////////////////////////////////////////////////////////////////\n"
    "//\n"
    "// Dialog\n"
    "//\n"
    "\n";

// The values are, in order: dialog number, width, height, caption, font size and font face. The
// first frame gets IDD_1CDIALOG1. The trailing tabs indent the BEGIN that ConvertControls appends.
constexpr std::string_view kDialogStatement =
    "IDD_1CDIALOG%s DIALOG DISCARDABLE  0, 0, %s, %s\n"
    "\t\tSTYLE DS_MODALFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "\t\tCAPTION \"%s\"\n"
    "\t\tFONT %s, \"%s\"\n"
    "\t\t";

// The marker ends at the comma, so ConvertFrame starts at the brace of the field list, as in
// {"FRAME",{"…",…},…}.
constexpr std::string_view kFrameMarker = "{\"FRAME\",";
// No comma here: ConvertControls expects a comma before each control and a closing brace after the
// last one, as in {"CONTROLS",{…},{…}}.
constexpr std::string_view kControlsMarker = "{\"CONTROLS\"";

// One statement per kind of the description. args names the values of the
// format's "%s" in order: D default text, C caption, I identifier, L left,
// T top, W width, H height, M modifier list after a comma (nothing when the
// list is empty: a statement may not end in a comma), S style suffix.
struct SStatementRow {
    std::string_view kind;
    std::string_view typeLetter; // for edits: "D", "N", or "" for any other
    std::string_view recordedKind; // "" keeps the kind of the description
    // Only the STATIC row sets this. TABLE is recorded as STATIC but gets no SetStaticParams call.
    bool bStaticParams;
    std::string_view format;
    std::string_view args;
};

constexpr std::string_view kDateFormat =
    "CONTROL \"%s\",IDC_%s,\"SysDateTimePick32\",DTS_RIGHTALIGN%s,%s,%s,%s,%s\n\t\t\t";
constexpr std::string_view kNumberFormat = "EDITTEXT IDC_%s,%s,%s,%s,%s,ES_AUTOHSCROLL | ES_NUMBER%s\n\t\t\t";
constexpr std::string_view kTextFormat = "EDITTEXT IDC_%s,%s,%s,%s,%s,ES_AUTOHSCROLL%s\n\t\t\t";
constexpr std::string_view kLabelFormat = "LTEXT \"%s\",IDC_%s,%s,%s,%s,%s%s\n\t\t";

// FindStatement takes the first match, so for 1CEDIT and BMASKED the "D" and "N" rows must come
// before the row with an empty letter, which matches any letter. For BUTTON, "DEF" fills the
// leading "%s" when style bit 0x1000 is set, which makes the statement DEFPUSHBUTTON.
constexpr SStatementRow kStatements[] = {
    {"BUTTON", "", "", false, "%sPUSHBUTTON \"%s\",IDC_%s,%s,%s,%s,%s%s\n\t\t", "DCILTWHM"},
    {"STATIC", "", "", true, kLabelFormat, "CILTWHM"},
    {"TABLE", "", "STATIC", false, kLabelFormat, "CILTWHM"},
    {"CHECKBOX", "", "", false,
     "CONTROL \"%s\",IDC_%s,\"Button\",BS_AUTOCHECKBOX | WS_TABSTOP%s,%s,%s,%s,%s\n\t\t", "CISLTWH"},
    {"RADIO", "", "", false, "CONTROL \"%s\",IDC_%s,\"Button\",BS_AUTORADIOBUTTON%s,%s,%s,%s,%s\n\t\t",
     "CISLTWH"},
    {"LISTBOX", "", "", false,
     "LISTBOX IDC_%s,%s,%s,%s,%s,LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP%s\n\t\t", "ILTWHS"},
    {"COMBOBOX", "", "", false,
     "COMBOBOX IDC_%s,%s,%s,%s,%s,CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP%s\n\t\t", "ILTWHS"},
    {"1CGROUPBOX", "", "", false, "GROUPBOX \"%s\",IDC_%s,%s,%s,%s,%s%s\n\t\t", "CILTWHM"},
    {"1CEDIT", "D", "SysDateTimePick32", false, kDateFormat, "CISLTWH"},
    {"1CEDIT", "N", "1CEDIT_N", false, kNumberFormat, "ILTWHS"},
    {"1CEDIT", "", "", false, kTextFormat, "ILTWHS"},
    {"BMASKED", "D", "SysDateTimePick32", false, kDateFormat, "CISLTWH"},
    {"BMASKED", "N", "1CEDIT_N", false, kNumberFormat, "ILTWHS"},
    {"BMASKED", "", "", false, kTextFormat, "ILTWHS"},
    {"PICTURE", "", "", false, "CONTROL \"%s\",IDC_%s,\"Static\",SS_BITMAP%s,%s,%s,%s,%s\n\t\t", "CISLTWH"},
    {"SysTreeView32", "", "", false,
     "CONTROL \"%s\",IDC_%s,\"SysTreeView32\",TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER %s,%s,%s,%s,%s\n\t\t",
     "CISLTWH"},
};

// Returns null for a kind that no row lists. Such a control gets no statement, but ConvertControl
// has already recorded its identifier and fields.
const SStatementRow* FindStatement(const CFormConverter::SControlRecord& record)
{
    for (const SStatementRow& row : kStatements)
        if (row.kind == record.Kind() && (row.typeLetter.empty() || row.typeLetter == record.TypeLetter()))
            return &row;
    return nullptr;
}

// For example, state bits 0x6000 give " NOT WS_VISIBLE  |  WS_DISABLED ". None of the bits 0x2000,
// 0x4000 or 0x100 gives the empty string.
std::string ModifierList(int stateBits)
{
    std::string list;
    auto add = [&list](std::string_view piece) {
        if (!list.empty())
            list += " | ";
        list += piece;
    };
    if (stateBits & 0x2000)
        add(" NOT WS_VISIBLE ");
    if (stateBits & 0x4000)
        add(" WS_DISABLED ");
    if (stateBits & 0x100)
        add(" NOT WS_TABSTOP ");
    return list;
}

// For a RADIO with style bit 0x20000 and state bit 0x4000, the result is " | WS_GROUP |
// WS_DISABLED ". With no modifiers and no group bit, it is "".
std::string StyleSuffix(const CFormConverter::SControlRecord& record, const std::string& modifiers)
{
    std::string suffix = modifiers.empty() ? "" : " | " + modifiers;
    if (record.Kind() == "RADIO" && (record.StyleBits() & 0x20000))
        suffix = " | WS_GROUP" + suffix;
    return suffix;
}

std::string DefaultText(const CFormConverter::SControlRecord& record)
{
    return record.Kind() == "BUTTON" && (record.StyleBits() & 0x1000) ? "DEF" : "";
}

// A text of the description as the script quotes it: resource compilers
// read a doubled quote and C's escapes in a quoted text, and end it at a
// line break.
std::string QuotedText(const std::string& field)
{
    return QuotedContent(field, "\"\"");
}

// 'S' and any letter not listed give the style suffix.
std::string StatementArg(char arg, const CFormConverter::SControlRecord& record, const std::string& modifiers)
{
    switch (arg) {
    case 'D': return DefaultText(record);
    case 'C': return QuotedText(record.Caption());
    case 'I': return record.id;
    case 'L': return record.Field(kControlLeft);
    case 'T': return record.Field(kControlTop);
    case 'W': return record.Field(kControlWidth);
    case 'H': return record.Field(kControlHeight);
    case 'M': return modifiers.empty() ? "" : "," + modifiers;
    default: return StyleSuffix(record, modifiers);
    }
}

// ((|h| - 4) * 11) / 10, in 64 bits so that no height overflows.
long long DialogFontSize(int height)
{
    // For a height of -13, the result is (13 - 4) * 11 / 10 = 99 / 10 = 9.
    return (std::llabs((long long)height) - 4) * 11 / 10;
}

} // namespace

void CFormConverter::WriteResourceScript()
{
    m_strOut += kHeaderBlock;
    const std::size_t frame = FindAnyCase(kFrameMarker);
    if (frame != std::string::npos) {
        // Records are read from just past the marker, wherever it was found, independently for the
        // frame and for the controls.
        m_nPos = int(frame + kFrameMarker.size());
        ConvertFrame();
    }
    const std::size_t controls = FindAnyCase(kControlsMarker);
    if (controls != std::string::npos) {
        m_nPos = int(controls + kControlsMarker.size());
        ConvertControls();
    }
}

void CFormConverter::ConvertFrame()
{
    GetChar('{');
    SFrameRecord frame;
    // Every field, the last one included, must be followed by a comma. Nothing after that comma is
    // read here.
    for (std::string& field : frame.fields) {
        field = GetStringValue();
        GetChar(',');
    }
    ++m_nDialogCount;
    m_strOut += FillPlaceholders(kDialogStatement,
                                 {std::to_string(m_nDialogCount), frame.Field(kFrameWidth), frame.Field(kFrameHeight),
                                  QuotedText(frame.Field(kFrameCaption)),
                                  std::to_string(DialogFontSize(frame.Number(kFrameFontHeight))),
                                  QuotedText(frame.Field(kFrameFontFace))});
}

void CFormConverter::ConvertControls()
{
    m_strOut += "BEGIN\n";
    std::string lines;
    // The loop stops at the first character that is not a comma, and that character must be the
    // closing brace.
    while (IsChar(',')) {
        GetChar(',');
        ConvertControl(lines);
    }
    GetChar('}');
    // The statements are appended only after all controls are read, since each one has been put in
    // front of the earlier ones.
    m_strOut += lines;
    m_strOut += "END\n";
}

void CFormConverter::WriteControlStatement(const SControlRecord& record, std::string& lines)
{
    const SStatementRow* row = FindStatement(record);
    if (!row)
        return;
    const std::string modifiers = ModifierList(record.StateBits());
    std::vector<std::string> values;
    for (char arg : row->args)
        values.push_back(StatementArg(arg, record, modifiers));
    // Inserting at the front reverses the order: controls A then B leave B's statement above A's.
    lines.insert(0, FillPlaceholders(row->format, values));
    if (!row->recordedKind.empty())
        m_controlKinds.back() = row->recordedKind;
    if (row->bStaticParams)
        m_staticParamCalls.push_back(StaticParamCall(record));
}

std::string CFormConverter::FillResourceScript(const std::string& strTemplate)
{
    // The template needs exactly one "%s". m_strResourceScript is set only by ConvertProject;
    // ConvertDialog leaves it unchanged.
    return FillTemplate("сценария ресурсов"_w, strTemplate, {m_strResourceScript});
}
