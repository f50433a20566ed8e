#pragma once
// The page that the invoice workbooks share: the sheet's set-up and logo, the
// establishment block, the customer or supplier block, the table head, the closing
// border of the lines, the total rows, the signature lines and the footer. The sales
// invoice and the purchase invoice build on it.

#include "foundation/TipoTercero.h"
#include "platform/workbook/Workbook.h"

#include <QString>
#include <QStringList>

namespace modExcel {

class PaginaFactura {
public:
    enum Col { A = 0, B, C, D, E, F };
    static inline const QString kContable = QStringLiteral("_(* #,##0_);_(* (#,##0);_(* \"-\"??_);_(@_)");
    static constexpr double kAltoFila = 12.5;

    // Margins, header "Pagina &P/&N" and the logo; `tamanoPapel` 0 leaves the paper size.
    PaginaFactura(xl::Hoja& hoja, int tamanoPapel);

    xl::Formato& formato(int fila, int col);
    void texto(int fila, int col, const QString& t, double tamano = 9, xl::AlineacionH al = xl::AlineacionH::General,
               bool negrita = false);
    void monto(int fila, int col, double v, xl::AlineacionH al, bool negrita = false);
    void centrado(int fila, const QString& t, double tamano, bool negrita = false);
    // Rows 2 to 5: the establishment's name, NIT, address and telephones.
    void Establecimiento();
    // Rows 7 and 8 for a party with a name (the first line shows `nombre`); returns the
    // row of the table head: 9 (sheet row 10) with a party, 6 (sheet row 7) without.
    int Tercero(const TipoTercero& t, const QString& nombre);
    // The table head on row r with the six titles; its rows repeat on every page.
    void CabezaTabla(int r, const QStringList& titulos);
    // The border above row r, closing the lines.
    void CierreLineas(int r);
    // One total row: label in E, amount in F.
    void FilaTotal(int r, const QString& etiqueta, double v, bool negrita = false);
    // The spacing rows after the total on row r and the two signature lines; returns the
    // row of the footer.
    int Firmas(int r);

private:
    xl::Hoja& h;
};

}  // namespace modExcel
