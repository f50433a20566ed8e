#pragma once
// Side items consumed (table ACOMPANAMIENTOS): one row per side item of an order line of
// the open business day, with the quantity of its stock item and its cost. A row goes
// with its order line: every delete of order lines deletes their side items with them
// (foundation/LineasComanda.h).
// Holds no state; statements run on the shared connection, values bound. Errors pass to
// the caller; what was written before a failure stays unless the caller's transaction
// undoes it.

#include <QList>
#include <QSet>
#include <QVariantList>
#include <QString>
#include <utility>

#include "foundation/TiposComandas.h"
#include "clsAcompanamientos.h"
#include "SeleccionTicket.h"
#include "platform/ado/Recordset.h"

class DAO_Acompanamientos {
public:
    // Gives the audit log the side-item rows of a line (for its removal). The program
    // calls it once at start-up.
    static void RegistrarServicios();

    // Writes one side-item row for line `idcomanda` and queues it (outbox code 10):
    // quantity |cantidad| x the recipe quantity of the side item in the product, cost
    // that quantity x the supply's cost (its estimated cost in operating mode 3). A
    // product without a recipe row for the side item counts one unit per unit.
    void registrar(qint32 idcomanda, qint32 codProducto, qint32 codInsumo, double cantidad);
    // One side item of a line, as registrar takes it.
    struct Consumo {
        qint32 idcomanda;
        qint32 codProducto;
        qint32 codInsumo;
        double cantidad;
        // The posting asked for kitchen tickets: the side item's own ticket is owed
        // (DAO_Comandas::kComandaDebida) until it goes out, whatever its area.
        bool debeComanda = false;
    };
    // The rows of `consumos` as registrar writes each, in their order (their keys ascend
    // in that order, and so do their outbox rows), a few statements for the whole set.
    void registrarVarios(const QList<Consumo>& consumos);
    // The supplies used for a line whose formulation was pending: one row per element
    // (supply code, typed quantity) as registrar writes it, then the line's pending mark
    // cleared, all in one transaction.
    void RegistrarFormulacion(qint32 idcomanda, qint32 codProducto, const QList<std::pair<qint32, double>>& consumos);
    // Every column of the side-item rows of one line.
    Recordset getAcompanamientosRs(qint32 idcomanda);
    // Stock movements of all of the day's side items (daily close, inside its
    // transaction), ingredients of prepared side items included.
    void ConsolidarCierre();
    // Stock movements of the side items of one line, concept "Consumo Acompañamiento "
    // followed by `concepto`.
    void ConsolidaComanda(qint32 idcomanda, const QString& concepto);
    // The variable side items of the recipes with their block mark.
    QList<clsAcompanamientos> getListaAgrupada();
    void setBloquearAcompanamiento(const QString& codigo);
    void setHabilitarAcompanamiento(const QString& codigo);

    // ---- for the printing and the staff screens ----
    // The side items of one side-item ticket of `area` for the account: those `area`
    // prepares for a dish of another area, of the lines waiting for their ticket (mark "X"
    // within two minutes of their entry, or "C" when remoto) and besides them the side
    // items of `propios` (this station's side-item tickets not out) whatever their age;
    // never one whose ticket went out. In order of entry; ids are the side items'.
    SeleccionTicket getAcompanamientosComanda(const QString& idMesa, const QString& area, bool remoto,
                                              double minuto = -1, const QSet<qint32>& propios = {});
    QList<TipoAcompanamiento> getListaAcompanamientos(qint32 idcomanda);
    // Quantities sold today, side items included (same code and name add up).
    QList<TipoComanda> getVentaConAcompanamientos();
    // The same over the stock history between two dates (both included).
    QList<TipoComanda> getVentaConAcompanamientosFechas(const QString& fechaDesde, const QString& fechaHasta);
};
