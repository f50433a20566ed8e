#include "platform/print/Printer.h"

#include "platform/print/ImpresionCruda.h"
#include "platform/vb/VB.h"

namespace Printer {

namespace {

struct Estado {
    int indice = -1;  // -1: the default printer, until a selection
    impresion::Fuente fuente;
    bool abierto = false;
    bool sigue = false;  // the last statement asked to continue its line
    impresion::Documento doc;
};

Estado& estado()
{
    static Estado e;
    return e;
}

impresion::Linea& lineaActual()
{
    Estado& e = estado();
    if (!e.abierto) {
        e.doc = impresion::Documento();
        e.abierto = true;
    }
    if (e.doc.lineas.isEmpty() || !e.sigue) {
        impresion::Linea nueva;
        nueva.fuente = e.fuente;
        e.doc.lineas.append(nueva);
        e.sigue = true;
    }
    return e.doc.lineas.last();
}

int columnaDe(const impresion::Linea& l)
{
    return l.ancho() + 1;
}

void escribir(const QString& texto)
{
    if (texto.isEmpty()) {
        lineaActual();
        return;
    }
    impresion::Linea& l = lineaActual();
    const int columna = columnaDe(l);
    if (!l.tramos.isEmpty() && l.tramos.last().fuente == estado().fuente &&
        l.tramos.last().columna + l.tramos.last().texto.size() == columna) {
        l.tramos.last().texto += texto;
        return;
    }
    l.tramos.append({columna, texto, estado().fuente});
}

void tabular(int n)
{
    if (n < 1)
        n = 1;
    impresion::Linea* l = &lineaActual();
    int columna = columnaDe(*l);
    if (columna > n) {
        estado().sigue = false;
        l = &lineaActual();
        columna = 1;
    }
    if (columna < n)
        escribir(QString(n - columna, QLatin1Char(' ')));
}

int indiceEfectivo()
{
    const QStringList lista = Impresoras();
    const int i = estado().indice;
    if (i >= 0 && i < lista.size())
        return i;
    if (lista.isEmpty())
        return -1;
    const int pred = lista.indexOf(ImpresionCruda::ImpresoraPredeterminada());
    return pred < 0 ? 0 : pred;
}

}  // namespace

Item Item::Num(double valor)
{
    Item i;
    i.m_tipo = Tipo::Numero;
    i.m_numero = valor;
    return i;
}

Item Item::Fecha(const QDate& fecha)
{
    Item i;
    i.m_tipo = Tipo::Fecha;
    i.m_fecha = fecha;
    return i;
}

Item Item::Tab(int columna)
{
    Item i;
    i.m_tipo = Tipo::Tab;
    i.m_columna = columna;
    return i;
}

QStringList Impresoras()
{
    return ImpresionCruda::Impresoras();
}

int Indice()
{
    return indiceEfectivo();
}

void Seleccionar(int indice)
{
    if (indice < 0 || indice >= Impresoras().size())
        throw vb::Error(380, QStringLiteral("Invalid property value"));
    estado().indice = indice;
}

QString DeviceName()
{
    const int i = indiceEfectivo();
    if (i < 0)
        throw vb::Error(484, QStringLiteral("Problem getting printer information from the system"));
    return Impresoras().at(i);
}

bool Responde()
{
    const int i = indiceEfectivo();
    return i >= 0 && ImpresionCruda::Responde(Impresoras().at(i));
}

QString FontName() { return estado().fuente.nombre; }
void setFontName(const QString& nombre) { estado().fuente.nombre = nombre; }
double FontSize() { return estado().fuente.tamano; }
void setFontSize(double tamano) { estado().fuente.tamano = tamano; }
bool FontBold() { return estado().fuente.negrita; }
void setFontBold(bool valor) { estado().fuente.negrita = valor; }
bool FontItalic() { return estado().fuente.cursiva; }
void setFontItalic(bool valor) { estado().fuente.cursiva = valor; }
bool FontUnderline() { return estado().fuente.subrayado; }
void setFontUnderline(bool valor) { estado().fuente.subrayado = valor; }
bool FontStrikethru() { return estado().fuente.tachado; }
void setFontStrikethru(bool valor) { estado().fuente.tachado = valor; }

void Print(std::initializer_list<Item> items, Fin fin)
{
    Print(QList<Item>(items), fin);
}

void Print(const QList<Item>& items, Fin fin)
{
    lineaActual();
    for (const Item& item : items) {
        switch (item.tipo()) {
        case Item::Tipo::Texto:
            escribir(item.texto());
            break;
        case Item::Tipo::Numero: {
            const QString texto = vb::CStr(item.numero());
            escribir(texto.startsWith(QLatin1Char('-')) ? texto + QLatin1Char(' ')
                                                        : QLatin1Char(' ') + texto + QLatin1Char(' '));
            break;
        }
        case Item::Tipo::Fecha:
            escribir(item.fecha().toString(vb::ShortDateFormat()));
            break;
        case Item::Tipo::Tab:
            tabular(item.columna());
            break;
        }
    }
    estado().sigue = fin == Sigue;
}

int Columna()
{
    const Estado& e = estado();
    if (!e.abierto || e.doc.lineas.isEmpty() || !e.sigue)
        return 1;
    return columnaDe(e.doc.lineas.last());
}

void EndDoc()
{
    Estado& e = estado();
    impresion::Documento doc = e.abierto ? e.doc : impresion::Documento();
    e.doc = impresion::Documento();
    e.abierto = false;
    e.sigue = false;
    doc.impresora = DeviceName();
    ImpresionCruda::Enviar(doc);
}

void KillDoc()
{
    Estado& e = estado();
    e.doc = impresion::Documento();
    e.abierto = false;
    e.sigue = false;
}

bool DocumentoAbierto()
{
    return estado().abierto;
}

const impresion::Documento& DocumentoActual()
{
    return estado().doc;
}

void Reiniciar()
{
    estado() = Estado();
}

}  // namespace Printer
