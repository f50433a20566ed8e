/*
 * Builds a form with a year and a month and fills one report grid with that month's sales
 * payments, each split into base and tax. CargarRelacionMes does the work in one pass: it checks
 * the year, empties the grid, reads the ledger through Dao_ConGen, gathers the rows as tab-joined
 * text while it adds up card and cash, and hands the rows to the grid together. Painting and the
 * choice of the current row come last, because they address grid rows by number and those rows
 * must exist by then. Exportar supplies the file name when the grid's export signal fires.
 */
#include "FrmNumero.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include "widgets/controls/BtnGeneral.h"
#include "widgets/controls/TextValidador.h"
#include "foundation/RstADO.h"
#include "foundation/Utilidades.h"
#include "foundation/UtilidadesListas.h"
#include "foundation/Variables.h"
#include "data/ledger/Dao_ConGen.h"
#include "platform/ui/CajaTactil.h"
#include "platform/ui/ColorVB.h"
#include "platform/ui/FormularioUnico.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tactil.h"
#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace {

constexpr quint32 kCian = ui::RGB(0, 255, 255);
constexpr quint32 kAmarillo = ui::RGB(255, 255, 0);
// Compared with startsWith, so a ledger row still counts as a sales payment when its product text
// goes on after these words.
const QString kPagoVentas = QStringLiteral("Valor recibido ventas");

// One grid row as text: the tab is the cell separator AddItem expects, so an empty cell must still
// be passed to keep the later ones in their columns.
QString Linea(const QStringList& celdas)
{
    return celdas.join(QLatin1Char('\t'));
}

// The # places are optional digits: by the rules of VB's Format a zero total comes out blank here,
// whereas Celda puts "0".
QString Resumen(double valor)
{
    return vb::Format(valor, QStringLiteral("###,###,###"));
}

// A money cell of an invoice row: never empty.
QString Celda(double valor)
{
    const QString t = Utilidades::FormatoMoneda(valor);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

}  // namespace

FrmNumero* FrmNumero::instance()
{
    return ui::InstanciaGlobal<FrmNumero>();
}

