#pragma once
// For the screen tests: the texts of a search box's shown list that their columns cut (a
// row is picked at a touch, so a cut document or name is never read whole).

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <QTest>

#include "platform/grid/FlexGrid.h"
#include "platform/ui/CajaTexto.h"
#include "widgets/controls/TextSearch.h"

namespace tebrin_test {

inline QStringList TextosCortados(TextSearch* caja)
{
    QStringList cortados;
    FlexGrid* lista = caja->Tabla1;
    for (int f = 0; f < lista->Rows(); ++f)
        for (int c = 0; c < lista->Cols(); ++c) {
            const QString texto = lista->TextMatrix(f, c);
            if (lista->isColumnHidden(c) || lista->columnWidth(c) <= 0 || texto.isEmpty())
                continue;
            QFont letra = lista->font();
            if (const QVariant fi = lista->model()->index(f, c).data(Qt::FontRole); fi.canConvert<QFont>())
                letra = fi.value<QFont>();
            const int necesita = QFontMetrics(letra).horizontalAdvance(texto);
            if (necesita > lista->columnWidth(c) - 6)  // the cell's own margins
                cortados << QStringLiteral("\"%1\" necesita %2 px, su columna tiene %3")
                                .arg(texto).arg(necesita).arg(lista->columnWidth(c));
        }
    return cortados;
}

// Types `texto` into the box as a keyboard does and waits for its list: the texts the list
// cuts, and a line when `esperado` is not among the texts it shows.
inline QStringList ListaCortada(TextSearch* caja, const QString& texto, const QString& esperado)
{
    caja->setText(QString());
    caja->TextBuscar->setFocus();
    QTest::keyClicks(caja->TextBuscar, texto);
    if (!QTest::qWaitFor([caja] { return caja->ListaMostrada() && caja->Tabla1->Rows() > 0; }, 3000))
        return {QStringLiteral("%1: con \"%2\" no se mostró la lista").arg(caja->objectName(), texto)};
    QStringList cortados = TextosCortados(caja);
    bool visto = false;
    for (int f = 0; f < caja->Tabla1->Rows(); ++f)
        for (int c = 0; c < caja->Tabla1->Cols(); ++c)
            visto = visto || (caja->Tabla1->TextMatrix(f, c) == esperado && caja->Tabla1->columnWidth(c) > 0 &&
                              !caja->Tabla1->isColumnHidden(c));
    if (!visto)
        cortados << QStringLiteral("%1: \"%2\" no se ve en la lista").arg(caja->objectName(), esperado);
    return cortados;
}

// A customer's document and name search boxes, each searched as a user types: the lines of
// ListaCortada for a ten-digit document and a long name.
inline const QString kDocumentoLargo = QStringLiteral("1020304050");
inline const QString kNombreLargo = QStringLiteral("MARIA FERNANDA RODRIGUEZ DE LA TORRE");
inline QStringList DocumentoYNombreCortados(TextSearch* documento, TextSearch* nombre)
{
    return ListaCortada(documento, QStringLiteral("1020"), kDocumentoLargo) +
           ListaCortada(nombre, QStringLiteral("FERNANDA"), kNombreLargo);
}

}  // namespace tebrin_test
