// The entry of a module of a configuration run as a console program: apart
// from the contexts, since it calls the global module's body, which only
// such a program defines.
#include "Value.h"

int RunContext(CContext& context, void (*open)(CContext& context))
{
    try {
        OnOpen0();
        open(context);
    } catch (CValueError*) {
        return rt::ReportUncaught();
    }
    return 0;
}
