// The runtime interface of translated 1C modules: what the C++ that Zandor
// writes expects of the runtime library it is compiled against. Declarations
// only; runtime/ holds a library that defines them for console programs,
// and a dialog project may bring its own. A module or a dialog project
// includes this header (or a header of the library that does).
#pragma once

#include <initializer_list>

class CWnd; // the window framework's control base, for Attach

// Every 1C value: variables, function results, by-value parameters.
// Number constants arrive as int, long, long long or double, string
// constants as "..." texts wrapped by _S, dates wrapped by _D.
class CValue {
public:
    CValue();
    CValue(int nValue);
    CValue(long nValue);
    CValue(long long nValue);
    CValue(double dValue);
    CValue(const char* szValue);
    CValue(const CValue& value);
    CValue& operator=(const CValue& value);
    virtual ~CValue();

    // Conditions (IF, WHILE, NOT, AND, OR, "?") and element indexes "[int(...)]".
    explicit operator bool() const;
    explicit operator int() const;
    CValue& operator[](int nIndex) const;

    // Member access by name: Obj.Name(args) and Obj.Name.
    template <class... Args>
    CValue Method(const char* szName, const Args&... args) const
    {
        return CallMethod(szName, {&Argument(args)...});
    }
    CValue& Attribute(const char* szName) const;

    // Binds the value to a control of a dialog.
    void Attach(CWnd* pControl);

    // Arithmetic, and comparison with a truth value. AND, OR and NOT are
    // C++'s own operators on the bool conversion, so they stop early.
    friend CValue operator+(const CValue& left, const CValue& right);
    friend CValue operator-(const CValue& left, const CValue& right);
    friend CValue operator*(const CValue& left, const CValue& right);
    friend CValue operator/(const CValue& left, const CValue& right);
    friend CValue operator%(const CValue& left, const CValue& right);
    friend CValue operator-(const CValue& value);
    friend bool operator==(const CValue& left, const CValue& right);
    friend bool operator!=(const CValue& left, const CValue& right);
    friend bool operator<(const CValue& left, const CValue& right);
    friend bool operator<=(const CValue& left, const CValue& right);
    friend bool operator>(const CValue& left, const CValue& right);
    friend bool operator>=(const CValue& left, const CValue& right);

protected:
    friend class CValueAccess;

    // Each argument of a call as a value; a constant becomes a temporary that
    // lives until the call's full expression ends.
    static const CValue& Argument(const CValue& value) { return value; }
    CValue CallMethod(const char* szName, std::initializer_list<const CValue*> args) const;

    // The runtime's representation, opaque here: the value that reads and
    // writes reach (this one, or the caller's for a by-reference parameter),
    // the kind, and room for a decimal number, a string, a date or an object.
    CValue* m_pTarget;
    int m_nKind;
    alignas(8) unsigned char m_aData[48];
};

// A by-reference parameter: bound to the caller's value, and assigning to
// it assigns the caller's value.
class CRefValue : public CValue {
public:
    CRefValue(const CValue& value);
    CRefValue(const CRefValue& value);
    CRefValue(int nValue);
    CRefValue(long nValue);
    CRefValue(long long nValue);
    CRefValue(double dValue);
    CRefValue(const char* szValue);
    CRefValue& operator=(const CRefValue& value);
    CRefValue& operator=(const CValue& value);
    CRefValue& operator=(int nValue);
    CRefValue& operator=(long nValue);
    CRefValue& operator=(long long nValue);
    CRefValue& operator=(double dValue);
    CRefValue& operator=(const char* szValue);
};

// A runtime error: thrown by pointer, caught by "catch(CValueError* pError)".
class CValueError {
public:
    virtual ~CValueError();
};

// Values bound to a control of a dialog: text, number or flag, date.
class CValueControl : public CValue {
public:
    using CValue::operator=;
};
class CValueInt : public CValue {
public:
    using CValue::operator=;
};
class CValueDate : public CValue {
public:
    using CValue::operator=;
};

// List, combo box and tree values, made by ::CreateObject from their names.
class CValueListBox : public CValue {
public:
    using CValue::operator=;
};
class CValueComboBox : public CValue {
public:
    using CValue::operator=;
};
class CValueTree : public CValue {
public:
    using CValue::operator=;
};

