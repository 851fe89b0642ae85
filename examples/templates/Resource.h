// Resource identifiers: the dialog is 3001, its controls follow from 3002.
#pragma once

%s
#ifdef APSTUDIO_INVOKED
#ifndef APSTUDIO_READONLY_SYMBOLS
#define _APS_NEXT_RESOURCE_VALUE        4001
#define _APS_NEXT_COMMAND_VALUE         32771
#define _APS_NEXT_CONTROL_VALUE         4001
#define _APS_NEXT_SYMED_VALUE           4001
#endif
#endif
