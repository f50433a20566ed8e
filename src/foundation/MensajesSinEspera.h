#pragma once
// A scope in which the message seam (Utilidades::MostrarMensajePlataforma) does not wait
// for the user: its default box is shown without blocking and the caller goes on, so a
// timer's work that reports an error keeps running while the error is on screen. The box
// is the seam's usual one (title, icon, text) with one button "Aceptar", above the other
// windows and blocking none of them. A modal window open with it (a dialog run by exec(),
// a box that waits for its answer) does not block it either: it shows above that window,
// takes its click and its keys at once, and stays on screen when that window closes. The
// same text and title makes no second box while a box of it is open, one that waits (the
// program's ui::MsgBox) included, nor within a minute of that box's closing: a failure
// that comes back on every tick makes one box. An installed handler (tests) still
// receives every message; a program without windows writes it to the error output as
// always. Scopes nest. Outside a scope the seam shows the same box while a transaction is
// open (Utilidades.h); Abiertos counts those too.

namespace Utilidades {

class MensajesSinEspera {
public:
    MensajesSinEspera();
    ~MensajesSinEspera();
    MensajesSinEspera(const MensajesSinEspera&) = delete;
    MensajesSinEspera& operator=(const MensajesSinEspera&) = delete;
    // Boxes of this kind on screen now (not the boxes that wait).
    static int Abiertos();
};

}  // namespace Utilidades