// Literals: _S("text") a string, _D("01.01.2000") a date; DEFAULT stands for
// a missing operand, argument or result.
CValue _S(const char* szText);
CValue _D(const char* szText);
extern const CValue DEFAULT;

// The module body; the runtime calls it when the module starts (in a dialog
// project it is a member of the dialog class instead).
void OnOpen0(void);

// The context of a module of a configuration: where 7.7 finds the names a
// module does not declare. A configuration translated as a project makes a
// class for each object on the base of its kind, holding the object's
// attributes, and a class for each of its modules deriving from that; a
// name that nothing declares is read as Attribute("Name") and called as
// Method("Name", ...) of the context, by the name as the module writes it.
class CContext {
public:
    // szName: the object's name in the configuration, "Документ.Накладная".
    explicit CContext(const char* szName);
    CContext(const CContext&) = delete;
    CContext& operator=(const CContext&) = delete;
    virtual ~CContext();

    CValue& Attribute(const char* szName);
    template <class... Args>
    CValue Method(const char* szName, const Args&... args)
    {
        return CallMethod(szName, {&Argument(args)...});
    }

    // The module body, which a module's class defines.
    virtual void OnOpen0(void);

protected:
    // An attribute the class holds as a member, found by its name too.
    void Bind(const char* szName, CValue& value);
    virtual CValue CallMethod(const char* szName, std::initializer_list<const CValue*> args);
    static const CValue& Argument(const CValue& value) { return value; }

private:
    class CContextData* m_pData;
};

// The kinds of objects that have modules.
class CCatalogContext : public CContext {
public:
    using CContext::CContext;
};
class CDocumentContext : public CContext {
public:
    using CContext::CContext;
};
class CJournalContext : public CContext {
public:
    using CContext::CContext;
};
class CCalcJournalContext : public CContext {
public:
    using CContext::CContext;
};
class CReportContext : public CContext {
public:
    using CContext::CContext;
};
class CProcessingContext : public CContext {
public:
    using CContext::CContext;
};

// Runs a module of a configuration as 7.7 opens it: the global module's
// body, then open(context) (the module's body and its open event), as a
// console program's entry runs a module: an error that nothing caught ends
// it with status 1 and its description on standard error. The status.
int RunContext(CContext& context, void (*open)(CContext& context));

// A built-in name of the platform: a value that may be assigned, read and
// called, e.g. Status = 1; Status("Ready"); Date = CurDate();
class CBuiltin : public CValue {
public:
    using CValue::operator=;
    explicit CBuiltin(const char* szName);
    template <class... Args>
    CValue operator()(const Args&... args) const
    {
        return Call({&Argument(args)...});
    }

private:
    CValue Call(std::initializer_list<const CValue*> args) const;

    const char* m_szName;
};

