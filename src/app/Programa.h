#pragma once
// Connects the program's screens and data services before the main window starts: the
// menu's options, the lists the start-up loader fills, the payment panel, the printing
// and the remote-order monitor. Called once, after the data folder is settled; the
// end-to-end tests call it too, so they run the program as it is wired.
void RegistrarServiciosPrograma();
