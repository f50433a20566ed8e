#include "ModuleComponentes.h"

#include "platform/ui/Twips.h"
#include "platform/vb/VB.h"

#include <cmath>

namespace ModuleComponentes {

namespace {
int RedondeoArriba(int a, int b)
{
    return (a + b - 1) / b;
}
}  // namespace

Matriz OrganizarBotones(ArregloBotones& botones, QWidget* contenedor, qint16 n, qint32 separacion,
                        qint16& filas, qint16 reutilizar, const QVariant& /*sinUso*/, qint16 primero)
{
    if (n <= 0)
        return {};
    if (!contenedor)
        throw vb::Error(vb::ErrObjectNotSet, QStringLiteral("Variable de objeto no establecida"));

    int c = 0;
    int r = 0;
    if (filas < 1) {
        c = int(std::floor(std::sqrt(double(n))));
        r = RedondeoArriba(n, c);
        filas = qint16(r);
    } else {
        r = filas;
        c = RedondeoArriba(n, r);
    }

    // Sizes are worked out in twips, as the screens give them, and placed in pixels.
    const double anchoContenedor = ui::Tw(contenedor->width());
    const double altoContenedor = ui::Tw(contenedor->height());
    const double ancho = (anchoContenedor - double(c) * separacion) / c;
    const double alto = (altoContenedor - double(r) * separacion) / r;

    return ColocarEnRejilla(botones, primero, n, r, c, ancho, alto, separacion, reutilizar != 0);
}

Matriz ColocarEnRejilla(ArregloBotones& botones, int primero, int n, int r, int c, double ancho, double alto,
                        double separacion, bool reutilizar,
                        const std::function<void(QAbstractButton*)>& preparar)
{
    QAbstractButton* primerBoton = botones.Item(primero);
    primerBoton->setGeometry(0, 0, ui::Px(ancho), ui::Px(alto));
    if (preparar) preparar(primerBoton);

    Matriz matriz(r + 1, QList<qint16>(c + 1, 0));
    int fila = 0;
    int columna = 0;
    double arriba = 0;
    for (int i = primero + 1; i <= primero + n - 1; ++i) {
        QAbstractButton* b = reutilizar ? botones.Item(i) : botones.Load(i);
        b->resize(primerBoton->size());
        if (columna < c - 1) {
            ++columna;
        } else {
            columna = 0;
            ++fila;
            arriba += alto + separacion;
        }
        b->move(ui::Px((separacion + ancho) * columna), ui::Px(arriba));
        if (preparar) preparar(b);
        b->setVisible(true);
        matriz[fila][columna] = qint16(i);
    }
    return matriz;
}

qint16 CeldaVecina(qint16 KeyCode, const Matriz& matriz, qint16 pivote)
{
    if (matriz.isEmpty() || matriz.first().isEmpty())
        vb::Raise(vb::ErrSubscript);
    const int r = int(matriz.size()) - 1;        // the last row index
    const int c = int(matriz.first().size()) - 1;  // the last column index

    int fila = 0;
    int col = 0;
    bool hallado = false;
    for (int i = 0; i <= r && !hallado; ++i)
        for (int j = 0; j <= c; ++j)
            if (matriz[i][j] == pivote) {
                fila = i;
                col = j;
                hallado = true;
                break;
            }

    switch (KeyCode) {
    case 39:  // right
        if (col + 1 <= c && matriz[fila][col + 1] != 0)
            return matriz[fila][col + 1];
        return matriz[fila][0];
    case 37:  // left
        if (col != 0)
            return matriz[fila][col - 1];
        return matriz[fila][qMax(c - 1, 0)];
    case 38:  // up
        if (fila != 0)
            return matriz[fila - 1][col];
        if (matriz[r][col] != 0)
            return matriz[r][col];
        return matriz[qMax(r - 1, 0)][col];
    case 40:  // down
        if (fila + 1 > r)
            return matriz[0][col];
        if (matriz[fila + 1][col] != 0)
            return matriz[fila + 1][col];
        return matriz[0][col];
    default:
        return pivote;
    }
}

qint16 NavegarMatriz(qint16 KeyCode, const Matriz& matriz, qint16 pivote, ArregloBotones& botones)
{
    const qint16 nuevo = CeldaVecina(KeyCode, matriz, pivote);
    QAbstractButton* elegido = botones.Item(nuevo);
    QAbstractButton* marca = botones.Item(botones.UBound());

    marca->setText(elegido->text());
    marca->move(elegido->pos());
    marca->setVisible(true);
    marca->setIcon(elegido->icon());
    QFont letra = marca->font();
    letra.setBold(true);
    letra.setPointSizeF(elegido->font().pointSizeF() + 1);
    marca->setFont(letra);
    marca->raise();
    marca->setEnabled(elegido->isEnabled());
    return nuevo;
}

}  // namespace ModuleComponentes
