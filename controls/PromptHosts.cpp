#include "controls/PromptHosts.h"

#include <QApplication>
#include <QWidget>

namespace PromptHosts {

namespace {
const char MainWindowName[] = "KelmoraWidget";
const char RenderViewName[] = "RenderView";

// Top-level widgets that are shown come before hidden ones: a window closed
// a moment ago may still exist.
QWidgetList windowsShownFirst()
{
    QWidgetList shown;
    QWidgetList hidden;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *window : all)
        (window->isVisible() ? shown : hidden).append(window);
    return shown + hidden;
}
} // namespace

QWidget *mainWindow()
{
    for (QWidget *window : windowsShownFirst()) {
        if (window->objectName() == QLatin1String(MainWindowName))
            return window;
    }
    return nullptr;
}

QWidget *renderView()
{
    for (QWidget *window : windowsShownFirst()) {
        if (window->objectName() == QLatin1String(RenderViewName))
            return window;
        if (auto *view = window->findChild<QWidget *>(QLatin1String(RenderViewName)))
            return view;
    }
    return nullptr;
}

} // namespace PromptHosts
