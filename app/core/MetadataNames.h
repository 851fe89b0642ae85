// The names a configuration gives its objects and forms, read from its
// "Main MetaData Stream": a tree of braced, comma-separated lists of quoted
// strings in which each object is {"NUMBER","Identifier",...}.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The text of the stream without its length prefix: one byte below 255,
// else FF and 16 bits, else FF FF FF and 32 bits (little-endian). False
// when the prefix does not agree with the bytes that follow.
bool MetadataText(std::string_view stream, std::string& text);

// Every named object and form by its number, as "Kind.Identifier" and
// "Kind.Identifier.Form" (Windows-1251): "Справочник.Контрагенты",
// "Справочник.Контрагенты.ФормаСписка". Objects of kinds that hold no
// modules, and objects without an identifier, are left out.
std::map<uint32_t, std::string> MetadataNames(std::string_view text);
