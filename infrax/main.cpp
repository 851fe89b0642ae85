// infrax: expands the module dump that stgpick left into a text file.
//   infrax <dump> <textfile>
#include <cstdio>
#include <string>
#include <vector>

#include "Expand.h"
#include "System.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args = CommandLineArguments(argc, argv);
    if (args.size() != 3) {
        WriteLine(stderr, std::string("Usage: infrax") + kExeSuffix + " <dump> <textfile>");
        return 1;
    }
    std::string why;
    if (!ExpandDump(args[1], args[2], why)) {
        WriteLine(stderr, "infrax: " + args[1] + ": " + why);
        return 1;
    }
    return 0;
}
