#pragma once
// The replication outbox (table COMUNICACIONES). The program never talks to the central
// server: every change other sites must learn of becomes rows here, which the
// synchroniser program reads, delivers and marks as sent.
//
// Row format, for every writer of the program:
//   Servicio  1 request, 2 data row, 4 e-mail
//   Tabla     table code of a data row or request (see the constants below); the kind
//             of e-mail for service 4
//   Origen    gIdCliente + gCodigoSucursal (the writing site)
//   Destino   installation id + site code of the receiver; kServidor is the server
//   Funcion   "A" add or replace, "E" delete; not set on e-mails
//   Enviado   0 when written
//   Campo1..  the source row's columns in row-set order, each as TextoCampo gives it
//
// Every value written into Campo1..CampoN goes through TextoCampo, so one value always
// arrives as the same text whoever queues it.
//
// Holds no state: each user keeps its own instance.

#include "clsConnAdmin.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>

class DAO_Comunicaciones {
public:
    // The server's address.
    static inline const QString kServidor = QStringLiteral("000000000000000");

    // Table codes of the outbox.
    enum CodigoTabla : qint16 {
        TablaInsumos = 1,
        TablaProductos = 2,
        TablaRzs = 3,
        TablaComandas = 6,
        TablaRvent = 7,
        TablaMovInvHoy = 8,
        TablaComanCyG = 9,
        TablaAcompanamientos = 10,
        TablaCxPg = 11,
        TablaTerceros = 12,
        TablaSucYAgen = 13,
        TablaProgram = 15,
        TablaRemision = 16,
        TablaCostos = 17,
        TablaEntrEfectivo = 18,
        TablaSaldoInsumos = 19,
        TablaEmailSoporte = 20,
        TablaComandaTerminal = 23,
        TablaConGen = 24,
        TablaPw = 25,
        TablaXX0100 = 26,
        TablaKonta = 27,
        TablaCorrecciones = 28,
    };

    // Readers of the catalogue and stock tables, installed by the subsystems that own
    // those tables. An empty reader (subsystem not present) means nothing to upload.
    struct Fuentes {
        std::function<Recordset()> productos;     // every product but the "*" placeholder
        std::function<Recordset()> insumos;       // supplies whose code is longer than 4
        std::function<Recordset()> rzs;           // recipe lines by IDPRODUCTO
        // Balances since the last close for every supply (columns Codigo, Nombre, Medida,
        // Cantidad_Movimientos, Cantidad_Inicial, Saldo, UINVF).
        std::function<Recordset()> saldoInsumos;
    };
    static Fuentes& fuentes();

    // The one text form of a value in an outbox field: Null, Empty and binary data give
    // ""; texts are kept as they are; whole numbers in plain digits; other numbers with
    // "." as decimal sign and up to 15 significant digits ("1234.5", "0.1", no grouping);
    // booleans "1"/"0"; dates "yyyy-MM-dd"; date-times "yyyy-MM-dd HH:mm:ss" (the date
    // alone at midnight, as the database stores them); times "HH:mm:ss".
    static QString TextoCampo(const QVariant& valor);

    // The writing site's address (gIdCliente + gCodigoSucursal).
    static QString Origen();

    // Settings that never leave the station (the default PIN of new users and the master's
    // additional key): a settings row (code 26) of one of these names is never queued,
    // whoever asks.
    static bool AjusteSoloLocal(const QString& nombre);

    // ---- public members ----
    // One e-mail row (service 4) of the given kind to the server; Campos go to Campo1..
    void setEmail(qint16 ComTabla, const QVariantList& Campos);
    // One request row (service 1); nothing when destino is empty.
    void setSolicitud(qint16 ComTabla, const QString& funcion, const QString& destino,
                      const QVariant& Campo2);
    // Deletes delivered rows addressed to the server and processed rows from the server.
    void limpiarComunicaciones();
    // Code 19 rows: balances since the last close, for the server.
    void setSaldoInusmos();
    // Whole-catalogue uploads (codes 1, 2, 3), routed by the synchronisation mode.
    void setListaInusmos();
    void setListaProductos();
    void setListaRzs();
    // Code 17 rows: the business day's cost snapshots, for the server.
    void setAllCostos();
    // Code 24 rows: the business day's ledger rows, routed by the synchronisation mode.
    void setConGen();
    // A support e-mail (kind 20); nothing when mensaje is empty.
    void setEMailSoporte(const QString& cliente, const QString& mensaje, const QString& Telefono);

    // ---- for the data classes of other subsystems ----
    // Queues the row set's current row (third parties also go to every sister site).
    void setComunicacion(Recordset& rs, qint16 tabla, const QString& funcion, const QString& destino);
    // Queues every row to destino and, as the synchronisation mode asks, to the master
    // site or the server as well.
    void setComunicacionDestinos(Recordset& rs, qint16 tabla, const QString& funcion,
                                 const QString& destino);
    // Queues every row of the row set to destino alone, in its order, many rows per
    // statement; the row set is left on its first row.
    void EncolarTodas(Recordset& rs, qint16 tabla, const QString& funcion, const QString& destino);
    // The same to several destinations: every row to each destination in turn, in the
    // destinations' order (the rows that one call per row and destination would write, in
    // the same order); an empty destination is skipped. With `columnas`, only those fields
    // of each row, in that order.
    void EncolarTodas(Recordset& rs, qint16 tabla, const QString& funcion, const QStringList& destinos,
                      const QStringList& columnas = {});

private:
    void EncolarFila(Recordset& rs, qint16 tabla, const QString& funcion, const QString& destino);
    void EncolarSucursales(Recordset& rs, qint16 tabla, const QString& funcion);
    // Inserts `filas` data rows as one set: the values ready to bind, each row's service
    // (2), table code, origin, destination and function, then its fields.
    void InsertarValores(const QVariantList& valores, qsizetype filas = 1);
    // Appends the values of the row set's current row (only `columnas`, in their order,
    // when given); false for a row that stays local.
    bool ValoresFila(Recordset& rs, qint16 tabla, const QString& funcion, const QString& destino,
                     QVariantList& valores, const QStringList& columnas = {});
    void EnviarTodoAlServidor(const std::function<Recordset()>& fuente, qint16 tabla);
};
