#pragma once

class KelmoraWidget;
struct MainPanels;

// Media keys and the desktop's player controls (MprisService) act as the
// control bar's buttons, and the player's state feeds them back. Part of the
// composition root; makes the service as a child of window.
void connectMediaControls(KelmoraWidget *window, const MainPanels &panels);
