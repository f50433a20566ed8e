#include "CalculosCxPg.h"

#include "data/ledger/MovimientoCaja.h"
#include "widgets/controls/TextSearch.h"
#include "foundation/Utilidades.h"
#include "data/parties/DAO_Terceros.h"
#include "platform/vb/VB.h"
#include "widgets/reportgrid/FlexGridReport.h"

namespace CalculosCxPg {

namespace {

QString Texto(const QDate& fecha)
{
    return fecha.isValid() ? fecha.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString Miles(double valor)
{
    return vb::Format(valor, QStringLiteral("###,###,###"));
}

// Hour of a time written "H:mm:ss" or "HH:mm:ss"; hours 0 to 5 belong to the night
// before and count from 24.
int Hora(const QString& t)
{
    int h = int(vb::Val(t.size() == 7 ? t.left(1) : t.left(2)));
    if (h >= 0 && h <= 5) h += 24;
    return h;
}

int Minuto(const QString& t)
{
    return int(vb::Val(t.mid(t.size() - 5, 2)));
}

}  // namespace

QString FormatoMiles(const QString& texto)
{
    if (!vb::IsNumeric(texto)) return texto;
    return Miles(vb::CDbl(texto));
}

QList<LineaPago> AgruparPagos(const QList<FilaCerrada>& filas, const QString& fechaTrabajo)
{
    QList<LineaPago> lineas;
    if (filas.isEmpty()) return lineas;
    int i = int(filas.size()) - 1;
    QDate grupo = filas[i].fechaPago;
    quint32 color = kVerde;
    double suma = 0;
    while (i >= 0) {
        const FilaCerrada& f = filas[i];
        if (f.fechaPago == grupo) {
            const QString valor = FormatoMiles(f.valores);
            lineas << LineaPago{{Texto(f.fecha).left(5), f.concepto, valor, Texto(f.fechaPago)}, color, false};
            if (vb::IsNumeric(valor)) suma += vb::CDbl(valor);
            --i;
        } else {
            lineas << LineaPago{{Texto(f.fecha).left(5), QStringLiteral("Valor Total  "), Miles(suma), fechaTrabajo}, 0, true};
            color = color == kVerde ? kPlata : kVerde;
            suma = 0;
            grupo = f.fechaPago;
        }
    }
    lineas << LineaPago{{Texto(grupo), QStringLiteral("Valor Total  "), Miles(suma), fechaTrabajo}, 0, true};
    return lineas;
}

QString Permanencia(const QString& entrada, const QString& salida)
{
    const QString e = entrada.trimmed();
    const QString s = salida.trimmed();
    if (e.isEmpty() || s.isEmpty()) return QStringLiteral("---");
    const int horas = Hora(s) - Hora(e);
    const int minutos = Minuto(s) - Minuto(e);
    const auto dos = [](int m) { return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')); };
    if (minutos >= 0) return QString::number(horas) + QLatin1Char(':') + dos(minutos);
    return QString::number(horas - 1) + QLatin1Char(':') + dos(60 + minutos);
}

qint32 DiasMora(const QString& fechaPago, const QDate& fechaTrabajo)
{
    try {
        const QDate pago = Utilidades::FechaValor(fechaPago);
        const qint64 dias = pago.daysTo(fechaTrabajo);
        return dias > 0 ? qint32(dias) : 0;
    } catch (const vb::Error&) {
        return 0;
    }
}

int Signo(double valor)
{
    const qint64 u = MovimientoCaja::UnidadesMenores(valor);
    return u < 0 ? -1 : (u > 0 ? 1 : 0);
}

void ConfigurarBusquedaTerceros(TextSearch* caja)
{
    caja->CargarConsulta(DAO_Terceros().ListaNombreSql(true, 10));
    caja->setColumnaFiltro(2);
    caja->setColumnaFiltro(1);
    caja->setColWidth(1, 1500);  // the name's column takes the width of the longest name found
    for (qint16 c : {0, 3, 4, 5, 6, 7}) caja->setColWidth(c, 0);
    caja->setNumeroResultados(8);
    caja->setResaltarIgualQue(3, QStringLiteral("INTERNO"), 0x8080FF);
    caja->setResaltarIgualQue(3, QStringLiteral("EXTERNO"), 0xFFFFFF);
    caja->setResaltarIgualQue(4, QStringLiteral("True"), 0xFFC0C0);
}

void LlenarDeudores(FlexGridReport* grid, const QList<TipoPagoCxPg>& deudores, const QDate& fechaTrabajo)
{
    grid->Limpiar();
    grid->setRows(0);
    grid->setCols(6);
    grid->AddItem(QStringLiteral("id\tNombre\tDocumento\tValor\tFecha Pago\tDías de Mora"));
    if (!deudores.isEmpty() && !deudores.first().Nombre.isEmpty()) {
        QStringList filas;
        for (const TipoPagoCxPg& d : deudores)
            filas << QStringList{QString::number(d.IdEmpleado), d.Nombre, d.Documento, Utilidades::FormatoMoneda(d.valor),
                                 d.fechaPago, QString::number(DiasMora(d.fechaPago, fechaTrabajo))}
                         .join(QLatin1Char('\t'));
        grid->AddItems(filas);
    }
    grid->FormatoTabla();
    const int anchos[] = {10, 3000, 1000, 1500, 1300, 1500};
    for (int c = 0; c < 6; ++c) grid->setColWidth(c, anchos[c]);
}

}  // namespace CalculosCxPg
