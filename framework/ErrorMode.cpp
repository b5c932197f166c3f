#include "ErrorMode.h"

namespace {

// The holders and the mode to put back, changed together under a lock of
// one word: Windows 95 has no other lock that needs no setting up.
volatile LONG lock = 0;
int holders = 0;
UINT previous = 0;

class Locked {
public:
    Locked()
    {
        while (InterlockedExchange(&lock, 1))
            Sleep(0);
    }
    ~Locked() { InterlockedExchange(&lock, 0); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

}  // namespace

CriticalErrorsFailed::CriticalErrorsFailed()
{
    const Locked locked;
    if (holders++ == 0)
        previous = SetErrorMode(SEM_FAILCRITICALERRORS);
}

CriticalErrorsFailed::~CriticalErrorsFailed()
{
    const Locked locked;
    if (--holders == 0)
        SetErrorMode(previous);
}
