// While one of these lives, on any thread, a drive without a medium fails
// the call that reaches it instead of asking the user to insert one. The
// mode is the process's: the first of them to come sets it, and the last to
// go puts back the mode in force before, however their lives overlap (a
// read that outlives the menu that started it keeps it).
#pragma once

#include <windows.h>

class CriticalErrorsFailed {
public:
    CriticalErrorsFailed();
    ~CriticalErrorsFailed();
    CriticalErrorsFailed(const CriticalErrorsFailed&) = delete;
    CriticalErrorsFailed& operator=(const CriticalErrorsFailed&) = delete;
};
