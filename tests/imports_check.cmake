# The program must start on Windows 7, 8.1 and early 10: it may not import
# any function that only newer Windows has. Those it uses when present are
# looked up at run time instead.
# Run as: cmake -DOBJDUMP=... -DPROGRAM=... -P imports_check.cmake
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not read the import table of ${PROGRAM}")
endif()
string(FIND "${table}" "DLL Name: USER32.dll" user32)
if(user32 EQUAL -1)
  string(FIND "${table}" "DLL Name: user32.dll" user32)
endif()
if(user32 EQUAL -1)
  message(FATAL_ERROR "no user32 imports found: the table did not read as expected")
endif()
# Windows 8.1 and 10 only.
set(newer_functions
  GetDpiForWindow GetDpiForSystem AdjustWindowRectExForDpi SystemParametersInfoForDpi GetSystemMetricsForDpi
  SetThreadDpiAwarenessContext SetProcessDpiAwarenessContext GetThreadDpiAwarenessContext
  EnableNonClientDpiScaling GetDpiForMonitor SetProcessDpiAwareness GetProcessDpiAwareness)
foreach(name IN LISTS newer_functions)
  string(REGEX MATCH "[ \t][0-9a-fA-F]+[ \t]+${name}\n" found "${table}")
  if(found)
    message(FATAL_ERROR "${PROGRAM} imports ${name}, which Windows 7 does not have")
  endif()
endforeach()
message(STATUS "no function newer than Windows 7 is imported")
