#pragma once
// One payment means: a settings row whose name begins with "Medios de Pago". The
// payment screens show the visible ones as picture buttons in the order of Vr.

#include <QPixmap>
#include <QString>

struct TipoMedioPago {
    QString Nombre;       // the row's name ("Medios de Pago Tarjeta" for the card means)
    QString Descripcion;  // the caption of the payment button
    bool Visible = false; // offered at payment
    QString Vr;           // order number as text; "0" marks the permanent means
    double Vr2 = 0;       // discount percentage
    QString Usuario;      // account kind: "" ordinary, "CLIENTE, ..." or staff labours
    QPixmap Imagen;        // button picture; null when the row has none
    QString Acceso;       // "X" when cashiers may use it
    QString RutaImagen;   // a new picture file chosen in the settings panel; never read from the row
};