// The English built-in names, each once. They live in a namespace of their
// own, brought in by a using-directive, so that a module may define a routine
// of the same name (an event handler such as OnOpen, or Сумма, which is Sum):
// its definition compiles. A call of such a routine by its bare name would be
// ambiguous to C++, so the module is compiled with the runtime's copy of each
// such name hidden while this header is read; zandor run does this itself.
// By hand, a prelude given before the module (g++ -include prelude.h):
//     #define Sum zandor_hidden_Sum
//     #include "zandor_runtime.h"
//     #undef Sum
// with a #define and an #undef for each name the module defines.
// Three names carry a Cyrillic letter, as the module text writes them.
namespace zandor {

// Forms and the current operation.
extern CBuiltin OpenForm, Operation;

// Database (dbf) files.
extern CBuiltin Key, AutoSave, EOF, BOF, Recall, Add, AddIndex, AddField, CloseFile, Save, RecDeleted, CodePage,
    ErrorCode, RecCount, IndexCount, FieldCount, Find, FindByKey, RecNo, FieldNo, GetIndexInfo, GetFieldInfo,
    IsOpen, OpenFile, Cancel, Clear, Zap, First, Reindex, GoTo, ShowDeleted, GetFieldValue, Last, Prev, Pack, Copy,
    Next, CreateIndex, CreateFile, CurrentIndex, Del, SetFieldValue;

// Accounting totals and their queries.
extern CBuiltin TD, TC, TO, FDB, FCB, IDB, ICB, Actual, Calculate, IncludeSubAccounts, DoQuery, UseCorSubconto,
    UseSubconto, Options, EndOfPeriod, BeginOfPeriod, PeriodD, PeriodQ, PeriodQAccumY, PeriodM, PeriodMAccumY,
    PeriodMAccumQ, FDBRS, FCBRS, IDBRS, ICBRS, FDBR, FCBR, IDBR, ICBR, UseChartOfAccounts, UseAccountingDivision,
    MainTotals;

// Calculation kinds, groups, enumerations and subconto kinds.
extern CBuiltin Code, Descriptor, Priority, ReplacePriority, Count, GetCalculation, ContainCalculationKind,
    BelongsToGroup, Selected, DisplaceCalc, DisplaceByCalc, GetAttrib, TransactCalculation, ValueByIdentifier,
    ValueByIndex, SubcontoKinds, Identifier, Number, SubcontoType;

// Events of the global module.
extern CBuiltin SheetCellProcessing, OnOperEntryOffOn, OnFinishSystem, OnWriteHistory, OnWriteConst,
    OnChangeTimeDoc, OnStartSystem, OnOpenHistory, OnUnPosting, OnPeriodChange, OnDeleteDoc, OnDeleteHistory,
    OnDeleteAccount, OnDeleteItem, OnSetSelectInJournal;

// Charts.
extern CBuiltin TitleText, AutoSeriesLabels, AutoPointLabels, SeriesCount, PointsCount, RedrawFlag, SetValue,
    SetSeriesLabel, SetPointLabel, SetSeriesColor;

// Documents and journals, with their events.
extern CBuiltin DocDate, DocNum, LineNum, Activate, ActivateObj, ActivateLine, ProcessPermanentChoice,
    OpenPermanentChoice, GetValueFromPermanentChoice, SetValueInPermanentChoice, AutoTimeEndOfDay, AutoTimeBegOfDay,
    AutoTimeOff, AutoTimeAfterAP, AutoTimeCurrent, Locking, Kind, KindsForChoice, Choose, SelectDocuments,
    SelectChildDocs, SelectByNum, SelectBySequence, SelectLines, UnloadTable, Column, UseJournal, Total, LinesCnt,
    SetType, FindDocument, FindByNum, NewLine, New, BackwardOrder, GetTime, GetDocument, GetPosition, GetLine,
    GetLineByNum, DeleteMark, KindPresent, NumPrefix, BelongToSequence, IsTransacted, MakeActions, UnPost,
    ClearDeleteMark, SortLines, CompareWithAP, OperExist, CurrentDocument, DeleteLines, DeleteLine, SetAttrib,
    SetTime, SetNewNum, SetFilter, IsGroupProcessing, AreTotalsActual, DoNotTransactDoc, ClearActions, LinkLine,
    SetRefField, ArchiveDocument, Posting, UnPostingProcess, ChangeLinesOrder, Modify, ReMakeActionsWhenWrite,
    PostingAfterTA, InputCausedBy, InputNew, OnNewLine, OnClose, OnWrite, OnChangeLinesOrder, OnStartEditLine,
    OnFinishLineEdit, OnOpen, OnEditNewLine, OnDeleteLine, KindsOfSelection, TabCtrlSelection, EndOfRange,
    BegOfRange, ParentDoc, GetSelection, SetRange, SetSelection, OnSelectLine, OnSetRange;

// Calculation journals and their events.
extern CBuiltin CalculKind, DateFrom, DateTill, Document, Updated, Object, ParentRecord, Recalc, EffectivePeriod,
    RegistrationPeriod, Calculated, Result, ParentDocument, Storno, Locked, InsertRecalc, InsertCalculation,
    InsertCalculationByReason, SelectRecords, SelectRecordsByDocument, SelectPeriod, SelectPeriodByObject,
    RunCalculate, EnterCalculation, EnterCalculationByReason, Update, PeriodEndByDate, CurrentPeriodEnd, FindRecord,
    PeriodBeginByDate, CurrentPeriodBegin, PeriodDescriptor, ReleaseRecord, UndoUpdate, PeriodByDate, GetRecord,
    CurrentRecord, CurrentPeriod, DeleteRecord, SetAttribute, SetCurrentPeriod, LockRecord, ViewBound,
    SetPresentation, CalculateOnEditCancel, OnSetOwner, OnResultUpdate, OnUpdateCancel, OnCalculating,
    OnSetViewBound, OnSetPresentation, AddPeriod;

// Constants, calendars and pictures.
extern CBuiltin Date, Value, Autolayout, SelectDates, Days, GetDate, NextDate, UseHolidays, Hours, Load,
    SetDrawMode, SetPicture, GetValue, LoadFromFile;

// Names of the object model spelled like statements.
extern CBuiltin Return, Break, Continue, Procedure, Function;

// Forms and their controls.
extern CBuiltin StringFormActions, Form, ProcessValueChoice, OnTabCtrlPosChanged, OnStartValueChoice, OnReopen,
    Table, FilePath, OnSelectSheetCell, TabCtrl, Parameter, ActiveControl, MakeChoice, Close, TabCtrlState,
    UseLayer, DefButton, ModalMode, Refresh, ProcessSelectLine, ToolBar, ChoiceMode, CurrentColumn, ReadOnly,
    Visible, SelectGroup, ProcessFormulaOnlyWhenChanged, Mask, FixKind, EnableEdit, AssignType, Color, Description;

// Operations, entries, charts of accounts and periodic values.
extern CBuiltin AccountDt, SelectCorrectEntries, SelectCorrectEntriesByAccount, GetCorrectEntry, ValuePresentLen,
    FullIdentifier, Present, Parent, Totals, TotalsGet, ConsolidatedTotals, ConsolidatedTotal, CalcRegsOnBeg,
    CalcRegsOnEnd, Subconto, Account, SubcontoPresentation, OperAttribute, EntryAttribute, CurSum, Currency,
    OperDate, Sum, OperSum, EntriesOn, SelectOpers, SelectEntries, WriteEntries, EntriesCount, FindOper,
    NewCorrespondence, NewEntry, CorrespondenceNumber, EntryNumber, DocLineNum, ChartOfAccounts, GetOper, GetEntry,
    GetEntryByNumber, EntryPresentation, Entry, CheckEntry, EntrySelected, ComplexEntry, DeleteEntry,
    OnShowEntrysByDoc, AT, UseCurrency, UseCorAccount, ByTemplateOper, DateVal, SelectValues, SelectByDoc,
    ValueOnDate, UseObject, FindValue, CurrentObj, CurrentAttrubute, ChartsOfAccounts, Validate, Compare,
    NumberOfPeriods, Type, AddAsLeading, AddAsDependent, HasLeading, HasDependent, NumberOfLeadings,
    NumberOfDependents, GetLeading, GetDependent, DeleteAllLeadings, DeleteAllDependents, Use, PageBreak, LineBreak,
    TabSymbol, InputSubcontoKind, InputChartOfAccounts, DefaultChartOfAccounts, EndOfPeriodBT,
    EndOfCalculatedPeriodBT, SetAccount, BeginOfPeriodBT, MainChartOfAccounts, AccountByCode;

// Global functions: input, numbers, values, messages, dates, transactions, the system.
extern CBuiltin InputDate, InputValue, InputEnum, InputString, InputNumeric, Ln, Log10, Max, Min, Round, Int,
    RestoreValue, ValueToString, ValueToStringInternal, ValueToFile, ValueFromString, ValueFromStringInternal,
    ValueFromFile, SaveValue, DoQueryBox, ClearMessageWindow, DoMessageBox, Dim, Beep, Message, Status, GetTimeOfAP,
    GetDateOfAP, GetDocOfAP, GetAPPosition, GetAP, SetAPToBeg, SetAPToEnd, String, CurrentTime, GetYear, GetMonth,
    GetDay, AddMonth, EndOfYear, EndOfStandardRange, EndOfQuart, EndOfMonth, EndOfWeek, BegOfStandardRange,
    BegOfYear, BegOfQuart, BegOfMonth, BegOfWeek, GetDayOfYear, GetDayOfWeek, GetWeekOfYear, PeriodStr, WorkingDate,
    CurDate, SplitDocPosition, MakeDocPosition, CommitTransa\u0441tion, BeginTransaction, RollBackTransaction,
    BasicCalcJournal, OpenFormModal, ExitSystem, LogMessageWrite, RunApp, System, SetKind, FindMarkedForDelete,
    FindReferences, IdleProcessing, GetErrorDescription, GetSelectionValues, GetEmptyValue, AutoNumPrefix,
    EmptyValue, CreateObject, ReturnStatus, ValueType, ValueTypeStr, DeleteObjects, SystemCaption, ComputerName,
    UserName, TempFilesDir, IBDir, UserDir, BinDir, ExclusiveMode, UserInterfaceName, RightName, GeneralLanguage,
    UserFullName, AccessRight, AnsiToOem, OemToAnsi;

// Strings and value lists.
extern CBuiltin Upper, Asc, Left, Lower, Right, IsBlankString, Chr, TrimL, TrimAll, TrimR, Mid, StrLen, StrReplace,
    StrLineCount, StrGetLine, StrCountOccur, Spelling, FixTemplate, Format, Template, InsertValue,
    ToSeparatedString, ChooseValue, Unload, AddValue, FromSeparatedString, Check, Belong, GetListSize, MoveValue,
    Sort, SortByPresent, CurSel, RemoveAll, RemoveValue;

// Catalogues and their events.
extern CBuiltin Owner, IncludeChildren, SelectItems, SelectItemsByAttribute, UseOwner, UseDate, UseParent,
    FindByCode, FindByDescr, FindByAttribute, FindItem, NewGroup, FullDescr, FullCode, GetItem, OrderByCode,
    OrderByDescr, OrderByAttribute, CodePrefix, CurrentItem, Level, SetNewCode, IsGroup, ViewHistory,
    PeriodicAttributesSaving, HierarchicalList, UseItemList, EditInForm, SortOrder, OnSetParent,
    OnMoveIntoOtherGroup, OnHierarchyChange;

// Accounts.
extern CBuiltin IsActive, IsCurrency, IsSingle, IsAmount, SubcontoKind, SelectAccounts, DefinedInConfiguration,
    SubAccountCode, SubcontoCount, FindAccount, GetAccount, CurAccount, TurnoversOnly, AccountingByCurrencySum,
    AccountingByAmount, AccountingBySum;

// Spreadsheets and their cells.
extern CBuiltin VerticalAlign, RowHeight, HorizontalAlign, Control, Italic, Merge, Underline, Bold, FontSize,
    Border, BorderOutline, TopBorder, LeftBorder, BottomBorder, RightBorder, Details, Text, BorderColor, TextColor,
    BackgroundColor, ColumnWidth, Font, Area, ActiveArea, Put, PutSection, SectionHeight, TableHeight, Protection,
    ValueOfCurrentCell, DefaultFormat, SourceTable, NumberOfCopies, Print, NewColumn, NewPage, PrintRange, Open,
    PageSetup, RepeatColsWhilePrinting, RepeatRowsWhilePrinting, Show, GetSection, AttachSection, SectionWidth,
    TableWidth, CopyesPerPage, ColumnVisibility;

// Value tables.
extern CBuiltin InsertColumn, ChooseLine, ShowImages, Fill, ColumnCount, GetColumnParameters, GroupBy, MoveLine,
    DeleteColumn, SetColumnParameters, Fix, InsertLine, AddLine, ReplaceLine;

// Files and directories.
extern CBuiltin GetWindowsDirectory, GetFileAttr, SelectDirectory, SelectFile, SelectPictFile, FileCopy,
    FindFirstFile, FindNextFile, MoveFile, GetDiskFreeSpace, CreateDirectory, ExistFile, GetCurrentDirectory,
    RemoveDirectory, DeleteFile, SetCurrentDirectory;

// Queries and registers.
extern CBuiltin toSelectionBegin, Execute, Group, OrderValue, UseSelectionColumn, Process, ProcessDocuments,
    ProcessOperations, Condition, Income, Outcome, TempCalc, SelectActs, SelectDocActs, SelectTotals, GetDocAct,
    GetTotal, SetFilterValue, SelectActsWithRests, Rests, GetRests, Rest, ConsolidatedRests, ConsolidatedRest, Act,
    DoAct, ActIncome, DoActIncome, ActOutcome, DoActOutcome, RetrieveTotals;

// XML and HTTP objects.
extern CBuiltin ParserVersion, BaseParserVersion, CreateDocument, CreateSchemasCollection, ownerDocument, xml,
    prefix, dataType, nodeTypeString, selectSingleNode, selectNodes, appendChild, GetChildByNum, ConvertToID,
    createChildElement, removeChild, length, item, encode, namespaces, resolveExternals, documentElement, loadXML,
    nodeFromID, createNode, add, get, remove, namespaceURI, tagName, addAttribute, AttributesNumber,
    getAttributeNode, removeAttribute, setNamespace, AuthAttemptsNum, ResponseStatusLine, getResponseHeadersNumber,
    SendAndProcess, getResponseHeader, ReceiveAsObject, ReceiveAsFile, getResponseContents, User,
    removeRequestHeaders, setRequestHeader;

// System information and mail.
extern CBuiltin OSVersion, ProgrammFileName, Memory, Processor, ProgrammRelease, CheckFileName, CreateGUID,
    Dat\u0435Send, SenderAddress, SelectM\u0435ssages, AddAddress, AddFile, NewMessage, Logoff, Logon,
    ReceiveMessage, GetFile, Send, ReadMessage, DeleteMessage;

// Cubes and add-in queries.
extern CBuiltin GetInKod, SuperTotalDate, AddFilter, Query, FromGetInKod, Connect, Connect1C, ConnectODBC,
    SelectDimension, SelectRegister, SelectRekvizit, SelectResource, Length, AddDimension, AddRegister, AddRekvizit,
    AddResource, SaveRegister, Kub, NameDimension, NameRegister, NameRekvizit, NameResource, GetDimension,
    GetRegister, GetRekvizit, GetResource, SuperTotal, Precision, DeleteDimension, DeleteRegister, DeleteRekvizit,
    DeleteResource, FixAct, SetContext, DeleteAct;

// Grid control.
extern CBuiltin AutoSize, LoadImage, SetItemImage, SetItemText, RedrawWindow, GetItemImage, GetItemText,
    AutoSizeColumns, AutoSizeRows, SelectString, EnableSelection, GetSelectedCount, GetColumnCount, GetRowCount,
    GetFixedColumnCount, GetFixedRowCount, GetColumnWidth, CurrentCell, CurEditingText, DeleteNonFixedRows,
    SetRowHeight, SetDefCellHeight, SetColumnCount, SetRowCount, SetFixedColumnCount, SetFixedRowCount, SetEditable,
    SetHeaderSort, SetItemFormat, SetDefItemFormat, SetColumnWidth, SetDefCellWidth, IsCellSelected, InsertItem;

// Tree control and menus.
extern CBuiltin SetItemData, EnableCheckBox, GetRootItem, GetItemData, GetParentItem, GetNext, GetCheck, Expand,
    EditText, EventType, DeleteItem, SetCheck, AddMainMenu, ShowMenu, DeleteMainMenu;

// Tree and mouse events.
extern CBuiltin OnMouseMove, OnLButtonDblClk, OnKeyDown, OnLButtonDown, OnRButtonDown, OnStartDrag, OnBeginEditing,
    OnEndDrag, OnEndEditing, OnOpenCloseTree, OnKeyUp, OnLButtonUp, OnRButtonUp;

// Characters, elements and threads.
extern CBuiltin Char, Element, CreateThread, Sleep, DeleteThread;

// The context of the global module, whose routines are no members: what it
// does not declare, it reads and calls through these.
CContext& GlobalContext();
inline CValue& Attribute(const char* szName)
{
    return GlobalContext().Attribute(szName);
}
template <class... Args>
CValue Method(const char* szName, const Args&... args)
{
    return GlobalContext().Method(szName, args...);
}

} // namespace zandor

using namespace zandor;
