#pragma once
// Connects the program's screens and data services before the main window starts: the
// menu's options, the lists the start-up loader fills, the payment panel, the printing,
// the remote-order monitor and the notice shown while another station's save (a close or
// any other) holds the database. Called once, after the data folder is settled; the
// end-to-end tests call it too, so they run the program as it is wired.
void RegistrarServiciosPrograma();
