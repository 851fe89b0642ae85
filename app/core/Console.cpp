/*
 * Routes every Notify message to standard error, converted to UTF-8.
 */
#include "Console.h"

#include <cstdio>

#include "Cp1251.h"
#include "Notify.h"
#include "System.h"

void InstallConsoleSink()
{
    SetNotifySink([](const std::string& text) {
        WriteLine(stderr, ToUtf8(text));
    });
}
