#pragma once

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

// A program a test starts that dies with the test. Left running after the
// test crashed, it would hold the output it inherited open, and ctest waits
// for that until the time limit instead of reporting the crash.
class ChildProcess : public QProcess
{
protected:
    void setupChildProcess() override
    {
#ifdef Q_OS_LINUX
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    }
};
