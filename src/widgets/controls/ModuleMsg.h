#pragma once
// Module ModuleMsg: the program's own modal dialogs for touch screens. An empty caption
// gives the establishment's name as the window title.
//   MsgPregunta: a question with "Aceptar" and "Cerrar"; true only for "Aceptar". Enter
//     answers "Aceptar", or "Cerrar" with `cerrarPorDefecto` (a question that guards
//     unsaved work: the safe answer is the one a stray Enter gives).
//   MsgAlerta: an alert with one "Aceptar".
//   MsgInformacion: an information box that closes itself after 800 ms.
//   (Alerts and information longer than 50 characters are shown at 12 points.)
//   NumeroBox: number entry with a large keypad; answers the number in the box when the
//     dialog closes (1 when it holds none). `limite` (rounded to a whole number; below 1
//     none) is the largest number accepted. `cancelado`, when given, is set to true when
//     the dialog was closed without confirming a number (close box, Escape), so that a
//     caller can tell a dismissed dialog from a value entered. A whole number (`decimales`
//     false: a count of people) is asked without the keypad's ","; a text that is not
//     digits only is refused at Enter and gives 1 when the dialog is closed.
//   MostrarFormMensaje: a message with a list of the rows of a row set.

#include "platform/ado/Recordset.h"

#include <QString>

namespace ModuleMsg {

bool MsgPregunta(const QString& texto, const QString& caption = {}, bool cerrarPorDefecto = false);
void MsgAlerta(const QString& texto, const QString& caption = {});
void MsgInformacion(const QString& texto, const QString& caption = {});
double NumeroBox(const QString& texto, const QString& caption, double cantidad, qint32 tipoNumero, double limite,
                 bool* cancelado = nullptr, bool decimales = true);
void MostrarFormMensaje(const QString& texto, const ado::Recordset& rst, const QString& caption = {});

}  // namespace ModuleMsg
