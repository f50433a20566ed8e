/*
 * Composes a document in memory as lines of runs and hands it over whole at EndDoc. Print turns
 * each item into text or a tab, and escribir places the text on the line that lineaActual
 * supplies. One shared Estado carries the printer, font, open document and pending position
 * between calls: abierto says whether a document has begun, sigue whether the next text stays on
 * the last line.
 */
#include "Printer.h"

#include "ImpresionCruda.h"
#include "platform/vb/VB.h"

#include <cmath>
#include <optional>

namespace Printer {

namespace {

struct Estado {
    int indice = -1;  // -1: the default printer, until a selection
    impresion::Fuente fuente;
    bool abierto = false;
    bool sigue = false;  // the last statement asked to continue its line
    impresion::Documento doc;
    std::optional<double> x;  // CurrentX set for the next item, in twips
    std::optional<double> y;  // CurrentY set for the next line, in twips
};

Estado& estado()
{
    static Estado e;
    return e;
}

// Opens the document and the line on demand. The reference points into doc.lineas, so fetch it
// again after a line is added, as tabular does.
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
        // A height from setCurrentY is used once; otherwise the line starts where the previous one
        // ends. At size 10 the first line is at 0 and the second at about 204 twips.
        if (e.y)
            nueva.y = *e.y;
        else if (!e.doc.lineas.isEmpty())
            nueva.y = e.doc.lineas.last().y + e.doc.lineas.last().alto();
        else
            nueva.y = 0;
        e.y.reset();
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
    // Opens the line but adds no run, and leaves a pending x for the next item.
    if (texto.isEmpty()) {
        lineaActual();
        return;
    }
    impresion::Linea& l = lineaActual();
    if (estado().x) {
        // Placed by the print position: the run keeps its distance, and takes the first cell
        // that starts at or after it, so that it never reaches over what is printed before it.
        const double x = std::max(0.0, *estado().x);
        estado().x.reset();
        // At size 10 a cell is about 102.05 twips: x = 150 is 1.47 cells, rounded up to 2, so
        // column 3. The 1e-6 keeps rounding error from pushing a whole number of cells one column
        // on.
        const int columna = 1 + int(std::ceil(x / impresion::anchoCelda(estado().fuente) - 1e-6));
        l.tramos.append({columna, texto, estado().fuente, x});
        return;
    }
    const int columna = columnaDe(l);
    // Text that follows directly in the same font extends the last run: "ab" at column 3 is joined
    // by text for column 5.
    if (!l.tramos.isEmpty() && l.tramos.last().fuente == estado().fuente &&
        l.tramos.last().columna + l.tramos.last().texto.size() == columna) {
        l.tramos.last().texto += texto;
        return;
    }
    l.tramos.append({columna, texto, estado().fuente});
}

// Moves by printing blanks, three from column 1 to column 4. When the line is already past n,
// clearing sigue makes lineaActual start another; exactly at n nothing is printed.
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

// Checks the stored position against the list on each call, as the list may have shrunk since the
// selection. Falls back to the default printer, then to the first one if the default is not
// listed.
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
    // The explicit QList selects the other overload; passing items as it is would call this one
    // again.
    Print(QList<Item>(items), fin);
}

void Print(const QList<Item>& items, Fin fin)
{
    // Opens the line even without items, which is how an empty statement yields an empty line.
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
    // Comes after the items, because lineaActual turns sigue on for each new line.
    estado().sigue = fin == Sigue;
    if (fin == FinLinea)
        estado().x.reset();
}

int Columna()
{
    const Estado& e = estado();
    if (!e.abierto || e.doc.lineas.isEmpty() || !e.sigue)
        return 1;
    return columnaDe(e.doc.lineas.last());
}

double CurrentX()
{
    const Estado& e = estado();
    if (e.x)
        return *e.x;
    if (!e.abierto || e.doc.lineas.isEmpty() || !e.sigue || e.doc.lineas.last().tramos.isEmpty())
        return 0;
    // The position is the end of the last run in that run's own font: five characters from column
    // 3 at size 10 end after 7 cells, about 714 twips.
    const impresion::Tramo& t = e.doc.lineas.last().tramos.last();
    const double celda = impresion::anchoCelda(t.fuente);
    const double desde = t.x >= 0 ? t.x : (t.columna - 1) * celda;
    return desde + t.texto.size() * celda;
}

void setCurrentX(double twips)
{
    estado().x = twips;
}

double CurrentY()
{
    const Estado& e = estado();
    if (e.y)
        return *e.y;
    if (!e.abierto || e.doc.lineas.isEmpty())
        return 0;
    const impresion::Linea& l = e.doc.lineas.last();
    return e.sigue ? l.y : l.y + l.alto();
}

void setCurrentY(double twips)
{
    // The height waits here until the next line begins; CurrentY already reports it.
    estado().y = std::max(0.0, twips);
    estado().sigue = false;
}

double TextWidth(const QString& texto)
{
    return texto.size() * impresion::anchoCelda(estado().fuente);
}

void EndDoc()
{
    Estado& e = estado();
    // The document is copied and the state reset before DeviceName and Enviar, as either may
    // throw. The font and the selected printer are kept.
    impresion::Documento doc = e.abierto ? e.doc : impresion::Documento();
    e.doc = impresion::Documento();
    e.abierto = false;
    e.sigue = false;
    e.x.reset();
    e.y.reset();
    doc.impresora = DeviceName();
    ImpresionCruda::Enviar(doc);
}

void KillDoc()
{
    Estado& e = estado();
    e.doc = impresion::Documento();
    e.abierto = false;
    e.sigue = false;
    e.x.reset();
    e.y.reset();
}

bool DocumentoAbierto()
{
    return estado().abierto;
}

// Refers to the live document: later Print calls change what the caller sees, and EndDoc or
// KillDoc empties it.
const impresion::Documento& DocumentoActual()
{
    return estado().doc;
}

void Reiniciar()
{
    estado() = Estado();
}

}  // namespace Printer
