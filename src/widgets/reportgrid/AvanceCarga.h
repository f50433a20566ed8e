#pragma once
// The progress of a long load on a progress bar: the report grid's fill shows it on the
// grid's own bar, and a screen that fills a report grid row by row itself shows it there
// the same way.
//
// The load sets the bar's value every so many rows. The value is always set (the bar's
// signal is sent each time), but the bar is painted at most once a frame (20 ms), counted
// from the start of the load, so a load of thousands of rows does not paint it hundreds of
// times in a few milliseconds; between those paints its updates are held off. At the end
// (Terminar, or when the object goes) the updates are back on before the bar is hidden: a
// widget hidden with its updates held off leaves its last picture on the screen.
//
// A bar shown from the start (the report grid's fill) is visible for the whole load. A bar
// shown when the load is long stays hidden while the load, at the pace of its rows so far,
// would end within a second: a short load never shows it.

#include <QElapsedTimer>

class QProgressBar;

class AvanceCarga {
public:
    enum class Mostrar {
        Siempre,      // visible from the start
        SiTardaMucho  // visible once the rows still to come can take a second or more
    };
    // The bar goes from 0 to `maximo` (a negative count is taken as 0).
    AvanceCarga(QProgressBar* barra, int maximo, Mostrar cuando = Mostrar::Siempre);
    ~AvanceCarga() { Terminar(); }
    AvanceCarga(const AvanceCarga&) = delete;
    AvanceCarga& operator=(const AvanceCarga&) = delete;

    // `valor` rows of the load are done.
    void Poner(int valor);
    // The bar's updates back on and the bar hidden; only the first call does anything.
    void Terminar();

    // The flat look of the report grid's bar fills every pixel of it: a step then repaints
    // the bar alone, not what lies under it. Polishing the bar for a style sheet of the
    // window clears the mark, so it is given again at each load.
    static void Opaca(QProgressBar* barra);

    static constexpr qint64 kMsPorCuadro = 20;
    static constexpr qint64 kMsLargo = 1000;

    // A load that has done `valor` of `maximo` rows in `transcurrido` ms is long when the
    // rows still to come, at that pace, take kMsLargo or more; it is judged after a frame.
    static bool EsLarga(qint64 transcurrido, int valor, int maximo);

private:
    bool debeMostrarse(int valor) const;

    QProgressBar* m_barra;
    Mostrar m_cuando;
    int m_maximo;
    bool m_mostrada = false;
    bool m_terminado = false;
    QElapsedTimer m_inicio;  // since the load started
    QElapsedTimer m_cuadro;  // since the bar was last painted
};
