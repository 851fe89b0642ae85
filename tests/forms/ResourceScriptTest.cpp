// The resource script and the resource header made from a description,
// and the filling of their templates.
#include <gtest/gtest.h>

#include "FormTestUtil.h"
#include "ResourceCompile.h"

namespace {

// Every script the converter writes opens with this block, so a description with neither frame nor
// controls converts to exactly this text (see PartsMissingFromTheDescription).
const std::string kHeaderBlock = "//Zandor generated resource script.\n//\n\n" + std::string(77, '/') +
                                 "\n//\n// Dialog\n//\n\n";

// Converts a description with no frame and a single control, fields numbered as Record counts
// them: 1 caption, 2 kind, 3 style, 4 to 7 the statement's four numbers, 13 identifier, 15 type
// letter, 20 state. It returns the text between "BEGIN\n" and the closing "END\n", trailing tabs
// included, or "" for a kind that gets no statement.
std::string Statement(const std::string& kind, int style, int state, const std::string& letter)
{
    CFormConverter converter;
    const std::string script = converter.ConvertDialog(Description(
        "", {Control({{1, "Cap \"q\""}, {2, kind}, {3, std::to_string(style)}, {4, "1"}, {5, "2"}, {6, "3"},
                      {7, "4"}, {13, "Id"}, {15, letter}, {20, std::to_string(state)}})}));
    // Without a frame no dialog lines are written, so the control block's BEGIN follows the fixed
    // block directly.
    const std::string prefix = kHeaderBlock + "BEGIN\n";
    EXPECT_EQ(script.substr(0, prefix.size()), prefix);
    EXPECT_EQ(script.substr(script.size() - 4), "END\n");
    return script.substr(prefix.size(), script.size() - prefix.size() - 4);
}

TEST(ResourceScript, StatementOfEachKind)
{
    // Style bit 0x1000 turns a BUTTON into DEFPUSHBUTTON, and 0x20000 adds WS_GROUP to a RADIO
    // only. In the state, 0x2000, 0x4000 and 0x100 give NOT WS_VISIBLE, WS_DISABLED and NOT
    // WS_TABSTOP, appended in that order after the numbers, or into the style list of a CONTROL
    // statement.
    const int hidden = 0x2000, disabled = 0x4000, noTab = 0x100, group = 0x20000;
    // The edit kinds 1CEDIT and BMASKED end in three tabs rather than two and choose by letter:
    // "D" gives a date picker with the caption, "N" a numeric edit, and any other letter,
    // lowercase "d" too, a plain edit. The last three kinds get no statement, so kind names match
    // exactly and case matters.
    const std::tuple<std::string, int, int, std::string, std::string> cases[] = {
        {"BUTTON", 0, 0, "", "PUSHBUTTON \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4\n\t\t"},
        {"BUTTON", 0x1000, 0, "", "DEFPUSHBUTTON \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4\n\t\t"},
        {"BUTTON", 0, hidden | disabled, "",
         "PUSHBUTTON \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4, NOT WS_VISIBLE  |  WS_DISABLED \n\t\t"},
        {"BUTTON", 0x1000, hidden | disabled | noTab, "",
         "DEFPUSHBUTTON \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4, NOT WS_VISIBLE  |  WS_DISABLED  |  NOT WS_TABSTOP \n\t\t"},
        {"BUTTON", 0, noTab, "", "PUSHBUTTON \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4, NOT WS_TABSTOP \n\t\t"},
        {"STATIC", 0x1000, 0, "", "LTEXT \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4\n\t\t"},
        {"TABLE", 0, disabled, "", "LTEXT \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4, WS_DISABLED \n\t\t"},
        {"CHECKBOX", 0, 0, "", "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Button\",BS_AUTOCHECKBOX | WS_TABSTOP,1,2,3,4\n\t\t"},
        {"CHECKBOX", 0, hidden, "",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Button\",BS_AUTOCHECKBOX | WS_TABSTOP |  NOT WS_VISIBLE ,1,2,3,4\n\t\t"},
        {"RADIO", 0, 0, "", "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Button\",BS_AUTORADIOBUTTON,1,2,3,4\n\t\t"},
        {"RADIO", group, 0, "",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Button\",BS_AUTORADIOBUTTON | WS_GROUP,1,2,3,4\n\t\t"},
        {"RADIO", group, hidden, "",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Button\",BS_AUTORADIOBUTTON | WS_GROUP |  NOT WS_VISIBLE ,1,2,3,4\n\t\t"},
        {"CHECKBOX", group, 0, "", "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Button\",BS_AUTOCHECKBOX | WS_TABSTOP,1,2,3,4\n\t\t"},
        {"LISTBOX", 0, 0, "", "LISTBOX IDC_Id,1,2,3,4,LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP\n\t\t"},
        {"LISTBOX", 0, disabled, "",
         "LISTBOX IDC_Id,1,2,3,4,LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP |  WS_DISABLED \n\t\t"},
        {"COMBOBOX", 0, 0, "", "COMBOBOX IDC_Id,1,2,3,4,CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP\n\t\t"},
        {"1CGROUPBOX", 0, hidden, "", "GROUPBOX \"Cap \"\"q\"\"\",IDC_Id,1,2,3,4, NOT WS_VISIBLE \n\t\t"},
        {"1CEDIT", 0, 0, "D",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"SysDateTimePick32\",DTS_RIGHTALIGN,1,2,3,4\n\t\t\t"},
        {"BMASKED", 0, disabled, "D",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"SysDateTimePick32\",DTS_RIGHTALIGN |  WS_DISABLED ,1,2,3,4\n\t\t\t"},
        {"1CEDIT", 0, 0, "N", "EDITTEXT IDC_Id,1,2,3,4,ES_AUTOHSCROLL | ES_NUMBER\n\t\t\t"},
        {"BMASKED", 0, noTab, "N", "EDITTEXT IDC_Id,1,2,3,4,ES_AUTOHSCROLL | ES_NUMBER |  NOT WS_TABSTOP \n\t\t\t"},
        {"1CEDIT", 0, 0, "U", "EDITTEXT IDC_Id,1,2,3,4,ES_AUTOHSCROLL\n\t\t\t"},
        {"BMASKED", 0, 0, "d", "EDITTEXT IDC_Id,1,2,3,4,ES_AUTOHSCROLL\n\t\t\t"},
        {"PICTURE", 0, 0, "", "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"Static\",SS_BITMAP,1,2,3,4\n\t\t"},
        {"SysTreeView32", 0, 0, "",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"SysTreeView32\",TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER ,1,2,3,4\n\t\t"},
        {"SysTreeView32", 0, hidden, "",
         "CONTROL \"Cap \"\"q\"\"\",IDC_Id,\"SysTreeView32\",TVS_HASBUTTONS | TVS_HASLINES | WS_BORDER  |  NOT "
         "WS_VISIBLE ,1,2,3,4\n\t\t"},
        {"Button", 0, 0, "", ""},
        {"SysDateTimePick32", 0, 0, "", ""},
        {"1CEDIT_N", 0, 0, "", ""},
    };
    for (const auto& [kind, style, state, letter, statement] : cases)
        EXPECT_EQ(Statement(kind, style, state, letter), statement) << kind << " " << style << " " << state;
}

// A statement with no modifiers ends after its height; a quoted text has its
// quotes doubled and its backslashes and line breaks escaped, the resource
// compilers' own way, whatever else it holds kept.
TEST(ResourceScript, StatementsThatResourceCompilersRead)
{
    // Cases without field 13 get IDC_CONTROL1. The fourth keeps its tab raw while "\r\n" becomes
    // two escapes. In the fifth, quote, backslash, quote becomes a doubled quote, a doubled
    // backslash and a doubled quote inside the outer quotes.
    const std::pair<std::map<int, std::string>, std::string> cases[] = {
        {{{1, "Ver 1"}, {2, "STATIC"}, {4, "263"}, {5, "141"}, {6, "52"}, {7, "8"}},
         "LTEXT \"Ver 1\",IDC_CONTROL1,263,141,52,8\n\t\t"},
        {{{1, "Say \"hi\""}, {2, "BUTTON"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}, {20, "16384"}},
         "PUSHBUTTON \"Say \"\"hi\"\"\",IDC_CONTROL1,1,2,3,4, WS_DISABLED \n\t\t"},
        {{{1, "C:\\Temp\\"}, {2, "1CGROUPBOX"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}},
         "GROUPBOX \"C:\\\\Temp\\\\\",IDC_CONTROL1,1,2,3,4\n\t\t"},
        {{{1, "Строка 1\r\nСтрока\t2"}, {2, "CHECKBOX"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}},
         "CONTROL \"Строка 1\\r\\nСтрока\t2\",IDC_CONTROL1,\"Button\",BS_AUTOCHECKBOX | WS_TABSTOP,1,2,3,4\n\t\t"},
        {{{1, "\"\\\""}, {2, "TABLE"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}},
         "LTEXT \"\"\"\\\\\"\"\",IDC_CONTROL1,1,2,3,4\n\t\t"},
    };
    for (const auto& [fields, statement] : cases) {
        CFormConverter converter;
        // The converter writes Windows-1251, so the script is turned back into UTF-8 to be
        // compared with the UTF-8 literals.
        const std::string script = ToUtf8(converter.ConvertDialog(Description("", {Control(fields)})));
        const std::string prefix = kHeaderBlock + "BEGIN\n";
        ASSERT_EQ(script.substr(0, prefix.size()), prefix);
        EXPECT_EQ(script.substr(prefix.size()), statement + "END\n") << fields.at(1);
    }
    CFormConverter converter;
    // A frame height of -8 gives FONT 4; caption and font face are escaped the same way as control
    // captions.
    const std::string script = ToUtf8(converter.ConvertDialog(
        Description(Frame({{1, "-8"}, {14, "Шрифт \"1\""}, {15, "1"}, {16, "2"}, {17, "Окно \"1\" C:\\"}}), {})));
    EXPECT_NE(script.find("\t\tCAPTION \"Окно \"\"1\"\" C:\\\\\"\n\t\tFONT 4, \"Шрифт \"\"1\"\"\"\n"), std::string::npos)
        << script;
}

// A form with a statement of every kind and texts that need quoting: both
// resource compilers take its script, and each compiled text is the form's.
TEST(ResourceScript, CompiledTextsAreTheFormsOwn)
{
    // On a machine without windres the test is skipped, not failed, and reports the reason the
    // helper gives.
    if (const std::string missing = resource_compile::MissingCompiler(); !missing.empty())
        GTEST_SKIP() << missing;
    const int hidden = 0x2000, disabled = 0x4000, noTab = 0x100;
    std::vector<std::string> controls;
    // The captions cover quotes, backslashes ending a path, a tab, CRLF, a percent sign and a lone
    // pair of quotes. GRID gets no statement, so the compiled dialog must have no item with its
    // identifier.
    const std::tuple<std::string, std::string, int, int, std::string> kinds[] = {
        {"BUTTON", "Нажми \"ОК\"", 0x1000, hidden | disabled, ""},
        {"BUTTON", "", 0, 0, ""},
        {"STATIC", "Путь C:\\new\\table\\", 0, 0, ""},
        {"TABLE", "Колонка\tдве", 0, noTab, ""},
        {"CHECKBOX", "Строка 1\r\nСтрока 2", 0, hidden, ""},
        {"RADIO", "100% \"да\"", 0x20000, hidden, ""},
        {"RADIO", "\\\"", 0, 0, ""},
        {"1CGROUPBOX", "\"\"", 0, disabled, ""},
        {"1CEDIT", "Дата", 0, disabled, "D"},
        {"BMASKED", "", 0, noTab, "N"},
        {"1CEDIT", "", 0, 0, "U"},
        {"LISTBOX", "", 0, disabled, ""},
        {"COMBOBOX", "", 0, noTab, ""},
        {"PICTURE", "Картинка", 0, 0, ""},
        {"SysTreeView32", "Дерево", 0, hidden, ""},
        {"GRID", "Нет такого", 0, 0, ""},
    };
    for (const auto& [kind, caption, style, state, letter] : kinds)
        controls.push_back(Control({{1, caption}, {2, kind}, {3, std::to_string(style)}, {4, "10"}, {5, "20"},
                                    {6, "60"}, {7, "12"}, {15, letter}, {20, std::to_string(state)}}));
    const std::string description = Description(
        Frame({{1, "-11"}, {14, "MS Sans Serif"}, {15, "320"}, {16, "200"}, {17, "Окно \"1\" C:\\Temp\\"}}),
        controls);
    CFormConverter converter;
    // The fill calls insert the script and header the converter already holds (see
    // TemplatesTakeOneValue), so the project is converted before compiling.
    converter.ConvertProject(description, "");
    resource_compile::ExpectCompiledAsWritten(converter, description);
}

// Returns the FONT line of a frame-only dialog, without its line break.
std::string FontLine(const std::string& height)
{
    CFormConverter converter;
    const std::string script = converter.ConvertDialog(Description(Frame({{1, height}, {14, "Arial"}}), {}));
    const std::size_t font = script.find("FONT ");
    return script.substr(font, script.find('\n', font) - font);
}

TEST(ResourceScript, DialogFontSizeFromFrameHeight)
{
    // In the first six cases the size is the height's magnitude less 4: -11 gives 7, -13 gives 9,
    // and 8 gives 4 just as -8 does; an empty height behaves like 0 and gives -4.
    const std::pair<std::string, std::string> cases[] = {
        {"-11", "FONT 7, \"Arial\""}, {"-8", "FONT 4, \"Arial\""},  {"0", "FONT -4, \"Arial\""},
        {"8", "FONT 4, \"Arial\""},   {"-13", "FONT 9, \"Arial\""}, {"", "FONT -4, \"Arial\""},
        {"-2147483648", "FONT 2362232008, \"Arial\""},
    };
    for (const auto& [height, line] : cases)
        EXPECT_EQ(FontLine(height), line) << height;
}

// Three controls in the description: the script lists them last first and
// the header numbers them upward from the last one.
TEST(ResourceScript, WholeScriptAndHeaderOfAForm)
{
    // The third control's identifier Кнопка is written in Latin letters as IDC_Knopka. The second
    // has an unknown kind, so it gets a header define (IDC_Chujoj) but no statement. The first has
    // no field 13 and falls back to IDC_CONTROL1.
    CFormConverter converter;
    const std::string script = converter.ConvertDialog(
        Description(Frame({{1, "-11"}, {14, "MS Sans Serif"}, {15, "320"}, {16, "212"}, {17, "Окно \"1\""}}),
                    {Control({{1, "Первая"}, {2, "STATIC"}, {4, "1"}, {5, "2"}, {6, "3"}, {7, "4"}}),
                     Control({{2, "Unknown"}, {13, "Чужой"}}),
                     Control({{1, "ОК"}, {2, "BUTTON"}, {3, "4096"}, {4, "5"}, {5, "6"}, {6, "7"}, {7, "8"},
                              {13, "Кнопка"}})}));
    // Each statement ends with "\n\t\t", so the first one after BEGIN starts unindented, and the
    // tabs before END come from the last statement.
    EXPECT_EQ(ToUtf8(script), kHeaderBlock +
                                "IDD_1CDIALOG1 DIALOG DISCARDABLE  0, 0, 320, 212\n"
                                "\t\tSTYLE DS_MODALFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP | WS_CAPTION | "
                                "WS_SYSMENU\n"
                                "\t\tCAPTION \"Окно \"\"1\"\"\"\n"
                                "\t\tFONT 7, \"MS Sans Serif\"\n"
                                "\t\tBEGIN\n"
                                "DEFPUSHBUTTON \"ОК\",IDC_Knopka,5,6,7,8\n"
                                "\t\tLTEXT \"Первая\",IDC_CONTROL1,1,2,3,4\n"
                                "\t\tEND\n");
    // IDD_1CDIALOG1 takes 3001; then the controls, from last to first, take 3002 to 3004, the
    // unknown kind included.
    EXPECT_EQ(converter.m_strResourceHeader, "//Zandor generated resource header file\n//\n//\n"
                                             "#define\tIDD_1CDIALOG1\t\t3001\n"
                                             "#define\tIDC_Knopka\t\t3002\n"
                                             "#define\tIDC_Chujoj\t\t3003\n"
                                             "#define\tIDC_CONTROL1\t\t3004\n");
}

TEST(ResourceScript, PartsMissingFromTheDescription)
{
    const std::string frame = Frame({{1, "-11"}, {14, "F"}, {15, "1"}, {16, "2"}, {17, "C"}});
    const std::string dialog = "IDD_1CDIALOG1 DIALOG DISCARDABLE  0, 0, 1, 2\n\t\tSTYLE DS_MODALFRAME | "
                               "WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
                               "\t\tCAPTION \"C\"\n\t\tFONT 7, \"F\"\n\t\t";
    // The groups are passed bare, without the outer Dialogs record. A frame alone gives the dialog
    // lines without a control block, and an empty control group adds only BEGIN and END. Controls
    // without a frame name the dialog IDD_1CDIALOG0 and leave the four numbers empty.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"", kHeaderBlock, ""},
        {"{\"Frame\"," + frame + "}", kHeaderBlock + dialog, ""},
        {"{\"Frame\"," + frame + "}{\"Controls\"}", kHeaderBlock + dialog + "BEGIN\nEND\n", ""},
        {"{\"Controls\"," + Control({{2, "BUTTON"}}) + "}",
         kHeaderBlock + "BEGIN\nPUSHBUTTON \"\",IDC_CONTROL1,,,,\n\t\tEND\n",
         "//Zandor generated resource header file\n//\n//\n#define\tIDD_1CDIALOG0\t\t3001\n"
         "#define\tIDC_CONTROL1\t\t3002\n"},
    };
    for (const auto& [description, script, header] : cases) {
        CFormConverter converter;
        EXPECT_EQ(converter.ConvertDialog(description), script) << description;
        EXPECT_EQ(converter.m_strResourceHeader, header) << description;
    }
}

