#pragma once

class QWidget;

// Where prompts appear: over the main window, or over the render view, which
// sits in a window of its own in full screen. Both are found among the
// application's windows by their object names ("KelmoraWidget", "RenderView"),
// so nothing has to register them. GUI thread only.
namespace PromptHosts {

// The main window, a shown one first; null before it exists.
QWidget *mainWindow();
// The render view, wherever it lives now; null when there is none.
QWidget *renderView();

} // namespace PromptHosts
