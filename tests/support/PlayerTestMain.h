#pragma once

#include "app/MainComposition.h"
#include "tests/support/TestHome.h"

#include <QApplication>
#include <QtTest>

// The main function of a test that runs the whole player: a home of its own,
// the process prepared and named as the entry function does it, and a bound
// on every step, so one waiting for something that never comes fails rather
// than hangs the run.
#define KELMORA_PLAYER_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestHome home;                                                                             \
        qputenv("QTEST_FUNCTION_TIMEOUT", "150000");                                               \
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");                                               \
        prepareProcess();                                                                          \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        nameApplication();                                                                         \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
