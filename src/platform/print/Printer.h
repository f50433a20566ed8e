#pragma once
// Printer: the process-wide character-cell printer the documents print on.
//
// One current printer for the whole process, designated by its position (from 0) in
// the installed printers (ImpresionCruda::Impresoras, the one printer list), and one
// current font (name, size, bold and the other emphasis flags). Both stay in force from
// one document to the next until changed; before any selection the current printer is
// the system's default one.
//
// A document is composed with Print statements and sent with EndDoc; nothing reaches a
// printer before EndDoc. A statement is a row of items printed one after another:
//   - Texto: printed unchanged;
//   - Num: the number's CStr text preceded by a blank (a minus sign when negative) and
//     followed by a blank: 2 prints " 2 ", -2 prints "-2 ";
//   - Fecha: the date in the short date form ("dd/MM/yyyy");
//   - Tab(n): moves to column n (cells from 1; below 1 counts as 1). When the print
//     position is already past column n, printing goes on at column n of the next line.
// The statement ends its line unless it is marked to continue (Sigue), in which case
// the next statement goes on on the same line. An empty statement ends the line (an
// empty line when nothing was printed on it).
//
// The print position can also be set in twips (1/1440 inch) from the top-left corner of
// the printable page. CurrentY is the top of the line being printed, or of the next one
// once a statement has ended its line; lines follow one another by their height (the
// largest font on them). Setting CurrentY ends the line in course: the next statement
// starts a line at that height, and the lines after it follow from there. Setting
// CurrentX places the next printed item at that distance from the left edge (on a
// character printer, at the first cell that starts at or after it); a statement that ends its line brings
// CurrentX back to 0. TextWidth is the printed width of a text in the current font.
//
// EndDoc hands the document to the backend of the current printer (see
// ImpresionCruda.h: capture, file printer, raw ESC/POS queue, or a CUPS/PDF page) and
// raises vb::Error 482 ("Printer error") when the printer refuses it; the document is
// closed either way. Selecting a printer that does not exist raises vb::Error 380;
// reading the device name with no printer installed raises vb::Error 484.
//
// One document at a time: the program never yields to the event loop while a
// document is open, so a timer cannot write into another one's document.

#include "Documento.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace Printer {

// One item of a Print statement.
class Item {
public:
    enum class Tipo { Texto, Numero, Fecha, Tab };
    Item(const QString& texto) : m_tipo(Tipo::Texto), m_texto(texto) {}
    Item(const char* texto) : m_tipo(Tipo::Texto), m_texto(QString::fromUtf8(texto)) {}
    static Item Num(double valor);
    static Item Fecha(const QDate& fecha);
    static Item Tab(int columna);

    Tipo tipo() const { return m_tipo; }
    const QString& texto() const { return m_texto; }
    double numero() const { return m_numero; }
    QDate fecha() const { return m_fecha; }
    int columna() const { return m_columna; }

private:
    Item() = default;
    Tipo m_tipo = Tipo::Texto;
    QString m_texto;
    double m_numero = 0;
    QDate m_fecha;
    int m_columna = 1;
};

inline Item Num(double valor) { return Item::Num(valor); }
inline Item Tab(int columna) { return Item::Tab(columna); }

enum Fin { FinLinea, Sigue };

// The installed printers (the one list) and the current printer.
QStringList Impresoras();
int Indice();  // -1 when none can be current (no printer installed)
void Seleccionar(int indice);
QString DeviceName();
// Whether the current printer answers (a queue that takes jobs, a writable folder,
// a capture printer not set to fail).
bool Responde();

// The current font.
QString FontName();
void setFontName(const QString& nombre);
double FontSize();
void setFontSize(double tamano);
bool FontBold();
void setFontBold(bool valor);
bool FontItalic();
void setFontItalic(bool valor);
bool FontUnderline();
void setFontUnderline(bool valor);
bool FontStrikethru();
void setFontStrikethru(bool valor);

// A Print statement.
void Print(std::initializer_list<Item> items = {}, Fin fin = FinLinea);
void Print(const QList<Item>& items, Fin fin = FinLinea);
// The column where the next item would print (cells from 1).
int Columna();
// The print position in twips from the top-left corner of the printable page.
double CurrentX();
void setCurrentX(double twips);
double CurrentY();
void setCurrentY(double twips);
// The printed width of a text in the current font, in twips.
double TextWidth(const QString& texto);
// Sends the open document (an empty one too) to the current printer.
void EndDoc();
// Drops the open document.
void KillDoc();
bool DocumentoAbierto();
// The open document as composed so far (for renderers and tests).
const impresion::Documento& DocumentoActual();

// Back to the start state: default printer, default font, no open document.
void Reiniciar();

}  // namespace Printer