FrmNumero::FrmNumero(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FrmNumero"));
    setWindowTitle(QLatin1String(kCaption));
    setWindowIcon(QApplication::windowIcon());
    resize(ui::SizeTw(12000, 9000));

    lblGeneral[1] = new QLabel(QStringLiteral("Año"), this);
    lblGeneral[1]->setGeometry(ui::RectTw(120, 120, 1200, 300));
    txtAno = new TextValidador(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    txtAno->setTipo(0);
    txtAno->setCaption(QStringLiteral("Año de consulta"));
    txtAno->setTecladoNumerico(true);
    txtAno->setGeometry(ui::RectTw(120, 420, 1800, 600));
    ui::CajaTactil(txtAno);
    lblGeneral[0] = new QLabel(QStringLiteral("Mes"), this);
    lblGeneral[0]->setGeometry(ui::RectTw(2100, 120, 1200, 300));
    cboMes = new QComboBox(this);
    cboMes->setObjectName(QStringLiteral("cboMes"));
    cboMes->setGeometry(ui::RectTw(2100, 420, 2400, 600));
    ui::ListaTactil(cboMes);
    cmdFacturacion = new BtnGeneral(4, QStringLiteral("Facturacion"), this);
    cmdFacturacion->setObjectName(QStringLiteral("cmdFacturacion"));
    cmdFacturacion->move(ui::PointTw(4800, 240));
    Label1 = new QLabel(QStringLiteral("Espere!"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::RectTw(7800, 240, 2200, 600));
    Label1->hide();
    // The way out a finger takes, at the right of the same row: as closing the window.
    cmdSalir = new BtnGeneral(3, QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    // 12000 is the form's width; 120 is the right margin and 1575 the room left for the button, so
    // it starts at 10305 twips.
    cmdSalir->move(ui::PointTw(12000 - 120 - 1575, 240));
    msgFacturas = new FlexGridReport(this);
    msgFacturas->setObjectName(QStringLiteral("msgFacturas"));
    msgFacturas->setGeometry(ui::RectTw(120, 1080, 11700, 7700));

    Utilidades::CargarMeses(cboMes);
    // The year offered is that of the business date; the system date stands in while no valid
    // business date is set.
    txtAno->setText(QString::number((gFechaTrabajo.isValid() ? gFechaTrabajo : QDate::currentDate()).year()));

    connect(cmdFacturacion, &BtnGeneral::Click, this, &FrmNumero::CargarRelacionMes);
    connect(cmdSalir, &BtnGeneral::Click, this, &QWidget::close);
    connect(msgFacturas, &FlexGridReport::Exportar, this, &FrmNumero::Exportar);
}

FrmNumero::~FrmNumero() = default;

// nombreArchivo is the signal's reference argument, so writing to it is how the name gets back to
// the grid. The name takes the month and year the controls hold at the moment of the export.
void FrmNumero::Exportar(QString& nombreArchivo)
{
    msgFacturas->NombreArchivo = QStringLiteral("Relacion de facturas ") + cboMes->currentText() + QStringLiteral(" de ") +
                                 txtAno->Text();
    nombreArchivo = msgFacturas->NombreArchivo;
}

void FrmNumero::CargarRelacionMes()
{
    if (m_cargando) return;
    const QString textoAno = txtAno->Text().trimmed();
    bool ok = false;
    const int ano = textoAno.toInt(&ok);
    if (!ok || ano < 1 || ano > 9999) {
        ui::MsgBox(QStringLiteral("Año no valido"), ui::vbCritical, gNombreEstablecimiento);
        return;
    }
    m_cargando = true;
    // The destructor shows the grid and frees the flag on whatever way the function ends, an
    // exception from the query included. It is declared after the year check, so a refused year
    // never touches the flag, and before the recordset, so it runs once the recordset is gone.
    struct Fin {
        FrmNumero* f;
        ~Fin()
        {
            f->msgFacturas->show();
            f->m_cargando = false;
        }
    } fin{this};

    // The list index starts at 0, so January is 1. With nothing selected the index is -1 and mes
    // is 0: the query is skipped and only the summary lines are written.
    const int mes = cboMes->currentIndex() + 1;
    setWindowTitle(QLatin1String(kCaption) + QStringLiteral("   ") + (mes > 0 ? cboMes->currentText() : QString()));

    msgFacturas->hide();
    msgFacturas->Limpiar();
    msgFacturas->setCols(7);
    msgFacturas->setRows(0);
    // The headings take row 0, which is why the invoice rows below are numbered from 1.
    msgFacturas->AddItem(Linea({QStringLiteral("Fecha"), QStringLiteral("Mesa"), QStringLiteral("Base"),
                                QStringLiteral("Iva"), QStringLiteral("Total"), QStringLiteral("Especie"),
                                QStringLiteral("No Factura")}));
    msgFacturas->setColWidth(0, 1000);
    msgFacturas->setColWidth(1, 500);

    double baseTarjeta = 0, ivaTarjeta = 0, totalTarjeta = 0, baseEfectivo = 0, ivaEfectivo = 0, totalEfectivo = 0;
    int filas = 0;
    // The invoice rows go in at once; the card rows are painted after.
    QStringList lineas;
    QList<int> tarjetas;
    if (mes > 0) {
        ado::Recordset rs = Dao_ConGen().getPagosVentasMes(qint16(ano), qint16(mes));
        // The columns by position, in the order the query gives them.
        enum { cFecha, cMesa, cValor, cEspecie, cFactura, cProducto, cDetalle, cImpuesto, cGravado };
        // Null or non-numeric cells count as 0, so an invoice without tax figures goes on with
        // gravado at 0 and not into a failed conversion.
        const auto numero = [&rs](int c) {
            const QVariant v = rs.Fields(c).Value();
            return vb::IsNumeric(v) ? vb::CDbl(v) : 0.0;
        };
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!rs.Fields(cProducto).toString().startsWith(kPagoVentas)) continue;
            // The ledger holds the payment with the opposite sign, so it is turned round. With
            // valor -54000, impuesto 8000 and gravado 108000, total is 54000, iva is 54000 x 8000
            // / 108000 = 4000 and base is 50000: half the invoice paid carries half its tax.
            const double total = -numero(cValor);
            const double impuesto = numero(cImpuesto);
            const double gravado = numero(cGravado);
            const double iva = gravado != 0 ? total * impuesto / gravado : 0;
            const double base = total - iva;
            const QString especie = rs.Fields(cEspecie).toString();
            const QString factura = rs.Fields(cFactura).toString();
            const QDate fecha = Utilidades::FechaValor(rs.Fields(cFecha).Value());
            lineas << Linea({fecha.toString(QStringLiteral("dd/MM/yyyy")), rs.Fields(cMesa).toString(), Celda(base),
                             Celda(iva), Celda(total), especie, factura});
            // Counted only for rows that passed the filter, so filas is also the grid row this
            // invoice will have. tarjetas relies on that to paint the right rows later.
            ++filas;
            if (filas == 1) facturaInicial = vb::Val(factura);
            if (especie == QLatin1String("Tarjeta")) {
                baseTarjeta += base;
                ivaTarjeta += iva;
                totalTarjeta += total;
                tarjetas << filas;
            } else {
                baseEfectivo += base;
                ivaEfectivo += iva;
                totalEfectivo += total;
            }
        }
    }
    // The summary follows the invoices directly. With 3 invoices, "Selección" is row 4 and
    // "Tarjeta", "Efectivo" and "Total" are rows 5 to 7.
    lineas << QStringLiteral("Selección");
    lineas << Linea({QStringLiteral("Tarjeta"), QStringLiteral("---->"), Resumen(baseTarjeta), Resumen(ivaTarjeta),
                     Resumen(totalTarjeta)});
    lineas << Linea({QStringLiteral("Efectivo"), QStringLiteral("--->"), Resumen(baseEfectivo), Resumen(ivaEfectivo),
                     Resumen(totalEfectivo)});
    lineas << Linea({QStringLiteral("Total"), QStringLiteral("---->"), Resumen(baseTarjeta + baseEfectivo),
                     Resumen(ivaTarjeta + ivaEfectivo), Resumen(totalTarjeta + totalEfectivo)});
    msgFacturas->AddItems(lineas);
    for (int fila : tarjetas) msgFacturas->PintarFila(fila, kCian);
    const int seleccion = filas + 1;
    msgFacturas->PintarFila(seleccion, kAmarillo);
    // Leaves the last invoice as the current row; an empty month has none to select.
    if (filas > 0) msgFacturas->setRow(filas);
    msgFacturas->FormatoTabla();
    // Set again after FormatoTabla, so that these two widths are the last ones applied.
    msgFacturas->setColWidth(0, 1000);
    msgFacturas->setColWidth(1, 500);
}
