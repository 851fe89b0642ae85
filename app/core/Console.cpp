#include "Console.h"

#include <cstdio>

#include "Cp1251.h"
#include "Notify.h"

void InstallConsoleSink()
{
    SetNotifySink([](const std::string& text) {
        const std::string line = ToUtf8(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
    });
}
