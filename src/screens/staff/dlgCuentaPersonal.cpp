/*
 * Shows the account statement of the signed-in user and adds up its balance. The first show of an
 * opening loads the entries through the ServiciosPersonal hook into the grid, then reformats and
 * sums the amount column and appends a closing line. The balance is also left in the global
 * gValorTemporal. Closing the window clears the loaded flag, so the next opening reads the ledger
 * again.
 */
#include "dlgCuentaPersonal.h"

#include <QApplication>
#include <QCloseEvent>

#include "widgets/controls/BtnGeneral.h"
#include "foundation/Utilidades.h"
#include "foundation/Variables.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"
#include "data/session/Sesion.h"
#include "data/session/ServiciosPersonal.h"

dlgCuentaPersonal* dlgCuentaPersonal::instance()
{
    return ui::InstanciaGlobal<dlgCuentaPersonal>();
}

dlgCuentaPersonal::dlgCuentaPersonal(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("dlgCuentaPersonal"));
    setWindowTitle(QStringLiteral("Cuenta Personal"));
    resize(ui::SizeTw(9600, 7800));
    fgrCuentaPersonal = new FlexGridReport(this);
    fgrCuentaPersonal->setObjectName(QStringLiteral("fgrCuentaPersonal"));
    fgrCuentaPersonal->setGeometry(ui::RectTw(120, 120, 9360, 6300));
    cmdCerrar = new BtnGeneral(3, QStringLiteral("Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCerrar->move(ui::PointTw(7800, 6600));
    connect(cmdCerrar, &BtnGeneral::Click, this, &QWidget::close);
    // The name is built when the export is asked for, so it follows the user signed in at that
    // moment.
    connect(fgrCuentaPersonal, &FlexGridReport::Exportar, this,
            [](QString& nombre) { nombre = QStringLiteral("Estado de cuenta ") + gUsuario.Nombre(); });
}

void dlgCuentaPersonal::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Restoring a minimised window also raises this event; the flag prevents a second load then.
    if (m_cargado) return;
    m_cargado = true;
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("Estado de Cuenta - ") + gUsuario.Nombre());
    CargarCuentaPersonal(gUsuario.id());
}

void dlgCuentaPersonal::closeEvent(QCloseEvent* evento)
{
    m_cargado = false;
    evento->accept();
}

void dlgCuentaPersonal::CargarCuentaPersonal(qint32 idTercero)
{
    const QString fecha = Utilidades::FechaSQL(gFechaTrabajo);
    // Cleared before the checks below, so that an early return leaves an empty grid and not the
    // previous statement.
    fgrCuentaPersonal->Limpiar();
    // Without the ledger there is no statement to show.
    if (!ServiciosPersonal::cuentaTercero) return;
    Recordset rs = ServiciosPersonal::cuentaTercero(idTercero, fecha);
    if (!rs) return;
    fgrCuentaPersonal->CargarTabla(rs);
    gValorTemporal = 0;
    // A width of 0 hides the first two columns; column 4 holds the amount that is summed below.
    const int anchos[5] = {0, 0, 1000, 2700, 1500};
    for (int c = 0; c < 5; ++c) fgrCuentaPersonal->setColWidth(c, anchos[c]);
    // The balance in whole minor units, so that many entries add up exactly.
    const double unidad = gFacturacionDecimales ? 100.0 : 1.0;
    qint64 saldo = 0;
    // Row 0 is the heading. An amount that is not a number counts as 0.
    for (int r = 1; r < fgrCuentaPersonal->rows(); ++r) {
        const QString texto = fgrCuentaPersonal->TextMatrix(r, 4);
        const double valor = vb::IsNumeric(texto) ? vb::CDbl(texto) : 0;
        // With decimals on, 0.10 and 0.20 become 10 and 20, the sum is 30 and the balance exactly
        // 0.3. With decimals off each amount is rounded to a whole unit first.
        saldo += qRound64(valor * unidad);
        fgrCuentaPersonal->setTextMatrix(r, 4, vb::FormatNumber(valor));
    }
    gValorTemporal = double(saldo) / unidad;
    if (saldo == 0) return;
    fgrCuentaPersonal->setBackColor(saldo > 0 ? kVerde : kRojo);
    // Three tabs put the text in column 3 and the balance in column 4. The line is added after the
    // loop and so is not counted in the sum.
    fgrCuentaPersonal->AddItem(QStringLiteral("\t\t\t")
                               + (saldo > 0 ? QStringLiteral("Saldo en contra del Proveedor")
                                            : QStringLiteral("Saldo a Favor del Proveedor"))
                               + QLatin1Char('\t') + vb::FormatCurrency(gValorTemporal));
}
