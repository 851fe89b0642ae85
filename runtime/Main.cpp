// The entry of a translated console program: runs the module body. A
// run-time error that no Попытка caught ends the program with status 1 and
// its description on standard error.
#include "Value.h"

#include "Cp1251.h"

#include <cstdio>

int main()
{
    try {
        OnOpen0();
    } catch (CValueError*) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", ToUtf8(rt::LastErrorDescription()).c_str());
        return 1;
    }
    return 0;
}
