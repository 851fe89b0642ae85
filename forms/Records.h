// The frame and control records of a dialog description, as read. Both are
// numbered from 1, as the description numbers its fields.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "FormConverter.h"

// The field reader gives a doubled quote as \" (a C++ literal); this gives
// the text itself, quotes alone.
std::string UndoQuoteEscapes(const std::string& text);

// A field's text as the content of a quoted text where a backslash starts an
// escape and a line break may not stand (a C++ literal, a resource script's
// text), its quotes written as quote: the quoted text reads as the field.
std::string QuotedContent(const std::string& field, std::string_view quote);

// Field texts are read as numbers the forgiving way: leading white space, a
// sign, digits up to the first other byte; no digits is 0, never an error.
int ReadNumber(std::string_view text);

// The fields of the frame record that are used. Fields 1 to 14 are the
// dialog font in the member order of a Windows LOGFONT.
enum EFrameField {
    kFrameFontHeight = 1,
    kFrameFontFace = 14,
    kFrameWidth = 15,
    kFrameHeight = 16,
    kFrameCaption = 17,
    kFrameFieldCount = 21,
};

// The fields of a control record that are used. Fields 25 to 38 are the
// control's font, as fields 1 to 14 of the frame.
enum EControlField {
    kControlCaption = 1,
    kControlKind = 2,
    kControlStyleBits = 3,
    kControlLeft = 4,
    kControlTop = 5,
    kControlWidth = 6,
    kControlHeight = 7,
    kControlFormula = 12,
    kControlName = 13,
    kControlTypeLetter = 15, // "D" date, "N" number, else text, for edits
    kControlStateBits = 20,
    kControlHint = 22,       // the tooltip when the second hint is empty
    kControlSecondHint = 23,
    kControlFontHeight = 25,
    kControlFontWeight = 29,
    kControlItalic = 30,
    kControlUnderline = 31,
    kControlFontFace = 38,
    kControlColour = 39,
    kControlFieldCount = 43,
};

template <int N>
struct SRecord {
    static constexpr int kFieldCount = N;
    std::array<std::string, N> fields;

    const std::string& Field(int n) const { return fields[n - 1]; }
    int Number(int n) const { return ReadNumber(Field(n)); }
};

using SFrameRecord = SRecord<kFrameFieldCount>;

struct CFormConverter::SControlRecord : SRecord<kControlFieldCount> {
    std::string id; // made from the name field once the record is read

    const std::string& Caption() const { return Field(kControlCaption); }
    const std::string& Kind() const { return Field(kControlKind); }
    int StyleBits() const { return Number(kControlStyleBits); }
    int StateBits() const { return Number(kControlStateBits); }
    const std::string& TypeLetter() const { return Field(kControlTypeLetter); }
};

// The SetStaticParams call that sets up a static text from its record.
std::string StaticParamCall(const CFormConverter::SControlRecord& record);
