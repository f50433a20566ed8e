#pragma once
// Module ModuleComponentes: touch button pads built from a screen's own button array.
// OrganizarBotones lays n buttons out as a grid filling a container and returns the
// matrix of their indexes; NavegarMatriz moves the selection through that matrix with
// the arrow keys and shows it on the array's last element, the overlay.

#include <QList>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "ArregloBotones.h"

namespace ModuleComponentes {

// Lays buttons out as a grid of c columns and r rows: element `primero` at the top
// left, then elements primero + 1 to primero + n - 1 row by row, each `ancho` x `alto`
// twips and `separacion` twips apart. Unless `reutilizar`, those elements are loaded (they
// must not exist yet); with it they must exist. `preparar`, when given, dresses each
// element before it is shown (the first one included). Returns the matrix of indexes
// (see Matriz).
using Matriz = QList<QList<qint16>>;
Matriz ColocarEnRejilla(ArregloBotones& botones, int primero, int n, int r, int c, double ancho, double alto,
                        double separacion, bool reutilizar,
                        const std::function<void(QAbstractButton*)>& preparar = {});

// Button indexes by [row][column], rows 0 to r and columns 0 to c for a layout of r rows
// and c columns: the extra last row and column, and every cell without a button, hold 0
// (so 0 means button 0 or no button).

// Lays out n buttons of the array, from index `primero`, as a grid that fills the
// container, `separacion` twips apart. `filas` below 1 computes the rows (columns = the
// whole part of the square root of n, rows = n / columns rounded up) and writes them
// back; otherwise columns = n / filas rounded up. Unless `reutilizar`, elements
// primero + 1 to primero + n - 1 are loaded (they must not exist yet); with it they must
// exist. The seventh argument is not read. n of 0 or less returns an empty matrix.
Matriz OrganizarBotones(ArregloBotones& botones, QWidget* contenedor, qint16 n, qint32 separacion,
                        qint16& filas, qint16 reutilizar, const QVariant& sinUso, qint16 primero);

// The button index that an arrow key (KeyCode 37 left, 38 up, 39 right, 40 down) moves to
// from the pivot; other keys keep the pivot. Moves wrap within the row or column; an
// empty cell gives 0. Raises vb::Error 9 on an empty matrix.
qint16 CeldaVecina(qint16 KeyCode, const Matriz& matriz, qint16 pivote);

// Moves the pivot with the key and shows it on the overlay (the array's last element):
// caption, place, picture, bold type one point larger and enabled state of the new pivot,
// brought to the front. Returns the new pivot.
qint16 NavegarMatriz(qint16 KeyCode, const Matriz& matriz, qint16 pivote, ArregloBotones& botones);

}  // namespace ModuleComponentes
