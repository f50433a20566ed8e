#pragma once
// The line pieces the cash printouts share: the separator, the amount forms and the
// right-aligned items of the 40-column ticket.

#include <QString>

#include "foundation/Variables.h"
#include "platform/print/Printer.h"
#include "platform/vb/VB.h"
#include "imprimir.h"

namespace renglones {

inline const QString kRaya = QString(35, QLatin1Char('='));

inline int Decimales()
{
    return gFacturacionDecimales ? 2 : 0;
}

// The grouped amount: thousands grouping, 2 decimals with "Facturacion Decimales", else none.
inline QString Agrupado(double valor)
{
    return vb::FormatNumber(valor, Decimales());
}

// The regional currency form with the same decimals.
inline QString Moneda(double valor)
{
    return vb::FormatCurrency(valor, Decimales());
}

// The Tab and the text that make the text end at column ancho - 1.
inline QList<Printer::Item> Derecha(const QString& texto, int ancho)
{
    return {Printer::Tab(imprimir::ColumnaTexto(texto, qint16(ancho))), texto};
}

// The Tab and the number item whose last digit falls at column ancho.
inline QList<Printer::Item> NumeroEn(double valor, int ancho)
{
    return {Printer::Tab(imprimir::ColumnaTexto(vb::CStr(valor), qint16(ancho))), Printer::Num(valor)};
}

inline void Linea(const QList<Printer::Item>& items)
{
    Printer::Print(items);
}

inline void Vacia()
{
    Printer::Print();
}

inline void Vacias(int n)
{
    for (int i = 0; i < n; ++i) Printer::Print();
}

// Size, name and weight of the documents' body.
inline void FuenteCuerpo()
{
    Printer::setFontSize(10);
    Printer::setFontName(QStringLiteral("Courier 14 CPI"));
}

// The head of the simpler printouts: the establishment's name and number, then the title,
// centred in 40 with an empty line before and after it, then the user and a date line.
inline void Cabecera(imprimir& im, const QString& titulo, const QString& usuario, const QString& fecha)
{
    im.imprimeLineas(gNombreEstablecimiento, 40, 2, 0);
    im.imprimeLineas(gNumeroIdentificacion, 40, 2, 0);
    Vacia();
    im.imprimeLineas(titulo, 40, 2, 0);
    Vacia();
    Linea({usuario});
    Linea({fecha});
}

// Placed by the print position, in twips from the page's top-left corner: a line that
// starts at height y, an item at x on the line in course (which goes on), an item that
// ends at x (placed at x less its printed width), and the end of the line.
inline void EnY(double y)
{
    Printer::setCurrentY(y);
}

inline void EnX(double x, const Printer::Item& item)
{
    Printer::setCurrentX(x);
    Printer::Print({item}, Printer::Sigue);
}

inline void HastaX(double x, const QString& texto)
{
    EnX(x - Printer::TextWidth(texto), texto);
}

inline void FinRenglon()
{
    Printer::Print();
}

// A group heading: size 14 bold, then back to size 10 plain.
inline void Titulo14(const QString& texto)
{
    Printer::setFontSize(14);
    Printer::setFontBold(true);
    Printer::Print({texto});
    Printer::setFontBold(false);
    Printer::setFontSize(10);
}

}  // namespace renglones
