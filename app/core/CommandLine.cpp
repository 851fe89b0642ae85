#include "CommandLine.h"

#include "BatchRun.h"
#include "Cp1251.h"
#include "Notify.h"
#include "Paths.h"

int RunCommandLine(const std::vector<std::string>& args)
{
    if (args.size() != 3) {
        Notify(std::string("Формат вызов из командной строки:\nZandor.exe <исходный файл.md> <выходной файл.с>\n"
                           "При этом в каталоге запуска должны находиться служебные программы программы:\t\t\t\n"
                           "stgpick.exe\ninfrax.exe"_w));
        return 2;
    }
    CBatchSettings settings;
    settings.toolDir = ProgramDirectory();
    return RunBatch(args[1], args[2], settings);
}
