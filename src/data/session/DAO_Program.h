#pragma once
// The staff attendance register (table PROGRAM): one row per person and date with the
// first sign-in, the latest later sign-in, the number of sign-ins and whether the day
// is open or closed. Every sign-in of a station that is not a terminal records itself
// here; the first of the date greets the user with the welcome box.
//
// Holds no state; works through gConexion. Each sign-in's writes and their outbox row
// (code 15) run in one transaction; the welcome box shows after it. Names and dates
// reach SQL as bound parameters.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include "foundation/clsConnAdmin.h"
#include "clsAsistencia.h"

class DAO_Program {
public:
    // Records the signed-in user's (gUsuario) sign-in.
    void setIngreso();
    // idTercero, usuario (name), cargo (profile) of the users confirmed on the business
    // date. Errors are shown and give Nothing.
    Recordset listaConfirmados();
    // Nombre, Funcion of the rows of a date; the argument becomes its "yyyy/mm/dd" form.
    // Errors are shown and give Nothing.
    Recordset ListaProgramados(QString& fecha);
    // A person's rows (name trimmed) of the business date's month and year, in date
    // order; an empty list when none.
    QList<clsAsistencia> getAsistenciaIndividual(const QString& nombre);
    // FECHA, NOMBRE, entry, exit and time worked ("HH:mm") of the rows between two
    // dates (texts read as dates), in date and name order.
    Recordset getAllRs(const QString& desde, const QString& hasta);

    // A person's rows (Fecha, Entrada, Salida, Funcion) of the month and year of `dia`,
    // in date order.
    Recordset getAsistenciaMes(const QString& nombre, const QDate& dia);

    // ---- daily sales goals: "Meta Asignada" rows, the goal in Comision ----
    // The goal of a day (the first row's), or a null value when the day has none.
    QVariant getMeta(const QDate& dia);
    // Stores goals (day, amount): the day's first goal row takes the amount, or a row is
    // added when it has none. All of them in one transaction; not queued in the outbox.
    void setMetas(const QList<QPair<QDate, double>>& metas);
    static inline const QString kMetaAsignada = QStringLiteral("Meta Asignada");

    // Spanish weekday name of a date ("Domingo" .. "Sabado"); "" for anything else.
    static QString NombreDiaSemana(const QVariant& fecha);
    // Time worked between an entry and an exit ("HH:mm[:ss]"), as "H:mm"; a shift that
    // ends past midnight counts into the next day (22:50 to 02:10 is 3:20). "---" when
    // either is missing or not a time.
    static QString TiempoTrabajado(const QString& entrada, const QString& salida);
    // The text of the welcome box for a user name.
    static QString TextoBienvenida(const QString& nombre);
};
