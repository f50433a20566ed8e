#pragma once
// Messages the synchroniser leaves for the program's users (table MENSAJE).

#include <QString>

class DAO_Mensaje {
public:
    // The signed-in user's messages, each followed by " / ", the last row read first;
    // "" when there is none.
    QString getMensaje();
    // Deletes the server's list (the messages of priority -2).
    void LimpiarListaServidor();
};
