// The entry of a translated console program: runs the module body. A
// run-time error that no Попытка caught ends the program with status 1 and
// its description on standard error.
#include "Value.h"

int main()
{
    try {
        OnOpen0();
    } catch (CValueError*) {
        return rt::ReportUncaught();
    }
    return 0;
}
