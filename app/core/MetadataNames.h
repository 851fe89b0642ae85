// The names a configuration gives its objects and forms, read from its
// "Main MetaData Stream": a tree of braced, comma-separated lists of quoted
// strings in which each object is {"NUMBER","Identifier",...}.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The text of the stream without its length prefix: one byte below 255,
// else FF and 16 bits, else FF FF FF and 32 bits (little-endian). False
// when the prefix does not agree with the bytes that follow.
bool MetadataText(std::string_view stream, std::string& text);

// Every named object and form by its number, as "Kind.Identifier" and
// "Kind.Identifier.Form" (Windows-1251): "Справочник.Контрагенты",
// "Справочник.Контрагенты.ФормаСписка". Objects of kinds that hold no
// modules, and objects without an identifier, are left out.
std::map<uint32_t, std::string> MetadataNames(std::string_view text);

// An object of a kind that holds modules, as the metadata describes it.
struct SMetaObject {
    std::string strKind;       // as in the modules' names: "Документ"
    std::string strIdentifier; // "Накладная"
    // Its attributes in the order of the stream: a catalog's "Params", a
    // document's "Head Fields" and "Table Fields" and then the fields all
    // documents share ("GenJrnlFldDef"), a journal's "JournalFld". Reports,
    // processings and calculation journals list none.
    std::vector<std::string> attributes;
    std::vector<uint32_t> forms; // the numbers of its forms
};

// Every object of the kinds with modules that has an identifier, by its
// number (Windows-1251).
std::map<uint32_t, SMetaObject> MetadataObjects(std::string_view text);
