#pragma once
// Shared pieces of the report grid tests: fabricated row sets, a captured message box
// and desktop opener, and clicks on grid cells.

#include <QList>
#include <QStringList>
#include <QTest>
#include <QVariant>

#include "platform/ado/Recordset.h"
#include "platform/grid/FlexGrid.h"
#include "platform/workbook/Escritorio.h"
#include "widgets/reportgrid/AvisosReporte.h"

namespace apoyo {

// A fabricated, open row set positioned on its first row. Field types follow the first
// row's values (text, number, date); a null QVariant is Null.
inline ado::Recordset RowSet(const QStringList& campos, const QList<QVariantList>& filas)
{
    ado::Recordset rs = ado::Recordset::New();
    for (int i = 0; i < campos.size(); ++i) {
        ado::DataType tipo = ado::adVarChar;
        for (const QVariantList& f : filas) {
            const QVariant v = f.value(i);
            if (v.isNull()) continue;
            if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                tipo = ado::adDouble;
            else if (v.typeId() == QMetaType::QDate)
                tipo = ado::adDate;
            break;
        }
        rs.AppendField(campos[i], tipo, 255);
    }
    rs.Open();
    for (const QVariantList& f : filas) {
        rs.AddNew();
        for (int i = 0; i < campos.size(); ++i) rs.Fields(i).setValue(f.value(i));
        rs.Update();
    }
    if (rs.RecordCount() > 0) rs.MoveFirst();
    return rs;
}

// Every message the report grid and the workbook routines would have shown.
struct Mensajes {
    struct Caja {
        QString texto;
        int botones;
        QString titulo;
    };
    QList<Caja> cajas;
    QStringList abiertos;  // files handed to the desktop
    AvisosReporte::Manejador anterior;
    Escritorio::Abridor abridorAnterior;

    Mensajes()
    {
        anterior = AvisosReporte::EstablecerManejador([this](const QString& t, int b, const QString& ti) {
            cajas.append({t, b, ti});
            return 1;
        });
        abridorAnterior = Escritorio::EstablecerAbridor([this](const QString& r) { abiertos.append(r); return true; });
    }
    ~Mensajes()
    {
        AvisosReporte::EstablecerManejador(anterior);
        Escritorio::EstablecerAbridor(abridorAnterior);
    }
    QStringList textos() const
    {
        QStringList r;
        for (const Caja& c : cajas) r.append(c.texto);
        return r;
    }
};

// The point of a cell as the user would click it, in the widget that receives the click.
inline void clicCelda(FlexGrid* g, int fila, int col, bool doble = false)
{
    const QRect celda = g->RectanguloCelda(fila, col);
    QWidget* destino = g->childAt(celda.center());
    if (!destino || destino == g) destino = g->viewport();
    const QPoint p = destino->mapFrom(g, celda.center());
    if (doble) {
        QTest::mousePress(destino, Qt::LeftButton, {}, p);
        QTest::mouseRelease(destino, Qt::LeftButton, {}, p);
        QTest::mouseDClick(destino, Qt::LeftButton, {}, p);
        QTest::mouseRelease(destino, Qt::LeftButton, {}, p);
    } else {
        QTest::mouseClick(destino, Qt::LeftButton, {}, p);
    }
}

}  // namespace apoyo