TEST(ResourceScript, CommentsInTheDescriptionLandWhereTheReaderIs)
{
    CFormConverter converter;
    const std::string script = converter.ConvertDialog(
        "{\"Frame\",\n//in frame\n" + Frame({}) + "}{\"Controls\",\n//in controls\n" + Control({{2, "BUTTON"}}) + "}");
    // "//in frame\n" is 11 characters, so the comment must come right after the fixed block,
    // before the dialog line.
    EXPECT_EQ(script.substr(0, kHeaderBlock.size() + 11), kHeaderBlock + "//in frame\n");
    EXPECT_NE(script.find("BEGIN\n//in controls\nPUSHBUTTON"), std::string::npos) << script;
}

TEST(ResourceScript, TemplatesTakeOneValue)
{
    CFormConverter converter;
    converter.m_strResourceScript = "SCRIPT";
    // "%%" becomes a single "%", and the one "%s" is replaced; no other text changes.
    const std::pair<std::string, std::string> filled[] = {
        {"%s", "SCRIPT"},
        {"a %% b\n%s\n100%%", "a % b\nSCRIPT\n100%"},
    };
    for (const auto& [tmpl, text] : filled)
        EXPECT_EQ(converter.FillResourceScript(tmpl), text) << tmpl;
}

TEST(ResourceScript, TemplatesThatDoNotFitAreRejected)
{
    const std::string only = " (допустимы только \"%s\" и \"%%\")";
    const std::pair<std::string, std::string> cases[] = {
        {"", "ожидается вставок \"%s\": 1, найдено: 0"},
        {"%s%s", "ожидается вставок \"%s\": 1, найдено: 2"},
        {"%d%s", "недопустимая вставка \"%d\" в строке 1" + only},
        {"%s\n\n%", "недопустимая вставка \"%\" в строке 3" + only},
        {"%5s", "недопустимая вставка \"%5\" в строке 1" + only},
        {"%S", "недопустимая вставка \"%S\" в строке 1" + only},
        {"%n%s", "недопустимая вставка \"%n\" в строке 1" + only},
    };
    CFormConverter converter;
    for (const auto& [tmpl, problem] : cases) {
        // Both fill calls report the same problems and differ only in the prefix that names which
        // template failed.
        EXPECT_EQ(ToUtf8(ErrorOf([&] { converter.FillResourceScript(tmpl); })), "Шаблон сценария ресурсов: " + problem);
        EXPECT_EQ(ToUtf8(ErrorOf([&] { converter.FillResourceHeader(tmpl); })), "Шаблон заголовка ресурсов: " + problem);
    }
}

TEST(ResourceHeader, TemplateTakesTheHeader)
{
    // ConvertDialog fills m_strResourceHeader, which the header template then takes in place of
    // its "%s".
    CFormConverter converter;
    converter.ConvertDialog(Description("", {Control({{2, "BUTTON"}})}));
    EXPECT_EQ(converter.FillResourceHeader("/*%%*/\n%s"), "/*%*/\n" + converter.m_strResourceHeader);
}

} // namespace
